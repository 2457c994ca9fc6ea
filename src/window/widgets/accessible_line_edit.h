// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessibleWidget>

class QLineEdit;

// What a screen reader learns of an edit box: the same as Qt's own line
// edit reports, except for the runs of text attributes. Qt 6.4 reports an
// empty run at every offset (0–0 for "6"), and a screen reader that trusts
// it reads "15" as "1" and "-2" as "-"; here the one run covers the text.
class AccessibleLineEdit : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit AccessibleLineEdit(QLineEdit* edit);

    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    QLineEdit* LineEdit() const;
};

// The lower grid is written anew by every map, up to thirty boxes at once.
// Screen readers read text changes only of the box with the focus, but
// take all of them in, and so many at once are a flood in which Orca
// drops what else happened (such as the announcement of what was drawn).
// Boxes marked quiet report their text changes only while they have the
// focus; what they hold is read whenever they get it.
void MarkQuiet(QWidget* edit);
void InstallQuietUpdates();

// The factory for QAccessible::installFactory: every edit box of the
// program reports itself through AccessibleLineEdit.
QAccessibleInterface* AccessibleLineEditFor(const QString& className, QObject* object);
