// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The fonts the window is laid out for, where the program carries them
// (Windows, the browser): Liberation Sans, Sans Narrow and Mono, so that the
// labels and every number box show what they show on Linux. Elsewhere the
// system's own are used and this does nothing. Call once the application
// exists, before the window is built.
void AddCarriedFonts();
