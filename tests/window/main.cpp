// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>

#include "window/main/carried_fonts.h"
#include "window/main/german_texts.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // As the program does, so that the tests see the words a user sees.
    if (!InstallGermanQtTexts(application)) {
        std::fprintf(stderr, "Qt's German translations are missing (qt6-translations-l10n)\n");
        return 1;
    }
    // The fonts the Windows program carries, so that its tests under Wine
    // measure the boxes in them as a user's window does.
    AddCarriedFonts();
    return RUN_ALL_TESTS();
}
