// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/widgets/error_display.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

#include <memory>

#include "geometry/errors.h"

QString DisplayedMessage(const QString& message)
{
    if (!message.isEmpty() && message.back() > QChar('.'))
        return message + '.';
    return message;
}

void ShowModal(QMessageBox* box)
{
#ifdef Q_OS_WASM
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The browser's Qt gives the window under a closed dialog no keys back
    // by itself: without this, the window's keys (Strg+Umschalt+F, F11, …)
    // did nothing after a message until it was clicked.
    if (QWidget* parent = box->parentWidget()) {
        QWidget* window = parent->window();
        QObject::connect(box, &QDialog::finished, window, [window] { window->activateWindow(); });
    }
    box->open();
#else
    const std::unique_ptr<QMessageBox> owned(box);
    box->exec();
#endif
}

void ShowErrorBox(QWidget* parent, const QString& message, const QString& hint)
{
    const QString text = DisplayedMessage(message);
    auto* box = new QMessageBox(QMessageBox::Critical, QString::fromUtf8(ErrorBoxTitle), text, QMessageBox::Ok, parent);
    // The message quotes what the user typed: shown as plain text, so that
    // a text like "<b>1</b>" or "<img src=…>" is neither formatted nor loaded.
    box->setTextFormat(Qt::PlainText);
    if (!hint.isEmpty()) {
        box->setInformativeText(hint);
        // The informative label takes the format of the main text only when
        // it is made; it quotes the user's text too.
        for (QLabel* label : box->findChildren<QLabel*>())
            label->setTextFormat(Qt::PlainText);
    }
    ShowModal(box);
}

void ShowCommandError(QWidget* parent, const std::exception& error, QLineEdit* box, BoxKind kind,
                      const QString& separator)
{
    QString message = QString::fromUtf8(error.what());
    QString hint;
    if (const auto* convert = dynamic_cast<const EConvertError*>(&error)) {
        // The whole text, which may hold NUL characters that what() cuts at.
        const std::string& whole = convert->Message();
        message = QString::fromUtf8(whole.data(), static_cast<qsizetype>(whole.size()));
        if (box)
            hint = QString::fromStdString(ConversionHint(box->text().toStdString(), kind, separator.toStdString()));
    } else if (dynamic_cast<const EOverflow*>(&error) && !box) {
        hint = QStringLiteral("Die Punkte lägen außerhalb des Bereichs, den das Bild fassen kann.");
    }
    ShowErrorBox(parent, message, hint);
    if (box && (dynamic_cast<const EConvertError*>(&error) || dynamic_cast<const EOverflow*>(&error))) {
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
    }
}
