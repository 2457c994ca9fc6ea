// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/surface.h"

#include <QLine>
#include <QPen>
#include <QRectF>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "drawing/clipping.h"
#include "drawing/pen_rules.h"

namespace {

// Within this range one-pixel lines are drawn directly; farther ends are
// first clipped to the border zone, which keeps the line's direction.
constexpr std::int64_t SafeLow = -1024;
constexpr std::int64_t SafeHigh = SurfaceSize + 1024;

bool InSafeRange(std::int64_t v)
{
    return v >= SafeLow && v <= SafeHigh;
}

// The part of a line near the picture, its ends on whole pixels.
std::optional<QLine> ClipLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2)
{
    const auto segment = ClipToSquare(x1, y1, x2, y2, ClipLow, ClipHigh);
    if (!segment)
        return std::nullopt;
    const auto at = [](long double v) { return static_cast<int>(std::llround(v)); };
    return QLine(at(segment->x1), at(segment->y1), at(segment->x2), at(segment->y2));
}

// The pen as QPainter takes it: a one-pixel pen stays one pixel wide.
QPen QtPen(const Pen& pen)
{
    QPen qtPen(QColor(pen.colour), pen.width, pen.style == PenStyle::Dot ? Qt::DotLine : Qt::SolidLine,
               Qt::SquareCap, Qt::MiterJoin);
    qtPen.setCosmetic(pen.width <= 1);
    return qtPen;
}

// Whole pixels only; a dotted line paints its gaps, and every shape is
// filled, in the white brush.
void PreparePainter(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(QColor(BrushColour));
    painter.setBrush(QBrush(QColor(BrushColour), Qt::SolidPattern));
}

} // namespace

Surface::Surface() : image_(SurfaceSize, SurfaceSize, QImage::Format_RGB32)
{
    image_.fill(BrushColour);
}

Surface::Surface(const QImage& start) : image_(start.convertToFormat(QImage::Format_RGB32))
{
}

Surface::~Surface() = default;

// Shapes that QPainter draws get one for the call, set up as the surface's
// pen and brush say; it is closed before the call returns, so the picture
// is always complete.
void Surface::PaintWithQt(const Pen& pen, const std::function<void(QPainter&)>& paint)
{
    QPainter painter(&image_);
    PreparePainter(painter);
    painter.setPen(QtPen(pen));
    paint(painter);
}

void Surface::SetPenColour(const QColor& colour)
{
    pen_.colour = colour.rgb();
}

void Surface::SetPenWidth(int width)
{
    pen_.width = width;
}

void Surface::SetPenStyle(PenStyle style)
{
    pen_.style = style;
}

void Surface::MoveTo(std::int64_t x, std::int64_t y)
{
    currentX_ = x;
    currentY_ = y;
}

void Surface::LineTo(std::int64_t x, std::int64_t y)
{
    const std::int64_t fromX = currentX_, fromY = currentY_;
    MoveTo(x, y);
    Add(DrawOp::Kind::Line, fromX, fromY, x, y);
}

void Surface::Rectangle(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2)
{
    Add(DrawOp::Kind::Rectangle, x1, y1, x2, y2);
}

void Surface::Ellipse(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2)
{
    Add(DrawOp::Kind::Ellipse, x1, y1, x2, y2);
}

void Surface::Clear()
{
    clearings_.push_back(operations_.size());
    Add(DrawOp::Kind::Clear, 0, 0, SurfaceSize, SurfaceSize);
}

void Surface::Add(DrawOp::Kind kind, std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2)
{
    const DrawOp op{x1, y1, x2, y2, pen_, kind};
    operations_.push_back(op);
    Draw(op);
}

PictureMark Surface::Mark() const
{
    return {operations_.size(), pen_, currentX_, currentY_};
}

std::vector<DrawOp> Surface::RollBackTo(const PictureMark& mark)
{
    pen_ = mark.pen;
    currentX_ = mark.x;
    currentY_ = mark.y;
    if (operations_.size() == mark.operations)
        return {};
    std::vector<DrawOp> undone;
    undone.reserve(operations_.size() - mark.operations);
    for (std::size_t i = mark.operations; i < operations_.size(); ++i)
        undone.push_back(operations_[i]);
    operations_.truncate(mark.operations);
    while (!clearings_.empty() && clearings_.back() >= mark.operations)
        clearings_.pop_back();
    // What the picture showed then: white, and every operation since the
    // last clearing before the mark.
    image_.fill(BrushColour);
    for (std::size_t i = FirstShown(); i < operations_.size(); ++i)
        Draw(operations_[i]);
    return undone;
}

void Surface::Reapply(const std::vector<DrawOp>& operations, const PictureMark& after)
{
    for (const DrawOp& op : operations) {
        if (op.kind == DrawOp::Kind::Clear)
            clearings_.push_back(operations_.size());
        operations_.push_back(op);
        Draw(op);
    }
    pen_ = after.pen;
    currentX_ = after.x;
    currentY_ = after.y;
}

void Surface::Draw(const DrawOp& op)
{
    switch (op.kind) {
    case DrawOp::Kind::Clear:
        image_.fill(BrushColour);
        return;
    case DrawOp::Kind::Line:
        DrawLine(op);
        return;
    case DrawOp::Kind::Rectangle:
        if (const auto box = BoxOutline(op.x1, op.y1, op.x2, op.y2))
            PaintWithQt(op.pen, [&](QPainter& painter) { painter.drawRect(*box); });
        return;
    case DrawOp::Kind::Ellipse:
        DrawEllipse(op);
        return;
    }
}

void Surface::DrawLine(const DrawOp& op)
{
    if (op.pen.width > 1) {
        FillWideLine(op.pen, op.x1, op.y1, op.x2, op.y2);
        return;
    }
    if (InSafeRange(op.x1) && InSafeRange(op.y1) && InSafeRange(op.x2) && InSafeRange(op.y2)) {
        RasteriseLine(op.pen, static_cast<int>(op.x1), static_cast<int>(op.y1), static_cast<int>(op.x2),
                      static_cast<int>(op.y2));
        return;
    }
    if (const auto clipped = ClipLine(op.x1, op.y1, op.x2, op.y2))
        RasteriseLine(op.pen, clipped->x1(), clipped->y1(), clipped->x2(), clipped->y2());
}

void Surface::RasteriseLine(const Pen& pen, int x0, int y0, int x1, int y1)
{
    // Bresenham along the major axis, both ends included, one pixel a step.
    // A dotted pen has pieces of one pixel, its gaps painted in the brush
    // colour.
    const QRgb ink = pen.colour;
    const QRgb gap = BrushColour;
    const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    const bool steep = dy > dx;
    const int steps = std::max(dx, dy);
    int error = (steep ? dy : dx) / 2;
    int x = x0, y = y0;
    QRgb* const pixels = reinterpret_cast<QRgb*>(image_.bits()); // detaches once
    const qsizetype stride = image_.bytesPerLine() / 4;
    for (int i = 0; i <= steps; ++i) {
        const bool dot = pen.style == PenStyle::Solid || IsDotPiece(i);
        if (x >= 0 && x < SurfaceSize && y >= 0 && y < SurfaceSize)
            pixels[y * stride + x] = dot ? ink : gap;
        if (steep) {
            y += sy;
            error -= dx;
            if (error < 0) {
                x += sx;
                error += dy;
            }
        } else {
            x += sx;
            error -= dy;
            if (error < 0) {
                y += sy;
                error += dx;
            }
        }
    }
}

namespace {

// A wide line in the numbers of one iteration: "i" runs along the major
// axis of the line, "j" across it. The ends a and b, the direction
// u = b − a, the normal n (n·n = D = u·u) and r, a point of the line near the
// picture. Num is std::int64_t where every product below is exact, long
// double for ends far away.
template <class Num>
struct WideLine {
    Num ai, aj, bi, bj;
    Num ui, uj;
    Num ni, nj;
    Num ri, rj;
    long double length; // √D
    long double slope;  // the change of j along the line per step of i
    long double reach;  // half the band's extent along j
    Num lengthSquared;  // D, used only by the exact kind
    Num bandSquared;    // w²·D, likewise
    int width;
    bool steep;         // i is the row
};

constexpr std::int64_t Near = std::int64_t(1) << 24; // within this every product is exact

std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

std::int64_t CeilDiv(std::int64_t a, std::int64_t b)
{
    return -FloorDiv(-a, b);
}

long double FloorDiv(long double a, long double b)
{
    return std::floor(a / b);
}

long double CeilDiv(long double a, long double b)
{
    return std::ceil(a / b);
}

// The band −w/2 ≤ c/√D < w/2 for c = n·(p − r), as 2c against w·√D: exact
// on whole numbers (squares, where c is small enough for them near the
// band), direct in long double.
bool InBand(std::int64_t c, const WideLine<std::int64_t>& line)
{
    if (c >= 0)
        return 4 * c * c < line.bandSquared;
    return 4 * c * c <= line.bandSquared;
}

bool InBand(long double c, const WideLine<long double>& line)
{
    const long double band = line.width * line.length;
    return -band <= 2 * c && 2 * c < band;
}

template <class Num>
Num Across(const WideLine<Num>& line, int i, Num j)
{
    return line.ni * (Num(i) - line.ri) + line.nj * (Num(j) - line.rj);
}

// Floating point for the estimates: double where the numbers are small,
// extended where they may not be.
template <class Num>
using Estimate = std::conditional_t<std::is_same_v<Num, std::int64_t>, double, long double>;

// ⌊v⌋ and ⌈v⌉, with far values cut into the picture's range first so that
// nothing overflows.
template <class Real>
int FloorIndex(Real v)
{
    v = std::clamp<Real>(v, -2, SurfaceSize + 1);
    const int t = static_cast<int>(v);
    return t - (v < t ? 1 : 0);
}

template <class Real>
int CeilIndex(Real v)
{
    v = std::clamp<Real>(v, -2, SurfaceSize + 1);
    const int t = static_cast<int>(v);
    return t + (v > t ? 1 : 0);
}

// Cuts the band's run [first, last] in column (row) i to the flat ends,
// u·(p − a) ≥ 0 and u·(p − b) ≤ 0, and to the picture. Only columns within
// a few pixels of an end are cut: farther in, every pixel of the band lies
// between the ends.
template <class Num>
std::pair<int, int> CutToEnds(const WideLine<Num>& line, int i, int first, int last)
{
    const int margin = line.width + 2;
    const auto near = [&](Num end) { return Num(i) - end <= margin && end - Num(i) <= margin; };
    if (near(line.ai) || near(line.bi) || Num(i) < std::min(line.ai, line.bi) || Num(i) > std::max(line.ai, line.bi)) {
        const Num startAlong = line.ui * (Num(i) - line.ai);
        const Num endAlong = line.ui * (Num(i) - line.bi);
        if (line.uj == 0) {
            if (startAlong < 0 || endAlong > 0)
                return {0, -1};
        } else if (line.uj > 0) {
            first = std::max(first, CeilIndex(line.aj + CeilDiv(-startAlong, line.uj)));
            last = std::min(last, FloorIndex(line.bj + FloorDiv(-endAlong, line.uj)));
        } else {
            last = std::min(last, FloorIndex(line.aj + FloorDiv(-startAlong, line.uj)));
            first = std::max(first, CeilIndex(line.bj + CeilDiv(-endAlong, line.uj)));
        }
    }
    return {std::max(first, 0), std::min(last, SurfaceSize - 1)};
}

// The band's first and last index j in column i, around a first guess
// found in floating point; the exact edges are a step or two away.
template <class Num>
std::pair<Num, Num> EstimatedBand(const WideLine<Num>& line, int i)
{
    using Real = Estimate<Num>;
    const Real centre = static_cast<Real>(line.rj) + static_cast<Real>(line.slope) * (i - static_cast<Real>(line.ri));
    const Real reach = static_cast<Real>(line.reach);
    return {static_cast<Num>(FloorIndex(centre - reach)), static_cast<Num>(CeilIndex(centre + reach))};
}

// The band of a line near the picture as a range of whole numbers:
// c = n·(p − a) lies in it exactly when −w·√D ≤ 2c < w·√D.
struct BandRange {
    std::int64_t lowest;
    std::int64_t highest;
};

BandRange RangeOf(const WideLine<std::int64_t>& line)
{
    // Around w·√D / 2, found in floating point, then settled exactly.
    const auto edge = static_cast<std::int64_t>(line.width * line.length / 2);
    BandRange range{-edge, edge};
    while (InBand(range.lowest - 1, line))
        --range.lowest;
    while (!InBand(range.lowest, line))
        ++range.lowest;
    while (InBand(range.highest + 1, line))
        ++range.highest;
    while (!InBand(range.highest, line))
        --range.highest;
    return range;
}

// The run of picture indices j in column (row) i that lie on a line whose
// ends may be far away: its band's edges from the estimate, each column on
// its own, as the band may lie far beside the picture.
std::pair<int, int> FarRun(const WideLine<long double>& line, int i)
{
    using Real = long double;
    const Real centre = line.rj + line.slope * (i - line.ri);
    if (centre + line.reach < -1 || centre - line.reach > SurfaceSize)
        return {0, -1};
    auto [lo, hi] = EstimatedBand(line, i);
    while (lo <= hi && !InBand(Across(line, i, lo), line))
        ++lo;
    while (hi >= lo && !InBand(Across(line, i, hi), line))
        --hi;
    return CutToEnds(line, i, static_cast<int>(lo), static_cast<int>(hi));
}

template <class Num>
WideLine<Num> MakeWideLine(Num ax, Num ay, Num bx, Num by, int width)
{
    const Num dx = bx - ax, dy = by - ay;
    // n ⟂ u, pointing down, or right where it is level.
    const Num sign = dx > 0 || (dx == 0 && dy < 0) ? 1 : -1;
    const Num nx = -dy * sign, ny = dx * sign;
    const long double ldx = static_cast<long double>(dx), ldy = static_cast<long double>(dy);
    const long double length = dx == 0 ? std::fabs(ldy) : dy == 0 ? std::fabs(ldx) : std::sqrt(ldx * ldx + ldy * ldy);
    const bool steep = (dy < 0 ? -dy : dy) > (dx < 0 ? -dx : dx);
    WideLine<Num> line{};
    line.width = width;
    line.steep = steep;
    line.length = length;
    line.lengthSquared = dx * dx + dy * dy;
    line.bandSquared = Num(width) * width * line.lengthSquared;
    line.ai = steep ? ay : ax;
    line.aj = steep ? ax : ay;
    line.bi = steep ? by : bx;
    line.bj = steep ? bx : by;
    line.ui = steep ? dy : dx;
    line.uj = steep ? dx : dy;
    line.ni = steep ? ny : nx;
    line.nj = steep ? nx : ny;
    line.ri = line.ai;
    line.rj = line.aj;
    line.slope = -static_cast<long double>(line.ni) / static_cast<long double>(line.nj);
    line.reach = width * length / (2 * std::fabs(static_cast<long double>(line.nj)));
    return line;
}

// Dots and gaps of w pixels along the line, one dot to two gaps, counted
// from a: piece k = ⌊u·(p − a) / (w·√D)⌋, a dot where k mod 3 = 0. Exact for
// lines near the picture: k²·w²·D ≤ (u·(p − a))² < (k+1)²·w²·D.
template <class Num>
bool OnDot(const WideLine<Num>& line, int i, int j)
{
    const long double along = (static_cast<long double>(line.ui) * (i - static_cast<long double>(line.ai)) +
                               static_cast<long double>(line.uj) * (j - static_cast<long double>(line.aj)));
    long double k = std::floor(along / (line.width * line.length));
#ifdef __SIZEOF_INT128__
    if constexpr (std::is_same_v<Num, std::int64_t>) {
        using Wide = __int128;
        const Wide exact = Wide(line.ui) * (i - line.ai) + Wide(line.uj) * (j - line.aj);
        const Wide square = exact * exact;
        const Wide w2D = Wide(line.width) * line.width * line.lengthSquared;
        Wide piece = static_cast<Wide>(k);
        while (piece > 0 && piece * piece * w2D > square)
            --piece;
        while ((piece + 1) * (piece + 1) * w2D <= square)
            ++piece;
        return IsDotPiece(piece);
    }
#endif
    return std::fmod(k, static_cast<long double>(PiecesPerPeriod)) == 0;
}

bool IsNear(std::int64_t x, std::int64_t y)
{
    return x >= -Near && x <= Near && y >= -Near && y <= Near;
}

} // namespace

void Surface::FillWideLine(const Pen& pen, std::int64_t fromX, std::int64_t fromY, std::int64_t toX, std::int64_t toY)
{
    // The pixels whose centres p lie within width/2 of the segment from a to
    // b, with flat ends through a and b:
    //     −w/2 ≤ n·(p − a)/|n| < w/2,   u·(p − a) ≥ 0,   u·(p − b) ≤ 0,
    // where u = b − a and n ⟂ u points down (or right, for a level normal),
    // so that a band edge through pixel centres keeps the upper (left) row.
    // A point (a = b) is the square of the band taken both ways. Where both
    // ends lie within 2^24 pixels the test is exact; beyond, the line is
    // placed to within a tiny fraction of a pixel.
    if (fromX == toX && fromY == toY) {
        FillSquare(pen, fromX, fromY);
        return;
    }
    // The dots' pieces are as long as the band is wide.
    const int width = PieceLength(pen);
    if (IsNear(fromX, fromY) && IsNear(toX, toY)) {
        FillRuns(pen, MakeWideLine<std::int64_t>(fromX, fromY, toX, toY, width));
        return;
    }
    using Real = long double;
    WideLine<Real> line = MakeWideLine<Real>(fromX, fromY, toX, toY, width);
    // The band condition relative to a point of the line near the picture,
    // a small difference of small products: an end if one is near, else the
    // foot of the perpendicular from the picture's centre.
    if (IsNear(toX, toY)) {
        line.ri = line.bi;
        line.rj = line.bj;
    } else if (!IsNear(fromX, fromY)) {
        const Real centre = SurfaceSize / 2;
        const Real t = (line.ui * (centre - line.ai) + line.uj * (centre - line.aj)) / (line.length * line.length);
        line.ri = line.ai + t * line.ui;
        line.rj = line.aj + t * line.uj;
    }
    FillRuns(pen, line);
}

template <class Line>
void Surface::FillRuns(const Pen& pen, const Line& line)
{
    QRgb* const pixels = reinterpret_cast<QRgb*>(image_.bits());
    const qsizetype stride = image_.bytesPerLine() / 4;
    const QRgb ink = pen.colour;
    const QRgb gap = BrushColour;
    const auto lowEnd = std::min(line.ai, line.bi) - line.width;
    const auto highEnd = std::max(line.ai, line.bi) + line.width;
    const int firstI = std::max(0, FloorIndex<Estimate<std::decay_t<decltype(line.ai)>>>(lowEnd));
    const int lastI = std::min(SurfaceSize - 1, CeilIndex<Estimate<std::decay_t<decltype(line.ai)>>>(highEnd));
    // The step from one pixel of a run to the next, and from one run to the
    // next, in the picture's memory.
    const qsizetype along = line.steep ? 1 : stride;
    const qsizetype across = line.steep ? stride : 1;
    const bool dotted = pen.style == PenStyle::Dot;

    // Near the picture, the band's edges lo and hi walk from column to
    // column: the band is at least two pixels across and moves by at most
    // one (|slope| ≤ 1), and c = n·(p − a) changes by n_i from one column to
    // the next and by n_j from one pixel to the next, so an edge settles in a
    // step or two of whole-number sums.
    std::int64_t lo = 0, hi = 0, cLo = 0, cHi = 0;
    std::int64_t interiorFirst = 0, interiorLast = -1;
    BandRange band{};
    if constexpr (std::is_same_v<Line, WideLine<std::int64_t>>) {
        band = RangeOf(line);
        // Not cut to the picture: the walk needs the band's true place.
        const double centre = static_cast<double>(line.rj) + static_cast<double>(line.slope) * (firstI - static_cast<double>(line.ri));
        const double reach = static_cast<double>(line.reach);
        lo = static_cast<std::int64_t>(std::floor(centre - reach));
        hi = static_cast<std::int64_t>(std::ceil(centre + reach));
        cLo = Across(line, firstI, lo) - line.ni;
        cHi = Across(line, firstI, hi) - line.ni;
        // Columns farther than CutToEnds looks from both ends lie wholly
        // between them: their runs need no cut but the picture's.
        const std::int64_t margin = line.width + 2;
        interiorFirst = std::min(line.ai, line.bi) + margin + 1;
        interiorLast = std::max(line.ai, line.bi) - margin - 1;
    }
    const auto in = [&](std::int64_t c) { return c >= band.lowest && c <= band.highest; };

    for (int i = firstI; i <= lastI; ++i) {
        std::pair<int, int> run;
        if constexpr (std::is_same_v<Line, WideLine<std::int64_t>>) {
            const std::int64_t nj = line.nj;
            cLo += line.ni;
            cHi += line.ni;
            while (in(cLo - nj)) { --lo; cLo -= nj; }
            while (!in(cLo)) { ++lo; cLo += nj; }
            while (in(cHi + nj)) { ++hi; cHi += nj; }
            while (!in(cHi)) { --hi; cHi -= nj; }
            const auto cut = [](std::int64_t j) { return static_cast<int>(std::clamp<std::int64_t>(j, -2, SurfaceSize + 1)); };
            if (i >= interiorFirst && i <= interiorLast)
                run = {std::max(cut(lo), 0), std::min(cut(hi), SurfaceSize - 1)};
            else
                run = CutToEnds(line, i, cut(lo), cut(hi));
        } else {
            run = FarRun(line, i);
        }
        const auto [first, last] = run;
        QRgb* pixel = pixels + i * across + first * along;
        if (!dotted) {
            for (int j = first; j <= last; ++j, pixel += along)
                *pixel = ink;
        } else {
            for (int j = first; j <= last; ++j, pixel += along)
                *pixel = OnDot(line, i, j) ? ink : gap;
        }
    }
}

void Surface::FillSquare(const Pen& pen, std::int64_t x, std::int64_t y)
{
    const PixelSquare square = PointSquare(x, y, pen);
    QRgb* const pixels = reinterpret_cast<QRgb*>(image_.bits());
    const qsizetype stride = image_.bytesPerLine() / 4;
    for (std::int64_t row = std::max<std::int64_t>(square.top, 0);
         row < std::min<std::int64_t>(square.top + square.size, SurfaceSize); ++row)
        for (std::int64_t column = std::max<std::int64_t>(square.left, 0);
             column < std::min<std::int64_t>(square.left + square.size, SurfaceSize); ++column)
            pixels[row * stride + column] = pen.colour;
}

void Surface::DrawEllipse(const DrawOp& op)
{
    const auto box = BoxOutline(op.x1, op.y1, op.x2, op.y2);
    if (!box)
        return;
    // Point markers are the same small circle again and again: draw it once
    // per pen and box, then copy it, pixel for pixel the same.
    if (box->width() < 64 && box->height() < 64) {
        const int margin = op.pen.width + 2;
        const QImage& stamp =
            EllipseStamp(op.pen, static_cast<int>(box->width()) + 1, static_cast<int>(box->height()) + 1);
        Stamp(stamp, static_cast<int>(box->left() - 0.5) - margin, static_cast<int>(box->top() - 0.5) - margin);
        return;
    }
    PaintWithQt(op.pen, [&](QPainter& painter) { painter.drawEllipse(*box); });
}

void Surface::Stamp(const QImage& stamp, int left, int top)
{
    // Whole pixels only: a stamp pixel is either drawn (opaque) or not.
    QRgb* const pixels = reinterpret_cast<QRgb*>(image_.bits());
    const qsizetype stride = image_.bytesPerLine() / 4;
    for (int y = std::max(0, -top); y < stamp.height() && top + y < SurfaceSize; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(stamp.constScanLine(y));
        for (int x = std::max(0, -left); x < stamp.width() && left + x < SurfaceSize; ++x)
            if (qAlpha(row[x]) != 0)
                pixels[(top + y) * stride + left + x] = row[x] | 0xFF000000u;
    }
}

const QImage& Surface::EllipseStamp(const Pen& pen, int width, int height)
{
    const auto key = std::make_tuple(width, height, pen.colour, pen.width, pen.style);
    auto it = stamps_.find(key);
    if (it != stamps_.end())
        return it->second;
    const int margin = pen.width + 2;
    QImage stamp(width + 2 * margin, height + 2 * margin, QImage::Format_ARGB32_Premultiplied);
    stamp.fill(Qt::transparent);
    {
        QPainter painter(&stamp);
        PreparePainter(painter);
        painter.setPen(QtPen(pen));
        painter.drawEllipse(QRectF(margin + 0.5, margin + 0.5, width - 1, height - 1));
    }
    return stamps_.emplace(key, std::move(stamp)).first->second;
}
