// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/main/presenter.h"

#include <QDir>
#include <QLabel>
#include <QStandardPaths>
#include <QUndoStack>

#include <algorithm>

#include "session/session.h"
#include "window/widgets/error_display.h"
#include "window/widgets/file_names.h"

// Plays the session's undo history as a lesson, either on a line in the window or in a full-screen
// view created on demand. Both move the same history, so its index is the one record of the
// current step. The window is the QObject parent and deletes the presenter; session and line are
// borrowed and must outlive its use of them.
Presenter::Presenter(QWidget* window, Session& session, QLabel* line, Hooks hooks)
    : QObject(window), window_(window), session_(session), line_(line), hooks_(std::move(hooks))
{
}

void Presenter::Start()
{
    // Undoes all applied commands but keeps them in the stack, so that Step can redo them one by
    // one.
    session_.History().setIndex(0);
    presenting_ = true;
    Step(0);
}

// Leaves the history at the step reached; the remaining steps are not redone here.
void Presenter::Stop()
{
    presenting_ = false;
    line_->hide();
    hooks_.announce(QStringLiteral("Vorführen beendet"));
}

// Just the sign of direction counts. With 0, or at either end of the history, nothing moves but
// the line is still rebuilt and announced.
void Presenter::Step(int direction)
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
    // With 5 commands, step 5 gets the ending; the second test keeps an empty history, where 0
    // equals 0, from showing it.
    if (step == history.count() && step > 0)
        text += QStringLiteral(" (Ende)");
    // The text must be set before heightForWidth measures it below.
    line_->setText(text);
    // One line below the picture and the boxes; a longer name wraps within
    // the picture's width, its further lines over the picture's lower edge,
    // never over a box.
    constexpr int bottom = 625, line = 18, wide = 930, picture = 600;
    const int width = line_->heightForWidth(wide) <= line ? wide : picture;
    const int height = std::max(line, line_->heightForWidth(width));
    // The bottom edge stays at 625 and the line grows upwards: a height of 18 puts the top at 607,
    // 54 puts it at 571.
    line_->setGeometry(10, bottom - height, width, height);
    line_->show();
    line_->raise();
    hooks_.announce(text);
}

QString Presenter::StepText() const
{
    const QUndoStack& history = session_.History();
    const int step = history.index();
    if (step == 0)
        return QStringLiteral("Schritt 0 von %1: Anfang").arg(history.count());
    // The index counts applied commands, so step 3 shows text(2). The name is inserted last, so a
    // "%1" inside it is not taken for a placeholder.
    return QStringLiteral("Schritt %1 von %2: %3").arg(step).arg(history.count()).arg(history.text(step - 1));
}

void Presenter::ShowPresentation()
{
    // The connections are made once, with the view; repeating them on each call would make one key
    // press move several steps.
    if (!view_) {
        view_ = new PresentationView(session_.Canvas(), window_);
        connect(view_, &PresentationView::stepRequested, this, [this](int direction) {
            QUndoStack& history = session_.History();
            if (direction > 0 && history.canRedo())
                history.redo();
            else if (direction < 0 && history.canUndo())
                history.undo();
            // Said to screen readers, as in Vorführen.
            hooks_.announce(StepText());
        });
        connect(view_, &PresentationView::ended, window_, [this] { window_->activateWindow(); });
        view_->SetSteps(hooks_.steps);
        view_->SetFixedElements(hooks_.fixed);
        connect(view_, &PresentationView::fixedElementsToggled, this, [this](bool shown) { hooks_.showFixed(shown); });
        connect(view_, &PresentationView::motionRequested, this,
                [this](bool wholeLesson) { hooks_.showMotion(wholeLesson); });
        connect(view_, &PresentationView::namesToggled, this, [this](bool shown) { hooks_.showNames(shown); });
        view_->SetAxisNames(hooks_.axisNames());
        connect(view_, &PresentationView::saveRequested, this, [this] {
            const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
            const QString path = AskWhereToSave(view_, QStringLiteral("Präsentation als Bild speichern"),
                                                QDir(folder).filePath(QStringLiteral("praesentation.png")),
                                                QStringLiteral("PNG-Bilder (*.png)"), QStringLiteral("png"));
            if (!path.isEmpty() && !view_->SavePicture(path))
                ShowErrorBox(view_, QStringLiteral("Das Bild konnte nicht als „%1“ gespeichert werden").arg(ReadableName(path)));
        });
        // Follows index changes from any source, including Step.
        connect(&session_.History(), &QUndoStack::indexChanged, view_, [this] { view_->SetStepText(StepText()); });
    }
    view_->SetStepText(StepText());
    view_->ShowFixedElements(hooks_.fixedShown());
    if (hooks_.namesShown())
        view_->ShowNames(true);
    view_->showFullScreen();
    view_->activateWindow();
    view_->setFocus();
}

// Refreshes the displays that exist without moving the history.
void Presenter::Rename()
{
    if (view_) {
        view_->SetAxisNames(hooks_.axisNames());
        view_->SetStepText(StepText());
    }
    if (presenting_)
        Step(0);
}
