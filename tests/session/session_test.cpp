// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// What the commands do to the figure and the picture.

#include "drawing/background.h"
#include "drawing/figure_drawing.h"
#include "geometry/errors.h"
#include "session_fixture.h"

using Commands = SessionTest;

TEST_F(Commands, StartWithTheFigureAtTheOrigin)
{
    EXPECT_EQ(session->Points(), PointArray{});
    // No points have been drawn yet, so every screen position is still zero.
    EXPECT_EQ(session->ScreenPoints(), ScreenPointArray{});
    EXPECT_FALSE(session->State().shown.has_value()) << "the lower grid is empty";
    EXPECT_EQ(session->History().count(), 0) << "the background is no step";
}

// With no start values taken, all ten points lie at the origin, so each image equals the vector
// itself.
TEST_F(Commands, TranslationFromTheStartMovesEveryPoint)
{
    session->ApplyTranslation({1, 2, -3}, {}, Words("Verschiebung"));
    for (int n = 1; n <= PointCount; ++n) {
        EXPECT_EQ(session->Points()[PointIndex(n, 0)], 1.0);
        EXPECT_EQ(session->Points()[PointIndex(n, 1)], 2.0);
        EXPECT_EQ(session->Points()[PointIndex(n, 2)], -3.0);
    }
    // The array counts from 0, so index 9 is the tenth point.
    EXPECT_EQ(session->ScreenPoints()[9], (ScreenPoint{320, 500}));
    // An empty optional equals no value, so this also checks that the lower grid was filled.
    EXPECT_EQ(session->State().shown, session->Points());
    EXPECT_EQ(session->State().images, 1);
}

TEST_F(Commands, FirstMapAfterClearingDrawsMarkersThreeWideThenTwo)
{
    // No edge is checked, so the picture holds the background and markers only.
    session->TakeStartValues(StartValues, Words("Anfangswerte übernehmen"));
    session->Neu(Words("Neu"));
    session->ApplyTranslation({1, 2, -3}, {}, Words("Verschiebung"));
    // The expected picture is built with the drawing functions on a separate surface whose pen is
    // still as constructed, then compared as a whole.
    Surface expected;
    ClearSurface(expected);
    DrawMarkers(expected, session->ScreenPoints());
    EXPECT_TRUE(Picture() == expected.Image()) << "markers of the first map after clearing";

    session->ApplyTranslation({1, 2, -3}, {}, Words("Verschiebung"));
    // The pen outlasts a command. The expected surface is not cleared here, so the first map's
    // markers must still be in the picture beneath the second's.
    expected.SetPenWidth(2); // as the first translation left the pen
    DrawMarkers(expected, session->ScreenPoints());
    EXPECT_TRUE(Picture() == expected.Image()) << "markers of the second map";
}

// Edges are drawn from the stored screen positions, not from the current points, so new points
// count only once they have been drawn.
TEST_F(Commands, EdgesUseTheLastDrawnPositions)
{
    // Before any drawing of points every edge is a dot in the corner.
    session->DrawEdgeVectors(Edges({1}), Words("Randvektoren zeichnen"));
    EXPECT_EQ(PixelAt(Picture(), 330, 330), White);
    EXPECT_EQ(PixelAt(Picture(), 0, 0), (Colour{0, 0, 255}));

    // The pyramid's A–B, once its points are drawn.
    const PointArray pyramid = {0, 0, 1, 3, 0, 1, 3, 4, 1, 0, 4, 1, 1, 2, 5,
                                1, 2, 5, 1, 2, 5, 1, 2, 5, 1, 2, 5, 1, 2, 5};
    session->TakeStartValues(pyramid, Words("Anfangswerte übernehmen"));
    // Clears the earlier dot but leaves the screen positions alone, so edge 9 still has no length
    // in the next step.
    session->Neu(Words("Neu"));
    session->DrawEdgeVectors(Edges({9}), Words("Randvektoren zeichnen"));
    EXPECT_EQ(PixelAt(Picture(), 230, 350), White) << "the pyramid's points are not drawn yet";
    session->DrawCurrentPoints(Words("Punkte"));
    session->DrawEdgeVectors(Edges({9}), Words("Randvektoren zeichnen"));
    EXPECT_EQ(PixelAt(Picture(), 230, 350), (Colour{0, 0, 255}));
}

TEST_F(Commands, AFailedCommandChangesNothing)
{
    // Each fails after its matrix is known: an overflow while mapping, a
    // pixel beyond the 64-bit range while drawing.
    struct Case {
        const char* name;
        std::function<void(Session&)> command;
        // Tells which exception is due: EOverflow from the mapping if true, EInvalidOp from the
        // drawing if false.
        bool overflow;
    };
    // The start values include 5: times 1e308 that exceeds the largest double, about 1.8e308.
    // Times 1e17 it is 5e17, an ordinary double, so the mapping succeeds and only the conversion
    // to pixels fails.
    const Case cases[] = {
        {"result overflows", [](Session& s) { s.ApplyMatrix(Applied(MapKind::StretchOrigin, 1e308), ClTeal, {}, {}); },
         true},
        {"pixel beyond 64 bits",
         [](Session& s) { s.ApplyMatrix(Applied(MapKind::StretchOrigin, 1e17), ClTeal, {}, {}); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new session, so nothing the previous one left behind can affect it.
        SetUp();
        session->TakeStartValues(StartValues, Words("Anfangswerte übernehmen"));
        session->DrawCurrentPoints(Words("Punkte"));
        const LessonState state = session->State();
        // Held by value: QImage shares its data only until one side is written to, so later
        // drawing cannot alter this copy.
        const QImage picture = Picture();
        const PictureMark mark = session->Canvas().Mark();
        const int steps = session->History().count();
        if (c.overflow)
            EXPECT_THROW(c.command(*session), EOverflow);
        else
            EXPECT_THROW(c.command(*session), EInvalidOp);
        EXPECT_TRUE(session->State() == state);
        EXPECT_TRUE(Picture() == picture);
        // An equal picture is not enough: a leftover recorded operation or a changed pen would
        // show only in later drawing.
        EXPECT_EQ(session->Canvas().Operations().size(), mark.operations);
        EXPECT_TRUE(session->Canvas().CurrentPen() == mark.pen);
        EXPECT_EQ(session->History().count(), steps);
    }
}

TEST_F(Commands, ResetThatCannotDrawItsPointsKeepsThePictureAndTheTicks)
{
    // Points whose pixels lie beyond the 64-bit range: they were never
    // drawn, and the reset, which clears first, cannot draw them.
    PointArray far{};
    // Points count from 1 and coordinates from 0, so this is the second coordinate of the fifth
    // point.
    far[PointIndex(5, 1)] = 3e17;
    // Puts a mark on the background, so that a clearing which was not taken back would show.
    session->DrawEdgeVectors(Edges({1}), Words("Randvektoren zeichnen"));
    // Taking start values draws no points, so even these are accepted; the failure waits for the
    // reset.
    session->TakeStartValues(far, Words("Anfangswerte übernehmen"));
    const QImage picture = Picture();
    const std::size_t operations = session->Canvas().Operations().size();
    int inputs = 0;
    // Connected after the preparing commands, so that the count covers the reset alone.
    QObject::connect(session.get(), &Session::InputsChanged, [&] { ++inputs; });
    EXPECT_THROW(session->ClearEdgesAndRedraw(Edges({1}), Words("Zurücksetzen")), EInvalidOp);
    EXPECT_TRUE(Picture() == picture) << "the clearing is taken back";
    EXPECT_EQ(session->Canvas().Operations().size(), operations);
    EXPECT_EQ(inputs, 0) << "the ticks stay";
}

TEST_F(Commands, TheMapsSinceTheStartValuesInOrder)
{
    Map(MapKind::ReflectOrigin); // before any start values: from the origin figure
    session->TakeStartValues(StartValues, Words("Anfangswerte übernehmen"));
    EXPECT_TRUE(session->AppliedMapsInOrder().empty()) << "the start values begin the list anew";
    Map(MapKind::ReflectXzPlane);
    session->ApplyTranslation({1, 2, -3}, {}, Words("Verschiebung"));
    Map(MapKind::StretchXAxis, 1.75);
    session->Neu(Words("Neu")); // clearing the picture keeps the list
    auto maps = session->AppliedMapsInOrder();
    // An ASSERT ends the test here on a wrong size, before the indexing below could run past the
    // end.
    ASSERT_EQ(maps.size(), 3u);
    EXPECT_EQ(maps[0].kind, MapKind::ReflectXzPlane);
    // A translation carries no menu kind; its vector identifies it.
    EXPECT_FALSE(maps[1].kind.has_value());
    EXPECT_EQ(maps[1].vector, (std::array<std::int32_t, 3>{1, 2, -3}));
    EXPECT_EQ(maps[2].kind, MapKind::StretchXAxis);
    EXPECT_EQ(maps[2].matrix, MapMatrix(MapKind::StretchXAxis, 1.75));

    // Clearing is a step of its own in the history although it leaves the list alone, so the
    // stretch takes a second undo. The single redo then restores the stretch and not the clearing.
    session->History().undo(); // Neu
    session->History().undo(); // the stretch
    EXPECT_EQ(session->AppliedMapsInOrder().size(), 2u);
    session->History().redo();
    EXPECT_EQ(session->AppliedMapsInOrder().size(), 3u);
}
