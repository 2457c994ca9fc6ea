// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The lesson as a file: "Lektion › Öffnen …", "Speichern", "Speichern unter
// …", the last five files, a file dropped on the window or named on the
// command line, and the lesson of the last run, kept after every step.

#include <QAction>
#include <QCoreApplication>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QListWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QSignalBlocker>
#include <QTimer>
#include <QUndoStack>

#include <algorithm>


#include "window/main/lesson_files.h"
#include "window/main/presenter.h"
#include "window/main/tool_windows.h"
#include "window/main/worksheet_output.h"
#include "window/widgets/error_display.h"
#include "window/main/hauptseite.h"

#include "drawing/fixed_element_drawing.h"
#include "window/widgets/picture_widget.h"
#include "window/views/history_window.h"
#include "window/main/sample_figures.h"
#include "window/views/presentation_view.h"

namespace {

// The choice of the coordinates' names, kept for the next run.
const QString CoordinatesKey = QStringLiteral("Koordinaten");
// Only this exact value selects the numbered names; a setting that is absent or different is read
// as letters.
const QString NumberedCoordinates = QStringLiteral("x1x2x3");

} // namespace

// Takes the boxes as raw text, so an entry that is no number is kept as typed. The commands
// include those taken back; `done` tells how many of them are in effect, so the steps that can be
// done again are kept too.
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

bool THauptseite::OpenLesson(const QString& path)
{
    return files_->Open(path);
}

bool THauptseite::SaveLessonAs(const QString& path)
{
    return files_->SaveAs(path);
}

void THauptseite::SaveLesson()
{
    files_->Save();
}

void THauptseite::SaveLessonWithDialog()
{
    files_->SaveWithDialog();
}

void THauptseite::OpenLessonWithDialog()
{
    files_->OpenWithDialog();
}

QString THauptseite::LessonPath() const
{
    return files_->Path();
}

QStringList THauptseite::RecentLessons() const
{
    return files_->Recent();
}

// Runs the commands on the live session rather than on a copy, so the state needed to go back is
// taken first. Whether it succeeds or throws, the order is the same: restart, run every command,
// undo those beyond `done`, then write the boxes.
void THauptseite::Replay(const LessonFile& lesson)
{
    // The lesson is done again from the start, command by command, as it
    // was done: the points and the picture come out the same to the bit.
    // A command that fails leaves the lesson as it was before the file.
    const LessonFile before = CurrentLesson();
    session_.Restart();
    // -1 is no count the lower grid can have reached, so the number from before the restart does
    // not carry over.
    showings_ = -1;
    for (std::size_t i = 0; i < lesson.commands.size(); ++i) {
        try {
            Execute(lesson.commands[i]);
        } catch (const std::exception& error) {
            // Worded before the restart, while the session still stands where the command failed.
            const QString name = WordsFor(lesson.commands[i]).name;
            session_.Restart();
            showings_ = -1;
            // Every earlier command is run, even those that had been taken back, because only a
            // step that was done can be undone and so be offered again. With 5 commands and `done`
            // at 3, all five run and the loop below undoes two, which leaves those two for
            // "Wiederholen".
            for (const Command& command : before.commands)
                Execute(command);
            for (int k = before.done; k < static_cast<int>(before.commands.size()); ++k)
                session_.History().undo();
            // The boxes come last, since running or undoing a command can write into them.
            ShowBoxes(before.boxes);
            // Commands are counted from 1 for the reader. Name and error text go into one arg
            // call, which fills both places at once; with separate calls a "%3" inside the name
            // would be taken for a place to fill.
            throw LessonFileError(QStringLiteral("Die Lektion lässt sich nicht abspielen: Befehl %1 (%2): %3")
                                      .arg(i + 1)
                                      .arg(name, QString::fromUtf8(error.what()))
                                      .toStdString());
        }
    }
    // The file's commands have all been run by now; those beyond `done` were taken back when it
    // was saved, and undoing them puts them back on the redo side.
    for (int i = lesson.done; i < static_cast<int>(lesson.commands.size()); ++i)
        session_.History().undo();
    ShowBoxes(lesson.boxes);
}

// The counterpart of the box part of CurrentLesson, with the same index order. The lower grid is
// left out, because its values come from the commands and not from the file. setText also clears a
// box's own undo history, so Ctrl+Z in a box cannot bring back text from the lesson before.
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

// The folder has to be set first, as the setting is read from there. SetCoordinateNames then
// writes the choice back, so a missing setting becomes "xyz".
void THauptseite::KeepLessonsIn(const QString& folder)
{
    files_->KeepIn(folder);
    SetCoordinateNames(files_->Setting(CoordinatesKey) == NumberedCoordinates ? CoordinateNames::Numbered
                                                                              : CoordinateNames::Letters);
}

// Changes the names everywhere they are already on show. The menu item, the boxes, the tool
// windows and the presenter are each checked for null, so the call also works while those are not
// built yet; files_ is used unchecked and must exist.
void THauptseite::SetCoordinateNames(CoordinateNames names)
{
    // First, because WordsFor and the other texts made below read the names from wording_.
    wording_.SetNames(names);
    if (coordinateAction_) {
        // Setting the tick from code would emit the action's signals; they are held back, as the
        // change is already being carried out here.
        const QSignalBlocker quiet(coordinateAction_);
        coordinateAction_->setChecked(names == CoordinateNames::Numbered);
    }
    // Every name said from now on, the map commands' descriptions and the
    // steps' names in the history of undo included.
    if (FactorEdit)
        UpdateMapTexts();
    // Gives the steps already on the undo stack their new names. The captions of "Rückgängig" and
    // "Wiederholen" are copied from those, so UpdateHistoryActions has to come after it.
    session_.RenameSteps([this](const Command& command) { return WordsFor(command).name; });
    UpdateHistoryActions();
    if (tools_)
        tools_->Refresh(wording_.Separator(), names);
    if (presenter_)
        presenter_->Rename();
    files_->SetSetting(CoordinatesKey, names == CoordinateNames::Numbered ? NumberedCoordinates : QStringLiteral("xyz"));
}

void THauptseite::WaitForKeptLesson()
{
    files_->WaitForKept();
}

void THauptseite::RestoreLastSession()
{
    files_->RestoreLast();
}

// Needs the menu bar, files_ and the actions of Image1 to exist, since it adds to the first, hands
// a submenu to the second and lists the third. Items with a shortcut also go into lessonKeys_, so
// that other windows can offer the same keys.
void THauptseite::BuildLessonMenu()
{
    // After every item of the layout, whose places and captions stay.
    QMenu* lesson = MainMenu1->addMenu(QStringLiteral("Lektion"));
    lesson->setObjectName("Lektion1");
    lesson->setFont(font());
    lesson->setToolTipsVisible(true);
    // Creates an item, connects it and enters it in menuItems_, where MenuItem finds it by name.
    // The slot may be a method without parameters or a lambda taking the checked state, since Qt
    // drops signal arguments that a slot does not take.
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
    QMenu* recent = lesson->addMenu(QStringLiteral("Zuletzt geöffnet"));
    recent->setObjectName("Zuletzt1");
    recent->setFont(font());
    // The item for the last session is created while the arguments are evaluated, after the
    // submenu was added, so it stands directly below it. It has no shortcut and is therefore not
    // in lessonKeys_.
    files_->SetMenu(recent, add(QStringLiteral("Letzte Sitzung wiederherstellen"), "LetzteSitzung", QKeySequence(),
                                &THauptseite::RestoreLastSession));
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
    // Connected to triggered, which a choice by the user emits but setChecked does not;
    // SetCoordinateNames can therefore set the tick without being called again. `numbered` is the
    // state after the click.
    coordinateAction_ = add(QStringLiteral("Koordinaten x₁, x₂, x₃"), "KoordinatenNummeriert",
                            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K), [this](bool numbered) {
                                SetCoordinateNames(numbered ? CoordinateNames::Numbered : CoordinateNames::Letters);
                            });
    coordinateAction_->setCheckable(true);
    coordinateAction_->setToolTip(QStringLiteral("Die Koordinaten in Verlauf, Präsentation und Arbeitsblatt x₁, x₂, x₃ "
                                                 "statt x, y, z nennen, wie in der Oberstufe"));
    lessonKeys_ << coordinateAction_;
    add(QStringLiteral("Über Raumabbildungen"), "Ueber", QKeySequence(), &THauptseite::ShowAbout);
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

// Accepts exactly one local file whose name ends in "raum", in capitals or not: "Stunde.RAUM"
// passes, two files or a web address do not. What is not accepted here leads to no drop, which is
// why dropEvent does not look at the ending again.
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
        // The path is copied into the lambda, because the event no longer exists when it runs.
        // With `this` as context the call is dropped if the window is destroyed before then.
        QTimer::singleShot(0, this, [this, path] { OpenLesson(path); });
    }
}

void THauptseite::StartPresenting()
{
    // The notice about Strg+Z would otherwise stay beside the picture while the lesson is being
    // presented.
    undoNotice_->hide();
    presenter_->Start();
}

void THauptseite::StopPresenting()
{
    presenter_->Stop();
}

bool THauptseite::Presenting() const
{
    return presenter_->Presenting();
}

QString THauptseite::StepText() const
{
    return presenter_->StepText();
}

void THauptseite::ShowPresentation()
{
    presenter_->ShowPresentation();
}

PresentationView* THauptseite::Presentation() const
{
    return presenter_->View();
}

// Works from the values the lesson last took, not from the boxes, which may have been edited
// since. The name of a sample is the caption of its menu item.
QString THauptseite::FigureName() const
{
    // The start values last taken, and the sample whose boxes they are.
    const std::vector<Command> commands = session_.Commands();
    std::optional<PointArray> taken;
    // Runs only up to the steps in effect, so start values that were taken back do not count; each
    // later take replaces the one before.
    for (int i = 0; i < session_.CommandsDone(); ++i)
        if (const auto* take = std::get_if<command::TakeStartValues>(&commands[static_cast<std::size_t>(i)]))
            taken = take->values;
    const std::pair<const SampleFigure*, const char*> samples[] = {
        {&XyPyramide, "xyPyramide1"}, {&Dreiecksprisma, "Dreiecksprisma1"}, {&WuerfelEckeAb, "WrfelEckeab1"}};
    for (const auto& [sample, item] : samples) {
        // Without any taken values no sample can match. Otherwise all 30 coordinates must be
        // exactly equal, so a figure with one coordinate changed from 5 to 5.1 is no longer the
        // sample and gets the general name.
        bool same = taken.has_value();
        for (int i = 0; same && i < CoordinateCount; ++i)
            same = (*taken)[static_cast<std::size_t>(i)] == std::atof(sample->texts[static_cast<std::size_t>(i)]);
        if (const QAction* action = MenuItem(QString::fromLatin1(item)); same && action)
            return action->text();
    }
    return QStringLiteral("Ausgangsfigur");
}

// Pairs each drawn step with the name it has under the current coordinate names. As the words are
// made anew on each call, a list kept from earlier does not follow a change of names.
std::vector<ViewStep> THauptseite::ViewSteps() const
{
    std::vector<ViewStep> steps;
    for (const DrawnStep& step : session_.DrawnStepsInOrder()) {
        // The figure itself, before any map, by its name rather than by the
        // command that drew its edges.
        const bool figure = step.image == 0 && step.command && std::holds_alternative<command::DrawEdges>(*step.command);
        // Edges drawn at image 0 carry the figure's name; edges drawn after a map keep the
        // command's own words. A step without a command gets an empty name.
        steps.push_back({figure ? FigureName() : step.command ? WordsFor(*step.command).name : QString(), step});
    }
    return steps;
}

// Gathers what the window shows at this moment. Start values are the box texts, even where they
// have not been taken yet, and the current ones come from the lower grid.
Worksheet THauptseite::CurrentWorksheet() const
{
    Worksheet sheet;
    // A pointer to the session's own canvas, not a copy: the worksheet must not outlive the
    // session, and it shows whatever the canvas holds when it is drawn.
    sheet.picture = &session_.Canvas();
    sheet.steps = ViewSteps();
    for (int index = 0; index < CoordinateCount; ++index) {
        sheet.startTexts[index] = StartEdits[index]->text();
        sheet.currentTexts[index] = CurrentEdits[index]->text();
    }
    sheet.axisNames = wording_.AxisNames();
    // Left empty unless "Fixelemente zeigen" is ticked, so the sheet follows the picture on
    // screen.
    if (fixedAction_->isChecked())
        sheet.fixed = FixedElementsNow();
    // The history's rows as its window shows them.
    HistoryWindow history(session_, nullptr);
    // This window is never shown; it only words the rows, so that the sheet and the history window
    // cannot differ. The names are set before Refresh, and the texts are copied out before the
    // window is destroyed at the end of the method.
    history.SetCoordinateNames(wording_.Names());
    history.Refresh(wording_.Separator());
    for (int i = 0; i < history.Maps()->count(); ++i)
        sheet.maps << history.Maps()->item(i)->text();
    for (int i = 0; i < history.Composed()->count(); ++i)
        sheet.composed << history.Composed()->item(i)->text();
    return sheet;
}

bool THauptseite::SaveWorksheetAs(const QString& path)
{
    return worksheets_->SaveAs(path);
}

void THauptseite::SaveWorksheetWithDialog()
{
    worksheets_->SaveWithDialog();
}

void THauptseite::PrintWorksheet()
{
    worksheets_->Print();
}

// The check for null lets the picture be painted before the presenter exists. Separator and names
// are handed over on each call, so the wording follows a change of either.
ShownFixedElements THauptseite::FixedElementsNow() const
{
    // While Vorführen goes through the lesson, the step it is at; else the
    // lesson's maps as one.
    const bool stepOnly = presenter_ && presenter_->Presenting();
    return fixedElements_->Get(stepOnly, wording_.Separator(), wording_.Names());
}

// The legend's widest in the picture: a long entry wraps rather than run
// out of it.
constexpr int LegendWidth = SurfaceSize - 2 * 6;

// Draws over the picture without changing the canvas, so ticking an item off needs no more than a
// repaint. The fixed elements come first, then axes and names, and the legend last. Its place is
// worked out before the names are drawn, because they have to avoid it.
void THauptseite::PaintFixedElementsOver(QPainter& painter)
{
    // Both actions may still be null when the picture is painted while the window is being built;
    // that counts as not ticked.
    const bool fixedShown = fixedAction_ && fixedAction_->isChecked();
    const bool namesShown = namesAction_ && namesAction_->isChecked();
    if (!fixedShown && !namesShown)
        return;
    // With only the names ticked this stays empty, so no legend comes of it and the names have
    // nothing to avoid.
    const ShownFixedElements fixed = fixedShown ? FixedElementsNow() : ShownFixedElements{};
    const QRect picture(0, 0, SurfaceSize, SurfaceSize);
    // Clip and other painter settings made from here on end with restore, so the caller's painter
    // comes back unchanged.
    painter.save();
    painter.setClipRect(picture);
    PaintFixedElements(painter, fixed.elements, Oblique, QTransform(), QRectF(picture));
    // The legend where it covers the fewest points of the figure and its
    // images; the names keep clear of it.
    const std::vector<LegendEntry> legend = FixedLegend(fixed);
    QFont small = font();
    small.setPixelSize(15); // names and legend at 11 px, as the window's own
    // The names need what each step drew, not its words; while the figure
    // moves, its names go with it.
    const PictureMoment* moment = motion_ && motion_->Running() ? &motion_->DrawnMoment() : nullptr;
    std::vector<ViewStep> steps;
    // The names stay empty on purpose: wording every step on each repaint would be work for
    // nothing, as only the positions are used.
    for (const DrawnStep& step : session_.DrawnStepsInOrder())
        steps.push_back({QString(), step});
    steps = StepsAtMoment(std::move(steps), moment, true);
    QRect legendBox;
    if (!legend.empty()) {
        std::vector<QPointF> occupied;
        // Half a pixel leads from a pixel's corner to its centre: column 10 counts as 10.5.
        for (const ViewStep& step : steps)
            for (const ScreenPoint& p : step.drawn.at)
                occupied.emplace_back(p.column + 0.5, p.row + 0.5);
        // Measured first, since the corner can only be chosen for a known size. The margin of 6 on
        // each side is the one LegendWidth leaves out, so even the widest legend fits inside the
        // picture.
        const QSize size = LegendSize(legend, small, LegendWidth);
        legendBox = QRect(LegendCorner(size, picture, occupied, 6), size);
    }
    if (namesShown) {
        // The legend's box is passed as an area to keep clear. An empty list is given where there
        // is no legend, rather than a list holding an empty rectangle.
        PaintAxes(painter, QTransform(), small, wording_.AxisNames(), std::nullopt, QRectF(picture),
                  legendBox.isEmpty() ? std::vector<QRectF>{} : std::vector<QRectF>{QRectF(legendBox)});
        PaintNames(painter, QTransform(), NamesOf(session_.Canvas(), steps, false), small,
                   legendBox.isEmpty() ? std::vector<QRectF>{} : std::vector<QRectF>{QRectF(legendBox)},
                   DeviceLines(session_.Canvas(), QTransform(), QRectF(picture), moment));
    }
    // Font and width must be those the size was measured with; otherwise the entries would wrap
    // differently and leave the box the names were kept out of.
    if (!legend.empty())
        PaintLegend(painter, legend, small, legendBox.topLeft(), LegendWidth);
    painter.restore();
}
