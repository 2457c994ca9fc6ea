// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The lesson as a file: "Lektion › Öffnen …", "Speichern", "Speichern unter
// …", the last five files, a file dropped on the window or named on the
// command line, and the lesson of the last run, kept after every step.

#include <QAction>
#include <QCoreApplication>
#include <QCheckBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QSaveFile>
#include <QSettings>
#include <QSignalBlocker>
#include <QTimer>
#include <QUndoStack>

#include <algorithm>

#ifdef RAUM_HAVE_PRINTING
#include <QPrintDialog>
#include <QPrinter>
#endif

#include "session/lesson_file.h"
#include "window/browser/browser_files.h"
#include "window/widgets/error_display.h"
#include "window/main/hauptseite.h"
#include "window/widgets/picture_widget.h"
#include "window/views/history_window.h"
#include "window/main/sample_figures.h"
#include "window/views/presentation_view.h"

namespace {

const QString LessonFilter = QStringLiteral("Lektionen (*.raum)");
constexpr int RecentCount = 5;
// In the folder the lessons are kept in.
const QString SessionFile = QStringLiteral("sitzung.raum");
const QString PreviousSessionFile = QStringLiteral("vorige-sitzung.raum");
const QString RecentFile = QStringLiteral("zuletzt.txt");
// What the user chose and keeps for the next run.
const QString SettingsFile = QStringLiteral("einstellungen.ini");
const QString CoordinatesKey = QStringLiteral("Koordinaten");
const QString NumberedCoordinates = QStringLiteral("x1x2x3");

// Written whole or not at all: a failed write leaves the old file.
bool WriteLesson(const QString& path, const LessonFile& lesson)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(LessonJson(lesson)) >= 0 && file.commit();
}

QString ReadableName(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).fileName());
}

// The file a save dialog was given, with the suffix of its kind added where
// the name has another; empty when the dialog was cancelled.
QString AskWhereToSave(QWidget* parent, const QString& title, const QString& suggested, const QString& filter,
                       const QString& suffix)
{
    QString path = QFileDialog::getSaveFileName(parent, title, suggested, filter);
    if (!path.isEmpty() && QFileInfo(path).suffix().toLower() != suffix)
        path += QLatin1Char('.') + suffix;
    return path;
}

} // namespace

LessonFile THauptseite::CurrentLesson() const
{
    LessonFile lesson;
    for (int index = 0; index < CoordinateCount; ++index)
        lesson.boxes.startTexts[index] = StartEdits[index]->text();
    lesson.boxes.vx = VxEdit->text();
    lesson.boxes.vy = VyEdit->text();
    lesson.boxes.vz = VzEdit->text();
    lesson.boxes.factor = FactorEdit->text();
    lesson.boxes.angle = AngleEdit->text();
    lesson.boxes.edges = CheckedEdges();
    lesson.commands = session_.Commands();
    lesson.done = session_.CommandsDone();
    return lesson;
}

bool THauptseite::SaveLessonAs(const QString& path)
{
    if (!WriteLesson(path, CurrentLesson())) {
        ShowErrorBox(this, QStringLiteral("Die Lektion konnte nicht als „%1“ gespeichert werden").arg(ReadableName(path)));
        return false;
    }
    lessonPath_ = path;
    Remember(path);
    return true;
}

void THauptseite::SaveLesson()
{
#ifdef Q_OS_WASM
    // The browser keeps no file of the program's to write to again.
    SaveLessonWithDialog();
    return;
#endif
    if (lessonPath_.isEmpty())
        SaveLessonWithDialog();
    else
        SaveLessonAs(lessonPath_);
}

void THauptseite::SaveLessonWithDialog()
{
#ifdef Q_OS_WASM
    const QString download = lessonPath_.isEmpty() ? QStringLiteral("lektion.raum") : QFileInfo(lessonPath_).fileName();
    if (!OfferDownload(download, [this](const QString& path) { return WriteLesson(path, CurrentLesson()); }))
        ShowErrorBox(this, QStringLiteral("Die Lektion konnte nicht als „%1“ gespeichert werden").arg(download));
    return;
#endif
    const QString folder = lessonPath_.isEmpty() ? QDir::homePath() : QFileInfo(lessonPath_).absolutePath();
    const QString name = lessonPath_.isEmpty() ? QStringLiteral("lektion.raum") : QFileInfo(lessonPath_).fileName();
    const QString path = AskWhereToSave(this, QStringLiteral("Lektion speichern"), QDir(folder).filePath(name),
                                        LessonFilter, QStringLiteral("raum"));
    if (!path.isEmpty())
        SaveLessonAs(path);
}

void THauptseite::OpenLessonWithDialog()
{
#ifdef Q_OS_WASM
    AskForUpload(LessonFilter, [this](const QString& path) {
        // Its name only: saving offers the lesson under it as a download.
        if (ReadAndReplay(path))
            lessonPath_ = QFileInfo(path).fileName();
    });
    return;
#endif
    const QString folder = lessonPath_.isEmpty() ? QDir::homePath() : QFileInfo(lessonPath_).absolutePath();
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Lektion öffnen"), folder, LessonFilter);
    if (!path.isEmpty())
        OpenLesson(path);
}

bool THauptseite::OpenLesson(const QString& path)
{
    if (!ReadAndReplay(path))
        return false;
    lessonPath_ = path;
    Remember(path);
    return true;
}

bool THauptseite::ReadAndReplay(const QString& path)
{
    QFile file(path);
    LessonFile lesson;
    try {
        if (!file.open(QIODevice::ReadOnly))
            throw LessonFileError(QStringLiteral("Die Datei „%1“ lässt sich nicht lesen").arg(ReadableName(path)).toStdString());
        // Not read at all when it is too large to be a lesson.
        lesson = ReadLessonJson(file.size() > MaxLessonBytes ? file.read(MaxLessonBytes + 1) : file.readAll());
        Replay(lesson);
    } catch (const LessonFileError& error) {
        ShowErrorBox(this, QString::fromUtf8(error.what()));
        return false;
    }
    return true;
}

void THauptseite::Replay(const LessonFile& lesson)
{
    // The lesson is done again from the start, command by command, as it
    // was done: the points and the picture come out the same to the bit.
    // A command that fails leaves the lesson as it was before the file.
    const LessonFile before = CurrentLesson();
    session_.Restart();
    showings_ = -1;
    for (std::size_t i = 0; i < lesson.commands.size(); ++i) {
        try {
            Execute(lesson.commands[i]);
        } catch (const std::exception& error) {
            const QString name = WordsFor(lesson.commands[i]).name;
            session_.Restart();
            showings_ = -1;
            for (const Command& command : before.commands)
                Execute(command);
            for (int k = before.done; k < static_cast<int>(before.commands.size()); ++k)
                session_.History().undo();
            ShowBoxes(before.boxes);
            throw LessonFileError(QStringLiteral("Die Lektion lässt sich nicht abspielen: Befehl %1 (%2): %3")
                                      .arg(i + 1)
                                      .arg(name, QString::fromUtf8(error.what()))
                                      .toStdString());
        }
    }
    for (int i = lesson.done; i < static_cast<int>(lesson.commands.size()); ++i)
        session_.History().undo();
    ShowBoxes(lesson.boxes);
}

void THauptseite::ShowBoxes(const LessonBoxes& boxes)
{
    for (int index = 0; index < CoordinateCount; ++index)
        StartEdits[index]->setText(boxes.startTexts[index]);
    VxEdit->setText(boxes.vx);
    VyEdit->setText(boxes.vy);
    VzEdit->setText(boxes.vz);
    FactorEdit->setText(boxes.factor);
    AngleEdit->setText(boxes.angle);
    for (int k = 0; k < EdgeCount; ++k)
        EdgeBoxes[k]->setChecked(boxes.edges[k]);
}

void THauptseite::KeepLessonsIn(const QString& folder)
{
    storeFolder_ = folder;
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
    restoreAction_->setEnabled(QFileInfo::exists(previous));
    const QSettings settings(QDir(folder).filePath(SettingsFile), QSettings::IniFormat);
    SetCoordinateNames(settings.value(CoordinatesKey).toString() == NumberedCoordinates ? CoordinateNames::Numbered
                                                                                         : CoordinateNames::Letters);
}

void THauptseite::SetCoordinateNames(CoordinateNames names)
{
    coordinateNames_ = names;
    if (coordinateAction_) {
        const QSignalBlocker quiet(coordinateAction_);
        coordinateAction_->setChecked(names == CoordinateNames::Numbered);
    }
    // Every name said from now on, the map commands' descriptions and the
    // steps' names in the history of undo included.
    if (FactorEdit)
        UpdateMapTexts();
    session_.RenameSteps([this](const Command& command) { return WordsFor(command).name; });
    UpdateHistoryActions();
    if (history_) {
        history_->SetCoordinateNames(names);
        if (history_->isVisible())
            history_->Refresh(decimalSeparator_);
    }
    if (presentation_) {
        presentation_->SetAxisNames(AxisNames());
        presentation_->SetStepText(StepText());
    }
    if (presenting_)
        PresentStep(0);
    if (storeFolder_.isEmpty())
        return;
    QSettings settings(QDir(storeFolder_).filePath(SettingsFile), QSettings::IniFormat);
    settings.setValue(CoordinatesKey, names == CoordinateNames::Numbered ? NumberedCoordinates : QStringLiteral("xyz"));
}

std::array<QString, 3> THauptseite::AxisNames() const
{
    std::array<QString, 3> names;
    for (int axis = 0; axis < 3; ++axis)
        names[static_cast<std::size_t>(axis)] = QString::fromStdString(CoordinateName(axis, coordinateNames_));
    return names;
}

void THauptseite::KeepSession()
{
    // After every step, once the command has returned.
    if (storeFolder_.isEmpty() || keepPending_)
        return;
    keepPending_ = true;
    QTimer::singleShot(0, this, &THauptseite::KeepNow);
}

void THauptseite::KeepNow()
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
    keeper_->start([path = QDir(storeFolder_).filePath(SessionFile), lesson = CurrentLesson()] {
        WriteLesson(path, lesson);
    });
#else
    WriteLesson(QDir(storeFolder_).filePath(SessionFile), CurrentLesson());
#endif
}

void THauptseite::WaitForKeptLesson()
{
    // A step whose lesson is not yet taken: it is taken now.
    KeepNow();
#if QT_CONFIG(thread)
    if (keeper_)
        keeper_->waitForDone();
#endif
}

void THauptseite::RestoreLastSession()
{
    if (storeFolder_.isEmpty())
        return;
    // No file of the user's: "Speichern" asks where, and it is not among
    // the files opened last.
    if (ReadAndReplay(QDir(storeFolder_).filePath(PreviousSessionFile)))
        lessonPath_.clear();
}

void THauptseite::Remember(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    recent_.removeAll(absolute);
    recent_.prepend(absolute);
    recent_ = recent_.mid(0, RecentCount);
    UpdateRecentMenu();
    if (storeFolder_.isEmpty())
        return;
    QSaveFile file(QDir(storeFolder_).filePath(RecentFile));
    if (file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        file.write(recent_.join('\n').toUtf8());
        file.commit();
    }
}

void THauptseite::UpdateRecentMenu()
{
    recentMenu_->clear();
    for (int i = 0; i < recent_.size(); ++i) {
        const QString path = recent_[i];
        QAction* item = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(ReadableName(path)));
        item->setToolTip(QDir::toNativeSeparators(path));
        connect(item, &QAction::triggered, this, [this, path] { OpenLesson(path); });
    }
    recentMenu_->setEnabled(!recent_.isEmpty());
}

void THauptseite::BuildLessonMenu()
{
    // After every item of the layout, whose places and captions stay.
    QMenu* lesson = MainMenu1->addMenu(QStringLiteral("Lektion"));
    lesson->setObjectName("Lektion1");
    lesson->setFont(font());
    lesson->setToolTipsVisible(true);
    const auto add = [&](const QString& caption, const QString& name, const QKeySequence& key, auto slot) {
        QAction* item = lesson->addAction(caption);
        item->setObjectName(name);
        item->setShortcut(key);
        item->setShortcutContext(Qt::WindowShortcut);
        connect(item, &QAction::triggered, this, slot);
        menuItems_[name] = item;
        return item;
    };
    lessonKeys_ << add(QStringLiteral("Öffnen …"), "Oeffnen", QKeySequence::Open, &THauptseite::OpenLessonWithDialog);
    lessonKeys_ << add(QStringLiteral("Speichern"), "Speichern", QKeySequence::Save, &THauptseite::SaveLesson);
    lessonKeys_ << add(QStringLiteral("Speichern unter …"), "SpeichernUnter", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                       &THauptseite::SaveLessonWithDialog);
    recentMenu_ = lesson->addMenu(QStringLiteral("Zuletzt geöffnet"));
    recentMenu_->setObjectName("Zuletzt1");
    recentMenu_->setFont(font());
    restoreAction_ = add(QStringLiteral("Letzte Sitzung wiederherstellen"), "LetzteSitzung", QKeySequence(),
                         &THauptseite::RestoreLastSession);
    restoreAction_->setEnabled(false);
    lesson->addSeparator();
    // What the picture's context menu offers, here too.
    for (QAction* action : Image1->actions())
        if (!action->isSeparator())
            lesson->addAction(action);
    lesson->addSeparator();
    lessonKeys_ << add(QStringLiteral("Vorführen"), "Vorfuehren", QKeySequence(Qt::Key_F5), &THauptseite::StartPresenting);
    lessonKeys_ << add(QStringLiteral("Präsentation"), "Praesentation", QKeySequence(Qt::Key_F11),
                       &THauptseite::ShowPresentation);
    lessonKeys_ << add(QStringLiteral("Arbeitsblatt drucken …"), "ArbeitsblattDrucken", QKeySequence::Print,
                       &THauptseite::PrintWorksheet);
    lessonKeys_ << add(QStringLiteral("Arbeitsblatt als PDF speichern …"), "ArbeitsblattPdf",
                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), &THauptseite::SaveWorksheetWithDialog);
    lesson->addSeparator();
    coordinateAction_ = add(QStringLiteral("Koordinaten x₁, x₂, x₃"), "KoordinatenNummeriert",
                            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K), [this](bool numbered) {
                                SetCoordinateNames(numbered ? CoordinateNames::Numbered : CoordinateNames::Letters);
                            });
    coordinateAction_->setCheckable(true);
    coordinateAction_->setToolTip(QStringLiteral("Die Koordinaten in Verlauf, Präsentation und Arbeitsblatt x₁, x₂, x₃ "
                                                 "statt x, y, z nennen, wie in der Oberstufe"));
    lessonKeys_ << coordinateAction_;
    add(QStringLiteral("Über Raumabbildungen"), "Ueber", QKeySequence(), &THauptseite::ShowAbout);
    UpdateRecentMenu();
}

void THauptseite::ShowAbout()
{
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Über Raumabbildungen"),
                                QStringLiteral("Raumabbildungen %1").arg(QCoreApplication::applicationVersion()),
                                QMessageBox::Ok, this);
    box->setInformativeText(QStringLiteral(
        "Abbildungen im Raum für den Unterricht in linearer Algebra und analytischer Geometrie.\n\n"
        "Lizenz: GNU General Public License, Version 3 oder später (GPL-3.0-or-later). "
        "Dieses Programm ist freie Software: Sie dürfen es weitergeben und verändern. "
        "Es wird OHNE JEDE GEWÄHRLEISTUNG bereitgestellt, sogar ohne die implizite Gewährleistung "
        "der MARKTREIFE oder der EIGNUNG FÜR EINEN BESTIMMTEN ZWECK.\n\n"
        "Quelltext: https://raumabbildungen.de/")
#ifdef Q_OS_WASM
        + QStringLiteral("\n\nDie Quellen dieses Programms und der Bibliotheken darin (Qt, GNU MPFR, GNU MP, "
                         "Eigen) liegen neben dieser Seite: raumabbildungen-%1-quellen.tar.xz, die Lizenzen im "
                         "Ordner „lizenzen“.")
              .arg(QCoreApplication::applicationVersion())
#endif
    );
    box->setTextFormat(Qt::PlainText);
    ShowModal(box);
}

void THauptseite::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls.front().isLocalFile() &&
        QFileInfo(urls.front().toLocalFile()).suffix().toLower() == QLatin1String("raum"))
        event->acceptProposedAction();
}

void THauptseite::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls.front().isLocalFile()) {
        event->acceptProposedAction();
        // Opened once the drop has ended, as an error box would otherwise
        // stand in the middle of it.
        const QString path = urls.front().toLocalFile();
        QTimer::singleShot(0, this, [this, path] { OpenLesson(path); });
    }
}

void THauptseite::StartPresenting()
{
    // From the start of the lesson; every step stays to be done again.
    session_.History().setIndex(0);
    presenting_ = true;
    undoNotice_->hide();
    PresentStep(0);
}

void THauptseite::StopPresenting()
{
    presenting_ = false;
    stepLabel_->hide();
    Announce(QStringLiteral("Vorführen beendet"));
}

void THauptseite::PresentStep(int direction)
{
    QUndoStack& history = session_.History();
    if (direction > 0 && history.canRedo())
        history.redo();
    else if (direction < 0 && history.canUndo())
        history.undo();
    const int step = history.index();
    QString text;
    if (step == 0)
        text = QStringLiteral("Vorführen: Start – Bild ab, → oder Leertaste: nächster Schritt; Esc beendet");
    else
        text = StepText();
    if (step == history.count() && step > 0)
        text += QStringLiteral(" (Ende)");
    stepLabel_->setText(text);
    // One line below the picture and the boxes; a longer name wraps within
    // the picture's width, its further lines over the picture's lower edge,
    // never over a box.
    constexpr int bottom = 625, line = 18, wide = 930, picture = 600;
    const int width = stepLabel_->heightForWidth(wide) <= line ? wide : picture;
    const int height = std::max(line, stepLabel_->heightForWidth(width));
    stepLabel_->setGeometry(10, bottom - height, width, height);
    stepLabel_->show();
    stepLabel_->raise();
    Announce(text);
}

QString THauptseite::StepText() const
{
    const QUndoStack& history = const_cast<Session&>(session_).History();
    const int step = history.index();
    if (step == 0)
        return QStringLiteral("Schritt 0 von %1: Anfang").arg(history.count());
    return QStringLiteral("Schritt %1 von %2: %3").arg(step).arg(history.count()).arg(history.text(step - 1));
}

void THauptseite::ShowPresentation()
{
    if (!presentation_) {
        presentation_ = new PresentationView(session_.Canvas(), this);
        connect(presentation_, &PresentationView::stepRequested, this, [this](int direction) {
            QUndoStack& history = session_.History();
            if (direction > 0 && history.canRedo())
                history.redo();
            else if (direction < 0 && history.canUndo())
                history.undo();
            // Said to screen readers, as in Vorführen.
            Announce(StepText());
        });
        connect(presentation_, &PresentationView::ended, this, [this] { activateWindow(); });
        presentation_->SetSteps([this] { return ViewSteps(); });
        presentation_->SetAxisNames(AxisNames());
        connect(presentation_, &PresentationView::saveRequested, this, [this] {
            const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
            const QString path = AskWhereToSave(presentation_, QStringLiteral("Präsentation als Bild speichern"),
                                                QDir(folder).filePath(QStringLiteral("praesentation.png")),
                                                QStringLiteral("PNG-Bilder (*.png)"), QStringLiteral("png"));
            if (!path.isEmpty() && !presentation_->SavePicture(path))
                ShowErrorBox(presentation_,
                             QStringLiteral("Das Bild konnte nicht als „%1“ gespeichert werden").arg(ReadableName(path)));
        });
        connect(&session_.History(), &QUndoStack::indexChanged, presentation_,
                [this] { presentation_->SetStepText(StepText()); });
    }
    presentation_->SetStepText(StepText());
    presentation_->showFullScreen();
    presentation_->activateWindow();
    presentation_->setFocus();
}

QString THauptseite::FigureName() const
{
    // The start values last taken, and the sample whose boxes they are.
    const std::vector<Command> commands = session_.Commands();
    std::optional<PointArray> taken;
    for (int i = 0; i < session_.CommandsDone(); ++i)
        if (const auto* take = std::get_if<command::TakeStartValues>(&commands[static_cast<std::size_t>(i)]))
            taken = take->values;
    const std::pair<const SampleFigure*, const char*> samples[] = {
        {&XyPyramide, "xyPyramide1"}, {&Dreiecksprisma, "Dreiecksprisma1"}, {&WuerfelEckeAb, "WrfelEckeab1"}};
    for (const auto& [sample, item] : samples) {
        bool same = taken.has_value();
        for (int i = 0; same && i < CoordinateCount; ++i)
            same = (*taken)[static_cast<std::size_t>(i)] == std::atof(sample->texts[static_cast<std::size_t>(i)]);
        if (const QAction* action = MenuItem(QString::fromLatin1(item)); same && action)
            return action->text();
    }
    return QStringLiteral("Ausgangsfigur");
}

std::vector<ViewStep> THauptseite::ViewSteps() const
{
    std::vector<ViewStep> steps;
    for (const DrawnStep& step : session_.DrawnStepsInOrder()) {
        // The figure itself, before any map, by its name rather than by the
        // command that drew its edges.
        const bool figure = step.image == 0 && step.command && std::holds_alternative<command::DrawEdges>(*step.command);
        steps.push_back({figure ? FigureName() : step.command ? WordsFor(*step.command).name : QString(), step});
    }
    return steps;
}

Worksheet THauptseite::CurrentWorksheet() const
{
    Worksheet sheet;
    sheet.picture = &session_.Canvas();
    sheet.steps = ViewSteps();
    for (int index = 0; index < CoordinateCount; ++index) {
        sheet.startTexts[index] = StartEdits[index]->text();
        sheet.currentTexts[index] = CurrentEdits[index]->text();
    }
    sheet.axisNames = AxisNames();
    // The history's rows as its window shows them.
    HistoryWindow history(session_, nullptr);
    history.SetCoordinateNames(coordinateNames_);
    history.Refresh(decimalSeparator_);
    for (int i = 0; i < history.Maps()->count(); ++i)
        sheet.maps << history.Maps()->item(i)->text();
    for (int i = 0; i < history.Composed()->count(); ++i)
        sheet.composed << history.Composed()->item(i)->text();
    return sheet;
}

bool THauptseite::SaveWorksheetAs(const QString& path)
{
    if (!WriteWorksheetPdf(path, CurrentWorksheet())) {
        ShowErrorBox(this, QStringLiteral("Das Arbeitsblatt konnte nicht als „%1“ gespeichert werden").arg(ReadableName(path)));
        return false;
    }
    return true;
}

void THauptseite::SaveWorksheetWithDialog()
{
#ifdef Q_OS_WASM
    if (!OfferDownload(QStringLiteral("arbeitsblatt.pdf"),
                       [this](const QString& path) { return WriteWorksheetPdf(path, CurrentWorksheet()); }))
        ShowErrorBox(this, QStringLiteral("Das Arbeitsblatt konnte nicht als „arbeitsblatt.pdf“ gespeichert werden"));
    return;
#endif
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = AskWhereToSave(this, QStringLiteral("Arbeitsblatt als PDF speichern"),
                                        QDir(folder).filePath(QStringLiteral("arbeitsblatt.pdf")),
                                        QStringLiteral("PDF-Dateien (*.pdf)"), QStringLiteral("pdf"));
    if (!path.isEmpty())
        SaveWorksheetAs(path);
}

void THauptseite::PrintWorksheet()
{
#ifdef RAUM_HAVE_PRINTING
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Raumabbildungen – Arbeitsblatt"));
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Arbeitsblatt drucken"));
    if (dialog.exec() == QDialog::Accepted)
        PaintWorksheet(printer, CurrentWorksheet());
#else
    // Without a printer's support in this build: the PDF, which prints anywhere.
    SaveWorksheetWithDialog();
#endif
}
