// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <functional>
#include <map>
#include <memory>

#include "geometry/figure.h"
#include "geometry/linear_maps.h"
#include "session/lesson_file.h"
#include "session/session.h"
#include "window/views/motion_player.h"
#include "window/views/worksheet.h"
#include "window/main/wording.h"
#include "words/coordinate_words.h"

class QAction;
class QPainter;
class QCheckBox;
class QLabel;
class PresentationView;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTimer;
class CustomMapDialog;
class LessonFiles;
class Presenter;
class ToolWindows;
class WorksheetOutput;
class HistoryWindow;
class Announcer;
class PictureWidget;
struct SampleFigure;

// The one window of the program. Its layout (picture, labels, reset button,
// menu) is built by the constructor; the edit grids, the single boxes and the
// edge triangle are built by FormCreate while the window is created.
class THauptseite : public QMainWindow {
    Q_OBJECT

public:
    // A command of the menu or the reset button, called with its sender.
    using Handler = void (THauptseite::*)(QObject*);

    explicit THauptseite(QWidget* parent = nullptr);
    ~THauptseite() override;

    // Layout components.
    PictureWidget* Image1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QLabel* Label(const QString& name) const;
    QAction* MenuItem(const QString& name) const;

    // Run-time controls, in creation order.
    std::array<QLineEdit*, CoordinateCount> StartEdits{};
    QLineEdit* VxEdit = nullptr;
    QLineEdit* VyEdit = nullptr;
    QLineEdit* VzEdit = nullptr;
    QLineEdit* FactorEdit = nullptr;
    QLineEdit* AngleEdit = nullptr;
    std::array<QCheckBox*, EdgeCount> EdgeBoxes{};
    std::array<QLineEdit*, CoordinateCount> CurrentEdits{};

    // The lesson the window shows, and its picture.
    Session& Lesson() { return session_; }
    const Session& Lesson() const { return session_; }
    const Surface& Canvas() const { return session_.Canvas(); }
    // The decimal separator of the regional settings, as it is now.
    QString DecimalSeparator() const { return wording_.Separator(); }

    // Start-up.
    void FormCreate(QObject* sender);
    void ShowLabels();
    void CreateInputEdits();
    void CreateEdgeBoxes();
    void CreateCurrentEdits();
    void ClearEdgeBoxes();

    // Drawing.
    void DrawGrid();
    void DrawAxes();
    void ShowCurrentCoordinates();

    // Words for the map commands (tooltips), kept up to date with the boxes.
    void UpdateMapTexts();

    // What the lesson holds now: the lower grid, the picture and its
    // description; and what a command or a step of the history wrote into
    // the boxes.
    void ShowLesson();
    void ShowInputs(const BoxInputs& inputs);
    // The boxes as they are now.
    EdgeChecks CheckedEdges() const;
    BoxInputs CurrentInputs() const;

    // "Rückgängig" and "Wiederholen", in the picture's context menu.
    QAction* UndoAction() const { return undoAction_; }
    QAction* FixedElementsAction() const { return fixedAction_; }
    QAction* NamesAction() const { return namesAction_; }
    QAction* MotionAction() const { return motionAction_; }
    QAction* LessonMotionAction() const { return lessonMotionAction_; }
    MotionPlayer* Motion() const { return motion_; }
    // What "Fixelemente zeigen" shows now: of the whole lesson's map, or
    // while presenting of the step it is at.
    ShownFixedElements FixedElementsNow() const;
    QAction* RedoAction() const { return redoAction_; }

    // "Verlauf …" (F9, and in the picture's context menu): the window of the
    // maps since the start values and their composed map.
    void ShowHistory();
    HistoryWindow* History() const;
    // The keys of the lesson (Rückgängig, Wiederholen, Eigene Abbildung,
    // Bild speichern, Bild kopieren, Verlauf) also in another window.
    void ShareLessonKeys(QWidget* window);
    // After "Neu" or the reset button cleared the picture: beside it, for a
    // few seconds, that Strg+Z brings it back.
    QLabel* UndoNotice() const { return undoNotice_; }
    // What was last said to screen readers (when one listens).
    QString Announcement() const { return announcement_; }

    // "Eigene Abbildung …" (Ctrl+M, and in the picture's context menu): any
    // map x ↦ A · x + b, typed in or from a preset.
    void ShowCustomMap();
    CustomMapDialog* CustomMap() const;

    // Saving the picture: the file dialog ("Bild speichern …", Ctrl+S), and
    // the writing, as PNG or SVG by the name's ending. A failure is shown in
    // the error box and leaves no file; the picture stays as it is.
    void SavePicture();
    bool SavePictureAs(const QString& fileName);

    // The lesson as a file (".raum"): its boxes, commands and steps done.
    LessonFile CurrentLesson() const;
    // Opens a lesson: done again from the start to what was saved, the
    // boxes as they stood. A file that cannot be read is named in the error
    // box and leaves the lesson as it was.
    bool OpenLesson(const QString& path);
    bool SaveLessonAs(const QString& path);
    void SaveLesson();            // "Speichern": where it came from, else asks
    void SaveLessonWithDialog();  // "Speichern unter …"
    void OpenLessonWithDialog();  // "Öffnen …"
    // From now on the lesson is written after every step to "sitzung.raum"
    // in this folder (the last run's is kept as "vorige-sitzung.raum", for
    // "Letzte Sitzung wiederherstellen"), and the last five lesson files
    // are remembered there, with the choices kept for the next run.
    // LessonFiles does it; these hand over to it.
    void KeepLessonsIn(const QString& folder);
    void RestoreLastSession();
    // Returns once the lesson of the last step is written.
    void WaitForKeptLesson();

    // "Vorführen" (F5): the lesson from its start, a step at a time on
    // Bild ab, → or Leertaste, back on Bild auf or ←; the step's name under
    // the picture and said to screen readers; Esc ends it.
    void StartPresenting();
    void StopPresenting();
    bool Presenting() const;
    // "Präsentation" (F11): the picture alone on the whole screen, at the
    // screen's size; ← and → take the lesson a step back or forward.
    void ShowPresentation();
    PresentationView* Presentation() const;
    // "Schritt 3 von 7: Drehung um die z-Achse", or where the lesson stands.
    QString StepText() const;
    // What was drawn since the picture was last cleared, step by step.
    std::vector<ViewStep> ViewSteps() const;
    // The figure as the start values last taken make it: the sample's name
    // where they are a sample's, else "Ausgangsfigur".
    QString FigureName() const;
    // "Arbeitsblatt": the picture, the tables and the history on A4 pages,
    // saved as PDF ("als PDF speichern …") or printed (Strg+P).
    Worksheet CurrentWorksheet() const;
    bool SaveWorksheetAs(const QString& path);
    void SaveWorksheetWithDialog();
    void PrintWorksheet();
    QLabel* StepLabel() const { return stepLabel_; }
    // "Koordinaten x₁, x₂, x₃" (Strg+Umschalt+K) in the Lektion menu: every
    // statement, copy, worksheet and presentation names the coordinates
    // x₁, x₂, x₃ instead of x, y, z; kept across runs beside the lesson.
    void SetCoordinateNames(CoordinateNames names);
    CoordinateNames CoordinateNaming() const { return wording_.Names(); }
    QString LessonPath() const;
    QStringList RecentLessons() const;

    // Runs a command as a step of the lesson, named by WordsFor.
    void Execute(const Command& command);
    StepWords WordsFor(const Command& command) const;
    // What the picture's description and the screen reader say was drawn
    // last, worded now.
    QString LastDrawn() const;

    // Commands of the menu and the reset button.
    void Neu1Click(QObject* sender);
    void Wertebernehmen1Click(QObject* sender);
    void Punkteeinzeichnen1Click(QObject* sender);
    void Randvektorenzeichnen1Click(QObject* sender);
    void Veschieben1Click(QObject* sender);
    void amUrsprung1Click(QObject* sender);
    void ans1Click(QObject* sender);
    void anderyAchse1Click(QObject* sender);
    void anderzAchse1Click(QObject* sender);
    void anderxyEbene1Click(QObject* sender);
    void anderyzEbene1Click(QObject* sender);
    void anderxzEbene1Click(QObject* sender);
    void ZentrumUrsprung1Click(QObject* sender);
    void ZentrumxAchse1Click(QObject* sender);
    void ZentrumyAchse1Click(QObject* sender);
    void ZentrumzAchse1Click(QObject* sender);
    void ZentrumxyEbene1Click(QObject* sender);
    void ZentrumyzEbene1Click(QObject* sender);
    void ZentrumxzEbene1Click(QObject* sender);
    void xAchse1Click(QObject* sender);
    void yAchse1Click(QObject* sender);
    void zAchse1Click(QObject* sender);
    void xyPyramide1Click(QObject* sender);
    void Dreiecksprisma1Click(QObject* sender);
    void WrfelEckeab1Click(QObject* sender);
    void Beenden1Click(QObject* sender);
    void BitBtn1Click(QObject* sender);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildLayout();
    void BuildLabels();
    void BuildResetButton();
    void BuildMenu();
    void BuildHistoryActions();
    // "Fixelemente zeigen": its item, and what it draws over the picture.
    void BuildFixedElementsAction();
    void PaintFixedElementsOver(QPainter& painter);
    // "Bewegung zeigen" and "Bewegung der ganzen Lektion zeigen".
    void BuildMotionActions();
    void ShowMotion(MotionPlayer::Span span);
    void BuildLessonMenu();
    void ShowAbout();
    // Plays a lesson read from a file; raises LessonFileError naming the
    // command that failed, and leaves the lesson as it was.
    void Replay(const LessonFile& lesson);
    void ShowBoxes(const LessonBoxes& boxes);
    void UpdateHistoryActions();
    void UpdateTitle();
    // Tells screen readers what a command drew, or which step of the
    // history was taken back or done again.
    void Announce(const QString& sentence);
    // Runs a handler; an error that ends it is shown in the error box.
    void Run(const std::function<void()>& command);

    QLineEdit* CreateEdit(int left, int top, int width, const QFont& font);
    void MapCommand(MapKind kind);
    // `item`: the name of the figure's menu item, which names the step.
    void ShowSampleFigure(const SampleFigure& figure, const char* item);
    double ReadFactor() const;
    // The factor and the angle where their boxes can be read, else none.
    std::optional<double> FactorIfReadable() const;
    std::optional<std::int32_t> AngleIfReadable() const;
    std::int32_t ReadIntegerFrom(QLineEdit* edit) const;
    // Keeps the outer size, frame included, at 950 × 670.
    void FitOuterSize();
    void ShowUndoNotice();
    // A start text the program wrote, while it is untouched, anew with the
    // separator of the moment.
    void RewriteStartTexts(const QString& before);

    Session session_;
    Announcer* announcer_ = nullptr;
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    ToolWindows* tools_ = nullptr; // the history and the map dialog
    QLabel* undoNotice_ = nullptr;
    QTimer* undoNoticeTimer_ = nullptr;
    // Said after what a command drew, once.
    QString pendingNotice_;
    QString announcement_;
    // The last Esc was taken by a menu, the menu bar or another window.
    bool escapeSpent_ = false;
    QList<QAction*> lessonKeys_;
    LessonFiles* files_ = nullptr; // the lesson as files, kept after every step
    WorksheetOutput* worksheets_ = nullptr; // the worksheet printed or as PDF
    Presenter* presenter_ = nullptr; // Vorführen and the presentation
    QLabel* stepLabel_ = nullptr;     // Vorführen's line under the picture
    Wording wording_; // the separator and the coordinates' names of the moment
    QAction* coordinateAction_ = nullptr;
    QAction* fixedAction_ = nullptr; // "Fixelemente zeigen"
    QAction* namesAction_ = nullptr; // "Namen zeigen"
    QAction* motionAction_ = nullptr;
    QAction* lessonMotionAction_ = nullptr;
    MotionPlayer* motion_ = nullptr;
    std::unique_ptr<FixedElementsOfLesson> fixedElements_;
    // The words of the last drawing step, with the separator and the
    // coordinate names they were made with.
    struct DrawnWords {
        std::shared_ptr<const Command> step;
        QString separator;
        CoordinateNames names = CoordinateNames::Letters;
        QString words;
    };
    mutable DrawnWords drawnWords_;
    // The box being read while a command runs: set before a box is read,
    // cleared once it has been read, so that an error points at it. Run
    // clears it before each command.
    mutable QLineEdit* reading_ = nullptr;
    // How often the lower grid was written, as the lesson counts.
    int showings_ = 0;
    // The labels, in the order of the table that creates them.
    std::array<QLabel*, 52> labels_{};
    std::map<QString, QAction*> menuItems_;
    // The folder of the last saved picture, for this run only.
    QString saveFolder_;
    // The frame the outer size was last fitted to; none at first.
    QSize fittedFrame_{0, 0};
};

// The main window of the running program.
extern THauptseite* Hauptseite;
