// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/number_edit.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// Qt's line edit keeps this much space beside its text.
constexpr int LineEditMargin = 2;

QFont Narrow(QFont font, int pixelSize)
{
    // The narrow cut of the window's sans-serif: about four fifths of its
    // width at the same height.
    font.setFamilies({"Liberation Sans Narrow", "Arial Narrow", "Nimbus Sans Narrow"});
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

NumberEdit::NumberEdit(const QFont& font, QWidget* parent) : QLineEdit(parent), base_(font)
{
    setFont(base_);
    // The frame's own padding is room the text needs more.
    setTextMargins(-1, 0, -1, 0);
    connect(this, &QLineEdit::textChanged, this, &NumberEdit::Fit);
}

int NumberEdit::Room() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this)
                               .marginsRemoved(textMargins());
    return contents.width() - 2 * LineEditMargin;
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
    const auto fits = [&](const QFont& font) { return QFontMetricsF(font).horizontalAdvance(shown) <= room; };
    QFont chosen = base_;
    cut_ = false;
    if (!fits(base_)) {
        cut_ = true;
        for (int size = base_.pixelSize(); size >= LegibleFloor; --size) {
            chosen = Narrow(base_, size);
            if (fits(chosen)) {
                cut_ = false;
                break;
            }
        }
    }
    if (chosen != font())
        setFont(chosen);
    // The whole text where the box cannot show it.
    setToolTip(cut_ ? shown : QString());
}

void NumberEdit::paintEvent(QPaintEvent* event)
{
    // While typing, the text scrolls as in any box; otherwise it starts at
    // the left edge, and what does not fit ends in "…".
    if (!cut_ || hasFocus()) {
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
