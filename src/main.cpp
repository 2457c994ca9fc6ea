// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>

#include "window/hauptseite.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    THauptseite window; // stores itself in Hauptseite before its creation handler runs
    window.show();
    return application.exec();
}
