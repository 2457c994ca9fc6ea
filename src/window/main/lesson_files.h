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

#include <functional>
#include <memory>

#include "session/lesson_file.h"

class QAction;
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

    // From now on the lesson is written after every step to "sitzung.raum"
    // in this folder (the last run's is kept as "vorige-sitzung.raum"), and
    // the last five lesson files are remembered there.
    void KeepIn(const QString& folder);
    void KeepSoon();      // after a step, once the command has returned
    void WaitForKept();   // returns once the lesson of the last step is written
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

    QWidget* window_;
    std::function<LessonFile()> current_;
    std::function<void(const LessonFile&)> replay_;
    std::function<void()> fileChanged_;
    QString path_;    // the file the lesson was opened from or saved to
    QString folder_;  // where the session is kept; none in tests
    bool keepPending_ = false;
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
