// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/main/lesson_files.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QSaveFile>
#include <QSettings>
#include <QTimer>

#include "window/browser/browser_files.h"
#include "window/widgets/error_display.h"
#include "window/widgets/file_names.h"

namespace {

const QString LessonFilter = QStringLiteral("Lektionen (*.raum)");
constexpr int RecentCount = 5;
// In the folder the lessons are kept in.
const QString SessionFile = QStringLiteral("sitzung.raum");
const QString PreviousSessionFile = QStringLiteral("vorige-sitzung.raum");
const QString RecentFile = QStringLiteral("zuletzt.txt");
const QString SettingsFile = QStringLiteral("einstellungen.ini");

// Written whole or not at all: a failed write leaves the old file.
bool WriteLesson(const QString& path, const LessonFile& lesson)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(LessonJson(lesson)) >= 0 && file.commit();
}

} // namespace

LessonFiles::LessonFiles(QWidget* window, std::function<LessonFile()> current, std::function<void(const LessonFile&)> replay)
    : QObject(window), window_(window), current_(std::move(current)), replay_(std::move(replay))
{
}

LessonFiles::~LessonFiles()
{
#if QT_CONFIG(thread)
    if (keeper_)
        keeper_->waitForDone();
#endif
}

void LessonFiles::SetMenu(QMenu* recent, QAction* restore)
{
    recentMenu_ = recent;
    restoreAction_ = restore;
    restoreAction_->setEnabled(false);
    UpdateRecentMenu();
}

bool LessonFiles::SaveAs(const QString& path)
{
    if (!WriteLesson(path, current_())) {
        ShowErrorBox(window_, QStringLiteral("Die Lektion konnte nicht als „%1“ gespeichert werden").arg(ReadableName(path)));
        return false;
    }
    path_ = path;
    Remember(path);
    FileChanged();
    return true;
}

void LessonFiles::FileChanged()
{
    if (fileChanged_)
        fileChanged_();
}

void LessonFiles::Save()
{
#ifdef Q_OS_WASM
    // The browser keeps no file of the program's to write to again.
    SaveWithDialog();
    return;
#endif
    if (path_.isEmpty())
        SaveWithDialog();
    else
        SaveAs(path_);
}

void LessonFiles::SaveWithDialog()
{
#ifdef Q_OS_WASM
    const QString download = path_.isEmpty() ? QStringLiteral("lektion.raum") : QFileInfo(path_).fileName();
    if (!OfferDownload(download, [this](const QString& path) { return WriteLesson(path, current_()); }))
        ShowErrorBox(window_, QStringLiteral("Die Lektion konnte nicht als „%1“ gespeichert werden").arg(download));
    else
        FileChanged(); // the download holds the lesson as it stands
    return;
#endif
    const QString folder = path_.isEmpty() ? QDir::homePath() : QFileInfo(path_).absolutePath();
    const QString name = path_.isEmpty() ? QStringLiteral("lektion.raum") : QFileInfo(path_).fileName();
    const QString path = AskWhereToSave(window_, QStringLiteral("Lektion speichern"), QDir(folder).filePath(name),
                                        LessonFilter, QStringLiteral("raum"));
    if (!path.isEmpty())
        SaveAs(path);
}

void LessonFiles::OpenWithDialog()
{
#ifdef Q_OS_WASM
    AskForUpload(LessonFilter, [this](const QString& path) {
        // Its name only: saving offers the lesson under it as a download.
        if (ReadAndReplay(path)) {
            path_ = QFileInfo(path).fileName();
            FileChanged();
        }
    });
    return;
#endif
    const QString folder = path_.isEmpty() ? QDir::homePath() : QFileInfo(path_).absolutePath();
    const QString path = QFileDialog::getOpenFileName(window_, QStringLiteral("Lektion öffnen"), folder, LessonFilter);
    if (!path.isEmpty())
        Open(path);
}

bool LessonFiles::Open(const QString& path)
{
    if (!ReadAndReplay(path))
        return false;
    path_ = path;
    Remember(path);
    FileChanged();
    return true;
}

bool LessonFiles::ReadAndReplay(const QString& path)
{
    QFile file(path);
    LessonFile lesson;
    try {
        if (!file.open(QIODevice::ReadOnly))
            throw LessonFileError(QStringLiteral("Die Datei „%1“ lässt sich nicht lesen").arg(ReadableName(path)).toStdString());
        // Not read at all when it is too large to be a lesson.
        lesson = ReadLessonJson(file.size() > MaxLessonBytes ? file.read(MaxLessonBytes + 1) : file.readAll());
        replay_(lesson);
    } catch (const LessonFileError& error) {
        ShowErrorBox(window_, QString::fromUtf8(error.what()));
        return false;
    }
    return true;
}

void LessonFiles::KeepIn(const QString& folder)
{
    folder_ = folder;
    QDir().mkpath(folder);
    // The lesson of the last run is kept aside before this run's first
    // step overwrites it.
    const QString current = QDir(folder).filePath(SessionFile);
    const QString previous = QDir(folder).filePath(PreviousSessionFile);
    if (QFileInfo::exists(current)) {
        QFile::remove(previous);
        QFile::rename(current, previous);
    }
    QFile recent(QDir(folder).filePath(RecentFile));
    if (recent.open(QIODevice::ReadOnly | QIODevice::Text))
        recent_ = QString::fromUtf8(recent.readAll()).split('\n', Qt::SkipEmptyParts).mid(0, RecentCount);
    UpdateRecentMenu();
    if (restoreAction_)
        restoreAction_->setEnabled(QFileInfo::exists(previous));
}

QString LessonFiles::Setting(const QString& key) const
{
    if (folder_.isEmpty())
        return {};
    return QSettings(QDir(folder_).filePath(SettingsFile), QSettings::IniFormat).value(key).toString();
}

void LessonFiles::SetSetting(const QString& key, const QString& value)
{
    if (folder_.isEmpty())
        return;
    QSettings(QDir(folder_).filePath(SettingsFile), QSettings::IniFormat).setValue(key, value);
}

void LessonFiles::KeepSoon()
{
    if (folder_.isEmpty() || keepPending_)
        return;
    keepPending_ = true;
    QTimer::singleShot(0, this, &LessonFiles::KeepNow);
}

void LessonFiles::KeepNow()
{
    if (!keepPending_)
        return;
    keepPending_ = false;
    // The lesson as it stands is taken here; turning it into JSON and
    // writing it is the keeper's.
#if QT_CONFIG(thread)
    if (!keeper_) {
        keeper_ = std::make_unique<QThreadPool>();
        keeper_->setMaxThreadCount(1);
    }
    keeper_->start([path = QDir(folder_).filePath(SessionFile), lesson = current_()] { WriteLesson(path, lesson); });
#else
    WriteLesson(QDir(folder_).filePath(SessionFile), current_());
#endif
}

void LessonFiles::WaitForKept()
{
    // A step whose lesson is not yet taken: it is taken now.
    KeepNow();
#if QT_CONFIG(thread)
    if (keeper_)
        keeper_->waitForDone();
#endif
}

void LessonFiles::RestoreLast()
{
    if (folder_.isEmpty())
        return;
    // No file of the user's: "Speichern" asks where, and it is not among
    // the files opened last.
    if (ReadAndReplay(QDir(folder_).filePath(PreviousSessionFile)))
        path_.clear();
}

void LessonFiles::Remember(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    recent_.removeAll(absolute);
    recent_.prepend(absolute);
    recent_ = recent_.mid(0, RecentCount);
    UpdateRecentMenu();
    if (folder_.isEmpty())
        return;
    QSaveFile file(QDir(folder_).filePath(RecentFile));
    if (file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        file.write(recent_.join('\n').toUtf8());
        file.commit();
    }
}

void LessonFiles::UpdateRecentMenu()
{
    if (!recentMenu_)
        return;
    recentMenu_->clear();
    for (int i = 0; i < recent_.size(); ++i) {
        const QString path = recent_[i];
        QAction* item = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(ReadableName(path)));
        item->setToolTip(QDir::toNativeSeparators(path));
        connect(item, &QAction::triggered, this, [this, path] { Open(path); });
    }
    recentMenu_->setEnabled(!recent_.isEmpty());
}
