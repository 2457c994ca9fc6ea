// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/views/maths_layout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// Turns linear texts such as "−7/3" into trees of boxes that can be measured and painted. A box
// works out its size and baseline once, in its constructor, from the boxes it has just taken over,
// so a tree grows from the leaves upwards and is not changed afterwards. Painting and reporting
// parts then walk the same tree, each parent handing its children their top left corner.
// Sentences, matrices and columns all get their numbers from SetNumber, which in turn hands roots
// to SetSum. BrokenLines stands apart: it works on plain text and asks its caller whether a piece
// fits.
const QChar Minus(0x2212);

// The thickness of a fraction bar or a radical sign's line.
double Rule(const QFont& font)
{
    // At least one unit thick, so that a thin font's bars and roots do not fade away.
    return std::max(1.0, QFontMetricsF(font).lineWidth());
}

// How far above the baseline a fraction bar or a matrix's middle stands:
// the middle of a minus sign.
double Axis(const QFont& font)
{
    return QFontMetricsF(font).xHeight() / 2;
}

double Em(const QFont& font)
{
    // The font's ascent plus descent, used as the unit for gaps, pads and signs so that they grow
    // with the text.
    return QFontMetricsF(font).height();
}

QFont Smaller(const QFont& font)
{
    QFont smaller = font;
    // A font sized in points reports a pixel size of -1, so the size is scaled in whichever unit
    // the font was given. The pixel branch divides whole numbers: 15 becomes 135 / 10 = 13. Both
    // branches have a floor, which also holds when a very small font comes in.
    if (font.pixelSize() > 0)
        smaller.setPixelSize(std::max(8, font.pixelSize() * 9 / 10));
    else
        smaller.setPointSizeF(std::max(6.0, font.pointSizeF() * 0.9));
    return smaller;
}

// A leaf of the tree: one run of text in one font, on one line. It takes its colour from the
// painter's pen.
class TextBox : public MathsBox {
public:
    TextBox(QString text, const QFont& font) : text_(std::move(text)), font_(font)
    {
        const QFontMetricsF metrics(font);
        // Measures the member, since the parameter of the constructor has already been moved from.
        size = {metrics.horizontalAdvance(text_), metrics.height()};
        baseline = metrics.ascent();
    }
    void Paint(QPainter& painter, QPointF topLeft) const override
    {
        painter.setFont(font_);
        // drawText takes the left end of the baseline, not the top left corner, hence the step
        // down by the ascent.
        painter.drawText(topLeft + QPointF(0, baseline), text_);
    }
    void Parts(QPointF topLeft, std::vector<Part>& parts) const override
    {
        parts.push_back({QStringLiteral("Text ") + text_, QRectF(topLeft, size)});
    }

private:
    QString text_;
    QFont font_;
};

// Boxes side by side on a common baseline (across), or one below the
// other with the first one's baseline.
class ListBox : public MathsBox {
public:
    ListBox(std::vector<std::unique_ptr<MathsBox>> boxes, double gap, bool across)
        : boxes_(std::move(boxes)), gap_(gap), across_(across)
    {
        double below = 0;
        for (const auto& box : boxes_) {
            // Across, the part above the baseline and the part below it are maximised separately,
            // so the row can be taller than its tallest box. Two boxes 20 high with baselines at
            // 16 and 12 reach 4 and 8 below them; the row gets baseline 16 and height 16 + 8 = 24.
            if (across_) {
                baseline = std::max(baseline, box->baseline);
                below = std::max(below, box->size.height() - box->baseline);
                size.rwidth() += box->size.width();
            } else {
                size.rwidth() = std::max(size.width(), box->size.width());
                size.rheight() += box->size.height();
            }
        }
        // The test for an empty list comes first because size() is unsigned: 0 - 1 would wrap
        // round to a huge number of gaps.
        const double gaps = boxes_.empty() ? 0 : gap_ * static_cast<double>(boxes_.size() - 1);
        if (across_) {
            size.rwidth() += gaps;
            size.setHeight(baseline + below);
        } else if (!boxes_.empty()) {
            size.rheight() += gaps;
            baseline = boxes_.front()->baseline;
        }
    }
    void Paint(QPainter& painter, QPointF topLeft) const override
    {
        // Painting and Parts both go through Place, so the reported rectangles cannot drift from
        // where the boxes are painted.
        Place(topLeft, [&](const MathsBox& box, QPointF at) { box.Paint(painter, at); });
    }
    void Parts(QPointF topLeft, std::vector<Part>& parts) const override
    {
        Place(topLeft, [&](const MathsBox& box, QPointF at) { box.Parts(at, parts); });
    }

private:
    // Each box with its top left.
    template <typename Visit>
    void Place(QPointF topLeft, Visit visit) const
    {
        QPointF at = topLeft;
        for (const auto& box : boxes_) {
            // Across, a box whose baseline lies higher is moved down by the difference: with a
            // common baseline of 16, a box with baseline 12 starts 4 below the top. One below the
            // other, the boxes share their left edge.
            visit(*box, across_ ? QPointF(at.x(), topLeft.y() + baseline - box->baseline) : at);
            (across_ ? at.rx() : at.ry()) += (across_ ? box->size.width() : box->size.height()) + gap_;
        }
    }

    std::vector<std::unique_ptr<MathsBox>> boxes_;
    double gap_;
    bool across_;
};

// Numerator over a bar over denominator, the bar on the axis.
class FractionBox : public MathsBox {
public:
    FractionBox(std::unique_ptr<MathsBox> numerator, std::unique_ptr<MathsBox> denominator, const QFont& font)
        : numerator_(std::move(numerator)), denominator_(std::move(denominator)), rule_(Rule(font))
    {
        // The gaps, the bar and the axis come from the font of the surrounding text, while the
        // numerator and denominator arrive already set in a smaller one.
        gap_ = std::max(1.0, Em(font) / 10);
        const double pad = Em(font) / 8;
        size.setWidth(std::max(numerator_->size.width(), denominator_->size.width()) + 2 * pad);
        size.setHeight(numerator_->size.height() + 2 * gap_ + rule_ + denominator_->size.height());
        // The middle of the bar, measured from the top of the box. With a numerator 18 high, a gap
        // of 2 and a rule of 1 it is 18 + 2 + 0.5 = 20.5; an axis of 4 then puts the baseline at
        // 24.5, so the bar stands level with a minus sign beside the fraction.
        bar_ = numerator_->size.height() + gap_ + rule_ / 2;
        baseline = bar_ + Axis(font);
    }
    void Paint(QPainter& painter, QPointF topLeft) const override
    {
        // The narrower of the two parts is centred over or under the bar. Parts repeats these
        // offsets, so a change here has to be made there too.
        numerator_->Paint(painter, topLeft + QPointF((size.width() - numerator_->size.width()) / 2, 0));
        denominator_->Paint(painter, topLeft + QPointF((size.width() - denominator_->size.width()) / 2, bar_ + rule_ / 2 + gap_));
        // Filled in the pen's colour, so that the bar matches the text.
        painter.fillRect(QRectF(topLeft.x(), topLeft.y() + bar_ - rule_ / 2, size.width(), rule_), painter.pen().color());
    }
    void Parts(QPointF topLeft, std::vector<Part>& parts) const override
    {
        // The whole comes before its pieces, and each piece before what it contains, so the list
        // reads from the outside in.
        parts.push_back({QStringLiteral("Bruch"), QRectF(topLeft, size)});
        const QPointF top = topLeft + QPointF((size.width() - numerator_->size.width()) / 2, 0);
        parts.push_back({QStringLiteral("Zähler"), QRectF(top, numerator_->size)});
        numerator_->Parts(top, parts);
        parts.push_back({QStringLiteral("Bruchstrich"), QRectF(topLeft.x(), topLeft.y() + bar_ - rule_ / 2, size.width(), rule_)});
        const QPointF bottom = topLeft + QPointF((size.width() - denominator_->size.width()) / 2, bar_ + rule_ / 2 + gap_);
        parts.push_back({QStringLiteral("Nenner"), QRectF(bottom, denominator_->size)});
        denominator_->Parts(bottom, parts);
    }

private:
    std::unique_ptr<MathsBox> numerator_, denominator_;
    double rule_, gap_ = 1, bar_ = 0;
};

// √ as a sign with a line over the radicand.
class RootBox : public MathsBox {
public:
    RootBox(std::unique_ptr<MathsBox> radicand, const QFont& font) : radicand_(std::move(radicand)), rule_(Rule(font))
    {
        // The sign's width depends on the font alone; only its height follows the radicand.
        sign_ = Em(font) * 0.55;
        gap_ = std::max(1.0, Em(font) / 12);
        size = {sign_ + radicand_->size.width() + gap_, radicand_->size.height() + gap_ + rule_};
        // The radicand keeps its own baseline, moved down by the line above it and the gap, so a
        // root stands level with the text around it.
        baseline = radicand_->baseline + gap_ + rule_;
    }
    void Paint(QPainter& painter, QPointF topLeft) const override
    {
        // The line runs half its thickness below the top edge, which keeps the whole stroke inside
        // the box.
        const double h = size.height(), top = rule_ / 2;
        QPainterPath sign;
        // The points are fractions of the box's height and the sign's width, so the sign stretches
        // with a taller radicand: a short upstroke, down to the foot, up to the line, then over
        // the radicand.
        sign.moveTo(topLeft + QPointF(0, h * 0.62));
        sign.lineTo(topLeft + QPointF(sign_ * 0.25, h * 0.52));
        sign.lineTo(topLeft + QPointF(sign_ * 0.55, h - rule_));
        sign.lineTo(topLeft + QPointF(sign_, top));
        sign.lineTo(topLeft + QPointF(size.width(), top));
        painter.save();
        painter.setPen(QPen(painter.pen().color(), rule_, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        // Without this, a brush left on the painter would fill the open path.
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(sign);
        // Gives back the caller's pen before the radicand is painted, which may itself hold boxes
        // that use it.
        painter.restore();
        radicand_->Paint(painter, topLeft + QPointF(sign_, gap_ + rule_));
    }
    void Parts(QPointF topLeft, std::vector<Part>& parts) const override
    {
        parts.push_back({QStringLiteral("Wurzel"), QRectF(topLeft, size)});
        const QPointF at = topLeft + QPointF(sign_, gap_ + rule_);
        parts.push_back({QStringLiteral("Radikand"), QRectF(at, radicand_->size)});
        radicand_->Parts(at, parts);
    }

private:
    std::unique_ptr<MathsBox> radicand_;
    double rule_, sign_ = 0, gap_ = 1;
};

// Rows and columns of entries, right-aligned in their columns, with
// brackets: square for a matrix (its rows may be painted one at a time and
// join), round for a column vector.
class GridBox : public MathsBox {
public:
    GridBox(std::vector<std::unique_ptr<MathsBox>> cells, int columns, const QFont& font, bool square, int only,
            const QString& name)
        : cells_(std::move(cells)), columns_(columns), square_(square), only_(only), rule_(Rule(font))
    {
        // The cells come row by row, so their number should be a multiple of the columns. The cell
        // in row r and column c is number r * columns_ + c: row 1, column 2 of three columns is
        // cell 5.
        rows_ = static_cast<int>(cells_.size()) / columns_;
        const double em = Em(font);
        gap_ = em * 0.8;
        bracket_ = em * (square ? 0.35 : 0.45);
        pad_ = em * 0.12;
        widths_.assign(static_cast<std::size_t>(columns_), 0);
        above_.assign(static_cast<std::size_t>(rows_), 0);
        below_.assign(static_cast<std::size_t>(rows_), 0);
        // All rows are measured even when only one is painted. Three boxes built from the same
        // entries, font and name therefore agree on column widths and row height, and line up when
        // set one below the other.
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < columns_; ++c) {
                const MathsBox& cell = *cells_[static_cast<std::size_t>(r * columns_ + c)];
                widths_[static_cast<std::size_t>(c)] = std::max(widths_[static_cast<std::size_t>(c)], cell.size.width());
                above_[static_cast<std::size_t>(r)] = std::max(above_[static_cast<std::size_t>(r)], cell.baseline);
                below_[static_cast<std::size_t>(r)] =
                    std::max(below_[static_cast<std::size_t>(r)], cell.size.height() - cell.baseline);
            }
        if (!name.isEmpty())
            name_ = std::make_unique<TextBox>(name, font);
        double inner = 0;
        for (const double w : widths_)
            inner += w;
        inner += gap_ * (columns_ - 1);
        // The name's width is kept free in a single row too, even in one that does not paint it,
        // or the brackets of the rows would not meet.
        const double left = name_ ? name_->size.width() : 0;
        // Where the first column starts. With an em of 20, square brackets take 7 and the gap is
        // 16; without a name the column starts at 7 + 8 = 15. Three columns of 10 then give an
        // inner width of 30 + 32 = 62 and a total of 15 + 62 + 8 + 7 = 92.
        first_ = left + bracket_ + gap_ / 2;
        size.setWidth(first_ + inner + gap_ / 2 + bracket_);
        // Every row as tall as the tallest, so that rows painted one by one
        // line up as one matrix.
        rowHeight_ = 0;
        for (int r = 0; r < rows_; ++r)
            rowHeight_ = std::max(rowHeight_, above_[static_cast<std::size_t>(r)] + below_[static_cast<std::size_t>(r)]);
        rowHeight_ += 2 * pad_;
        const double axis = Axis(font);
        if (only_ >= 0) {
            size.setHeight(rowHeight_);
            // The same formula as in PlaceCells, so the box's baseline is the one its entries
            // stand on.
            baseline = pad_ + (rowHeight_ - 2 * pad_ + above_[static_cast<std::size_t>(only_)] - below_[static_cast<std::size_t>(only_)]) / 2;
        } else {
            size.setHeight(rowHeight_ * rows_);
            // Puts the middle of the whole grid on the axis, level with an equals sign or a
            // fraction bar beside it. Three rows of 24 are 72 high; with an axis of 4 the baseline
            // lies at 36 + 4 = 40.
            baseline = size.height() / 2 + axis;
        }
    }

    void Paint(QPainter& painter, QPointF topLeft) const override
    {
        PlaceCells(topLeft, [&](const MathsBox& cell, QPointF at, int, int) { cell.Paint(painter, at); });
        // The name beside the middle of the whole, or on the middle row.
        if (name_ && (only_ < 0 || only_ == rows_ / 2))
            name_->Paint(painter, QPointF(topLeft.x(), topLeft.y() + baseline - name_->baseline));
        painter.save();
        painter.setPen(QPen(painter.pen().color(), rule_ * 1.2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        // Moved inwards by one rule: the stroke reaches 0.6 of a rule to each side of its line and
        // so stays within the box's width.
        const double left = topLeft.x() + (name_ ? name_->size.width() : 0) + rule_;
        const double right = topLeft.x() + size.width() - rule_;
        // The padding is left out where a single row borders on another, so that the upright runs
        // to the row's edge and meets the next row's. The flat caps of the pen keep it from
        // reaching beyond that edge.
        const double top = topLeft.y() + (only_ <= 0 ? pad_ : 0);
        const double bottom = topLeft.y() + size.height() - (only_ < 0 || only_ == rows_ - 1 ? pad_ : 0);
        const double serif = bracket_ * 0.6;
        if (square_) {
            for (const double side : {left, right}) {
                // Comparing doubles for equality is sound here, since side is a copy of left or
                // right.
                const double inward = side == left ? serif : -serif;
                QPainterPath bracket;
                // The top serif belongs to the first row or the whole matrix, the bottom one to
                // the last row or the whole; a middle row gets two plain uprights.
                if (only_ <= 0) {
                    bracket.moveTo(side + inward, top);
                    bracket.lineTo(side, top);
                } else {
                    bracket.moveTo(side, top);
                }
                bracket.lineTo(side, bottom);
                if (only_ < 0 || only_ == rows_ - 1)
                    bracket.lineTo(side + inward, bottom);
                painter.drawPath(bracket);
            }
        } else {
            for (const double side : {left, right}) {
                const double inward = side == left ? bracket_ * 0.7 : -bracket_ * 0.7;
                QPainterPath arc;
                arc.moveTo(side + inward, top);
                // The control point lies outside the side, but the curve goes only half the way to
                // it: its middle is 0.4 of inward from the side. With a bracket width of 9, inward
                // is 6.3 and the arc comes within about 2.5 of the side.
                arc.quadTo(side - inward * 0.2, (top + bottom) / 2, side + inward, bottom);
                painter.drawPath(arc);
            }
        }
        painter.restore();
    }

    void Parts(QPointF topLeft, std::vector<Part>& parts) const override
    {
        parts.push_back({square_ ? QStringLiteral("Matrix") : QStringLiteral("Spalte"), QRectF(topLeft, size)});
        PlaceCells(topLeft, [&](const MathsBox& cell, QPointF at, int r, int c) {
            // Rows and columns are counted from 1 here, and a row painted alone keeps its number
            // within the whole matrix.
            parts.push_back({QStringLiteral("Eintrag %1,%2").arg(r + 1).arg(c + 1), QRectF(at, cell.size)});
            cell.Parts(at, parts);
        });
    }

private:
    // Each entry shown (all, or the one row) with its top left: right-aligned
    // in its column, on its row's baseline.
    template <typename Visit>
    void PlaceCells(QPointF topLeft, Visit visit) const
    {
        const int from = only_ >= 0 ? only_ : 0, to = only_ >= 0 ? only_ + 1 : rows_;
        for (int r = from; r < to; ++r) {
            const auto row = static_cast<std::size_t>(r);
            // Counted from the first row shown, so a row painted alone starts at the top of its
            // box.
            const double top = topLeft.y() + (r - from) * rowHeight_;
            // Centres what the row's entries take up within the common row height. With a height
            // of 24, a pad of 2, 10 above the baseline and 4 below, the baseline is at 2 + (20 +
            // 10 - 4) / 2 = 15; the entries reach from 5 to 19, which leaves 5 on either side.
            const double rowBaseline = top + pad_ + (rowHeight_ - 2 * pad_ + above_[row] - below_[row]) / 2;
            double x = topLeft.x() + first_;
            for (int c = 0; c < columns_; ++c) {
                const auto column = static_cast<std::size_t>(c);
                const MathsBox& cell = *cells_[row * static_cast<std::size_t>(columns_) + column];
                visit(cell, QPointF(x + widths_[column] - cell.size.width(), rowBaseline - cell.baseline), r, c);
                x += widths_[column] + gap_;
            }
        }
    }

    std::vector<std::unique_ptr<MathsBox>> cells_;
    int columns_, rows_ = 0;
    bool square_;
    // The one row to show, counted from 0, or a negative number for all of them.
    int only_;
    double rule_, gap_ = 0, bracket_ = 0, pad_ = 0, first_ = 0, rowHeight_ = 0;
    // The widest entry of each column, and for each row the greatest extent above and below the
    // baseline.
    std::vector<double> widths_, above_, below_;
    std::unique_ptr<TextBox> name_;
};

// "1 + √2", "2√3", "√6 − √2": text with each root under its sign.
std::unique_ptr<MathsBox> SetSum(const QString& text, const QFont& font)
{
    // Only digits count as the radicand, so in "√6 − √2" the first root ends before the blank.
    static const QRegularExpression root(QStringLiteral("√(\\d+)"));
    std::vector<std::unique_ptr<MathsBox>> boxes;
    qsizetype at = 0;
    for (auto it = root.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Text between two roots becomes a box of its own; nothing is added where a root opens the
        // text or follows another directly.
        if (m.capturedStart() > at)
            boxes.push_back(std::make_unique<TextBox>(text.mid(at, m.capturedStart() - at), font));
        boxes.push_back(std::make_unique<RootBox>(std::make_unique<TextBox>(m.captured(1), font), font));
        at = m.capturedEnd();
    }
    // An empty text still gives one empty text box, so the result is never null and has the font's
    // height.
    if (at < text.size() || boxes.empty())
        boxes.push_back(std::make_unique<TextBox>(text.mid(at), font));
    if (boxes.size() == 1)
        return std::move(boxes.front());
    return std::make_unique<ListBox>(std::move(boxes), 0, true);
}

// The place of the fraction's slash: the last one outside brackets.
qsizetype SlashOf(const QString& text)
{
    // For "(√6 + √2)/4" the depth is back at 0 after the closing bracket, and the slash at index 9
    // is found. A slash inside brackets does not count, and -1 means there is no fraction.
    int depth = 0;
    qsizetype slash = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'(')
            ++depth;
        else if (text[i] == u')')
            --depth;
        else if (text[i] == u'/' && depth == 0)
            slash = i;
    }
    return slash;
}

} // namespace

// Reports nothing; a box that has parts to show overrides it.
void MathsBox::Parts(QPointF, std::vector<Part>&) const {}

std::unique_ptr<MathsBox> SetNumber(const QString& number, const QFont& font)
{
    const QString approximately = QStringLiteral("≈ ");
    if (number.startsWith(approximately)) {
        std::vector<std::unique_ptr<MathsBox>> boxes;
        boxes.push_back(std::make_unique<TextBox>(approximately, font));
        // The rest is set as a number in its own right, so it may again carry a minus, a fraction
        // or a root.
        boxes.push_back(SetNumber(number.mid(approximately.size()), font));
        return std::make_unique<ListBox>(std::move(boxes), 0, true);
    }
    QString rest = number;
    // Only the typographic minus, U+2212, counts as a sign here, not the hyphen on the keyboard.
    const bool negative = rest.startsWith(Minus);
    if (negative)
        rest.remove(0, 1);
    const qsizetype slash = SlashOf(rest);
    // Without a fraction the whole text is set, its minus included, because SetSum keeps it as
    // ordinary text.
    if (slash < 0)
        return SetSum(number, font);
    QString numerator = rest.left(slash);
    // The bar groups the numerator by itself, so "(√6 − √2)/4" is set as √6 − √2 over 4, without
    // brackets.
    if (numerator.startsWith(u'(') && numerator.endsWith(u')'))
        numerator = numerator.mid(1, numerator.size() - 2);
    const QFont smaller = Smaller(font);
    // "−7/3" arrives here as "7/3" and becomes 7 over 3. The two parts are smaller, while the bar
    // is laid out for the full font, so that it lines up with the minus added below.
    auto fraction = std::make_unique<FractionBox>(SetSum(numerator, smaller), SetSum(rest.mid(slash + 1), smaller), font);
    if (!negative)
        return fraction;
    std::vector<std::unique_ptr<MathsBox>> boxes;
    boxes.push_back(std::make_unique<TextBox>(QString(Minus), font));
    boxes.push_back(std::move(fraction));
    return std::make_unique<ListBox>(std::move(boxes), 0, true);
}

std::unique_ptr<MathsBox> SetSentence(const QString& sentence, const QFont& font, double width)
{
    // A number with a fraction or a root: "(√6 + √2)/4", "3√2/4", "√3",
    // "7/3"; the rest is words.
    static const QRegularExpression number(
        QStringLiteral("\\((?:[^()]*√[^()]*)\\)/\\d+|\\d*√\\d+(?:/\\d+)?|\\d+/\\d+"));
    // The sentence in reading order, with one entry in breakAfter for each piece; the two lists
    // must grow together, since the line breaking below reads them by the same index.
    std::vector<std::unique_ptr<MathsBox>> pieces;
    // Whether a line may break after the piece: only at a blank, never
    // between a minus or a bracket and its number.
    std::vector<bool> breakAfter;
    const auto words = [&](const QString& text) {
        // Each word with the blank after it, so that a line may break there.
        qsizetype from = 0;
        for (qsizetype i = 0; i < text.size(); ++i)
            if (text[i] == u' ') {
                pieces.push_back(std::make_unique<TextBox>(text.mid(from, i + 1 - from), font));
                // "≈ 0,9848" and a minus with a blank stay with their number.
                breakAfter.push_back(i == 0 || (text[i - 1] != QChar(0x2248) && text[i - 1] != QChar(0x2212)));
                from = i + 1;
            }
        if (from < text.size()) {
            pieces.push_back(std::make_unique<TextBox>(text.mid(from), font));
            // What stands before a number without a blank, such as an opening bracket, sticks to
            // it.
            breakAfter.push_back(false);
        }
    };
    qsizetype at = 0;
    for (auto it = number.globalMatch(sentence); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        words(sentence.mid(at, m.capturedStart() - at));
        pieces.push_back(SetNumber(m.captured(), font));
        // The blank after a number opens the next stretch of words, and the break comes after that
        // blank. "um 7/3 nach" gives "um ", "7/3", " " and "nach", so a comma straight after the
        // fraction stays with it.
        breakAfter.push_back(false);
        at = m.capturedEnd();
    }
    words(sentence.mid(at));
    // Greedy lines: the pieces between two places where a line may break
    // go on the line while they fit.
    std::vector<std::unique_ptr<MathsBox>> lines;
    std::vector<std::unique_ptr<MathsBox>> line;
    double used = 0;
    for (std::size_t first = 0; first < pieces.size();) {
        std::size_t last = first;
        double chunk = pieces[first]->size.width();
        // Collects the pieces that must stay together. The check on the index ends the run at the
        // last piece, which may not allow a break.
        while (!breakAfter[last] && last + 1 < pieces.size())
            chunk += pieces[++last]->size.width();
        // With a width of 100, 80 used and a chunk of 30, the chunk opens a new line. A chunk
        // wider than the whole width is put on a line of its own rather than split; testing for an
        // empty line first avoids an empty line before it. The blank at a chunk's end counts
        // towards its width.
        if (!line.empty() && used + chunk > width) {
            lines.push_back(std::make_unique<ListBox>(std::move(line), 0, true));
            // A vector that has been moved from holds an unspecified content, so it is emptied
            // before it is filled again.
            line.clear();
            used = 0;
        }
        used += chunk;
        for (; first <= last; ++first)
            line.push_back(std::move(pieces[first]));
    }
    // An empty sentence has no pieces and still yields one empty line, so the caller gets a box
    // and not null.
    if (!line.empty() || lines.empty())
        lines.push_back(std::make_unique<ListBox>(std::move(line), 0, true));
    if (lines.size() == 1)
        return std::move(lines.front());
    return std::make_unique<ListBox>(std::move(lines), 0, false);
}

std::unique_ptr<MathsBox> SetMatrix(const QStringList& entries, const QFont& font, int row, const QString& name)
{
    std::vector<std::unique_ptr<MathsBox>> cells;
    for (const QString& entry : entries)
        cells.push_back(SetNumber(entry, font));
    // Takes the nine entries row by row. They are all needed even when only one row is to be
    // painted, because the column widths and the row height depend on them.
    return std::make_unique<GridBox>(std::move(cells), 3, font, true, row, name);
}

std::unique_ptr<MathsBox> SetColumn(const QStringList& entries, const QFont& font, const QString& name)
{
    std::vector<std::unique_ptr<MathsBox>> cells;
    for (const QString& entry : entries)
        cells.push_back(SetNumber(entry, font));
    // One column with round brackets, shown whole: the arcs are not made to be painted row by row.
    return std::make_unique<GridBox>(std::move(cells), 1, font, false, -1, name);
}

std::unique_ptr<MathsBox> SideBySide(std::vector<std::unique_ptr<MathsBox>> boxes, double gap)
{
    // The new box takes ownership of the boxes; none of them may be null, as each is measured at
    // once.
    return std::make_unique<ListBox>(std::move(boxes), gap, true);
}

std::unique_ptr<MathsBox> Stacked(std::vector<std::unique_ptr<MathsBox>> boxes, double gap)
{
    return std::make_unique<ListBox>(std::move(boxes), gap, false);
}

QStringList BrokenLines(const QString& text, const std::function<bool(const QString&)>& fits)
{
    QStringList lines;
    // Line breaks already in the text are kept, and an empty line stays an empty line.
    for (const QString& line : text.split(u'\n')) {
        // How deep in brackets each character stands, over the whole line.
        std::vector<int> depth(static_cast<std::size_t>(line.size()) + 1, 0);
        // The entry at i + 1 is the depth after character i, so a blank is judged by what stands
        // before it. In "a (b c)" the blank at 1 has depth 0, the one at 4 has depth 1. A closing
        // bracket without an opening one leaves the depth at 0.
        for (qsizetype i = 0; i < line.size(); ++i)
            depth[static_cast<std::size_t>(i) + 1] =
                std::max(0, depth[static_cast<std::size_t>(i)] + (line[i] == u'(') - (line[i] == u')'));
        // 3: outside brackets; 2: after "; "; 1: before an operator; 0: none.
        const auto rank = [&](qsizetype i) {
            if (line[i] != u' ' || i == 0)
                return 0;
            const QChar before = line[i - 1];
            // "≈ 10,59" and "− 2" stay together.
            if (before == QChar(0x2248) || before == QChar(0x2212))
                return 0;
            if (depth[static_cast<std::size_t>(i)] == 0)
                return 3;
            if (before == u';')
                return 2;
            // The blank after an operator is no place to break, the one before it is: "(1 + √2)"
            // may be broken before the plus, which then opens the next line.
            if (before == QChar(0x2212) || before == u'(' || before == u'+' || before == QChar(0x00B7) || before == u'=')
                return 0;
            return 1;
        };
        qsizetype from = 0;
        while (from < line.size() && !fits(line.mid(from))) {
            qsizetype best = -1;
            int bestRank = 0;
            // Looks at the blanks up to which the line still fits, and stops at the first piece
            // that is too long, so fits must not turn true again for a longer one. The highest
            // rank wins, and among equals the last. With room for 7 characters "a (b; c) d e"
            // becomes "a", "(b; c)" and "d e": the blank after the semicolon comes later than the
            // first one, but ranks lower.
            for (qsizetype i = from + 1; i < line.size() && fits(line.mid(from, i - from)); ++i)
                if (const int r = rank(i); r > 0 && r >= bestRank) {
                    best = i;
                    bestRank = r;
                }
            if (best < 0) {
                // Not even a word fits: up to the next blank.
                best = line.indexOf(u' ', from + 1);
                // The last word is too long and has no blank after it; it is added whole below.
                if (best < 0)
                    break;
            }
            lines << line.mid(from, best - from);
            // Steps over the blank at the break, which appears on neither line.
            from = best + 1;
        }
        lines << line.mid(from);
    }
    return lines;
}
