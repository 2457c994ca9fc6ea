// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Saving the picture as PNG or SVG.

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <QStandardPaths>

#include "drawing/svg_picture.h"
#include "window/browser/browser_files.h"
#include "window/widgets/error_display.h"
#include "window/main/hauptseite.h"

namespace {

const QString PngFilter = QStringLiteral("PNG-Bild (*.png)");
const QString SvgFilter = QStringLiteral("SVG-Zeichnung (*.svg)");

// Why a file could not be written, in the user's words.
QString Reason(const QSaveFile& file)
{
    QString reason;
    switch (file.error()) {
    case QFileDevice::OpenError:
    case QFileDevice::PermissionsError:
        reason = QStringLiteral("Die Datei lässt sich dort nicht anlegen – der Ordner fehlt, oder es "
                                "gibt dort kein Schreibrecht");
        break;
    case QFileDevice::WriteError:
    case QFileDevice::ResourceError:
        reason = QStringLiteral("Beim Schreiben ist ein Fehler aufgetreten, etwa weil der Datenträger voll ist");
        break;
    default:
        reason = QStringLiteral("Die Datei ließ sich nicht fertig schreiben");
        break;
    }
    if (!file.errorString().isEmpty())
        reason += QStringLiteral(" (Meldung des Systems: %1)").arg(file.errorString());
    return reason;
}

} // namespace

bool THauptseite::SavePictureAs(const QString& fileName)
{
    // Written to a file of its own beside the target and renamed over it only
    // when complete: a failure leaves no half-written picture behind.
    QSaveFile file(fileName);
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        if (QFileInfo(fileName).suffix().compare("svg", Qt::CaseInsensitive) == 0) {
            const QByteArray svg = PictureAsSvg(Canvas());
            written = file.write(svg) == svg.size();
        } else {
            QImageWriter writer(&file, "png");
            written = writer.write(Canvas().Image());
        }
        written = written && file.commit();
    }
    if (!written) {
        if (file.isOpen())
            file.cancelWriting();
        ShowErrorBox(this, QStringLiteral("Das Bild konnte nicht als „%1“ gespeichert werden: %2")
                               .arg(QDir::toNativeSeparators(fileName), Reason(file)));
        return false;
    }
    saveFolder_ = QFileInfo(fileName).absolutePath();
    return true;
}

void THauptseite::SavePicture()
{
#ifdef Q_OS_WASM
    // As a download; failures are named by SavePictureAs.
    OfferDownload(QStringLiteral("raumabbildung.png"), [this](const QString& path) { return SavePictureAs(path); });
    return;
#endif
    // The folder used last in this run, else the user's pictures folder, or
    // the home folder where there is none.
    QString folder = saveFolder_;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!QFileInfo(folder).isDir())
        folder = QDir::homePath();
    QString filter = PngFilter;
    QString fileName = QFileDialog::getSaveFileName(this, QStringLiteral("Bild speichern"),
                                                    QDir(folder).filePath("raumabbildung.png"),
                                                    PngFilter + ";;" + SvgFilter, &filter);
    if (fileName.isEmpty())
        return;
    // A name ending in .png or .svg decides; any other gets the ending of
    // the chosen kind.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix != "png" && suffix != "svg")
        fileName += filter == SvgFilter ? ".svg" : ".png";
    SavePictureAs(fileName);
}
