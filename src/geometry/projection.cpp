#include "projection.h"

#include <limits>

#include "errors.h"
#include "extended.h"

ScreenPointArray ScreenPoints{};

namespace {

// Both limits are exact in the 64-bit significand of the extended format.
constexpr Extended Int64Min = -9223372036854775808.0L;
constexpr Extended Int64Max = 9223372036854775807.0L;

std::int64_t RoundToInt64(Extended sum)
{
    // rint rounds in the default mode: to nearest, ties to even.
    const Extended rounded = std::rint(sum);
    if (!(rounded >= Int64Min && rounded <= Int64Max))
        throw EInvalidOp();
    return static_cast<std::int64_t>(rounded);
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

std::int64_t SaturatingSubtract(std::int64_t origin, std::int64_t offset)
{
    std::int64_t result;
    if (__builtin_sub_overflow(origin, offset, &result))
        return offset < 0 ? std::numeric_limits<std::int64_t>::max()
                          : std::numeric_limits<std::int64_t>::min();
    return result;
}

} // namespace

ScreenPoint Project(double x, double y, double z)
{
    const Extended ex = x;
    const Extended ey = y;
    const Extended ez = z;
    const Extended u = (-20.0L * ex + 40.0L * ey) + 0.0L * ez;
    const std::int64_t column = SaturatingAdd(OriginColumn, RoundToInt64(u));
    const Extended v = (-20.0L * ex + 0.0L * ey) + 40.0L * ez;
    const std::int64_t row = SaturatingSubtract(OriginRow, RoundToInt64(v));
    return {column, row};
}

ScreenPointArray ProjectAll(const PointArray& points)
{
    ScreenPointArray result;
    for (int n = 1; n <= PointCount; ++n)
        result[n - 1] = Project(points[PointIndex(n, 0)], points[PointIndex(n, 1)],
                                points[PointIndex(n, 2)]);
    return result;
}

void ProjectPoints()
{
    ScreenPoints = ProjectAll(Points);
}

void ResetScreenPoints()
{
    ScreenPoints.fill({0, 0});
}
