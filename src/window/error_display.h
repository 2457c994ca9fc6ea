// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QWidget;

// The text of the error box: the message, with a full stop added when its
// last character sorts after "." (every letter does).
QString DisplayedMessage(const QString& message);

// The caption of the error box: the program file's name without its folder
// and without everything from its first ".", all but the first character in
// lower case.
QString ApplicationTitle(const QString& programFile);

// A modal box with the error symbol and one OK button.
void ShowErrorBox(QWidget* parent, const QString& message);
