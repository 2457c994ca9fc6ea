// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/error_display.h"

#include <QLabel>
#include <QMessageBox>

QString DisplayedMessage(const QString& message)
{
    if (!message.isEmpty() && message.back() > QChar('.'))
        return message + '.';
    return message;
}

void ShowErrorBox(QWidget* parent, const QString& message, const QString& hint)
{
    const QString text = DisplayedMessage(message);
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(ErrorBoxTitle), text, QMessageBox::Ok, parent);
    // The message quotes what the user typed: shown as plain text, so that
    // a text like "<b>1</b>" or "<img src=…>" is neither formatted nor loaded.
    box.setTextFormat(Qt::PlainText);
    if (!hint.isEmpty()) {
        box.setInformativeText(hint);
        // The informative label takes the format of the main text only when
        // it is made; it quotes the user's text too.
        for (QLabel* label : box.findChildren<QLabel*>())
            label->setTextFormat(Qt::PlainText);
    }
    box.exec();
}
