#include "surface.h"

#include <QLine>
#include <QPen>
#include <QRectF>

#include <algorithm>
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
        painter_->setRenderHint(QPainter::Antialiasing, false);
        // Dotted lines paint their gaps in the brush colour.
        painter_->setBackgroundMode(Qt::OpaqueMode);
        painter_->setBackground(Qt::white);
        painter_->setBrush(QBrush(Qt::white, Qt::SolidPattern));
        penChanged_ = true;
    }
    if (penChanged_)
        ApplyPen();
    return *painter_;
}

void Surface::ApplyPen()
{
    QPen pen(pen_.colour, pen_.width, pen_.style == PenStyle::Dot ? Qt::DotLine : Qt::SolidLine,
             Qt::RoundCap, Qt::RoundJoin);
    if (pen_.width <= 1)
        pen.setCosmetic(true);
    painter_->setPen(pen);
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
        Painter().drawLine(static_cast<int>(fromX), static_cast<int>(fromY), static_cast<int>(x),
                           static_cast<int>(y));
        return;
    }
    if (const auto clipped = ClipLine(fromX, fromY, x, y))
        Painter().drawLine(*clipped);
}

void Surface::Rectangle(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2)
{
    if (const auto box = PixelBox(x1, y1, x2, y2))
        Painter().drawRect(*box);
}

void Surface::Ellipse(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2)
{
    if (const auto box = PixelBox(x1, y1, x2, y2))
        Painter().drawEllipse(*box);
}
