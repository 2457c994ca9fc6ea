// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QWidget;

// The text of the error box: the message, with a full stop added when its
// last character sorts after "." (every letter does).
QString DisplayedMessage(const QString& message);

// The caption of the error box: the program's name, however its file is
// called.
inline constexpr const char* ErrorBoxTitle = "Raumabbildungen";

// The second line for an overflow while mapping the points.
inline constexpr const char* OverflowHint = "Die Punkte lägen außerhalb des Bereichs, den das Bild fassen kann.";

// A modal box with the error symbol, the message, a second line where one
// helps (`hint`, empty for none), and one OK button.
void ShowErrorBox(QWidget* parent, const QString& message, const QString& hint = {});
