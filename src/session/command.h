// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "geometry/affine_map.h"
#include "geometry/figure.h"
#include "geometry/linear_maps.h"

// Which of the 45 edges are ticked, edge k at element k − 1.
using EdgeChecks = std::array<bool, EdgeCount>;

// What a command writes into the window's boxes: the thirty start texts
// (only where it sets them) and the ticks of the edges.
struct BoxInputs {
    std::optional<std::array<QString, CoordinateCount>> startTexts;
    EdgeChecks edges{};
    friend bool operator==(const BoxInputs&, const BoxInputs&) = default;
};

// The commands of a lesson as values: each with everything it read from the
// boxes when it was given, so that it can be done again, written to a file
// and named, without the window.
namespace command {

struct Neu {
    friend bool operator==(const Neu&, const Neu&) = default;
};
struct TakeStartValues {
    PointArray values{};
    friend bool operator==(const TakeStartValues&, const TakeStartValues&) = default;
};
struct DrawPoints {
    friend bool operator==(const DrawPoints&, const DrawPoints&) = default;
};
struct DrawEdges {
    EdgeChecks edges{};
    friend bool operator==(const DrawEdges&, const DrawEdges&) = default;
};
struct Translate {
    std::array<std::int32_t, 3> vector{};
    EdgeChecks edges{};
    friend bool operator==(const Translate&, const Translate&) = default;
};
// A map of the menu with the factor or angle it read.
struct MenuMap {
    MapKind kind = MapKind::ReflectOrigin;
    double factor = 0.0;
    std::optional<std::int32_t> degrees;
    EdgeChecks edges{};
    friend bool operator==(const MenuMap&, const MenuMap&) = default;
};
// "Eigene Abbildung …".
struct TypedMap {
    AffineMap map{};
    EdgeChecks edges{};
    friend bool operator==(const TypedMap&, const TypedMap&) = default;
};
// A sample figure fills the boxes; `sample` is its menu item's name.
struct FillBoxes {
    std::string sample;
    BoxInputs before;
    BoxInputs after;
    friend bool operator==(const FillBoxes&, const FillBoxes&) = default;
};
// The red cross: the ticked edges are unticked, the picture cleared.
struct Reset {
    EdgeChecks ticked{};
    friend bool operator==(const Reset&, const Reset&) = default;
};

} // namespace command

using Command = std::variant<command::Neu, command::TakeStartValues, command::DrawPoints, command::DrawEdges,
                             command::Translate, command::MenuMap, command::TypedMap, command::FillBoxes,
                             command::Reset>;

// For std::visit over the commands: one lambda per kind.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// The edges a command drew its lines along, where it drew any.
inline std::optional<EdgeChecks> EdgesDrawnBy(const Command& command)
{
    return std::visit(Overloaded{[](const command::DrawEdges& c) -> std::optional<EdgeChecks> { return c.edges; },
                                 [](const command::Translate& c) -> std::optional<EdgeChecks> { return c.edges; },
                                 [](const command::MenuMap& c) -> std::optional<EdgeChecks> { return c.edges; },
                                 [](const command::TypedMap& c) -> std::optional<EdgeChecks> { return c.edges; },
                                 [](const auto&) -> std::optional<EdgeChecks> { return std::nullopt; }},
                      command);
}
