// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "geometry/map_analysis.h"

// The statements of a rounded analysis checked once more against the map
// the program applies, before the history shows them. A statement holds
// when it holds exactly for a map whose columns A · e_j differ from the
// map's by at most Tolerance times their length, and whose b differs by at
// most Tolerance · max(1, |b|): the rounding of a composition is relative to
// each column, and no more than that is "equal" in the rounded analysis.
//
// A statement that does not hold, an eigenvalue list that does not fit a
// 3 × 3 matrix, or a type that does not rebuild the map, is taken out and
// the analysis marked undecided: with entries of very different sizes the
// tolerance cannot always tell a line that is kept from one that is moved,
// and then the history says so rather than state it.
void KeepWhatHolds(const AffineMap& map, MapAnalysis& analysis);

// Each check on its own, for the tests and for KeepWhatHolds.
bool FixedPointsHold(const AffineMap& map, const FixedPointSet& fixed);
bool LineFamilyHolds(const AffineMap& map, const LineFamily& family);
bool PlaneFamilyHolds(const AffineMap& map, const PlaneFamily& family);
bool EigenvalueHolds(const AffineMap& map, const Eigenvalue& eigenvalue);
bool TypeHolds(const AffineMap& map, const MapClass& type);
