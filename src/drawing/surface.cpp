#include "surface.h"

#include <QLine>
#include <QPen>
#include <QRectF>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

// Within this range QPainter draws exactly; farther ends are first clipped
// to the border zone, which keeps the line's direction.
constexpr std::int64_t SafeLow = -1024;
constexpr std::int64_t SafeHigh = SurfaceSize + 1024;
constexpr long double ClipLow = -32;
constexpr long double ClipHigh = SurfaceSize + 32;

bool InSafeRange(std::int64_t v)
{
    return v >= SafeLow && v <= SafeHigh;
}

// Liang–Barsky clipping against the square [ClipLow, ClipHigh]², in extended
// precision so that ends billions of pixels away still give the right angle.
std::optional<QLine> ClipLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2)
{
    const long double ax = x1, ay = y1;
    const long double dx = static_cast<long double>(x2) - ax;
    const long double dy = static_cast<long double>(y2) - ay;
    long double t0 = 0, t1 = 1;
    const long double p[4] = {-dx, dx, -dy, dy};
    const long double q[4] = {ax - ClipLow, ClipHigh - ax, ay - ClipLow, ClipHigh - ay};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return std::nullopt;
            continue;
        }
        const long double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return std::nullopt;
    }
    auto at = [](long double a, long double d, long double t) {
        return static_cast<int>(std::llround(a + t * d));
    };
    return QLine(at(ax, dx, t0), at(ay, dy, t0), at(ax, dx, t1), at(ay, dy, t1));
}

// The outline of a box runs through the centres of its outermost pixels, so
// that the shape covers x1 … x2−1 and y1 … y2−1 and a wide pen spreads evenly
// to both sides. A box wholly outside draws nothing; one that reaches the
// picture is cut to the safe range first.
std::optional<QRectF> PixelBox(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2)
{
    if (x2 <= x1 || y2 <= y1)
        return std::nullopt;
    if (x2 < SafeLow || y2 < SafeLow || x1 > SafeHigh || y1 > SafeHigh)
        return std::nullopt;
    const auto cut = [](std::int64_t v) { return static_cast<int>(std::clamp(v, SafeLow, SafeHigh)); };
    return QRectF(cut(x1) + 0.5, cut(y1) + 0.5, cut(x2) - cut(x1) - 1, cut(y2) - cut(y1) - 1);
}

// The pen as QPainter takes it: a one-pixel pen stays one pixel wide.
QPen QtPen(const Pen& pen)
{
    QPen qtPen(pen.colour, pen.width, pen.style == PenStyle::Dot ? Qt::DotLine : Qt::SolidLine,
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
    painter.setBackground(Qt::white);
    painter.setBrush(QBrush(Qt::white, Qt::SolidPattern));
}

} // namespace

Surface::Surface() : image_(SurfaceSize, SurfaceSize, QImage::Format_RGB32)
{
    image_.fill(Qt::white);
}

Surface::~Surface() = default;

const QImage& Surface::Image()
{
    painter_.reset(); // finish pending drawing before the picture is shown
    return image_;
}

QPainter& Surface::Painter()
{
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        PreparePainter(*painter_);
        penChanged_ = true;
    }
    if (penChanged_)
        ApplyPen();
    return *painter_;
}

void Surface::ApplyPen()
{
    painter_->setPen(QtPen(pen_));
    penChanged_ = false;
}

void Surface::SetPenColour(const QColor& colour)
{
    pen_.colour = colour;
    penChanged_ = true;
}

void Surface::SetPenWidth(int width)
{
    pen_.width = width;
    penChanged_ = true;
}

void Surface::SetPenStyle(PenStyle style)
{
    pen_.style = style;
    penChanged_ = true;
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
    if (InSafeRange(fromX) && InSafeRange(fromY) && InSafeRange(x) && InSafeRange(y)) {
        RasteriseLine(static_cast<int>(fromX), static_cast<int>(fromY), static_cast<int>(x),
                      static_cast<int>(y));
        return;
    }
    if (const auto clipped = ClipLine(fromX, fromY, x, y))
        RasteriseLine(clipped->x1(), clipped->y1(), clipped->x2(), clipped->y2());
}

void Surface::RasteriseLine(int x0, int y0, int x1, int y1)
{
    // Bresenham along the major axis, both ends included; at each step a run
    // of pen-width pixels across it, from −width/2 on, as QPainter centres a
    // wide pen on the pixel grid. A dotted pen has one dot and two gaps (each
    // pen-width long) in turn, its gaps painted in the brush colour.
    painter_.reset(); // pixels are written directly
    const QRgb ink = pen_.colour.rgb();
    const QRgb gap = qRgb(255, 255, 255);
    const int width = std::max(1, pen_.width);
    const int first = -(width / 2);
    const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    const bool steep = dy > dx;
    const int steps = std::max(dx, dy);
    int error = (steep ? dy : dx) / 2;
    int x = x0, y = y0;
    QRgb* const pixels = reinterpret_cast<QRgb*>(image_.bits()); // detaches once
    const qsizetype stride = image_.bytesPerLine() / 4;
    // The run across the line: along x for a steep line, along y otherwise.
    const qsizetype across = steep ? 1 : stride;
    const bool inside = std::min(x0, x1) + first >= 0 && std::max(x0, x1) + first + width <= SurfaceSize &&
                        std::min(y0, y1) + first >= 0 && std::max(y0, y1) + first + width <= SurfaceSize;
    for (int i = 0; i <= steps; ++i) {
        const bool dot = pen_.style == PenStyle::Solid || (i / width) % 3 == 0;
        const QRgb colour = dot ? ink : gap;
        if (inside) {
            QRgb* pixel = pixels + (steep ? y * stride + x + first : (y + first) * stride + x);
            for (int o = 0; o < width; ++o, pixel += across)
                *pixel = colour;
        } else {
            for (int o = first; o < first + width; ++o) {
                const int px = steep ? x + o : x;
                const int py = steep ? y : y + o;
                if (px >= 0 && px < SurfaceSize && py >= 0 && py < SurfaceSize)
                    pixels[py * stride + px] = colour;
            }
        }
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

void Surface::Rectangle(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2)
{
    if (const auto box = PixelBox(x1, y1, x2, y2))
        Painter().drawRect(*box);
}

void Surface::Ellipse(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2)
{
    const auto box = PixelBox(x1, y1, x2, y2);
    if (!box)
        return;
    // Point markers are the same small circle again and again: draw it once
    // per pen and box, then copy it, pixel for pixel the same.
    if (box->width() < 64 && box->height() < 64) {
        const int margin = pen_.width + 2;
        const QImage& stamp = EllipseStamp(static_cast<int>(box->width()) + 1, static_cast<int>(box->height()) + 1);
        Painter().drawImage(QPoint(static_cast<int>(box->left() - 0.5) - margin,
                                   static_cast<int>(box->top() - 0.5) - margin), stamp);
        return;
    }
    Painter().drawEllipse(*box);
}

const QImage& Surface::EllipseStamp(int width, int height)
{
    const auto key = std::make_tuple(width, height, pen_.colour.rgb(), pen_.width, pen_.style);
    auto it = stamps_.find(key);
    if (it != stamps_.end())
        return it->second;
    const int margin = pen_.width + 2;
    QImage stamp(width + 2 * margin, height + 2 * margin, QImage::Format_ARGB32_Premultiplied);
    stamp.fill(Qt::transparent);
    {
        QPainter painter(&stamp);
        PreparePainter(painter);
        painter.setPen(QtPen(pen_));
        painter.drawEllipse(QRectF(margin + 0.5, margin + 0.5, width - 1, height - 1));
    }
    return stamps_.emplace(key, std::move(stamp)).first->second;
}
