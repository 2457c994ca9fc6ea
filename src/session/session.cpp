// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session/session.h"

#include <QUndoCommand>

#include <memory>
#include <utility>
#include <vector>

#include "drawing/background.h"
#include "drawing/colours.h"
#include "drawing/figure_drawing.h"

// One command in the history. It keeps the state of the other side of the
// step (before it while it is done, after it while it is undone) and the
// picture's marks on both sides; the picture's operations stay in the
// display list while the step is done and are kept here while it is undone,
// so that each lives in one place at a time.
class Step : public QUndoCommand {
public:
    Step(Session& session, const StepWords& words, LessonState before, const PictureMark& start,
         const std::optional<BoxInputs>& inputsBefore, const std::optional<BoxInputs>& inputsAfter,
         const Command* command)
        : QUndoCommand(words.name),
          session_(session),
          other_(std::move(before)),
          start_(start),
          end_(session.canvas_.Mark())
    {
        if (command)
            command_ = std::make_unique<const Command>(*command);
        // Most steps fill no box; those that do keep both sides.
        if (inputsBefore && inputsAfter)
            inputs_ = std::make_unique<const std::pair<BoxInputs, BoxInputs>>(*inputsBefore, *inputsAfter);
    }

    void undo() override
    {
        undone_ = session_.canvas_.RollBackTo(start_);
        std::swap(session_.state_, other_);
        if (inputs_)
            emit session_.InputsChanged(inputs_->first);
        emit session_.Changed();
    }

    void redo() override
    {
        // The stack redoes a step as it takes it; the command has run then.
        if (fresh_) {
            fresh_ = false;
            return;
        }
        session_.canvas_.Reapply(undone_, end_);
        undone_ = {};
        std::swap(session_.state_, other_);
        if (inputs_)
            emit session_.InputsChanged(inputs_->second);
        emit session_.Changed();
    }

    const Command* Kept() const { return command_.get(); }

private:
    Session& session_;
    std::unique_ptr<const Command> command_;
    LessonState other_;
    PictureMark start_;
    PictureMark end_;
    std::vector<DrawOp> undone_;
    std::unique_ptr<const std::pair<BoxInputs, BoxInputs>> inputs_;
    bool fresh_ = true;
};

namespace {

bool SameMark(const PictureMark& a, const PictureMark& b)
{
    return a.operations == b.operations && a.pen == b.pen && a.x == b.x && a.y == b.y;
}

} // namespace

Session::Session(QObject* parent) : QObject(parent)
{
    // Unlimited: the history of the picture is its display list, which
    // grows by a few dozen operations a command.
    history_.setUndoLimit(0);
}

Session::~Session()
{
    // The steps refer to this session; they go before its state does.
    history_.clear();
}

void Session::DrawGrid()
{
    ::DrawGrid(canvas_);
}

void Session::DrawAxes()
{
    ::DrawAxes(canvas_);
}

void Session::DescribeStart(const QString& drawn)
{
    Describe(drawn, 0);
    // What a restart goes back to.
    start_ = canvas_.Mark();
    startDrawn_ = drawn;
}

void Session::Perform(const StepWords& words, const std::function<void()>& change,
                      const std::optional<BoxInputs>& before, const std::optional<BoxInputs>& after)
{
    LessonState previous = state_;
    const PictureMark start = canvas_.Mark();
    stepStart_ = start.operations;
    stepBefore_ = state_.Points;
    try {
        change();
    } catch (...) {
        // Whatever the command had changed goes back.
        canvas_.RollBackTo(start);
        state_ = std::move(previous);
        throw;
    }
    if (state_ == previous && SameMark(canvas_.Mark(), start) && before == after)
        return;
    history_.push(new Step(*this, words, std::move(previous), start, before, after, running_));
    if (after)
        emit InputsChanged(*after);
    emit Changed();
}

void Session::DrawPoints()
{
    state_.ScreenPoints = ProjectAll(state_.Points);
    DrawMarkers(canvas_, state_.ScreenPoints);
}

void Session::DrawEdges(const EdgeChecks& edges)
{
    DrawEdgeLines(canvas_, state_.ScreenPoints, edges);
}

void Session::SetEdgePen(const QColor& colour)
{
    canvas_.SetPenColour(colour);
    canvas_.SetPenWidth(2);
    canvas_.SetPenStyle(PenStyle::Solid);
}

void Session::Describe(const QString& drawn, int images)
{
    state_.drawnBy = running_ ? std::make_shared<const Command>(*running_) : nullptr;
    if (images == 0) {
        state_.drawnSteps = nullptr; // cleared: nothing of the figure shows
    } else {
        // A clearing that draws the points anew starts the list again.
        const bool cleared = canvas_.FirstShown() >= stepStart_;
        DrawnStep step{state_.drawnBy,       state_.ScreenPoints,
                       stepBefore_,          state_.Points,
                       images - 1,           images != state_.images || cleared,
                       stepStart_,           canvas_.Mark().operations};
        state_.drawnSteps =
            std::make_shared<const DrawnSteps>(DrawnSteps{step, cleared ? nullptr : state_.drawnSteps});
    }
    state_.lastDrawn = drawn;
    state_.images = images;
    state_.describedPoints = state_.Points;
    ++state_.descriptions;
}

void Session::ChangeAndDraw(const PointArray& changed, const QColor& edgeColour, const EdgeChecks& edges)
{
    // A figure that cannot be drawn (a pixel beyond the 64-bit range) is not
    // taken: the error undoes the whole command.
    state_.Points = changed;
    DrawPoints();
    SetEdgePen(edgeColour);
    DrawEdges(edges);
    ShowCurrentCoordinates();
}

void Session::ShowCurrentCoordinates()
{
    state_.shown = state_.Points;
    ++state_.showings;
}

void Session::Neu(const StepWords& words)
{
    Perform(words, [&] {
        ClearSurface(canvas_);
        Describe(words.drawn, 0);
    });
}

void Session::TakeStartValues(const PointArray& values, const StepWords& words)
{
    Perform(words, [&] {
        state_.Points = values;
        state_.applied = nullptr; // the maps start anew from these points
    });
}

std::vector<DrawnStep> Session::DrawnStepsInOrder() const
{
    std::vector<DrawnStep> steps;
    for (const DrawnSteps* node = state_.drawnSteps.get(); node; node = node->earlier.get())
        steps.push_back(node->step);
    return {steps.rbegin(), steps.rend()};
}

std::vector<AppliedMap> Session::AppliedMapsInOrder() const
{
    std::vector<AppliedMap> maps;
    for (const AppliedMaps* node = state_.applied.get(); node; node = node->earlier.get())
        maps.push_back(node->map);
    return {maps.rbegin(), maps.rend()};
}

void Session::DrawCurrentPoints(const StepWords& words)
{
    Perform(words, [&] {
        DrawPoints();
        ShowCurrentCoordinates();
        Describe(words.drawn, state_.images + 1);
    });
}

void Session::DrawEdgeVectors(const EdgeChecks& edges, const StepWords& words)
{
    Perform(words, [&] {
        SetEdgePen(ClBlue);
        DrawEdges(edges);
        Describe(words.drawn, state_.images);
    });
}

void Session::ApplyTranslation(const std::array<std::int32_t, 3>& vector, const EdgeChecks& edges,
                               const StepWords& words)
{
    Perform(words, [&] {
        ChangeAndDraw(Translated(state_.Points, vector[0], vector[1], vector[2]), ClRed, edges);
        Describe(words.drawn, state_.images + 1);
        AppliedMap translation;
        translation.vector = vector;
        state_.applied = std::make_shared<const AppliedMaps>(AppliedMaps{translation, state_.applied});
    });
}

void Session::ApplyMatrix(const AppliedMap& map, const QColor& edgeColour, const EdgeChecks& edges,
                          const StepWords& words)
{
    Perform(words, [&] {
        // Every new coordinate comes from the old ones, and none is replaced
        // before all thirty are known.
        ChangeAndDraw(Transformed(map.matrix, state_.Points), edgeColour, edges);
        Describe(words.drawn, state_.images + 1);
        state_.applied = std::make_shared<const AppliedMaps>(AppliedMaps{map, state_.applied});
    });
}

void Session::ApplyAffine(const AffineMap& map, const EdgeChecks& edges, const StepWords& words)
{
    Perform(words, [&] {
        ChangeAndDraw(AffineTransformed(map, state_.Points), ClPurple, edges);
        Describe(words.drawn, state_.images + 1);
        AppliedMap typed;
        typed.typed = map;
        state_.applied = std::make_shared<const AppliedMaps>(AppliedMaps{typed, state_.applied});
    });
}

void Session::FillBoxes(const BoxInputs& before, const BoxInputs& after, const StepWords& words)
{
    Perform(words, [] {}, before, after);
}

void Session::ClearEdgesAndRedraw(const EdgeChecks& ticked, const StepWords& words)
{
    Perform(
        words,
        [&] {
            ClearSurface(canvas_);
            DrawPoints();
            Describe(words.drawn, 1);
        },
        BoxInputs{std::nullopt, ticked}, BoxInputs{std::nullopt, EdgeChecks{}});
}

void Session::Execute(const Command& command, const StepWords& words)
{
    running_ = &command;
    struct Done {
        const Command*& running;
        ~Done() { running = nullptr; }
    } done{running_};
    std::visit(Overloaded{
                   [&](const command::Neu&) { Neu(words); },
                   [&](const command::TakeStartValues& c) { TakeStartValues(c.values, words); },
                   [&](const command::DrawPoints&) { DrawCurrentPoints(words); },
                   [&](const command::DrawEdges& c) { DrawEdgeVectors(c.edges, words); },
                   [&](const command::Translate& c) { ApplyTranslation(c.vector, c.edges, words); },
                   [&](const command::MenuMap& c) {
                       const Rotation rotation = c.degrees ? RotationFor(AngleToRadians(*c.degrees)) : Rotation{};
                       AppliedMap map{c.kind, std::nullopt, c.factor, c.degrees, {}, MapMatrix(c.kind, c.factor, rotation)};
                       ApplyMatrix(map, EdgeColourOf(c.kind), c.edges, words);
                   },
                   [&](const command::TypedMap& c) { ApplyAffine(c.map, c.edges, words); },
                   [&](const command::FillBoxes& c) { FillBoxes(c.before, c.after, words); },
                   [&](const command::Reset& c) { ClearEdgesAndRedraw(c.ticked, words); },
               },
               command);
}

void Session::RenameSteps(const std::function<QString(const Command&)>& name)
{
    for (int i = 0; i < history_.count(); ++i) {
        // The stack hands out its steps as const; their names are theirs to change.
        if (auto* step = const_cast<Step*>(dynamic_cast<const Step*>(history_.command(i))); step && step->Kept())
            step->setText(name(*step->Kept()));
    }
}

std::vector<Command> Session::Commands() const
{
    std::vector<Command> commands;
    for (int i = 0; i < history_.count(); ++i)
        if (const auto* step = dynamic_cast<const Step*>(history_.command(i)); step && step->Kept())
            commands.push_back(*step->Kept());
    return commands;
}

int Session::CommandsDone() const
{
    int done = 0;
    for (int i = 0; i < history_.index(); ++i)
        if (const auto* step = dynamic_cast<const Step*>(history_.command(i)); step && step->Kept())
            ++done;
    return done;
}

void Session::Restart()
{
    history_.clear();
    canvas_.RollBackTo(start_);
    state_ = LessonState{};
    Describe(startDrawn_, 0);
    emit Changed();
}

QColor EdgeColourOf(MapKind kind)
{
    return RecipeOf(kind).family == MapFamily::Reflection ? ClLime : ClTeal;
}
