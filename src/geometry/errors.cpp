// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "geometry/errors.h"

// Sets the fixed German texts that what() returns for the two arithmetic failures.
EOverflow::EOverflow() : std::runtime_error("Gleitkommaüberlauf") {}

EInvalidOp::EInvalidOp() : std::runtime_error("Ungültige Gleitkommaoperation") {}
