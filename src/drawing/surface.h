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
#include <vector>

#include "drawing/display_list.h"
#include "drawing/surface_types.h"

// Where the picture stood at one moment: the length of its display list, its
// pen and its current position.
struct PictureMark {
    std::size_t operations = 0;
    Pen pen;
    std::int64_t x = 0;
    std::int64_t y = 0;
};

// The retained picture of 600 × 600 pixels with its pen, its white brush and
// its current position. Everything drawn stays until it is painted over; the
// pen carries over from one drawing call to the next, and each call changes
// only what it names. Boxes of rectangles and ellipses cover x1 … x2−1 and
// y1 … y2−1. Positions may lie anywhere in the 64-bit range: what falls
// outside the picture is clipped, and a line keeps its true direction.
//
// Every call is kept, with its pen, in the display list, and the pixels are
// drawn from it: a call adds its operation and draws just that; going back
// to an earlier mark draws the picture again from the list.
class Surface {
public:
    Surface();
    // A picture that begins as these pixels, with nothing in its list: a
    // frame drawn over a picture without changing it.
    explicit Surface(const QImage& start);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // The picture as drawn so far; white in every pixel before the first
    // drawing call.
    const QImage& Image() const { return image_; }
    const Pen& CurrentPen() const { return pen_; }
    // The display list, from the picture's start; what the picture shows
    // begins at FirstShown(), after the last clearing.
    const DisplayList& Operations() const { return operations_; }
    std::size_t FirstShown() const { return clearings_.empty() ? 0 : clearings_.back(); }

    void SetPenColour(const QColor& colour);
    void SetPenWidth(int width);
    void SetPenStyle(PenStyle style);

    void MoveTo(std::int64_t x, std::int64_t y);
    void LineTo(std::int64_t x, std::int64_t y);
    void Rectangle(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);
    void Ellipse(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);
    // Covers the whole picture with the brush; nothing drawn before shows.
    void Clear();

    PictureMark Mark() const;
    // Back to the mark: the operations after it are handed back, pen and
    // position are the mark's, and the pixels are drawn anew from the last
    // clearing before it.
    std::vector<DrawOp> RollBackTo(const PictureMark& mark);
    // Adds operations handed back before and draws them; pen and position
    // are then those of the mark after them.
    void Reapply(const std::vector<DrawOp>& operations, const PictureMark& after);

private:
    void Add(DrawOp::Kind kind, std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);
    // Draws one operation into the pixels.
    void Draw(const DrawOp& op);
    void DrawLine(const DrawOp& op);
    void DrawEllipse(const DrawOp& op);
    void PaintWithQt(const Pen& pen, const std::function<void(QPainter&)>& paint);
    // Copies the drawn pixels of a stamp with its top left corner there.
    void Stamp(const QImage& stamp, int left, int top);
    // A one-pixel line between two points near the picture.
    void RasteriseLine(const Pen& pen, int x0, int y0, int x1, int y1);
    // A line of the pen's width, wider than one pixel.
    void FillWideLine(const Pen& pen, std::int64_t fromX, std::int64_t fromY, std::int64_t toX, std::int64_t toY);
    // Writes the pixels of a wide line, run by run across it.
    template <class Line> void FillRuns(const Pen& pen, const Line& line);
    // A wide line of length zero.
    void FillSquare(const Pen& pen, std::int64_t x, std::int64_t y);
    // A small ellipse as drawn once by QPainter, kept for stamping again.
    const QImage& EllipseStamp(const Pen& pen, int width, int height);

    QImage image_;
    Pen pen_;
    std::int64_t currentX_ = 0;
    std::int64_t currentY_ = 0;
    DisplayList operations_;
    std::vector<std::size_t> clearings_; // where each clearing stands in the list
    // Keyed by box width, box height, pen colour, pen width and pen style.
    std::map<std::tuple<int, int, QRgb, int, PenStyle>, QImage> stamps_;
};
