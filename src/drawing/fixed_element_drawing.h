// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLineF>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QRgb>
#include <QTransform>

#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "geometry/fixed_elements.h"

// From space to the picture's pixels: the oblique projection of the
// picture, as doubles (nothing is rounded to a pixel), or a turned view.
using SpaceToPicture = std::function<QPointF(const SpacePoint&)>;
QPointF Oblique(const SpacePoint& p);

// The colour of the n-th element shown (from 0), each a colour of its own,
// dark enough for its name in the legend to be read on white.
QRgb FixedElementColour(std::size_t index);

// Draws the elements over the picture with the painter untransformed:
// `toDevice` takes the picture's pixels to the device, `visible` is the
// part of the picture the device shows (in its pixels). A fixed point is a
// ring; a line of fixed points or an axis a dash-dot line through the whole
// view, an axis with an arrow turning about it in the map's sense; a plane
// a translucent patch about the figure with its trace lines in the
// coordinate planes; an eigen-direction an arrow from the origin. `width`
// is a line's width on the device.
void PaintFixedElements(QPainter& painter, const std::vector<FixedElement>& elements, const SpaceToPicture& project,
                        const QTransform& toDevice, const QRectF& visible, double width = 2);

// Where a plane's patch lies in space: the plane cut by the cube of half
// side `half` about the plane's point nearest the origin, its corners in
// turn. Empty for a plane with no normal.
std::vector<SpacePoint> PlanePatch(const Plane& plane, double half = 6);

// The arrow about an axis: three quarters of the circle of that radius
// about `centre`, at right angles to `direction`, going the way a turn by
// `degrees` by the right hand about `direction` goes; it ends at the head.
std::vector<SpacePoint> TurningArc(const SpacePoint& centre, const SpacePoint& direction, double radius, double degrees);

// The part of the line through `at` in `direction` (both in the picture's
// pixels) that crosses `box`; none where it misses it. `from` and `to`
// bound it to at + t · direction for t between them (a segment: 0 and 1).
std::optional<QLineF> LineThrough(QPointF at, QPointF direction, const QRectF& box,
                                  double from = -std::numeric_limits<double>::infinity(),
                                  double to = std::numeric_limits<double>::infinity());
// Whether the segment passes through the box (an end within it counts).
bool Crosses(const QLineF& segment, const QRectF& box);
