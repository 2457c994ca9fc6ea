// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// A stand-in for the registrar of exported application menus that desktops
// with a global menu bar run on the session bus. While it holds its name,
// Qt offers every menu bar to it instead of showing it in the window. Each
// window that registers a menu is written to standard output, one line each.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QObject>

#include <cstdio>

class Registrar : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.AppMenu.Registrar")

public slots:
    void RegisterWindow(uint windowId, const QDBusObjectPath& menuObjectPath)
    {
        std::printf("RegisterWindow %u %s\n", windowId, qPrintable(menuObjectPath.path()));
        std::fflush(stdout);
    }
    void UnregisterWindow(uint windowId)
    {
        std::printf("UnregisterWindow %u\n", windowId);
        std::fflush(stdout);
    }
};

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    Registrar registrar;
    if (!bus.registerObject("/com/canonical/AppMenu/Registrar", &registrar, QDBusConnection::ExportAllSlots) ||
        !bus.registerService("com.canonical.AppMenu.Registrar")) {
        std::fprintf(stderr, "cannot take the registrar's name on the session bus\n");
        return 1;
    }
    std::fprintf(stderr, "registrar ready\n");
    return application.exec();
}

#include "menu_registrar.moc"
