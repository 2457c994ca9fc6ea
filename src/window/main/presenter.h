// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <vector>

#include "window/views/presentation_view.h"

class QLabel;
class QWidget;
class Session;

// Showing the lesson a step at a time: "Vorführen" (F5) in the main
// window, the step's name in the line under the picture, and the
// "Präsentation" (F11), the picture alone on the whole screen. Each step is
// said to screen readers. What it needs of the main window it is given:
// the line, the steps drawn (with their names), the axes' names and the
// voice.
class Presenter : public QObject {
public:
    struct Hooks {
        std::function<std::vector<ViewStep>()> steps;
        std::function<std::array<QString, 3>()> axisNames;
        std::function<void(const QString&)> announce;
        // "Fixelemente zeigen": what is shown, whether it is, and its key
        // pressed in the presentation.
        std::function<ShownFixedElements()> fixed;
        std::function<bool()> fixedShown;
        std::function<void(bool)> showFixed;
        // B in the presentation: "Bewegung zeigen"; with Umschalt, of the
        // whole lesson.
        std::function<void(bool)> showMotion;
        // N: the names, here and in the main picture.
        std::function<bool()> namesShown;
        std::function<void(bool)> showNames;
    };
    Presenter(QWidget* window, Session& session, QLabel* line, Hooks hooks);

    // Vorführen: from the start of the lesson; every step stays to be done
    // again. Step(+1) and Step(−1) go a step forward or back, Step(0) says
    // again where it stands.
    void Start();
    void Stop();
    void Step(int direction);
    bool Presenting() const { return presenting_; }

    // The presentation view, made when first shown and kept.
    void ShowPresentation();
    PresentationView* View() const { return view_; }

    // "Schritt 3 von 7: Drehung um die z-Achse …", or where the lesson stands.
    QString StepText() const;
    // The names of steps and axes have changed: shown anew.
    void Rename();

private:
    QWidget* window_;
    Session& session_;
    QLabel* line_;
    Hooks hooks_;
    bool presenting_ = false;
    PresentationView* view_ = nullptr;
};
