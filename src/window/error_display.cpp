// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/error_display.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

QString DisplayedMessage(const QString& message)
{
    if (!message.isEmpty() && message.back() > QChar('.'))
        return message + '.';
    return message;
}

QString ApplicationTitle(const QString& programFile)
{
    const QString name = QFileInfo(programFile).fileName();
    const QString stem = name.left(name.indexOf('.'));
    return stem.left(1) + stem.mid(1).toLower();
}

void ShowErrorBox(QWidget* parent, const QString& message)
{
    const QString text = DisplayedMessage(message);
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(QCoreApplication::applicationFilePath()), text,
                    QMessageBox::Ok, parent);
    // The message quotes what the user typed: shown as plain text, so that
    // a text like "<b>1</b>" or "<img src=…>" is neither formatted nor loaded.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
