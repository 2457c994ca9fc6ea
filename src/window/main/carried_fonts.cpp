// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/main/carried_fonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QString>

void AddCarriedFonts()
{
    // A face that cannot be added leaves the system's in its place; the
    // legible-box tests show what that costs.
    const QDir folder(QStringLiteral(":/liberation"));
    for (const QString& face : folder.entryList(QDir::Files))
        QFontDatabase::addApplicationFont(folder.filePath(face));
}
