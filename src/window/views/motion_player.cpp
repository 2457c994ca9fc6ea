// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/views/motion_player.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <variant>

#ifdef Q_OS_WASM
#include <emscripten/html5.h>
#endif

#include "geometry/errors.h"
#include "session/lesson_map.h"

namespace {

bool IsMap(const DrawnStep& step)
{
    return step.command && step.newImage && step.image >= 1 &&
           (std::holds_alternative<command::Translate>(*step.command) ||
            std::holds_alternative<command::MenuMap>(*step.command) ||
            std::holds_alternative<command::TypedMap>(*step.command));
}

} // namespace

MotionPlayer::MotionPlayer(const Session& session, QObject* parent)
    : QObject(parent), session_(session), timer_(new QTimer(this))
{
    connect(timer_, &QTimer::timeout, this, &MotionPlayer::Tick);
}

MotionPlayer::~MotionPlayer()
{
    StopFrames();
}

// On the desktop a timer at the screen's rate. In the browser each step is
// taken when the browser asks for its next frame: a timer there runs beside
// the browser's frames, and where the browser shows fewer frames than the
// timer ticks, the pictures painted between two of them are never seen.
void MotionPlayer::NextFrame()
{
#ifdef Q_OS_WASM
    if (browserFrame_ != 0)
        return;
    browserFrame_ = emscripten_request_animation_frame(
        [](double, void* player) -> EM_BOOL {
            auto* self = static_cast<MotionPlayer*>(player);
            self->browserFrame_ = 0;
            self->Tick();
            if (self->running_ && !self->paused_)
                self->NextFrame();
            return EM_FALSE;
        },
        this);
#else
    if (!timer_->isActive()) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const double rate = screen && screen->refreshRate() > 1 ? screen->refreshRate() : 60;
        timer_->start(static_cast<int>(std::max(1.0, std::floor(1000 / rate))));
    }
#endif
}

void MotionPlayer::StopFrames()
{
#ifdef Q_OS_WASM
    if (browserFrame_ != 0)
        emscripten_cancel_animation_frame(browserFrame_);
    browserFrame_ = 0;
#endif
    timer_->stop();
}

bool MotionPlayer::Start(Span span)
{
    Finish();
    std::vector<DrawnStep> maps;
    for (const DrawnStep& step : session_.DrawnStepsInOrder())
        if (IsMap(step))
            maps.push_back(step);
    // The maps since the start values, the last first: the last drawn map
    // is the first of them.
    std::vector<AppliedMap> applied;
    for (const AppliedMaps* node = session_.State().applied.get(); node; node = node->earlier.get())
        applied.push_back(node->map);
    const std::size_t count = span == Span::LastStep ? 1 : std::min(maps.size(), applied.size());
    if (maps.empty() || applied.empty() || count == 0)
        return false;
    const DrawnStep& first = maps[maps.size() - count];
    const DrawnStep& last = maps.back();
    std::vector<AppliedMap> moved(applied.begin(), applied.begin() + static_cast<std::ptrdiff_t>(count));
    std::reverse(moved.begin(), moved.end());
    const std::optional<MapAnalysis> analysis = Analysed(Composed(moved));
    motion_ = analysis ? MotionOf(*analysis) : Motion{};
    from_ = first.before;
    to_ = last.points;
    at_ = last.at;
    stepFrom_ = last.from;
    stepTo_ = last.to;
    edges_ = last.command ? EdgesDrawnBy(*last.command) : std::nullopt;
    frames_.emplace(session_.Canvas(), first.from);
    drawn_ = {first.from, {}, last.from, to_, at_};
    running_ = true;
    paused_ = false;
    elapsedBefore_ = 0;
    clock_.start();
    Place(0);
    NextFrame();
    return true;
}

void MotionPlayer::Tick()
{
    if (!running_ || paused_)
        return;
    const double t = std::clamp(static_cast<double>(elapsedBefore_ + clock_.elapsed()) / durationMs_, 0.0, 1.0);
    if (t >= 1) {
        Finish();
        return;
    }
    // Starting and stopping gently, as a hand would move it.
    Place(0.5 - 0.5 * std::cos(std::numbers::pi * t));
}

void MotionPlayer::Place(double moment)
{
    moment_ = moment;
    PointArray points = MotionAt(motion_, from_, to_, moment);
    ScreenPointArray now = at_;
    try {
        now = ProjectAll(points);
    } catch (const EInvalidOp&) {
        // A point beyond the range of pixels on its way: shown at its image.
        points = to_;
    }
    drawn_.over = MovedOperations(session_.Canvas(), stepFrom_, stepTo_, at_, now, edges_);
    drawn_.points = points;
    drawn_.at = now;
    emit frameChanged();
}

void MotionPlayer::TogglePause()
{
    if (!running_)
        return;
    if (paused_) {
        clock_.start();
        NextFrame();
    } else {
        elapsedBefore_ += clock_.elapsed();
    }
    paused_ = !paused_;
}

void MotionPlayer::ShowMoment(double moment)
{
    if (!running_)
        return;
    if (!paused_)
        TogglePause();
    Place(std::clamp(moment, 0.0, 1.0));
}

void MotionPlayer::Finish()
{
    if (!running_)
        return;
    StopFrames();
    running_ = false;
    paused_ = false;
    moment_ = 1;
    frames_.reset();
    drawn_ = {};
    emit frameChanged();
    emit finished();
}

QImage MotionPlayer::PixelFrame() const
{
    return frames_ ? frames_->Frame(drawn_.over) : session_.Canvas().Image();
}
