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
const QString JournalFile = QStringLiteral("sitzung.protokoll");
const QString RecentFile = QStringLiteral("zuletzt.txt");
const QString SettingsFile = QStringLiteral("einstellungen.ini");

// Written whole or not at all: a failed write leaves the old file.
bool WriteLesson(const QString& path, const LessonFile& lesson, qint64 journalLine = 0)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(LessonJson(lesson, journalLine)) >= 0 && file.commit();
}

QByteArray ReadWhole(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(MaxLessonBytes + 1) : QByteArray();
}

} // namespace

LessonFiles::LessonFiles(QWidget* window, std::function<LessonFile()> current, std::function<void(const LessonFile&)> replay)
    : QObject(window), window_(window), current_(std::move(current)), replay_(std::move(replay))
{
}

LessonFiles::~LessonFiles()
{
    // The window has handed its last lesson over while it still stood.
#if QT_CONFIG(thread)
    if (keeper_)
        keeper_->waitForDone();
#endif
    CutJournal();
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
        replaying_ = true;
        replay_(lesson);
        replaying_ = false;
    } catch (const LessonFileError& error) {
        replaying_ = false;
        KeepSoon(); // what the failed replay left, undone or not
        ShowErrorBox(window_, QString::fromUtf8(error.what()));
        return false;
    }
    KeepSoon();
    return true;
}

void LessonFiles::KeepIn(const QString& folder)
{
    folder_ = folder;
    QDir().mkpath(folder);
    // The lesson of the last run is kept aside before this run's first
    // step overwrites it: as its last step left it where a kill kept the
    // whole lesson from being written after its journal.
    const QDir dir(folder);
    const QString current = dir.filePath(SessionFile);
    const QString previous = dir.filePath(PreviousSessionFile);
    const QString journal = dir.filePath(JournalFile);
    const QByteArray lines = ReadWhole(journal);
    if (!lines.isEmpty()) {
        try {
            if (const std::optional<LessonFile> lesson = RecoveredLesson(ReadWhole(current), lines)) {
                if (WriteLesson(current, *lesson))
                    QFile::remove(journal);
            }
        } catch (const LessonFileError&) {
            // Not to be made whole: the last lesson written stays.
        }
    }
    if (QFileInfo::exists(current)) {
        QFile::remove(previous);
        QFile::rename(current, previous);
    }
    journal_ = std::make_unique<QFile>(journal);
    if (!journal_->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        journal_.reset();
    QFile recent(dir.filePath(RecentFile));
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
    if (folder_.isEmpty() || replaying_ || closed_)
        return;
    JournalNow(current_());
    if (keepPending_)
        return;
    keepPending_ = true;
    QTimer::singleShot(0, this, &LessonFiles::KeepNow);
}

void LessonFiles::JournalNow(const LessonFile& lesson)
{
    if (!journal_ || lesson == journaled_)
        return;
    std::size_t first = 0;
    const std::size_t common = std::min(lesson.commands.size(), journaled_.commands.size());
    while (first < common && lesson.commands[first] == journaled_.commands[first])
        ++first;
    // Straight to the system, which keeps it when the program is killed.
    if (journal_->write(JournalLine(journalLines_ + 1, lesson, first)) < 0)
        return;
    ++journalLines_;
    journaled_ = lesson;
}

void LessonFiles::KeepNow()
{
    if (!keepPending_)
        return;
    keepPending_ = false;
    // The lesson as it stands is taken here (the boxes a step filled may
    // have changed after its line); turning it into JSON and writing it is
    // the keeper's.
    const LessonFile lesson = current_();
    JournalNow(lesson);
    const QString path = QDir(folder_).filePath(SessionFile);
    const qint64 line = journalLines_;
#if QT_CONFIG(thread)
    if (!keeper_) {
        keeper_ = std::make_unique<QThreadPool>();
        keeper_->setMaxThreadCount(1);
    }
    keeper_->start([this, path, lesson, line] {
        if (WriteLesson(path, lesson, line))
            kept_.store(line);
        QMetaObject::invokeMethod(this, &LessonFiles::CutJournal, Qt::QueuedConnection);
    });
#else
    if (WriteLesson(path, lesson, line))
        kept_.store(line);
    CutJournal();
#endif
}

void LessonFiles::CutJournal()
{
    // Not where a later step's line came after the lesson was taken.
    if (journal_ && journalLines_ > 0 && kept_.load() == journalLines_ && journal_->size() > 0 && journal_->resize(0))
        journal_->seek(0);
}

void LessonFiles::WaitForKept()
{
    // A step whose lesson is not yet taken: it is taken now.
    KeepNow();
#if QT_CONFIG(thread)
    if (keeper_)
        keeper_->waitForDone();
#endif
    CutJournal();
}

void LessonFiles::Close()
{
    WaitForKept();
    closed_ = true;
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
