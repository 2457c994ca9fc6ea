// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>

#include "window/german_texts.h"
#include "window/hauptseite.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    InstallGermanQtTexts(application);
    THauptseite window; // stores itself in Hauptseite before its creation handler runs
    window.show();
    return application.exec();
}
