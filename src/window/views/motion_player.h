// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QObject>

#include <optional>

#include "drawing/motion_frames.h"
#include "drawing/picture_painter.h"
#include "geometry/motion.h"
#include "session/session.h"

class QTimer;

// "Bewegung zeigen": the figure moves from where it was to its image in
// about two seconds, as the map moves it (motion.h), frame after frame at
// the screen's rate and without holding up any key. It ends on the image,
// where the picture the command drew takes over.
class MotionPlayer : public QObject {
    Q_OBJECT

public:
    enum class Span {
        LastStep,    // the last map drawn (while presenting, the step shown)
        WholeLesson, // the figure to its last image, as one map
    };
    // About two seconds; longer where a test must catch it on its way.
    void SetDuration(int milliseconds) { durationMs_ = milliseconds; }

    MotionPlayer(const Session& session, QObject* parent);
    ~MotionPlayer() override;

    // False where the picture shows no map since it was last cleared.
    bool Start(Span span);
    bool Running() const { return running_; }
    bool Paused() const { return paused_; }
    void TogglePause();  // Leertaste
    void Finish();       // Esc: ends on the image
    // Where the figure is on its way, 0 to 1; set to show that moment (for
    // a picture of it), paused.
    double Moment() const { return moment_; }
    void ShowMoment(double moment);
    // What the main picture shows at the moment, and what the presentation
    // draws from the display list.
    QImage PixelFrame() const;
    const PictureMoment& DrawnMoment() const { return drawn_; }

signals:
    void frameChanged();
    void finished();

private:
    void Tick();
    void NextFrame();
    void StopFrames();
    void Place(double moment);

    const Session& session_;
    QTimer* timer_;
    long browserFrame_ = 0; // the animation frame asked of the browser
    QElapsedTimer clock_;
    qint64 elapsedBefore_ = 0; // time played before the last pause
    int durationMs_ = 2000;
    bool running_ = false;
    bool paused_ = false;
    double moment_ = 0;
    Motion motion_;
    PointArray from_{};
    PointArray to_{};
    ScreenPointArray at_{}; // where the step drew its points
    std::size_t stepFrom_ = 0, stepTo_ = 0;
    std::optional<EdgeChecks> edges_; // the edges the last step drew
    std::optional<PixelFrames> frames_;
    PictureMoment drawn_;
};
