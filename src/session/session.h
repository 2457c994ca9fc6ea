// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QUndoStack>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "drawing/surface.h"
#include "geometry/affine_map.h"
#include "geometry/figure.h"
#include "geometry/linear_maps.h"
#include "geometry/projection.h"
#include "session/command.h"

// The words of a step: its name in the history ("Drehung um die z-Achse"),
// and what it drew, for the picture's description.
struct StepWords {
    QString name;
    QString drawn;
};

// A map as the lesson applied it: which one and what it read, and its matrix
// (a translation has its vector instead, a map typed in both).
struct AppliedMap {
    std::optional<MapKind> kind; // none: the translation or a map typed in
    std::optional<AffineMap> typed; // "Eigene Abbildung …"
    double factor = 0.0;                  // a stretch's
    std::optional<std::int32_t> degrees;  // a rotation's
    std::array<std::int32_t, 3> vector{}; // the translation's
    MatrixArray matrix{};
};

// The maps applied since the start values were last taken, the last one
// first: each step of the history holds where the list stood, and they all
// share what came before.
struct AppliedMaps {
    AppliedMap map;
    std::shared_ptr<const AppliedMaps> earlier;
};

// A command that drew on the picture since it was last cleared: which one,
// where the points stood after it, which image of the figure it drew (0 the
// figure itself, 1 its first image, …; the same as the step before when it
// drew no new one) and its operations in the display list. The presentation
// names the points and colours the steps from these.
struct DrawnStep {
    std::shared_ptr<const Command> command; // none for a change made without one
    ScreenPointArray at{};
    // The points in space before the command and after it, for what is
    // shown of them beyond the pixels (the motion from one to the other).
    PointArray before{};
    PointArray points{};
    int image = 0;
    bool newImage = false;
    std::size_t from = 0;
    std::size_t to = 0;
};
struct DrawnSteps {
    DrawnStep step;
    std::shared_ptr<const DrawnSteps> earlier;
};

// Everything a command leaves besides the picture.
struct LessonState {
    PointArray Points{};             // the current coordinates, all 0 at start
    ScreenPointArray ScreenPoints{}; // their pixels at the last drawing of the points
    // The coordinates the lower grid shows: none before their first showing;
    // and how often they were shown, so that the grid is written anew by a
    // command that shows it (over whatever was typed there) and by the
    // history, and by nothing else.
    std::optional<PointArray> shown;
    int showings = 0;
    // The picture's description: what was drawn last (the command, which
    // the window words with the settings of the moment; `lastDrawn` as it
    // was worded then, for a change made without a command, such as the
    // background at start), how many images of the figure lie on the
    // picture since it was last cleared, and the points as they were then.
    std::shared_ptr<const Command> drawnBy;
    QString lastDrawn;
    int images = 0;
    PointArray describedPoints{};
    int descriptions = 0; // how often a command drew and said what
    // What was drawn since the picture was last cleared, the last first.
    std::shared_ptr<const DrawnSteps> drawnSteps;
    // The maps since the start values were taken, none before the first.
    std::shared_ptr<const AppliedMaps> applied;
    friend bool operator==(const LessonState&, const LessonState&) = default;
};

// The lesson: the figure, the picture with its display list, and the
// history of the commands, which can be undone and redone one by one.
//
// The window reads its boxes and hands the values to a command here; a
// command either completes, becomes one step of the history and reports
// Changed(), or raises its error and leaves everything as it was. Nothing
// changes the lesson except these commands and the history.
class Session : public QObject {
    Q_OBJECT

public:
    explicit Session(QObject* parent = nullptr);
    ~Session() override;

    const LessonState& State() const { return state_; }
    const PointArray& Points() const { return state_.Points; }
    const ScreenPointArray& ScreenPoints() const { return state_.ScreenPoints; }
    const Surface& Canvas() const { return canvas_; }
    QUndoStack& History() { return history_; }
    // The maps applied since the start values were last taken, in order.
    std::vector<AppliedMap> AppliedMapsInOrder() const;
    // What was drawn since the picture was last cleared, in order.
    std::vector<DrawnStep> DrawnStepsInOrder() const;

    // At start-up, before any command: the picture's background. Not a step
    // of the history.
    void DrawGrid();
    void DrawAxes();
    // What the picture's description says of the background.
    void DescribeStart(const QString& drawn);

    // The commands, named as the menu names them.
    void Neu(const StepWords& words);
    // The thirty start values, all at once.
    void TakeStartValues(const PointArray& values, const StepWords& words);
    void DrawCurrentPoints(const StepWords& words);
    void DrawEdgeVectors(const EdgeChecks& edges, const StepWords& words);
    void ApplyTranslation(const std::array<std::int32_t, 3>& vector, const EdgeChecks& edges,
                          const StepWords& words);
    // Matrix · P for every point, the map's matrix; the edges in the colour
    // of the map.
    void ApplyMatrix(const AppliedMap& map, const QColor& edgeColour, const EdgeChecks& edges,
                     const StepWords& words);
    // A · P + b for every point, a map the user typed in; the edges in the
    // colour of such maps.
    void ApplyAffine(const AffineMap& map, const EdgeChecks& edges, const StepWords& words);
    // Fills the boxes (a sample figure): from `before`, as the window read
    // them, to `after`.
    void FillBoxes(const BoxInputs& before, const BoxInputs& after, const StepWords& words);
    // Unticks every edge, clears the picture and draws the points alone.
    void ClearEdgesAndRedraw(const EdgeChecks& ticked, const StepWords& words);

    // Runs a command given as a value; its step keeps it.
    void Execute(const Command& command, const StepWords& words);
    // The commands of the history, done and undone alike, in order (a step
    // made without a command is none), and how many of them are done.
    std::vector<Command> Commands() const;
    int CommandsDone() const;
    // Names every step that keeps its command anew: after a change of the
    // regional settings, the history speaks with the new separator.
    void RenameSteps(const std::function<QString(const Command&)>& name);
    // Back to the start: the history cleared, the picture as it was when
    // its background was described, every value as at start-up.
    void Restart();

signals:
    // The lesson changed: by a command, an undo or a redo.
    void Changed();
    // The boxes are to show these inputs: after a command that fills them,
    // and when such a step is undone or redone.
    void InputsChanged(const BoxInputs& inputs);

private:
    friend class Step;

    // Runs a change as one step of the history. An error inside it puts
    // state and picture back as they were and goes on to the caller. A
    // change that changed nothing leaves no step.
    void Perform(const StepWords& words, const std::function<void()>& change,
                 const std::optional<BoxInputs>& before = std::nullopt,
                 const std::optional<BoxInputs>& after = std::nullopt);
    // Projects the points into ScreenPoints and draws their markers.
    void DrawPoints();
    void DrawEdges(const EdgeChecks& edges);
    void ShowCurrentCoordinates();
    void SetEdgePen(const QColor& colour);
    // The points moved to `changed`, drawn with their edges in the colour of
    // the command, and shown in the lower grid.
    void ChangeAndDraw(const PointArray& changed, const QColor& edgeColour, const EdgeChecks& edges);
    void Describe(const QString& drawn, int images);

    LessonState state_;
    Surface canvas_;
    QUndoStack history_;
    // The command Execute is running, for its step to keep.
    const Command* running_ = nullptr;
    // Where the display list stood when the running command began.
    std::size_t stepStart_ = 0;
    PointArray stepBefore_{}; // the points where the running command found them
    PictureMark start_{};
    QString startDrawn_;
};

// The colour of the edges of a map of the menu: green for reflections,
// teal for stretches and rotations.
QColor EdgeColourOf(MapKind kind);
