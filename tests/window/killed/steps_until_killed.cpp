// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The program as a class uses it, keeping its lesson in the folder given,
// until it is killed: the pyramid, then turns about the z-axis by 1°, 2°,
// 3°, …, each written to standard output ("turn 7") the moment its command
// has returned, with the window's events handled between two commands as
// a real run handles them.

#include <QAction>
#include <QApplication>
#include <QLineEdit>

#include <cstdio>

#include "window/main/hauptseite.h"

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc < 2)
        return 2;
    THauptseite window;
    window.KeepLessonsIn(QString::fromLocal8Bit(argv[1]));
    window.show();
    for (const char* step : {"xyPyramide1", "Wertebernehmen1", "Randvektorenzeichnen1"})
        window.MenuItem(QString::fromLatin1(step))->trigger();
    std::printf("ready\n");
    std::fflush(stdout);
    for (int degrees = 1; degrees <= 100000; ++degrees) {
        window.AngleEdit->setText(QString::number(degrees));
        window.MenuItem(QStringLiteral("zAchse1"))->trigger();
        std::printf("turn %d\n", degrees);
        std::fflush(stdout);
        QCoreApplication::processEvents();
    }
    return 0;
}
