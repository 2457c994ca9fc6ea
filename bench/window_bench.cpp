// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "window/main/hauptseite.h"
#include "window/views/motion_player.h"
#include "window/views/presentation_view.h"
#include "window/views/worksheet.h"

namespace {

// The window set up for a lesson of map commands: the pyramid with all 45
// edges ticked, taken as start values.
void Prepare(THauptseite& window)
{
    window.MenuItem("xyPyramide1")->trigger();
    for (QCheckBox* box : window.EdgeBoxes)
        box->setChecked(true);
    window.MenuItem("Wertebernehmen1")->trigger();
}

// A whole map command as the menu runs it: the reflection, the ten markers,
// all 45 edges and the thirty coordinate texts.
void WholeMapCommand(benchmark::State& state)
{
    THauptseite window;
    Prepare(window);
    QAction* reflect = window.MenuItem("ans1");
    for (auto _ : state)
        reflect->trigger();
    window.Canvas().Image(); // the drawing is finished, not only queued
}

// The stretch at the origin by the factor box's 1,75, undone after each
// (untimed), as the browser's check times it: every coordinate text of the
// pyramid changes, most of them between the window's font and the narrow one.
void StretchAtOrigin(benchmark::State& state)
{
    THauptseite window;
    Prepare(window);
    QAction* stretch = window.MenuItem("ZentrumUrsprung1");
    QAction* undo = window.UndoAction();
    for (auto _ : state) {
        stretch->trigger();
        state.PauseTiming();
        undo->trigger();
        state.ResumeTiming();
    }
}

// Taking back the last of n map commands drawn on one picture without
// clearing: the picture is drawn again from its display list.
void UndoAfterCommands(benchmark::State& state)
{
    THauptseite window;
    Prepare(window);
    QAction* reflect = window.MenuItem("ans1");
    for (int i = 0; i < state.range(0); ++i)
        reflect->trigger();
    QAction* undo = window.UndoAction();
    QAction* redo = window.RedoAction();
    for (auto _ : state) {
        undo->trigger();
        state.PauseTiming();
        redo->trigger();
        state.ResumeTiming();
    }
}

// The resident memory of the process, in KiB.
long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

// What 10,000 map commands on one picture, never cleared, add to the
// resident memory: the history and the display list.
void MemoryOfTenThousandCommands(benchmark::State& state)
{
    for (auto _ : state) {
        THauptseite window;
        Prepare(window);
        QAction* reflect = window.MenuItem("ans1");
        reflect->trigger(); // the first drawing sets up what every later one reuses
        const long before = ResidentKiB();
        for (int i = 0; i < 10000; ++i)
            reflect->trigger();
        state.counters["rss_growth_MiB"] = static_cast<double>(ResidentKiB() - before) / 1024;
    }
}

// A lesson of `count` commands: the pyramid taken, then reflections,
// rotations and translations in turn, each with all 45 edges. (Repeated
// stretches would soon throw the figure beyond what the picture can hold.)
void LessonOf(THauptseite& window, int count)
{
    Prepare(window);
    const char* maps[] = {"ans1", "zAchse1", "Veschieben1", "anderxyEbene1", "xAchse1"};
    for (int i = 2; i < count; ++i)
        window.MenuItem(maps[i % 5])->trigger();
}

// "Öffnen …" of a lesson of 1,000 commands, to the drawn picture.
void OpenLessonOfThousandCommands(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("stunde.raum");
    {
        THauptseite prepared;
        LessonOf(prepared, 1000);
        prepared.SaveLessonAs(path);
    }
    THauptseite window;
    for (auto _ : state) {
        window.OpenLesson(path);
        window.Canvas().Image();
    }
}

// "Speichern" of a lesson of 1,000 commands.
void SaveLessonOfThousandCommands(benchmark::State& state)
{
    QTemporaryDir folder;
    THauptseite window;
    LessonOf(window, 1000);
    for (auto _ : state)
        window.SaveLessonAs(folder.filePath("stunde.raum"));
}

// A map command in a lesson of 100 commands, with the lesson kept for the
// next run (argument 1) or not (0), until the window is idle again.
void MapCommandKeptOrNot(benchmark::State& state)
{
    QTemporaryDir folder;
    THauptseite window;
    if (state.range(0) == 1)
        window.KeepLessonsIn(folder.path());
    LessonOf(window, 100);
    QAction* reflect = window.MenuItem("ans1");
    QAction* undo = window.UndoAction();
    for (auto _ : state) {
        reflect->trigger();
        QCoreApplication::processEvents();
        state.PauseTiming();
        undo->trigger(); // the lesson stays at 100 commands
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// The presentation of a lesson of `count` commands on a screen of that
// size, the picture fitted.
PresentationView* PresentationOf(THauptseite& window, int count, QSize screen)
{
    LessonOf(window, count);
    window.ShowPresentation();
    PresentationView* view = window.Presentation();
    view->showNormal();
    view->resize(screen);
    view->FitPicture();
    return view;
}

// A repaint of the presentation view on a 3840 × 2160 screen, the picture
// fitted, with 100 images of the pyramid with all 45 edges on it.
void PresentationRepaint(benchmark::State& state)
{
    THauptseite window;
    PresentationView* view = PresentationOf(window, 102, {3840, 2160});
    view->SetView(view->Scale() * state.range(0) / 100.0, view->Centre());
    QImage screen(3840, 2160, QImage::Format_RGB32);
    for (auto _ : state)
        view->render(&screen);
}

// A frame of "Bewegung zeigen" in the presentation at 1920 × 1080, with
// 20 images on the picture: the last turn on its way. Arg 1: also the
// main picture's frame, drawn as the picture draws.
void MotionFrame(benchmark::State& state)
{
    THauptseite window;
    PresentationView* view = PresentationOf(window, 22, {1920, 1080});
    window.MotionAction()->trigger();
    MotionPlayer* motion = window.Motion();
    QImage screen(1920, 1080, QImage::Format_RGB32);
    double moment = 0;
    for (auto _ : state) {
        moment = moment >= 0.95 ? 0.05 : moment + 0.05;
        motion->ShowMoment(moment);
        view->render(&screen);
        if (state.range(0) == 1)
            benchmark::DoNotOptimize(motion->PixelFrame());
    }
}

// A frame of the presentation's turned view at 3840 × 2160 with 100
// images, turned a little further each time as a drag turns it.
void TurnedViewFrame(benchmark::State& state)
{
    THauptseite window;
    PresentationView* view = PresentationOf(window, 102, {3840, 2160});
    view->SetTurn(ViewTurn{});
    QImage screen(3840, 2160, QImage::Format_RGB32);
    for (auto _ : state) {
        view->TurnBy(1, 0.5);
        view->render(&screen);
    }
}

// "Arbeitsblatt als PDF speichern" of a lesson of n commands (n − 2 maps,
// all 45 edges each): a row of the history with its matrix for each map.
void WorksheetPdf(benchmark::State& state)
{
    QTemporaryDir folder;
    THauptseite window;
    LessonOf(window, static_cast<int>(state.range(0)));
    for (auto _ : state)
        window.SaveWorksheetAs(folder.filePath("blatt.pdf"));
}

} // namespace

BENCHMARK(MotionFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(TurnedViewFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(WorksheetPdf)->Arg(12)->Arg(102)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(PresentationRepaint)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(OpenLessonOfThousandCommands)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(SaveLessonOfThousandCommands)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(MapCommandKeptOrNot)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(WholeMapCommand)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(StretchAtOrigin)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(UndoAfterCommands)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(MemoryOfTenThousandCommands)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
