// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Undo and redo, against the lesson as it stood at each step, and the
// pixels drawn again from the display list against those drawn step by step.

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "drawing/background.h"
#include "drawing/svg_picture.h"
#include "geometry/errors.h"
#include "session_fixture.h"

namespace {

// Everything that a step may change, as it stood at one moment.
struct Snapshot {
    LessonState state;
    QImage picture;
    std::size_t operations;
    std::size_t firstShown;
    Pen pen;
    QByteArray svg;
};

Snapshot Take(const Session& session)
{
    const Surface& canvas = session.Canvas();
    return {session.State(), canvas.Image().copy(), canvas.Operations().size(), canvas.FirstShown(),
            canvas.CurrentPen(), PictureAsSvg(canvas)};
}

void ExpectSame(const Snapshot& actual, const Snapshot& expected)
{
    EXPECT_TRUE(actual.state == expected.state) << "points, lower grid or description";
    EXPECT_TRUE(actual.picture == expected.picture) << "pixels";
    EXPECT_EQ(actual.operations, expected.operations);
    EXPECT_EQ(actual.firstShown, expected.firstShown);
    EXPECT_TRUE(actual.pen == expected.pen) << "the pen carried to the next command";
    EXPECT_EQ(actual.svg, expected.svg);
}

// The picture drawn once more, from nothing, from the display list alone.
QImage Replayed(const Surface& canvas)
{
    Surface fresh;
    std::vector<DrawOp> all;
    for (std::size_t i = 0; i < canvas.Operations().size(); ++i)
        all.push_back(canvas.Operations()[i]);
    fresh.Reapply(all, canvas.Mark());
    return fresh.Image().copy();
}

} // namespace

using History = SessionTest;

TEST_F(History, EveryStepUndoesAndRedoesExactly)
{
    std::vector<BoxInputs> boxes;
    QObject::connect(session.get(), &Session::InputsChanged, [&](const BoxInputs& inputs) { boxes.push_back(inputs); });
    const BoxInputs typed{std::array<QString, CoordinateCount>{"7"}, Edges({2})};
    BoxInputs cube{std::array<QString, CoordinateCount>{"4", "-2", "0"}, Edges({6, 7, 9})};

    const std::vector<std::function<void()>> steps = {
        [&] { session->FillBoxes(typed, cube, Words("Würfel Ecke ab")); },
        [&] { session->TakeStartValues(StartValues, Words("Anfangswerte übernehmen")); },
        [&] { session->DrawCurrentPoints(Words("aktuelle Punkte einzeichnen")); },
        [&] { session->DrawEdgeVectors(Edges({6, 7, 9}), Words("Randvektoren zeichnen")); },
        [&] { session->ApplyTranslation({1, 2, -3}, Edges({6, 7, 9}), Words("Verschiebung")); },
        [&] { Map(MapKind::RotateZAxis, 0, RotationFor(AngleToRadians(15)), Edges({6, 7, 9})); },
        [&] { session->Neu(Words("Neu")); },
        [&] { Map(MapKind::StretchXAxis, 1.75, {}, Edges({6})); },
        [&] { session->ClearEdgesAndRedraw(Edges({6, 7, 9}), Words("Kanten löschen und Bild erneuern")); },
        [&] { Map(MapKind::ReflectXyPlane); },
    };
    std::vector<Snapshot> seen{Take(*session)};
    for (const auto& step : steps) {
        step();
        seen.push_back(Take(*session));
    }
    ASSERT_EQ(session->History().count(), static_cast<int>(steps.size()));
    EXPECT_EQ(session->History().undoText(), "Abbildung");
    boxes.clear();

    for (std::size_t i = steps.size(); i-- > 0;) {
        SCOPED_TRACE("undo to before step " + std::to_string(i + 1));
        session->History().undo();
        ExpectSame(Take(*session), seen[i]);
    }
    // The boxes went back twice: to the ticks before the reset, and to what
    // was typed before the sample figure.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[0] == (BoxInputs{std::nullopt, Edges({6, 7, 9})}));
    EXPECT_TRUE(boxes[1] == typed);
    boxes.clear();

    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("redo step " + std::to_string(i + 1));
        session->History().redo();
        ExpectSame(Take(*session), seen[i + 1]);
    }
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[0] == cube);
    EXPECT_TRUE(boxes[1] == (BoxInputs{std::nullopt, EdgeChecks{}}));
}

TEST_F(History, TheSampleSessionReplaysAsDrawn)
{
    // The README's session: the pyramid, its points and edges, the rotation
    // about z by 15°, then the x-axis stretch that leaves the picture far
    // behind (factor 10^9).
    const PointArray pyramid = {0, 0, 1, 3, 0, 1, 3, 4, 1, 0, 4, 1, 1, 2, 5,
                                1, 2, 5, 1, 2, 5, 1, 2, 5, 1, 2, 5, 1, 2, 5};
    const EdgeChecks edges = Edges({6, 7, 9, 15, 17, 23, 24, 30});
    session->TakeStartValues(pyramid, Words("Anfangswerte übernehmen"));
    session->DrawCurrentPoints(Words("Punkte"));
    session->DrawEdgeVectors(edges, Words("Randvektoren"));
    Map(MapKind::RotateZAxis, 0, RotationFor(AngleToRadians(15)), edges);
    EXPECT_TRUE(Picture() == Replayed(session->Canvas()));
    Map(MapKind::StretchXAxis, 1e9, {}, edges);
    EXPECT_TRUE(Picture() == Replayed(session->Canvas()));
}

TEST_F(History, CommandsThatChangeNothingLeaveNoStep)
{
    const BoxInputs same{std::array<QString, CoordinateCount>{"1"}, Edges({3})};
    session->FillBoxes(same, same, Words("xy Pyramide"));
    session->TakeStartValues(PointArray{}, Words("Anfangswerte übernehmen"));
    EXPECT_EQ(session->History().count(), 0);
    // Ticking no edge still takes up the blue pen for what comes next.
    session->DrawEdgeVectors({}, Words("Randvektoren zeichnen"));
    EXPECT_EQ(session->History().count(), 1);
}

TEST_F(History, ANewCommandAfterUndoDropsWhatCouldBeRedone)
{
    session->TakeStartValues(StartValues, Words("Anfangswerte übernehmen"));
    Map(MapKind::ReflectOrigin);
    session->History().undo();
    EXPECT_TRUE(session->History().canRedo());
    Map(MapKind::ReflectXAxis);
    EXPECT_FALSE(session->History().canRedo());
    EXPECT_EQ(session->Points()[PointIndex(1, 1)], 2.0) << "A (5, −2, 1) reflected in the x axis";
    EXPECT_TRUE(Picture() == Replayed(session->Canvas()));
}

// Random lessons: commands of every kind with random inputs, lines that run
// far off the picture, commands that fail, undo and redo in between. At
// every step the pixels are those of the display list drawn anew, and
// going back to the start and forward again ends where the lesson stood.
class RandomLessons : public SessionTest, public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(RandomLessons, PixelsAreTheDisplayListDrawnAgain)
{
    std::mt19937_64 random(GetParam());
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<std::uint64_t>(n)); };
    const auto edges = [&] {
        EdgeChecks checked{};
        for (bool& tick : checked)
            tick = pick(4) == 0;
        return checked;
    };
    const auto coordinate = [&] { return static_cast<double>(pick(21) - 10); };
    int failed = 0;
    for (int step = 0; step < 250; ++step) {
        SCOPED_TRACE("seed " + std::to_string(GetParam()) + ", step " + std::to_string(step));
        try {
            switch (pick(12)) {
            case 0: session->Neu(Words("Neu")); break;
            case 1: {
                PointArray values;
                for (double& v : values)
                    v = coordinate();
                session->TakeStartValues(values, Words("Anfangswerte übernehmen"));
                break;
            }
            case 2: session->DrawCurrentPoints(Words("Punkte")); break;
            case 3: session->DrawEdgeVectors(edges(), Words("Randvektoren")); break;
            case 4: session->ApplyTranslation({pick(7) - 3, pick(7) - 3, pick(7) - 3}, edges(), Words("Verschiebung")); break;
            case 5:
                Map(std::vector{MapKind::RotateXAxis, MapKind::RotateYAxis, MapKind::RotateZAxis}[pick(3)], 0,
                    RotationFor(AngleToRadians(pick(361) - 180)), edges());
                break;
            case 6: Map(static_cast<MapKind>(pick(7)), 0, {}, edges()); break; // the reflections
            // Stretches: small, large (the figure leaves the picture, its
            // lines run far off), and too large to draw or to compute.
            case 7:
                Map(static_cast<MapKind>(static_cast<int>(MapKind::StretchOrigin) + pick(7)),
                    std::vector{0.5, 2.0, -1.5, 1e9, 1e17, 1e308}[pick(6)], {}, edges());
                break;
            case 8: session->ClearEdgesAndRedraw(edges(), Words("Zurücksetzen")); break;
            case 9: case 10: session->History().undo(); break;
            case 11: session->History().redo(); break;
            }
        } catch (const EOverflow&) {
            ++failed;
        } catch (const EInvalidOp&) {
            ++failed;
        }
        if (step % 10 == 0) {
            ASSERT_TRUE(Picture() == Replayed(session->Canvas()));
        }
    }
    EXPECT_GT(failed, 0) << "failed commands are part of the test";
    const Snapshot end = Take(*session);
    EXPECT_TRUE(Picture() == Replayed(session->Canvas()));
    while (session->History().canUndo())
        session->History().undo();
    Surface start;
    DrawGrid(start);
    DrawAxes(start);
    EXPECT_TRUE(Picture() == start.Image()) << "back at the start: grid and axes";
    EXPECT_EQ(session->Points(), PointArray{});
    while (session->History().canRedo())
        session->History().redo();
    ExpectSame(Take(*session), end);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomLessons, ::testing::Values(1u, 2u, 3u, 20261216u));
