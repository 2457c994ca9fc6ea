// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/picture_painter.h"

#include <QPen>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "drawing/clipping.h"
#include "drawing/pen_rules.h"

namespace {

// A pixel's centre lies half a unit in from its top left corner.
constexpr double Centre = 0.5;

// Widths and markers grow with the painter's scale and never shrink below
// their size in the picture: seen from afar, every line and point stays.
double Keep(const QPainter& painter)
{
    const double scale = std::hypot(painter.transform().m11(), painter.transform().m12());
    return scale < 1 ? 1 / scale : 1;
}

QPen ShapePen(const Pen& pen, QRgb colour, double keep)
{
    // Widths in the picture's pixels: the painter's transform scales them.
    return QPen(QColor(colour), pen.width * keep, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

QRectF Kept(const QRectF& box, double keep)
{
    if (keep == 1)
        return box;
    QRectF grown(0, 0, box.width() * keep, box.height() * keep);
    grown.moveCenter(box.center());
    return grown;
}

// Solid lines in a row with one pen go to the painter together: an image's
// edges are one call instead of 45.
class LineBatch {
public:
    LineBatch(QPainter& painter, double keep) : painter_(painter), keep_(keep) {}
    ~LineBatch() { Flush(); }
    void Add(const Pen& pen, bool smooth, const QLineF& line, int dash = 0)
    {
        if (!lines_.empty() && (pen != pen_ || smooth != smooth_ || dash != dash_))
            Flush();
        pen_ = pen;
        smooth_ = smooth;
        dash_ = dash;
        lines_.push_back(line);
    }
    void Flush()
    {
        if (lines_.empty())
            return;
        painter_.setRenderHint(QPainter::Antialiasing, smooth_);
        QPen shape = ShapePen(pen_, pen_.colour, keep_);
        if (dash_ > 0)
            shape.setDashPattern(DashPattern(dash_));
        painter_.setPen(shape);
        painter_.drawLines(lines_.data(), static_cast<int>(lines_.size()));
        lines_.clear();
    }

private:
    QPainter& painter_;
    double keep_;
    Pen pen_;
    bool smooth_ = false;
    int dash_ = 0;
    std::vector<QLineF> lines_;
};

void PaintLine(QPainter& painter, LineBatch& batch, const DrawOp& op, const QRectF& visible, double keep, int dash = 0)
{
    const Pen& pen = op.pen;
    if (op.x1 == op.x2 && op.y1 == op.y2) { // a point: the pen's square
        batch.Flush();
        const PixelSquare square = PointSquare(op.x1, op.y1, pen);
        painter.fillRect(Kept(QRectF(static_cast<double>(square.left), static_cast<double>(square.top), square.size,
                                     square.size),
                              keep),
                         QColor(pen.colour));
        return;
    }
    // Only the part in view (with room for the pen), its direction kept.
    const double margin = pen.width * keep + 2.0;
    const long double low = std::min(visible.left(), visible.top()) - margin;
    const long double high = std::max(visible.right(), visible.bottom()) + margin;
    const auto segment = ClipToSquare(op.x1, op.y1, op.x2, op.y2, low, high);
    if (!segment)
        return;
    const QLineF line(static_cast<double>(segment->x1) + Centre, static_cast<double>(segment->y1) + Centre,
                      static_cast<double>(segment->x2) + Centre, static_cast<double>(segment->y2) + Centre);
    // Lines along the pixels' rows or columns (the grid, two of the axes)
    // need no smoothing, and are many times cheaper without it.
    const bool smooth = line.dx() != 0 && line.dy() != 0;
    if (pen.style == PenStyle::Solid) {
        batch.Add(pen, smooth, line, dash);
        return;
    }
    batch.Flush();
    painter.setRenderHint(QPainter::Antialiasing, smooth);
    {
        // The gaps are painted white; the dots keep their phase from the
        // line's true start.
        painter.setPen(ShapePen(pen, BrushColour, keep));
        painter.drawLine(line);
        QPen dots = ShapePen(pen, pen.colour, keep);
        dots.setDashPattern({1.0, static_cast<double>(PiecesPerPeriod - 1)});
        const long double skipped =
            std::hypot(segment->x1 - static_cast<long double>(op.x1), segment->y1 - static_cast<long double>(op.y1));
        dots.setDashOffset(
            static_cast<double>(std::fmod(skipped / (pen.width * keep), static_cast<long double>(PiecesPerPeriod))));
        painter.setPen(dots);
        painter.drawLine(line);
    }
}

// A rectangle or an ellipse on its box, filled with the brush.
void PaintShape(QPainter& painter, const DrawOp& op, const QRectF& visible, double keep)
{
    if (op.x2 <= op.x1 || op.y2 <= op.y1)
        return;
    const QRectF box = Kept(QRectF(static_cast<double>(op.x1) + Centre, static_cast<double>(op.y1) + Centre,
                                   static_cast<double>(op.x2 - op.x1 - 1), static_cast<double>(op.y2 - op.y1 - 1)),
                            keep);
    const double reach = op.pen.width * keep;
    if (!box.adjusted(-reach, -reach, reach, reach).intersects(visible))
        return;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(ShapePen(op.pen, op.pen.colour, keep));
    painter.setBrush(QColor(BrushColour));
    if (op.kind == DrawOp::Kind::Rectangle) {
        painter.drawRect(box);
        return;
    }
    // The markers of the points are many small rings alike: on a raster
    // device each kind is drawn once and then stamped, a fraction of the
    // cost of drawing it smooth again and again.
    const QTransform& transform = painter.transform();
    const QRectF onDevice = transform.mapRect(box);
    const double penOnDevice = op.pen.width * keep * transform.m11();
    if (transform.type() > QTransform::TxScale || onDevice.width() > 64 || onDevice.height() > 64 ||
        (painter.device()->devType() != QInternal::Image && painter.device()->devType() != QInternal::Widget &&
         painter.device()->devType() != QInternal::Pixmap)) {
        painter.drawEllipse(box);
        return;
    }
    struct Key {
        QRgb colour;
        int pen, width, height, fractionX, fractionY; // in quarters of a pixel
        auto operator<=>(const Key&) const = default;
    };
    const auto quarters = [](double v) { return static_cast<int>(std::lround(v * 4)); };
    const int penQuarters = quarters(penOnDevice);
    const double margin = std::ceil(penQuarters / 8.0) + 1;
    const QPointF corner(onDevice.left() - margin, onDevice.top() - margin);
    const QPoint whole(static_cast<int>(std::floor(corner.x())), static_cast<int>(std::floor(corner.y())));
    const Key key{op.pen.colour, penQuarters, quarters(onDevice.width()), quarters(onDevice.height()),
                  quarters(corner.x() - whole.x()), quarters(corner.y() - whole.y())};
    static std::map<Key, QImage> stamps;
    auto found = stamps.find(key);
    if (found == stamps.end()) {
        if (stamps.size() > 256)
            stamps.clear();
        const QSize size(static_cast<int>(std::ceil(key.width / 4.0 + 2 * margin)) + 2,
                         static_cast<int>(std::ceil(key.height / 4.0 + 2 * margin)) + 2);
        QImage stamp(size, QImage::Format_ARGB32_Premultiplied);
        stamp.fill(Qt::transparent);
        QPainter draw(&stamp);
        draw.setRenderHint(QPainter::Antialiasing, true);
        // Drawn from the key alone, so that a stamp is the same whichever
        // ring of its kind came first.
        draw.setPen(QPen(QColor(op.pen.colour), key.pen / 4.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        draw.setBrush(QColor(BrushColour));
        draw.drawEllipse(QRectF(key.fractionX / 4.0 + margin, key.fractionY / 4.0 + margin, key.width / 4.0,
                                key.height / 4.0));
        draw.end();
        found = stamps.emplace(key, stamp).first;
    }
    painter.save();
    painter.resetTransform();
    painter.drawImage(whole, found->second);
    painter.restore();
}

} // namespace

QVector<qreal> DashPattern(int dash)
{
    // In widths of the pen: long, short, long-short-short, dots, very long.
    // No dash-dot: that is how an axis of the fixed elements is drawn.
    static const std::vector<QVector<qreal>> patterns = {
        {6, 3}, {3, 3}, {8, 2, 2, 2, 2, 2}, {1, 2}, {12, 4},
    };
    return dash <= 0 ? QVector<qreal>{} : patterns[static_cast<std::size_t>(dash - 1) % patterns.size()];
}

void PaintPicture(QPainter& painter, const Surface& surface, const QRectF& visible,
                  const std::function<std::optional<QRgb>(std::size_t)>& recolour, const PictureMoment* moment,
                  const std::function<int(std::size_t)>& dash)
{
    painter.save();
    const double keep = Keep(painter);
    {
        LineBatch batch(painter, keep);
        const auto paint = [&](const DrawOp& op, int pattern) {
            if (op.kind == DrawOp::Kind::Line) {
                PaintLine(painter, batch, op, visible, keep, pattern);
            } else if (op.kind != DrawOp::Kind::Clear) {
                batch.Flush();
                PaintShape(painter, op, visible, keep);
            }
        };
        const DisplayList& operations = surface.Operations();
        const std::size_t end = moment ? std::min(moment->until, operations.size()) : operations.size();
        for (std::size_t i = surface.FirstShown(); i < end; ++i) {
            DrawOp op = operations[i];
            if (recolour && op.kind == DrawOp::Kind::Line)
                if (const std::optional<QRgb> colour = recolour(i))
                    op.pen.colour = *colour;
            paint(op, dash ? dash(i) : 0);
        }
        if (moment)
            for (const DrawOp& op : moment->over)
                paint(op, 0);
    }
    painter.restore();
}

std::optional<QRectF> PictureExtent(const Surface& surface)
{
    std::optional<QRectF> extent;
    const DisplayList& operations = surface.Operations();
    for (std::size_t i = surface.FirstShown(); i < operations.size(); ++i) {
        const DrawOp op = operations[i];
        if (op.kind == DrawOp::Kind::Clear)
            continue;
        const double reach = op.pen.width;
        const QPointF low(static_cast<double>(std::min(op.x1, op.x2)), static_cast<double>(std::min(op.y1, op.y2)));
        const QPointF high(static_cast<double>(std::max(op.x1, op.x2)) + 1,
                           static_cast<double>(std::max(op.y1, op.y2)) + 1);
        const QRectF box = QRectF(low, high).adjusted(-reach, -reach, reach, reach);
        extent = extent ? extent->united(box) : box;
    }
    return extent;
}
