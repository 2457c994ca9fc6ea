#pragma once

#include <cfloat>
#include <cmath>

#include "errors.h"

// Products and sums of coordinates are formed in the 80-bit extended format
// (64-bit significand, round to nearest, ties to even) and rounded to double
// only where a value is stored. On x86 with GCC or Clang that is long double.
static_assert(LDBL_MANT_DIG == 64,
              "Raumabbildungen needs the 80-bit extended format (x87 long double) "
              "for its arithmetic; this compiler's long double is not that format.");

using Extended = long double;

// Rounds an extended value to double, the one place where a result is stored.
// A value beyond the double range is an overflow: no stored coordinate,
// matrix entry or angle is ever infinite or undefined.
inline double StoreAsDouble(Extended value)
{
    if (std::isnan(value))
        throw EInvalidOp();
    const double stored = static_cast<double>(value);
    if (std::isinf(stored))
        throw EOverflow();
    return stored;
}
