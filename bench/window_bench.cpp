// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAction>
#include <QApplication>
#include <QCheckBox>

#include <benchmark/benchmark.h>

#include "window/hauptseite.h"

namespace {

// A whole map command as the menu runs it: the reflection, the ten markers,
// all 45 edges and the thirty coordinate texts.
void WholeMapCommand(benchmark::State& state)
{
    THauptseite window;
    window.MenuItem("xyPyramide1")->trigger();
    for (QCheckBox* box : window.EdgeBoxes)
        box->setChecked(true);
    window.MenuItem("Wertebernehmen1")->trigger();
    QAction* reflect = window.MenuItem("ans1");
    for (auto _ : state)
        reflect->trigger();
    window.Canvas().Image(); // the drawing is finished, not only queued
}

} // namespace

BENCHMARK(WholeMapCommand)->Repetitions(5)->ReportAggregatesOnly(true);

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
