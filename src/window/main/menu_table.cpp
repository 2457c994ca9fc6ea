// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/main/menu_table.h"


#include "session/session.h"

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
    {"Spiegeln1", "amUrsprung1", "... am Ursprung", &H::amUrsprung1Click, MapKind::ReflectOrigin},
    {"Spiegeln1", "ans1", "... an der x-Achse", &H::ans1Click, MapKind::ReflectXAxis},
    {"Spiegeln1", "anderyAchse1", "... an der y-Achse", &H::anderyAchse1Click, MapKind::ReflectYAxis},
    {"Spiegeln1", "anderzAchse1", "... an der z-Achse", &H::anderzAchse1Click, MapKind::ReflectZAxis},
    {"Spiegeln1", "anderxyEbene1", "... an der xy-Ebene", &H::anderxyEbene1Click, MapKind::ReflectXyPlane},
    {"Spiegeln1", "anderyzEbene1", "... an der yz-Ebene", &H::anderyzEbene1Click, MapKind::ReflectYzPlane},
    {"Spiegeln1", "anderxzEbene1", "... an der xz-Ebene", &H::anderxzEbene1Click, MapKind::ReflectXzPlane},

    {nullptr, "Strecken1", "Strecken", nullptr, {}},
    {"Strecken1", "ZentrumUrsprung1", "Zentrum Ursprung", &H::ZentrumUrsprung1Click, MapKind::StretchOrigin},
    {"Strecken1", "ZentrumxAchse1", "Zentrum x-Achse", &H::ZentrumxAchse1Click, MapKind::StretchXAxis},
    {"Strecken1", "ZentrumyAchse1", "Zentrum y-Achse", &H::ZentrumyAchse1Click, MapKind::StretchYAxis},
    {"Strecken1", "ZentrumzAchse1", "Zentrum z-Achse", &H::ZentrumzAchse1Click, MapKind::StretchZAxis},
    {"Strecken1", "ZentrumxyEbene1", "Zentrum xy-Ebene", &H::ZentrumxyEbene1Click, MapKind::StretchXyPlane},
    {"Strecken1", "ZentrumyzEbene1", "Zentrum yz-Ebene", &H::ZentrumyzEbene1Click, MapKind::StretchYzPlane},
    {"Strecken1", "ZentrumxzEbene1", "Zentrum xz-Ebene", &H::ZentrumxzEbene1Click, MapKind::StretchXzPlane},

    {nullptr, "Drehen1", "Drehen", nullptr, {}},
    {"Drehen1", "xAchse1", "x-Achse", &H::xAchse1Click, MapKind::RotateXAxis},
    {"Drehen1", "yAchse1", "y-Achse", &H::yAchse1Click, MapKind::RotateYAxis},
    {"Drehen1", "zAchse1", "z-Achse", &H::zAchse1Click, MapKind::RotateZAxis},

    {nullptr, "Musterfiguren1", "Musterfiguren", nullptr, {}},
    {"Musterfiguren1", "xyPyramide1", "xy Pyramide", &H::xyPyramide1Click, {}},
    {"Musterfiguren1", "Dreiecksprisma1", "Dreiecksprisma", &H::Dreiecksprisma1Click, {}},
    {"Musterfiguren1", "WrfelEckeab1", "Würfel Ecke ab", &H::WrfelEckeab1Click, {}},

    {nullptr, "Beenden1", "Beenden", &H::Beenden1Click, {}},
};

} // namespace

// The span views the static table itself, so it stays valid for the whole run and callers neither
// copy nor free it. Each submenu's row stands before the rows that name it in their menu field, so
// one pass from the front meets "Spiegeln1" before "amUrsprung1"; keep that order when adding
// rows. A null handler marks a submenu. An empty map does not, since "Neu1" and "xyPyramide1" have
// a handler but no map.
std::span<const MenuRow> MenuRows()
{
    // The length comes from the array's own type, so a new row is counted with no number to update
    // here.
    return Rows;
}

// Derives the whole action from the kind, so a menu row needs to store just its MapKind and not
// the colour or wording.
MapAction MapActionFor(MapKind kind)
{
    // The values fill MapAction by position: kind, edgeColour, description. The description is a
    // bare pointer, not a copy of the text, so the recipe's name has to outlive the returned
    // action.
    return {kind, EdgeColourOf(kind), RecipeOf(kind).name};
}
