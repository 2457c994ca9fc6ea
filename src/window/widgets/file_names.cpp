// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/widgets/file_names.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

// Gives file names for messages and asks for save paths, adding the wanted suffix where the chosen
// name has another.
QString ReadableName(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).fileName());
}

QString AskWhereToSave(QWidget* parent, const QString& title, const QString& suggested, const QString& filter,
                       const QString& suffix)
{
    QString path = QFileDialog::getSaveFileName(parent, title, suggested, filter);
    // Only the typed suffix is lowercased, so the caller passes its own in lower case and without
    // the dot.
    if (!path.isEmpty() && QFileInfo(path).suffix().toLower() != suffix)
        path += QLatin1Char('.') + suffix;
    return path;
}
