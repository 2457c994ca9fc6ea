// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

#include "drawing/surface.h"

// The picture as an SVG drawing of 600 × 600 units, one unit a pixel: the
// drawing calls since the last clearing as shapes on white, each with its
// pen (colour, width across the line, dotted pattern with white gaps), and
// crisp edges, so that a browser or an office program shows the same
// picture, at any size.
QByteArray PictureAsSvg(const Surface& surface);
