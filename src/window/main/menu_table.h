// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>

#include <optional>
#include <span>

#include "geometry/linear_maps.h"
#include "window/main/hauptseite.h"

// A map of the menu: its kind (whose recipe says what it reads and its
// matrix), and the colour in which its edges are drawn.
struct MapAction {
    MapKind kind;
    QColor edgeColour;
    const char* description; // what the map is, in words: "Spiegelung an der x-Achse"
};

// One item of the menu. A submenu has no handler and is named as the menu
// of the items under it; an item on the bar itself has no menu.
struct MenuRow {
    const char* menu;    // the object name of its submenu, nullptr on the bar
    const char* name;    // the object name: caption without blanks, then "1"
    const char* caption;
    THauptseite::Handler handler;
    std::optional<MapKind> map; // the map of the catalogue it applies
};

// The whole menu, in the order of the bar and of each submenu.
std::span<const MenuRow> MenuRows();

// A map of the catalogue with the colour of its edges.
MapAction MapActionFor(MapKind kind);
