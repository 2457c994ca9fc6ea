// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/widgets/number_edit.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <map>

namespace {

// Qt's line edit keeps this much space beside its text.
constexpr int LineEditMargin = 2;
// The frame's own padding is room the text needs more.
const QMargins BoxTextMargins(-1, 0, -1, 0);

QFont Narrow(QFont font, int pixelSize)
{
    // The narrow cut of the window's sans-serif: about four fifths of its
    // width at the same height.
    font.setFamilies({"Liberation Sans Narrow", "Arial Narrow", "Nimbus Sans Narrow"});
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

// How wide texts are in a font, remembered: the boxes show the same few
// numbers again and again (an undo brings back the texts before, and
// points share coordinates), and measuring a text shapes it anew each time.
struct TextWidths {
    QFont font;
    QHash<QString, qreal> known;
    int overhangs = -1;

    qreal Of(const QString& text)
    {
        if (const auto found = known.constFind(text); found != known.cend())
            return *found;
        // A bound far above the numbers of a lesson, for a window left open.
        if (known.size() >= 4096)
            known.clear();
        const qreal width = QFontMetricsF(font).horizontalAdvance(text);
        known.insert(text, width);
        return width;
    }

    // Whether Qt's line edit, showing the text in room pixels, scrolls it:
    // it wants a pixel for the cursor besides and room for the font's
    // largest overhangs left and right, which a face hinted for Windows has,
    // and scrolls a text that fits the box onto its frame without them.
    bool Scrolls(const QString& text, int room)
    {
        if (overhangs < 0) {
            const QFontMetrics metrics(font);
            overhangs = std::max(0, -metrics.minLeftBearing()) + std::max(0, -metrics.minRightBearing());
        }
        return qRound(Of(text)) + 1 + overhangs > room;
    }
};

// The widths in each font the boxes use, shared by all boxes (the map's
// nodes stay where they are, so a box keeps its pointers). Never freed: its
// fonts must not outlive the application's font cache.
static TextWidths* WidthsIn(const QFont& font)
{
    static auto* fonts = new std::map<QString, TextWidths>;
    return &fonts->try_emplace(font.key(), TextWidths{font, {}}).first->second;
}

NumberEdit::NumberEdit(const QFont& font, QWidget* parent) : QLineEdit(parent), base_(font)
{
    // The fonts are made once: a font made anew is looked up in Qt's font
    // cache each time it is measured, for each of the thirty boxes a
    // command changes.
    baseWidths_ = WidthsIn(base_);
    for (int size = base_.pixelSize(); size >= LegibleFloor; --size)
        narrow_.push_back(WidthsIn(Narrow(base_, size)));
    setFont(base_);
    setTextMargins(BoxTextMargins);
    connect(this, &QLineEdit::textChanged, this, &NumberEdit::Fit);
}

int NumberEdit::Room()
{
    if (room_ >= 0 && roomFor_ == size())
        return room_;
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this)
                               .marginsRemoved(BoxTextMargins);
    roomFor_ = size();
    room_ = contents.width() - 2 * LineEditMargin;
    return room_;
}

void NumberEdit::changeEvent(QEvent* event)
{
    // A new style may frame the text differently.
    if (event->type() == QEvent::StyleChange)
        room_ = -1;
    QLineEdit::changeEvent(event);
}

void NumberEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    Fit();
}

void NumberEdit::Fit()
{
    const QString shown = text();
    const int room = Room();
    TextWidths* chosen = baseWidths_;
    cut_ = false;
    if (baseWidths_->Of(shown) > room) {
        cut_ = true;
        for (TextWidths* narrow : narrow_) {
            chosen = narrow;
            if (narrow->Of(shown) <= room) {
                cut_ = false;
                break;
            }
        }
    }
    if (chosen->font != font())
        setFont(chosen->font);
    scrolled_ = chosen->Scrolls(shown, room);
    // The whole text where the box cannot show it.
    const QString tip = cut_ ? shown : QString();
    if (toolTip() != tip)
        setToolTip(tip);
}

void NumberEdit::paintEvent(QPaintEvent* event)
{
    // While typing, the text scrolls as in any box; otherwise it starts at
    // the left edge, and what does not fit ends in "…". (Qt's own painting
    // would scroll a text that fits only just.)
    if (hasFocus() || (!cut_ && !scrolled_)) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this)
                               .marginsRemoved(textMargins())
                               .adjusted(LineEditMargin, 0, -LineEditMargin, 0);
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    const QString elided = painter.fontMetrics().elidedText(text(), Qt::ElideRight, contents.width());
    painter.drawText(contents, Qt::AlignLeft | Qt::AlignVCenter, elided);
}
