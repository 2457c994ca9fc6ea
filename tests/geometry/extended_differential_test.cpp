// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The software extended format against the x87 hardware, bit for bit, on
// seeded random cases. Only where the hardware format exists.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <random>
#include <sstream>
#include <string>

#include "geometry/extended.h"
#include "geometry/extended_twins.h"
#include "geometry/linear_maps.h"
#include "geometry/projection.h"

#if RAUM_HAVE_X87

namespace {

// Runs the same seeded inputs through X87Extended and SoftExtended and requires equal results.
// Doubles supplies the inputs, and Outcome turns an overflow or invalid operation into a value, so
// two paths that both throw count as agreeing. Each test starts its own generator from Seed plus
// its own offset, so it can run alone and still draw the same cases. Within a test the draws form
// one sequence: a failing case is reached again by running the loop up to its index.
constexpr std::uint64_t Seed = 20261215;

std::string Hex(double value)
{
    // Hexfloat writes the double exactly, so a failing operand can be put back into a test without
    // decimal rounding.
    std::ostringstream os;
    os << std::hexfloat << value;
    return os.str();
}

std::string Show(const ExtendedBits& b)
{
    // Significand and exponent are printed even for nan and inf, so two values of the same class
    // that differ in their bits can be told apart. The stream stays hexadecimal until std::dec
    // resets it for the exponent.
    std::ostringstream os;
    os << (b.negative ? "-" : "+") << (b.nan ? "nan" : b.infinite ? "inf" : "") << std::hex << "0x"
       << b.significand << std::dec << "p" << b.exponent;
    return os.str();
}

// Doubles from every region that matters: any finite bit pattern, whole
// numbers and halves (ties), numbers near powers of two, subnormals, and
// values near the ends of the double range.
class Doubles {
public:
    explicit Doubles(std::uint64_t seed) : random_(seed) {}

    double Next()
    {
        switch (Pick(8)) {
        case 0: return AnyFinite();
        // Dividing by 1, 2, 4 or 8 is exact: 5 / 2 gives 2.5, a true tie.
        case 1: return static_cast<double>(static_cast<std::int32_t>(random_())) / (1 << Pick(4));
        case 2: return std::ldexp(1.0 + Pick(1024) / 1024.0, Pick(200) - 100) * Sign();
        // The shift leaves 53 random bits. With exponents from -1126 to -1067 the results run from
        // zero and the last subnormal bits up to just below 2^-1014, across the border of the
        // normal range at 2^-1022.
        case 3: return std::ldexp(static_cast<double>(random_() >> 11), -1074 - 52 + Pick(60)) * Sign();
        // With the draws 52 and 0 this is (1 - 2^-53) * 2^1024, the largest finite double; the
        // smallest magnitude here is 2^1021.
        case 4: return std::ldexp(1.0 - std::ldexp(1.0, -1 - Pick(53)), 1024 - Pick(3)) * Sign();
        case 5: return std::ldexp(static_cast<double>(random_() >> 11), Pick(40) - 60) * Sign();
        case 6: return std::ldexp(static_cast<double>(random_() >> 11), Pick(30) + 5) * Sign(); // near 2^63 sums
        // Multiplying by the sign yields -0.0 as well as +0.0.
        default: return 0.0 * Sign();
        }
    }

    // Gives 0 to n - 1; n must be positive, since zero would divide by zero.
    int Pick(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
    std::int32_t AnyInt() { return static_cast<std::int32_t>(random_()); }

private:
    double Sign() { return (random_() & 1) ? -1.0 : 1.0; }

    double AnyFinite()
    {
        // Patterns with all exponent bits set are infinite or undefined. They are one in 2048, so
        // a second round is rare.
        for (;;) {
            const double d = BitCast<double>(random_());
            if (std::isfinite(d))
                return d;
        }
    }

    // Every draw advances this state, so adding or removing one anywhere in a test changes all its
    // later cases.
    std::mt19937_64 random_;
};

// The same double, or both undefined (whose sign and payload do not matter).
bool SameDouble(double a, double b)
{
    // Comparing bits tells -0.0 from +0.0, which == would not; the isnan test is needed because
    // differing NaN patterns count as the same here.
    return (std::isnan(a) && std::isnan(b)) || BitCast<std::uint64_t>(a) == BitCast<std::uint64_t>(b);
}

// Both exceptions map to the same failed result, so the tests do not notice which one was thrown.
// Any other exception passes through and fails the test.
template <class F>
auto Outcome(F&& f) -> std::pair<bool, decltype(f())>
{
    try {
        return {true, f()};
    } catch (const EOverflow&) {
        // The empty value makes two failed outcomes equal, so comparisons of second after a
        // matching flag still hold.
        return {false, {}};
    } catch (const EInvalidOp&) {
        return {false, {}};
    }
}

} // namespace

TEST(ExtendedDifferential, ProductsSumsQuotientsAndRoundings)
{
    Doubles doubles(Seed);
    for (int i = 0; i < 1000000; ++i) {
        const double a = doubles.Next(), b = doubles.Next(), c = doubles.Next(), d = doubles.Next();
        const X87Extended hx = X87Extended::FromDouble(a) * X87Extended::FromDouble(b) +
                               X87Extended::FromDouble(c) * X87Extended::FromDouble(d);
        const SoftExtended sx = SoftExtended::FromDouble(a) * SoftExtended::FromDouble(b) +
                                SoftExtended::FromDouble(c) * SoftExtended::FromDouble(d);
        // b can be a signed zero, so infinite and undefined quotients are compared too.
        const X87Extended hq = X87Extended::FromDouble(a) / X87Extended::FromDouble(b);
        const SoftExtended sq = SoftExtended::FromDouble(a) / SoftExtended::FromDouble(b);
        const bool same = hx.Bits() == sx.Bits() && hq.Bits() == sq.Bits() &&
                          SameDouble(hx.ToDouble(), sx.ToDouble()) && SameDouble(hq.ToDouble(), sq.ToDouble()) &&
                          hx.RoundToInt64() == sx.RoundToInt64() && hq.RoundToInt64() == sq.RoundToInt64();
        ASSERT_TRUE(same) << "case " << i << " of seed " << Seed << ": a=" << Hex(a) << " b=" << Hex(b)
                          << " c=" << Hex(c) << " d=" << Hex(d) << "\n a·b+c·d x87 " << Show(hx.Bits())
                          << " soft " << Show(sx.Bits()) << "\n a/b x87 " << Show(hq.Bits()) << " soft "
                          << Show(sq.Bits());
    }
}

TEST(ExtendedDifferential, ApplyMatrixAndProjection)
{
    Doubles doubles(Seed + 1);
    for (int i = 0; i < 1000000; ++i) {
        MatrixArray matrix;
        for (double& entry : matrix)
            entry = doubles.Next();
        // Only the first three coordinates are drawn and compared; the rest stay zero.
        PointArray points{};
        for (int c = 0; c < 3; ++c)
            points[c] = doubles.Next();
        const auto x87 = Outcome([&] { return TransformedIn<X87Extended>(matrix, points); });
        const auto soft = Outcome([&] { return TransformedIn<SoftExtended>(matrix, points); });
        ASSERT_EQ(x87.first, soft.first) << "case " << i << ": only one path overflowed";
        for (int c = 0; c < 3; ++c)
            ASSERT_EQ(BitCast<std::uint64_t>(x87.second[c]), BitCast<std::uint64_t>(soft.second[c]))
                << "case " << i << " of seed " << Seed + 1 << " coordinate " << c;

        const double x = doubles.Next(), y = doubles.Next(), z = doubles.Next();
        const auto px = Outcome([&] { return ProjectIn<X87Extended>(x, y, z); });
        const auto ps = Outcome([&] { return ProjectIn<SoftExtended>(x, y, z); });
        ASSERT_EQ(px, ps) << "case " << i << ": (" << Hex(x) << ", " << Hex(y) << ", " << Hex(z) << ")";

        const std::int32_t v[3] = {doubles.AnyInt(), doubles.AnyInt(), doubles.AnyInt()};
        ASSERT_EQ(TranslatedIn<X87Extended>(points, v[0], v[1], v[2]),
                  TranslatedIn<SoftExtended>(points, v[0], v[1], v[2]));
    }
}

TEST(ExtendedDifferential, AnyAffineMap)
{
    // The maps a teacher types: any matrix and vector, singular ones too.
    Doubles doubles(Seed + 5);
    for (int i = 0; i < 200000; ++i) {
        AffineMap map;
        // One entry in eight is forced to zero, beyond the zeros Next draws itself, which makes
        // singular matrices common.
        for (double& entry : map.A)
            entry = doubles.Pick(8) == 0 ? 0.0 : doubles.Next();
        for (double& entry : map.b)
            entry = doubles.Next();
        PointArray points{};
        for (double& v : points)
            v = doubles.Next();
        const auto x87 = Outcome([&] { return AffineTransformedIn<X87Extended>(map, points); });
        const auto soft = Outcome([&] { return AffineTransformedIn<SoftExtended>(map, points); });
        ASSERT_EQ(x87.first, soft.first) << "case " << i << ": only one path overflowed";
        for (int c = 0; c < CoordinateCount; ++c)
            ASSERT_EQ(BitCast<std::uint64_t>(x87.second[c]), BitCast<std::uint64_t>(soft.second[c]))
                << "case " << i << " of seed " << Seed + 5 << " coordinate " << c;
    }
}

TEST(ExtendedDifferential, ProjectionTiesAndRangeEdges)
{
    // Halves, quarters and eighths give exact ties; the 64-bit edge lies at
    // |sum| = 2^63.
    Doubles doubles(Seed + 2);
    for (int i = 0; i < 200000; ++i) {
        // x runs from -65536 to 65535.875 in eighths, y from -32768 to 32767.9375 in sixteenths;
        // both are exact doubles.
        const double x = doubles.Pick(1 << 20) / 8.0 - 65536, y = doubles.Pick(1 << 20) / 16.0 - 32768;
        // Lies from 2^55 to just below 2^61.
        const double big = std::ldexp(1.0 + doubles.Pick(4096) / 4096.0, 55 + doubles.Pick(6));
        ASSERT_EQ(Outcome([&] { return ProjectIn<X87Extended>(x, y, -x); }),
                  Outcome([&] { return ProjectIn<SoftExtended>(x, y, -x); }));
        ASSERT_EQ(Outcome([&] { return ProjectIn<X87Extended>(-big, big / 2 + x, y); }),
                  Outcome([&] { return ProjectIn<SoftExtended>(-big, big / 2 + x, y); }))
            << Hex(big) << " " << Hex(x);
    }
}

TEST(ExtendedDifferential, RotationMatrices)
{
    // Every whole angle of four turns either way, then random ones over the
    // whole 32-bit range; each matrix also maps a random figure.
    Doubles doubles(Seed + 4);
    const auto same = [&](std::int32_t degrees) {
        const MapKind kinds[] = {MapKind::RotateXAxis, MapKind::RotateYAxis, MapKind::RotateZAxis};
        // One axis is drawn per angle, so a single angle does not cover all three.
        const MapKind kind = kinds[doubles.Pick(3)];
        const MatrixArray x87 = MapMatrix(kind, 0, RotationFor(AngleToRadiansIn<X87Extended>(degrees)));
        const MatrixArray soft = MapMatrix(kind, 0, RotationFor(AngleToRadiansIn<SoftExtended>(degrees)));
        // The entries are checked first, so a difference in the mapped figure below comes from the
        // transformation and not from the matrices.
        for (int e = 0; e < 9; ++e)
            if (!SameDouble(x87[e], soft[e]))
                return false;
        PointArray points;
        // Coordinates are multiples of 1/64 from -512 to just below 512. The calls below run
        // outside Outcome, so an exception would fail the test.
        for (double& p : points)
            p = doubles.Pick(1 << 16) / 64.0 - 512;
        return TransformedIn<X87Extended>(x87, points) == TransformedIn<SoftExtended>(soft, points);
    };
    for (std::int32_t a = -1440; a <= 1440; ++a)
        ASSERT_TRUE(same(a)) << a << "°";
    for (int i = 0; i < 100000; ++i) {
        const std::int32_t a = doubles.AnyInt();
        ASSERT_TRUE(same(a)) << a << "°";
    }
}

TEST(ExtendedDifferential, AnglesAndDecimalTexts)
{
    for (std::int32_t a = -100000; a <= 100000; ++a)
        ASSERT_EQ(AngleToRadiansIn<X87Extended>(a), AngleToRadiansIn<SoftExtended>(a)) << a;
    Doubles doubles(Seed + 3);
    for (int i = 0; i < 5000; ++i) {
        std::string digits;
        // Up to 40 digits, about twice what a 64-bit significand can hold, so the decimal
        // conversion has to round; leading zeros occur as well.
        const int length = 1 + doubles.Pick(40);
        for (int k = 0; k < length; ++k)
            digits += static_cast<char>('0' + doubles.Pick(10));
        // From -4950 to 4949, which with long digit strings reaches past the largest extended
        // value, near 1.19·10^4932, and below the smallest normal one.
        const long exponent = doubles.Pick(9900) - 4950;
        ASSERT_EQ(X87Extended::FromDecimal(false, digits, exponent).Bits(),
                  SoftExtended::FromDecimal(false, digits, exponent).Bits())
            << digits << "e" << exponent;
    }
}

#endif
