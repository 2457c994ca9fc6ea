// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <optional>
#include <string>

#include "geometry/affine_map.h"
#include "geometry/rational.h"
#include "geometry/root_field.h"

// A sequence of maps composed as the history window composes it: the
// doubles the program applies, and beside them the fractions as long as
// every step is exact; `steps` names them for a failure message.
struct ComposedMaps {
    AffineMap rounded = IdentityMap();
    std::optional<RationalMap> exact = RationalIdentity();
    // In the field of square roots while every step lies in it.
    std::optional<RootMap> root = RootIdentity();
    std::string steps;

    // The root map where the fractions are not known.
    std::optional<RootMap> Root() const { return exact ? std::nullopt : root; }

    ComposedMaps& Menu(MapKind kind, double factor, std::optional<int> degrees = std::nullopt)
    {
        const Rotation r = degrees ? RotationFor(AngleToRadians(*degrees)) : Rotation{};
        rounded = ThenMatrix(rounded, MapMatrix(kind, factor, r));
        const auto e = ExactMenuMap(kind, factor, degrees);
        exact = exact && e ? std::optional(Then(*exact, *e)) : std::nullopt;
        const auto q = RootMenuMap(kind, factor, degrees);
        root = root && q ? std::optional(ThenRoot(*root, *q)) : std::nullopt;
        steps += " menu " + std::to_string(static_cast<int>(kind)) + " k=" + std::to_string(factor) +
                 (degrees ? " a=" + std::to_string(*degrees) : "");
        return *this;
    }
    ComposedMaps& Translate(std::array<std::int32_t, 3> v)
    {
        rounded = ThenTranslation(rounded, v);
        if (exact)
            exact = Then(*exact, ExactTranslation(v));
        if (root)
            root = ThenRoot(*root, RootOf(ExactTranslation(v)));
        steps += " translate";
        return *this;
    }
    ComposedMaps& Typed(const AffineMap& m)
    {
        rounded = ThenAffine(rounded, m);
        const RootMap typed = TypedRootMap(m);
        const auto fractions = RationalOf(typed);
        exact = exact && fractions ? std::optional(Then(*exact, *fractions)) : std::nullopt;
        if (root)
            root = ThenRoot(*root, typed);
        steps += " typed";
        return *this;
    }
};

// The entries of A as written with square roots, where the map is known in
// the root field and not as fractions; nothing otherwise.
inline std::optional<std::array<std::string, 9>> RootTexts(const ComposedMaps& c)
{
    if (c.exact || !c.root)
        return std::nullopt;
    std::array<std::string, 9> texts;
    for (int i = 0; i < 9; ++i)
        texts[static_cast<std::size_t>(i)] = c.root->A[static_cast<std::size_t>(i)].Text();
    return texts;
}

// The map an analysis speaks of: the fractions where every step was exact
// (a quarter turn is exact there, its cos 90° 0 and not 6·10⁻¹⁷), or its
// entries with roots (cos 30° = √3/2), else the doubles.
inline AffineMap DescribedMap(const ComposedMaps& c)
{
    if (!c.exact && c.root) {
        AffineMap m;
        for (int i = 0; i < 9; ++i)
            m.A[i] = c.root->A[i].ToDouble();
        for (int i = 0; i < 3; ++i)
            m.b[i] = c.root->b[i].ToDouble();
        return m;
    }
    if (!c.exact)
        return c.rounded;
    AffineMap m;
    for (int i = 0; i < 9; ++i)
        m.A[i] = c.exact->A[i].ToDouble();
    for (int i = 0; i < 3; ++i)
        m.b[i] = c.exact->b[i].ToDouble();
    return m;
}
