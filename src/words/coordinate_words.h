// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

// The names of the coordinates: x, y, z as the window's boxes and axes name
// them, or x₁, x₂, x₃ as the Oberstufe writes them. Every statement is
// written with x, y, z and renamed here as a whole, so that a step, the
// composed map, the copies, the worksheet and the presentation name them
// alike.
enum class CoordinateNames { Letters, Numbered };

// The text with its coordinates named so: "2x − y + 3 · z = 4" as
// "2x₁ − x₂ + 3 · x₃ = 4", "die xy-Ebene (z = 0)" as "die x₁x₂-Ebene
// (x₃ = 0)", "von der x- zur z-Achse" as "von der x₁- zur x₃-Achse". A
// coordinate is a lone x, y or z, or a pair of them before "-Ebene"; a
// letter within a word ("vx", "Zeile") and the position vector x⃗ stay as
// they are. UTF-8 in and out.
std::string WithCoordinateNames(std::string_view text, CoordinateNames names);

// The name of coordinate 0, 1 or 2: "x" or "x₁".
std::string CoordinateName(int axis, CoordinateNames names);
