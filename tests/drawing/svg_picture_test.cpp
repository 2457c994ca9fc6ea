// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The drawing as SVG text under the regional settings of a German classroom.

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "drawing/surface.h"
#include "drawing/svg_picture.h"

TEST(SvgPicture, NumbersKeepTheirPointUnderGermanSettings)
{
    // The application takes the C library's locale from the environment; in
    // a German one the library writes decimal commas.
#ifdef _WIN32
    const char* german = "German_Germany";
#else
    const char* german = "de_DE.UTF-8";
#endif
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, german), nullptr)
        << "the German locale is missing (scripts/test generates it)";
    Surface surface;
    surface.SetPenWidth(1);
    surface.MoveTo(20, 0);
    surface.LineTo(20, 600);
    const std::string svg = PictureAsSvg(surface).toStdString();
    std::setlocale(LC_NUMERIC, before.c_str());

    EXPECT_NE(svg.find(R"(x1="20.5" y1="0.5" x2="20.5" y2="600.5")"), std::string::npos) << svg;
    EXPECT_EQ(svg.find("20,5"), std::string::npos) << "a decimal comma in the drawing";
}
