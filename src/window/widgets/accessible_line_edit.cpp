// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/widgets/accessible_line_edit.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

// Answers accessibility queries about a QLineEdit by reading the widget afresh each time, so no
// copy of the text can go stale. Offsets count positions in the box's text, with the end
// exclusive. When the echo mode is not Normal, the text queries return nothing, or the masked
// display text for the value. Apart from the class, an update handler holds back events of boxes
// that MarkQuiet has flagged with a property; the flag has no effect until InstallQuietUpdates has
// run. AccessibleLineEditFor creates the adapters when Qt asks for one.
AccessibleLineEdit::AccessibleLineEdit(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText)
{
    addControllingSignal(QLatin1String("textChanged(const QString&)"));
    addControllingSignal(QLatin1String("returnPressed()"));
}

// The cast holds because the constructor accepts nothing but a QLineEdit.
QLineEdit* AccessibleLineEdit::LineEdit() const
{
    return static_cast<QLineEdit*>(widget());
}

QString AccessibleLineEdit::text(QAccessible::Text t) const
{
    // The value of a hidden box is what it displays: mask characters in password mode, an empty
    // string with NoEcho.
    if (t == QAccessible::Value)
        return LineEdit()->echoMode() == QLineEdit::Normal ? LineEdit()->text() : LineEdit()->displayText();
    QString text = QAccessibleWidget::text(t);
    // The placeholder stands in as description when the base class has none to give.
    if (text.isEmpty() && t == QAccessible::Description)
        text = LineEdit()->placeholderText();
    return text;
}

void AccessibleLineEdit::setText(QAccessible::Text t, const QString& text)
{
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    // The validator works on a copy, since fixup() rewrites its argument. What is then merely
    // Intermediate is refused like Invalid input, and the box keeps its old text: with an integer
    // range of 10 to 99, "5" does not get in.
    QString accepted = text;
    if (const QValidator* validator = LineEdit()->validator()) {
        int position = 0;
        validator->fixup(accepted);
        if (validator->validate(accepted, position) != QValidator::Acceptable)
            return;
    }
    LineEdit()->setText(accepted);
}

QAccessible::State AccessibleLineEdit::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (LineEdit()->isReadOnly())
        state.readOnly = true;
    else
        state.editable = true;
    if (LineEdit()->echoMode() != QLineEdit::Normal)
        state.passwordEdit = true;
    state.selectableText = true;
    return state;
}

// The result is a void*, so the cast to the exact interface must happen here: with several base
// classes, each interface can lie at its own address within the object, and a plain `this` could
// point at the wrong one.
void* AccessibleLineEdit::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

void AccessibleLineEdit::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    // A line edit has at most one selection, so index 0 is the one valid index; in other cases
    // both offsets stay 0.
    if (selectionIndex != 0 || !LineEdit()->hasSelectedText())
        return;
    *startOffset = LineEdit()->selectionStart();
    *endOffset = LineEdit()->selectionEnd();
}

int AccessibleLineEdit::selectionCount() const
{
    return LineEdit()->hasSelectedText() ? 1 : 0;
}

// Replaces the selection there is, as a line edit cannot hold a second one.
void AccessibleLineEdit::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void AccessibleLineEdit::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        LineEdit()->deselect();
}

void AccessibleLineEdit::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // QLineEdit takes a start and a length, not an end: offsets 2 to 5 become start 2, length 3.
    // An end before the start gives a negative length, which selects backwards.
    if (selectionIndex == 0)
        LineEdit()->setSelection(startOffset, endOffset - startOffset);
}

int AccessibleLineEdit::cursorPosition() const
{
    return LineEdit()->cursorPosition();
}

void AccessibleLineEdit::setCursorPosition(int position)
{
    LineEdit()->setCursorPosition(position);
}

QString AccessibleLineEdit::text(int startOffset, int endOffset) const
{
    // Reversed offsets and hidden text both give an empty string.
    if (startOffset > endOffset || LineEdit()->echoMode() != QLineEdit::Normal)
        return QString();
    return LineEdit()->text().mid(startOffset, endOffset - startOffset);
}

// A hidden text gives away neither its words nor its characters.
QString AccessibleLineEdit::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const
{
    if (LineEdit()->echoMode() != QLineEdit::Normal) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    // Qt's default finds the boundaries in what text(int, int) and characterCount() of this class
    // return.
    return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset, endOffset);
}

QString AccessibleLineEdit::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const
{
    if (LineEdit()->echoMode() != QLineEdit::Normal) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset, endOffset);
}

QString AccessibleLineEdit::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const
{
    if (LineEdit()->echoMode() != QLineEdit::Normal) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
}

int AccessibleLineEdit::characterCount() const
{
    return static_cast<int>(LineEdit()->text().size());
}

QRect AccessibleLineEdit::characterRect(int offset) const
{
    // The box's text area, as its style lays it out, and the advance of the
    // text before the character; the short numbers here never scroll.
    const QLineEdit* edit = LineEdit();
    // The style computes the text area from this option, so the frame width must be set before
    // subElementRect() is asked; a box without a frame has width 0.
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect area = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                           .marginsRemoved(edit->textMargins());
    const QFontMetrics metrics(edit->font());
    // The displayed text is measured, not the stored one, so that the rectangle of a masked
    // character fits its mask.
    const QString text = edit->displayText();
    const int x = area.left() + 2 + metrics.horizontalAdvance(text.left(offset));
    // The offset just past the last character is where the cursor can stand; it has no advance of
    // its own and gets a width of one pixel.
    const int width = offset < text.size() ? metrics.horizontalAdvance(text.at(offset)) : 1;
    const int y = area.top() + (area.height() - metrics.height() + 1) / 2;
    return QRect(edit->mapToGlobal(QPoint(x, y)), QSize(width, metrics.height()));
}

int AccessibleLineEdit::offsetAtPoint(const QPoint& point) const
{
    return LineEdit()->cursorPositionAt(LineEdit()->mapFromGlobal(point));
}

void AccessibleLineEdit::scrollToSubstring(int startIndex, int endIndex)
{
    // The start comes second so that the cursor ends up there; the call thus moves the user's
    // cursor.
    LineEdit()->setCursorPosition(endIndex);
    LineEdit()->setCursorPosition(startIndex);
}

QString AccessibleLineEdit::attributes(int offset, int* startOffset, int* endOffset) const
{
    // One run of no particular attributes over the whole text.
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

// The second argument of remove() is a count: offsets 1 to 3 take two characters from "1234" and
// leave "14". As in the two methods below, setText() puts the whole text in anew, which moves the
// cursor to the end and clears the selection and the undo history.
void AccessibleLineEdit::deleteText(int startOffset, int endOffset)
{
    LineEdit()->setText(LineEdit()->text().remove(startOffset, endOffset - startOffset));
}

void AccessibleLineEdit::insertText(int offset, const QString& text)
{
    LineEdit()->setText(LineEdit()->text().insert(offset, text));
}

void AccessibleLineEdit::replaceText(int startOffset, int endOffset, const QString& text)
{
    LineEdit()->setText(LineEdit()->text().replace(startOffset, endOffset - startOffset, text));
}

namespace {

// Key of the dynamic property that MarkQuiet sets and QuietUpdates reads; a widget without it
// yields false and reports as usual.
const char* const Quiet = "raumQuietText";

// Returning early drops the event. That takes three things together: one of the listed types, a
// marked widget, and no focus on it.
void QuietUpdates(QAccessibleEvent* event)
{
    switch (event->type()) {
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
    case QAccessible::ValueChanged:
        if (auto* widget = qobject_cast<QWidget*>(event->object()))
            if (widget->property(Quiet).toBool() && !widget->hasFocus())
                return;
        break;
    default:
        break;
    }
    // Everything else goes on as Qt would send it.
    QAccessible::installUpdateHandler(nullptr);
    // The handler has to be out while the event is sent on: updateAccessibility() calls the
    // installed handler, so this function would otherwise call itself without end.
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(QuietUpdates);
}

} // namespace

void MarkQuiet(QWidget* edit)
{
    edit->setProperty(Quiet, true);
}

// The handler is one for the whole program and takes the place of one installed before.
void InstallQuietUpdates()
{
    QAccessible::installUpdateHandler(QuietUpdates);
}

QAccessibleInterface* AccessibleLineEditFor(const QString& className, QObject* object)
{
    // Qt asks with the class names along the object's inheritance chain, so a subclass of
    // QLineEdit gets here under this name too, and the cast relies on that. A null result lets Qt
    // look further.
    if (className == QLatin1String("QLineEdit") && object && object->isWidgetType())
        return new AccessibleLineEdit(static_cast<QLineEdit*>(object));
    return nullptr;
}
