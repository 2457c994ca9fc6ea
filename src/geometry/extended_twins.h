// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

#include "geometry/affine_map.h"
#include "geometry/extended.h"
#include "geometry/linear_maps.h"
#include "geometry/projection.h"

// The computations of the maps and the projection in a chosen extended
// format, instantiated for both the software format and, where it exists,
// the x87 one, so that the two can be compared bit for bit. The program
// itself calls only the functions of linear_maps.h and projection.h, which
// use Extended.

template <class E> double AngleToRadiansIn(std::int32_t degrees);
template <class E> PointArray TransformedIn(const MatrixArray& matrix, const PointArray& points);
template <class E> PointArray TranslatedIn(PointArray points, std::int32_t vx, std::int32_t vy, std::int32_t vz);
template <class E> ScreenPoint ProjectIn(double x, double y, double z);
template <class E> PointArray AffineTransformedIn(const AffineMap& map, const PointArray& points);
