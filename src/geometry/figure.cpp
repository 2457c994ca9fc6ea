// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "geometry/figure.h"

PointArray Points{};

void ResetFigure()
{
    Points.fill(0.0);
}
