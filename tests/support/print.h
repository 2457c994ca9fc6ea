// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <ostream>

#include "geometry/projection.h"

// GoogleTest finds this by argument-dependent lookup, so it must share ScreenPoint's namespace.
inline void PrintTo(const ScreenPoint& p, std::ostream* os)
{
    *os << "(" << p.column << ", " << p.row << ")";
}
