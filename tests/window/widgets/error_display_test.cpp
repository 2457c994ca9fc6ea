// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "window/widgets/error_display.h"
#include "window_fixture.h"

// Pins how DisplayedMessage ends a text: a closing letter or digit gains a full stop ("Zahl 7"
// becomes "Zahl 7."), while a closing stop, a bracket or an empty text stays unchanged.
TEST(ErrorDisplay, FullStopAfterLettersOnly)
{
    struct Case { const char* message; const char* shown; };
    const Case cases[] = {
        {"'1.5' ist kein gültiger Gleitkommawert", "'1.5' ist kein gültiger Gleitkommawert."},
        {"Gleitkommaüberlauf", "Gleitkommaüberlauf."},
        {"schon zu Ende.", "schon zu Ende."},
        {"Klammer)", "Klammer)"},
        {"Zahl 7", "Zahl 7."},
        {"", ""},
    };
    // Both sides are decoded from UTF-8, so umlauts compare as characters.
    for (const Case& c : cases)
        EXPECT_EQ(DisplayedMessage(QString::fromUtf8(c.message)), QString::fromUtf8(c.shown));
}
