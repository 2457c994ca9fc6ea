// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>

// The main window's size, frame included, as the layout has it.
inline constexpr int OuterWidth = 950;
inline constexpr int OuterHeight = 670;

// Font of the window and of the controls that take it over. The layout was
// made for a narrow sans-serif at these pixel heights; Liberation Sans has
// the metrics of the usual one.
QFont WindowFont(int pixelSize, bool bold);
