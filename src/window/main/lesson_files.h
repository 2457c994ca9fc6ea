// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#if QT_CONFIG(thread)
#include <QThreadPool>
#endif

#include <atomic>
#include <functional>
#include <memory>

#include "session/lesson_file.h"

class QAction;
class QFile;
class QMenu;
class QWidget;

// The lesson as files (".raum"): "Öffnen …", "Speichern", "Speichern
// unter …", the last five files opened or saved, and the lesson kept after
// every step for "Letzte Sitzung wiederherstellen". It knows the lesson
// only as the window hands it over (`current`) and takes it back
// (`replay`, which raises LessonFileError where a command cannot be done
// again); what fails is named in the error box over the window.
class LessonFiles : public QObject {
public:
    LessonFiles(QWidget* window, std::function<LessonFile()> current, std::function<void(const LessonFile&)> replay);
    ~LessonFiles() override;

    // The menu "Zuletzt geöffnet" and the item "Letzte Sitzung
    // wiederherstellen", which it keeps up to date.
    void SetMenu(QMenu* recent, QAction* restore);

    // A file that cannot be read, or whose commands cannot be done again,
    // is named in the error box and leaves the lesson as it was.
    bool Open(const QString& path);
    bool SaveAs(const QString& path);
    void Save();            // "Speichern": where it came from, else asks
    void SaveWithDialog();  // "Speichern unter …"
    void OpenWithDialog();  // "Öffnen …"

    // From now on the lesson is kept after every step in this folder (the
    // last run's, as its last step left it, as "vorige-sitzung.raum"), and
    // the last five lesson files are remembered there. Before a step
    // returns, its line is in the journal "sitzung.protokoll"; the whole
    // lesson follows in "sitzung.raum" once the command has returned, and
    // the journal is cut (lesson_file.h).
    void KeepIn(const QString& folder);
    void KeepSoon();      // after a step: its line now, the whole lesson soon
    void WaitForKept();   // returns once the lesson of the last step is written
    // The window goes: the last lesson written, nothing kept after (what
    // its parts say while they go is no step of the lesson).
    void Close();
    void RestoreLast();

    // A choice the user keeps for the next run, beside the kept lesson;
    // nothing where no folder keeps it.
    QString Setting(const QString& key) const;
    void SetSetting(const QString& key, const QString& value);

    QString Path() const { return path_; }
    // Called once the lesson is the file's: opened from it or saved to it.
    void OnFileChanged(std::function<void()> changed) { fileChanged_ = std::move(changed); }
    QStringList Recent() const { return recent_; }

private:
    bool ReadAndReplay(const QString& path);
    void FileChanged();
    void Remember(const QString& path);
    void UpdateRecentMenu();
    void KeepNow();
    // Appends a line for the lesson as it stands, where it differs from the
    // line before.
    void JournalNow(const LessonFile& lesson);
    // Cuts the journal once the whole lesson holds its last line.
    void CutJournal();

    QWidget* window_;
    std::function<LessonFile()> current_;
    std::function<void(const LessonFile&)> replay_;
    std::function<void()> fileChanged_;
    QString path_;    // the file the lesson was opened from or saved to
    QString folder_;  // where the session is kept; none in tests
    bool keepPending_ = false;
    bool closed_ = false;
    bool replaying_ = false; // a lesson being opened is journaled once it stands
    std::unique_ptr<QFile> journal_;
    qint64 journalLines_ = 0;    // the number of the last line written
    LessonFile journaled_;       // the lesson as that line left it
    std::atomic<qint64> kept_{0}; // the last line the whole lesson written holds
    // Writes the kept lesson beside the window, one file after the other, so
    // that a long lesson's file never holds up the next command; it is
    // waited for when the window goes.
#if QT_CONFIG(thread)
    std::unique_ptr<QThreadPool> keeper_;
#endif
    QStringList recent_;
    QMenu* recentMenu_ = nullptr;
    QAction* restoreAction_ = nullptr;
};
