// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "geometry/projection.h"
#include "geometry/extended_twins.h"

#include <limits>

#include "geometry/errors.h"
#include "geometry/extended.h"

namespace {

// Turns points of space into drawing positions by two weighted sums held in a number type E.
// ProjectAll walks the points through Project, which runs ProjectIn on Extended; ProjectIn rounds
// its sums through RoundToInt64 and shifts them by the origin with the two saturating helpers. A
// sum that does not round into 64 bits raises EInvalidOp, while an overflow in the shift is held
// at the end of the range.
template <class E>
[[gnu::always_inline]] inline std::int64_t RoundToInt64(const E& sum)
{
    const std::optional<std::int64_t> rounded = sum.RoundToInt64();
    if (!rounded)
        throw EInvalidOp();
    return *rounded;
}

// origin + offset, held at the ends of the 64-bit range instead of wrapping:
// a point that far away is off the drawing either way.
std::int64_t SaturatingAdd(std::int64_t origin, std::int64_t offset)
{
    std::int64_t result;
    if (__builtin_add_overflow(origin, offset, &result))
        return offset > 0 ? std::numeric_limits<std::int64_t>::max()
                          : std::numeric_limits<std::int64_t>::min();
    return result;
}

// Taking away a negative offset can overflow only at the top, so the test is the reverse of
// SaturatingAdd's.
std::int64_t SaturatingSubtract(std::int64_t origin, std::int64_t offset)
{
    std::int64_t result;
    if (__builtin_sub_overflow(origin, offset, &result))
        return offset < 0 ? std::numeric_limits<std::int64_t>::max()
                          : std::numeric_limits<std::int64_t>::min();
    return result;
}

} // namespace

template <class E>
ScreenPoint ProjectIn(double x, double y, double z)
{
    const E ex = E::FromDouble(x);
    const E ey = E::FromDouble(y);
    const E ez = E::FromDouble(z);
    const E minus20 = E::FromInt(-20), plus40 = E::FromInt(40), zero = E::FromInt(0);
    const E xTerm = minus20 * ex; // the same product in both sums
    // For (1, 2, 3), u = −20 + 80 + 0 = 60 gives column 320, and v = −20 + 0 + 120 = 100 gives row
    // 260.
    const E u = (xTerm + plus40 * ey) + zero * ez;
    const std::int64_t column = SaturatingAdd(OriginColumn, RoundToInt64(u));
    const E v = (xTerm + zero * ey) + plus40 * ez;
    const std::int64_t row = SaturatingSubtract(OriginRow, RoundToInt64(v));
    return {column, row};
}

// The template's body is in a source file, so other files can link only to the types instantiated
// here.
template ScreenPoint ProjectIn<SoftExtended>(double, double, double);
#if RAUM_HAVE_X87
template ScreenPoint ProjectIn<X87Extended>(double, double, double);
#endif

ScreenPoint Project(double x, double y, double z)
{
    return ProjectIn<Extended>(x, y, z);
}

ScreenPointArray ProjectAll(const PointArray& points)
{
    ScreenPointArray result;
    // Points count from 1, the result array from 0.
    for (int n = 1; n <= PointCount; ++n)
        result[n - 1] = Project(points[PointIndex(n, 0)], points[PointIndex(n, 1)],
                                points[PointIndex(n, 2)]);
    return result;
}

