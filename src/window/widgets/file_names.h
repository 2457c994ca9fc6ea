// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QWidget;

// A file as the messages name it: its name alone, with the separators of
// the system ("stunde.raum").
QString ReadableName(const QString& path);

// The file a save dialog was given, with the suffix of its kind added where
// the name has another; empty when the dialog was cancelled.
QString AskWhereToSave(QWidget* parent, const QString& title, const QString& suggested, const QString& filter,
                       const QString& suffix);
