// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/menu_table.h"

#include <stdexcept>

#include "drawing/colours.h"

namespace {

using H = THauptseite;

// A new command is one row here and its handler in commands.cpp.
const MenuRow Rows[] = {
    {nullptr, "Neu1", "Neu", &H::Neu1Click, {}},
    {nullptr, "Wertebernehmen1", "Anfangswerte übernehmen", &H::Wertebernehmen1Click, {}},
    {nullptr, "Punkteeinzeichnen1", "aktuelle Punkte einzeichnen", &H::Punkteeinzeichnen1Click, {}},
    {nullptr, "Randvektorenzeichnen1", "Randvektoren zeichnen", &H::Randvektorenzeichnen1Click, {}},
    {nullptr, "Veschieben1", "Veschieben", &H::Veschieben1Click, {}},

    {nullptr, "Spiegeln1", "Spiegeln", nullptr, {}},
    {"Spiegeln1", "amUrsprung1", "... am Ursprung", &H::amUrsprung1Click, MapAction{MapKind::ReflectOrigin, EdgeColourOf(MapKind::ReflectOrigin), "Spiegelung am Ursprung"}},
    {"Spiegeln1", "ans1", "... an der x-Achse", &H::ans1Click, MapAction{MapKind::ReflectXAxis, EdgeColourOf(MapKind::ReflectXAxis), "Spiegelung an der x-Achse"}},
    {"Spiegeln1", "anderyAchse1", "... an der y-Achse", &H::anderyAchse1Click, MapAction{MapKind::ReflectYAxis, EdgeColourOf(MapKind::ReflectYAxis), "Spiegelung an der y-Achse"}},
    {"Spiegeln1", "anderzAchse1", "... an der z-Achse", &H::anderzAchse1Click, MapAction{MapKind::ReflectZAxis, EdgeColourOf(MapKind::ReflectZAxis), "Spiegelung an der z-Achse"}},
    {"Spiegeln1", "anderxyEbene1", "... an der xy-Ebene", &H::anderxyEbene1Click, MapAction{MapKind::ReflectXyPlane, EdgeColourOf(MapKind::ReflectXyPlane), "Spiegelung an der xy-Ebene"}},
    {"Spiegeln1", "anderyzEbene1", "... an der yz-Ebene", &H::anderyzEbene1Click, MapAction{MapKind::ReflectYzPlane, EdgeColourOf(MapKind::ReflectYzPlane), "Spiegelung an der yz-Ebene"}},
    {"Spiegeln1", "anderxzEbene1", "... an der xz-Ebene", &H::anderxzEbene1Click, MapAction{MapKind::ReflectXzPlane, EdgeColourOf(MapKind::ReflectXzPlane), "Spiegelung an der xz-Ebene"}},

    {nullptr, "Strecken1", "Strecken", nullptr, {}},
    {"Strecken1", "ZentrumUrsprung1", "Zentrum Ursprung", &H::ZentrumUrsprung1Click, MapAction{MapKind::StretchOrigin, EdgeColourOf(MapKind::StretchOrigin), "Streckung mit Zentrum Ursprung"}},
    {"Strecken1", "ZentrumxAchse1", "Zentrum x-Achse", &H::ZentrumxAchse1Click, MapAction{MapKind::StretchXAxis, EdgeColourOf(MapKind::StretchXAxis), "Streckung mit Zentrum x-Achse"}},
    {"Strecken1", "ZentrumyAchse1", "Zentrum y-Achse", &H::ZentrumyAchse1Click, MapAction{MapKind::StretchYAxis, EdgeColourOf(MapKind::StretchYAxis), "Streckung mit Zentrum y-Achse"}},
    {"Strecken1", "ZentrumzAchse1", "Zentrum z-Achse", &H::ZentrumzAchse1Click, MapAction{MapKind::StretchZAxis, EdgeColourOf(MapKind::StretchZAxis), "Streckung mit Zentrum z-Achse"}},
    {"Strecken1", "ZentrumxyEbene1", "Zentrum xy-Ebene", &H::ZentrumxyEbene1Click, MapAction{MapKind::StretchXyPlane, EdgeColourOf(MapKind::StretchXyPlane), "Streckung mit Zentrum xy-Ebene"}},
    {"Strecken1", "ZentrumyzEbene1", "Zentrum yz-Ebene", &H::ZentrumyzEbene1Click, MapAction{MapKind::StretchYzPlane, EdgeColourOf(MapKind::StretchYzPlane), "Streckung mit Zentrum yz-Ebene"}},
    {"Strecken1", "ZentrumxzEbene1", "Zentrum xz-Ebene", &H::ZentrumxzEbene1Click, MapAction{MapKind::StretchXzPlane, EdgeColourOf(MapKind::StretchXzPlane), "Streckung mit Zentrum xz-Ebene"}},

    {nullptr, "Drehen1", "Drehen", nullptr, {}},
    {"Drehen1", "xAchse1", "x-Achse", &H::xAchse1Click, MapAction{MapKind::RotateXAxis, EdgeColourOf(MapKind::RotateXAxis), "Drehung um die x-Achse"}},
    {"Drehen1", "yAchse1", "y-Achse", &H::yAchse1Click, MapAction{MapKind::RotateYAxis, EdgeColourOf(MapKind::RotateYAxis), "Drehung um die y-Achse"}},
    {"Drehen1", "zAchse1", "z-Achse", &H::zAchse1Click, MapAction{MapKind::RotateZAxis, EdgeColourOf(MapKind::RotateZAxis), "Drehung um die z-Achse"}},

    {nullptr, "Musterfiguren1", "Musterfiguren", nullptr, {}},
    {"Musterfiguren1", "xyPyramide1", "xy Pyramide", &H::xyPyramide1Click, {}},
    {"Musterfiguren1", "Dreiecksprisma1", "Dreiecksprisma", &H::Dreiecksprisma1Click, {}},
    {"Musterfiguren1", "WrfelEckeab1", "Würfel Ecke ab", &H::WrfelEckeab1Click, {}},

    {nullptr, "Beenden1", "Beenden", &H::Beenden1Click, {}},
};

} // namespace

// Hands out the rows in table order. The first field of a row names the row it belongs under, or
// is null at the top level, and each heading stands before the rows that name it, so "Spiegeln1"
// comes before "amUrsprung1". Keep that order when adding rows: a reader going through once then
// meets every heading first. Headings have a null handler, which must be checked before it is
// called.
std::span<const MenuRow> MenuRows()
{
    // The span takes its length from the array, so an added row is counted without further change.
    // It points into the static table and copies nothing; the rows stay valid while the program
    // runs.
    return Rows;
}

// Finds the action of a map by searching the same table that describes the menu, so colour and
// wording are kept in one place. For MapKind::RotateZAxis the loop passes over the other rows and
// returns the action worded "Drehung um die z-Achse". Each kind stands in one row only; with a
// second row of the same kind, the first would win. The reference points into the static table, so
// callers may keep it.
const MapAction& MapActionFor(MapKind kind)
{
    // Rows such as "Neu1" and the headings carry no map, so its presence is tested before its kind
    // is read.
    for (const MenuRow& row : Rows)
        if (row.map && row.map->kind == kind)
            return *row.map;
    // Reached only for a kind that no row carries, which is a mistake in the table and not in the
    // user's input. A reference cannot stand for "nothing found", hence the exception; a new kind
    // looked up here needs its row first.
    throw std::logic_error("a map without a menu row");
}
