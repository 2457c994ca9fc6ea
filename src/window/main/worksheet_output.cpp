// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/main/worksheet_output.h"

#include <QDir>
#include <QStandardPaths>
#include <QWidget>
#ifdef RAUM_HAVE_PRINTING
#include <QPrintDialog>
#include <QPrinter>
#endif

#include "window/browser/browser_files.h"
#include "window/widgets/error_display.h"
#include "window/widgets/file_names.h"

// Saves, offers or prints the worksheet, calling `current_` anew for each output so that it shows
// the lesson at that moment. On the desktop SaveWithDialog asks for a path and hands it to SaveAs;
// in the browser the download's callback writes the PDF itself. Print ends in SaveWithDialog where
// printing is not built in.
WorksheetOutput::WorksheetOutput(QWidget* window, std::function<Worksheet()> current)
    : QObject(window), window_(window), current_(std::move(current))
{
}

// False means the error box has already been shown, so a caller need not report the failure again.
bool WorksheetOutput::SaveAs(const QString& path)
{
    if (!WriteWorksheetPdf(path, current_())) {
        ShowErrorBox(window_, QStringLiteral("Das Arbeitsblatt konnte nicht als „%1“ gespeichert werden").arg(ReadableName(path)));
        return false;
    }
    return true;
}

void WorksheetOutput::SaveWithDialog()
{
#ifdef Q_OS_WASM
    if (!OfferDownload(QStringLiteral("arbeitsblatt.pdf"), [this](const QString& path) { return WriteWorksheetPdf(path, current_()); }))
        ShowErrorBox(window_, QStringLiteral("Das Arbeitsblatt konnte nicht als „arbeitsblatt.pdf“ gespeichert werden"));
    return;
#endif
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = AskWhereToSave(window_, QStringLiteral("Arbeitsblatt als PDF speichern"),
                                        QDir(folder).filePath(QStringLiteral("arbeitsblatt.pdf")),
                                        QStringLiteral("PDF-Dateien (*.pdf)"), QStringLiteral("pdf"));
    // An empty path counts as no choice: nothing is written and no error appears.
    if (!path.isEmpty())
        SaveAs(path);
}

void WorksheetOutput::Print()
{
#ifdef RAUM_HAVE_PRINTING
    // The dialog works on this printer object, so the settings accepted there are the ones
    // PaintWorksheet prints with. The worksheet is asked for only after acceptance; a cancelled
    // dialog costs nothing.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Raumabbildungen – Arbeitsblatt"));
    QPrintDialog dialog(&printer, window_);
    dialog.setWindowTitle(QStringLiteral("Arbeitsblatt drucken"));
    if (dialog.exec() == QDialog::Accepted)
        PaintWorksheet(printer, current_());
#else
    // Without a printer's support in this build: the PDF, which prints anywhere.
    SaveWithDialog();
#endif
}
