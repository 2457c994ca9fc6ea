/*
 * Makes a failed GoogleTest expectation show a ScreenPoint as (column, row).
 */
#pragma once

#include <ostream>

#include "projection.h"

inline void PrintTo(const ScreenPoint& p, std::ostream* os)
{
    *os << "(" << p.column << ", " << p.row << ")";
}
