// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

#include "geometry/figure.h"
#include "window/views/presentation_view.h"

class QPagedPaintDevice;
class Surface;

// What a worksheet holds: the picture with what each step drew, the boxes'
// start values and the current coordinates as the window shows them, and
// the history's rows (each map with its matrix laid out; the composed map
// and what it leaves fixed).
struct Worksheet {
    const Surface* picture = nullptr;
    std::vector<ViewStep> steps;
    std::array<QString, CoordinateCount> startTexts;
    std::array<QString, CoordinateCount> currentTexts;
    QStringList maps;
    QStringList composed;
    // What the axes and the tables' rows call the coordinates.
    std::array<QString, 3> axisNames{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")};
    // Drawn over the picture and named in its legend, where chosen.
    ShownFixedElements fixed;
};

// On A4 pages of the device: the picture as shapes from its display list
// with the points and axes named and a legend of the steps, beside it; the
// tables and the history below, going on to further pages where they must.
void PaintWorksheet(QPagedPaintDevice& device, const Worksheet& sheet);
// As a PDF file; false where it cannot be written.
bool WriteWorksheetPdf(const QString& path, const Worksheet& sheet);
