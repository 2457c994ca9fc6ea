// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/main/carried_fonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QString>

int AddCarriedFonts()
{
    int added = 0;
    const QDir folder(QStringLiteral(":/liberation"));
    for (const QString& face : folder.entryList(QDir::Files))
        if (QFontDatabase::addApplicationFont(folder.filePath(face)) >= 0)
            ++added;
    return added;
}
