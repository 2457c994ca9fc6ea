// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <vector>

#include "geometry/affine_map.h"
#include "geometry/map_analysis.h"
#include "geometry/rational.h"
#include "geometry/root_field.h"
#include "session/session.h"

// The maps of a lesson as one map: as the program applies it (doubles), and
// beside it as fractions while every step is exact, and with square roots
// while every step lies in that field (turns by multiples of 15°).
struct LessonMap {
    AffineMap doubles = IdentityMap();
    std::optional<RationalMap> exact = RationalIdentity();
    std::optional<RootMap> root = RootIdentity();
    bool overflow = false; // an entry left the range of doubles
};

// `map` after the maps of `lesson`.
void Compose(LessonMap& lesson, const AppliedMap& map);
LessonMap Composed(const std::vector<AppliedMap>& maps);

// What the history says of it; none where its entries overflowed.
std::optional<MapAnalysis> Analysed(const LessonMap& lesson);
