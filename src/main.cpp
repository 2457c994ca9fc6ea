// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>
#include <QStandardPaths>
#include <QStringList>

#include "window/main/carried_fonts.h"
#include "window/main/german_texts.h"
#include "window/main/hauptseite.h"

int main(int argc, char* argv[])
{
#ifdef Q_OS_WASM
    // In the browser exec() returns at once, leaving main() by unwinding its
    // stack while the page goes on running the program (and that unwinding
    // runs the destructors of main's objects): the application, the count
    // of arguments it refers to and the window live as long as the page.
    static int count = argc;
    QApplication& application = *new QApplication(count, argv);
#else
    QApplication application(argc, argv);
#endif
    QCoreApplication::setApplicationVersion(QStringLiteral(RAUM_VERSION));
    InstallGermanQtTexts(application);
    AddCarriedFonts();
    // The window stores itself in Hauptseite before its creation handler runs.
#ifdef Q_OS_WASM
    THauptseite& window = *new THauptseite;
#else
    THauptseite window;
#endif
    // The lesson of every step is kept in the user's data folder, and the
    // last five lesson files are remembered there.
#ifndef Q_OS_WASM
    // (Not in the browser, whose files are gone when the page is.)
    window.KeepLessonsIn(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
#endif
    window.show();
    // A lesson file named on the command line (or opened with the program).
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1)
        window.OpenLesson(arguments.at(1));
    return application.exec();
}
