// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/browser/browser_files.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>

bool OfferDownload(const QString& name, const std::function<bool(const QString& path)>& write)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    if (!folder.isValid() || !write(path))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QFileDialog::saveFileContent(file.readAll(), name);
    return true;
}

void AskForUpload(const QString& filter, std::function<void(const QString& path)> read)
{
    QFileDialog::getOpenFileContent(filter, [read = std::move(read)](const QString& name, const QByteArray& content) {
        if (name.isEmpty())
            return; // the picker was closed without a file
        QTemporaryDir folder;
        // Only the name: whatever the browser reports, the copy stays in
        // the folder made for it.
        QString base = QFileInfo(name).fileName();
        if (base.isEmpty() || base == QLatin1String("..") || base == QLatin1String("."))
            base = QStringLiteral("datei");
        const QString path = folder.filePath(base);
        QFile file(path);
        if (folder.isValid() && file.open(QIODevice::WriteOnly) && file.write(content) == content.size()) {
            file.close();
            read(path);
        }
    });
}
