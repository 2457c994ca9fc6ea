// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <exception>

#include "words/number_text.h"

class QLineEdit;
class QMessageBox;
class QWidget;

// Shows `box` (made with new) until it is answered, and deletes it. In the
// browser, whose page cannot wait inside a function, the box is shown and
// the function returns at once; the box stays modal and goes when closed.
void ShowModal(QMessageBox* box);

// The text of the error box: the message, with a full stop added when its
// last character sorts after "." (every letter does).
QString DisplayedMessage(const QString& message);

// The caption of the error box: the program's name, however its file is
// called.
inline constexpr const char* ErrorBoxTitle = "Raumabbildungen";

// A modal box with the error symbol, the message, a second line where one
// helps (`hint`, empty for none), and one OK button.
void ShowErrorBox(QWidget* parent, const QString& message, const QString& hint = {});

// The error that ended a command, in the error box. `box` is the box that
// was being read when it arose (none: every box was read), holding a number
// of `kind`; a second line says what the box wants where that helps, or,
// for an overflow outside any box, that the points would leave the range
// the picture can hold. When the box closes, the box at fault has the focus
// with its text selected, so that typing replaces it.
void ShowCommandError(QWidget* parent, const std::exception& error, QLineEdit* box, BoxKind kind,
                      const QString& separator);
