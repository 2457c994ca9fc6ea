// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <map>
#include <functional>
#include <tuple>
#include <deque>

inline constexpr int SurfaceSize = 600;

enum class PenStyle { Solid, Dot };

struct Pen {
    QColor colour = Qt::black;
    int width = 1;
    PenStyle style = PenStyle::Solid;
};

// One drawing call as it was made, with the pen it was made with.
struct DrawOp {
    enum class Kind { Line, Rectangle, Ellipse };
    Kind kind;
    std::int64_t x1, y1, x2, y2;
    Pen pen;
};

// The retained picture of 600 × 600 pixels with its pen, its white brush and
// its current position. Everything drawn stays until it is painted over; the
// pen carries over from one drawing call to the next, and each call changes
// only what it names. Boxes of rectangles and ellipses cover x1 … x2−1 and
// y1 … y2−1. Positions may lie anywhere in the 64-bit range: what falls
// outside the picture is clipped, and a line keeps its true direction.
class Surface {
public:
    Surface();
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // The picture as drawn so far; white in every pixel before the first
    // drawing call.
    const QImage& Image() const { return image_; }
    const Pen& CurrentPen() const { return pen_; }
    // The drawing calls since the picture was last covered whole (by the
    // clearing rectangle), in order: what the picture shows, as shapes.
    const std::deque<DrawOp>& Recording() const { return recording_; }

    void SetPenColour(const QColor& colour);
    void SetPenWidth(int width);
    void SetPenStyle(PenStyle style);

    void MoveTo(std::int64_t x, std::int64_t y);
    void LineTo(std::int64_t x, std::int64_t y);
    void Rectangle(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);
    void Ellipse(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);

private:
    void PaintWithQt(const std::function<void(QPainter&)>& paint);
    // Copies the drawn pixels of a stamp with its top left corner there.
    void Stamp(const QImage& stamp, int left, int top);
    // A one-pixel line between two points near the picture.
    void RasteriseLine(int x0, int y0, int x1, int y1);
    // A line of the pen's width, wider than one pixel.
    void FillWideLine(std::int64_t fromX, std::int64_t fromY, std::int64_t toX, std::int64_t toY);
    // Writes the pixels of a wide line, run by run across it.
    template <class Line> void FillRuns(const Line& line);
    // A wide line of length zero.
    void FillSquare(std::int64_t x, std::int64_t y);
    // A small ellipse as drawn once by QPainter, kept for stamping again.
    const QImage& EllipseStamp(int width, int height);

    QImage image_;
    Pen pen_;
    std::int64_t currentX_ = 0;
    std::int64_t currentY_ = 0;
    std::deque<DrawOp> recording_; // grows without moving what it holds
    // Keyed by box width, box height, pen colour, pen width and pen style.
    std::map<std::tuple<int, int, QRgb, int, PenStyle>, QImage> stamps_;
};
