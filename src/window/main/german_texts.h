// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QCoreApplication;

// Qt's own words — the edit boxes' context menu, the file dialog, the
// buttons of message boxes — in German, whatever language the desktop
// speaks: the program is German throughout. Numbers keep following the
// regional settings. Call once, before the window is built; returns false
// where Qt's German translations are not installed, and the program then
// shows Qt's English words.
bool InstallGermanQtTexts(QCoreApplication& application);
