// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPainter>
#include <QRectF>
#include <QVector>

#include <functional>
#include <optional>
#include <vector>

#include "drawing/surface.h"
#include "geometry/figure.h"
#include "geometry/projection.h"

// What the picture shows (its operations since the last clearing) drawn as
// shapes with a painter whose transform takes the picture's pixels to the
// device: lines, their widths and the markers grow with the transform, so
// that a large screen or a zoom stays sharp. `visible` is the part of the
// picture, in its pixels, that the device shows; what lies outside it is
// left out, and ends far away keep their lines' directions. The white
// background is the caller's.
// `recolour`, where given, may give a line of the display list (by its
// index) another colour than its pen's.
// `moment`, where given, shows the picture as it was before its
// operation `until`, and over it the operations `over` (a figure on its
// way to its image).
// While a figure moves, `moving` is where the moving step's operations
// begin, and `points` and `at` are where its points stand at the moment, in
// space and in the picture's pixels.
struct PictureMoment {
    std::size_t until = 0;
    std::vector<DrawOp> over;
    std::size_t moving = 0;
    PointArray points{};
    ScreenPointArray at{};
};
void PaintPicture(QPainter& painter, const Surface& surface, const QRectF& visible,
                  const std::function<std::optional<QRgb>(std::size_t)>& recolour = {},
                  const PictureMoment* moment = nullptr, const std::function<int(std::size_t)>& dash = {});

// `dash` gives a solid line of the list (by its index) a dash pattern, 1
// to 5 in turn (0: solid), so that steps are told apart without colour.
QVector<qreal> DashPattern(int dash);

// The smallest rectangle, in the picture's pixels, that holds every line and
// shape the picture shows, wherever it lies; none when it shows nothing.
std::optional<QRectF> PictureExtent(const Surface& surface);
