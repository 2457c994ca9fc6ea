// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QCoreApplication>
#include <QPushButton>
#include <QUndoStack>

#include <cmath>

#include "drawing/background.h"
#include "window/widgets/error_display.h"
#include "drawing/figure_drawing.h"
#include "window/widgets/picture_widget.h"
#include "support/pixels.h"
#include "window/views/custom_map_dialog.h"

#include "window_fixture.h"

namespace {

// Edge colours the tests look for in pixels: blue for the first drawing, red after a translation,
// lime after the reflection ans1, teal after a stretch or a rotation.
const Colour Blue{0, 0, 255};
const Colour Red{255, 0, 0};
const Colour Lime{0, 255, 0};
const Colour Teal{0, 128, 128};

// The pixel halfway along an edge between two cached positions.
Colour MiddleOf(const QImage& picture, const ScreenPointArray& at, int from, int to)
{
    // Points are numbered from 1 (A) to 10 (J) as in the edge lists, while the array starts at 0.
    // For the pyramid, A at (260, 320) and B at (200, 380) give the middle (230, 350).
    const ScreenPoint a = at[from - 1];
    const ScreenPoint b = at[to - 1];
    // An EXPECT and not an ASSERT, because a function that returns a value cannot leave through
    // ASSERT. The failure is recorded and the pixel is still read.
    EXPECT_TRUE(QRect(0, 0, 600, 600).contains(QPoint((a.column + b.column) / 2, (a.row + b.row) / 2)))
        << "the test's edge must lie on the picture";
    // The cast to int comes after the range check above, which has shown that the middle fits a
    // 600 × 600 picture.
    return PixelAt(picture, static_cast<int>((a.column + b.column) / 2),
                   static_cast<int>((a.row + b.row) / 2));
}

// Gives the numbers from 1 in rising order, so a test can compare the result directly with a
// sorted list.
std::vector<int> CheckedEdges(const THauptseite& window)
{
    std::vector<int> checked;
    for (int k = 1; k <= EdgeCount; ++k)
        if (window.EdgeBoxes[k - 1]->isChecked())
            checked.push_back(k);
    return checked;
}

// Turns a missing box into a readable text, so that a comparison fails with both texts printed and
// no empty optional is dereferenced.
QString MessageOf(const std::optional<ErrorBox>& box)
{
    return box ? box->text : QString("(no box)");
}

} // namespace

using Commands = WindowTest;

// Walks through a lesson in the order a user takes it and checks after each command both what
// changed and what must still be as before: boxes, then points, then texts and markers, then
// edges, then maps.
TEST_F(Commands, FullSessionWithThePyramid)
{
    Do("xyPyramide1");
    // Edge numbers count each point's partners down from J: 1 is A–J, 9 is A–B, 10 is B–J and 45
    // is I–J. So 6, 7, 9 are A–E, A–D, A–B, and the whole list is a square base A to D with the
    // apex E.
    EXPECT_EQ(CheckedEdges(*window), (std::vector<int>{6, 7, 9, 15, 17, 23, 24, 30}));
    // PointIndex takes the point from 1 and the coordinate from 0: B x is index 3, E z is index
    // 14.
    EXPECT_EQ(Points()[PointIndex(2, 0)], 0.0) << "a sample figure only fills the boxes";

    Do("Wertebernehmen1");
    EXPECT_EQ(Points()[PointIndex(2, 0)], 3.0);
    EXPECT_EQ(Points()[PointIndex(5, 2)], 5.0);
    // Taking the start values sets the points only; the lower grid is filled when points are
    // drawn, so its thirty texts must still be empty here.
    EXPECT_EQ(CurrentTexts(), QStringList(CoordinateCount, QString())) << "nothing shown yet";

    Do("Punkteeinzeichnen1");
    // Six texts are A (0, 0, 1) and B (3, 0, 1), with one decimal and a comma. The last three,
    // from index 27, are J.
    EXPECT_EQ(CurrentTexts().mid(0, 6), (QStringList{"0,0", "0,0", "1,0", "3,0", "0,0", "1,0"}));
    EXPECT_EQ(CurrentTexts().mid(27, 3), (QStringList{"1,0", "2,0", "5,0"}));
    QImage picture = Picture();
    // Markers with the axes' width 3: A at (260, 320), B at (200, 380), E to
    // J at (320, 180) with J on top.
    EXPECT_EQ(PixelAt(picture, 257, 320), ExpectedPointColour(1));
    // Each sample lies three columns left of its point, 197 for B at 200, so it meets the marker
    // and not its centre. The places follow from column = 260 − 20x + 40y and row = 360 + 20x −
    // 40z: B (3, 0, 1) gives 200 and 380.
    EXPECT_EQ(PixelAt(picture, 197, 380), ExpectedPointColour(2));
    // E to J share the place (320, 180), so the colour of point 10 there shows that the markers
    // are drawn in the order of the points.
    EXPECT_EQ(PixelAt(picture, 317, 180), ExpectedPointColour(10));

    Do("Randvektorenzeichnen1");
    picture = Picture();
    EXPECT_EQ(PixelAt(picture, 230, 350), Blue) << "A-B";
    EXPECT_EQ(PixelAt(picture, 290, 250), Blue) << "A-E";
    EXPECT_EQ(MiddleOf(picture, ScreenPoints(), 3, 4), Blue) << "C-D";
    EXPECT_NE(MiddleOf(picture, ScreenPoints(), 1, 3), Blue) << "A-C is no edge";

    Type(window->FactorEdit, "0,5"); // keeps the images on the picture
    struct Step { const char* item; Colour colour; };
    // The maps build on each other: each one moves the points the previous one left, and
    // ScreenPoints() then holds the newest image. That is why the middles are worked out again in
    // each round and not written as fixed pixels.
    const Step steps[] = {{"Veschieben1", Red}, {"ans1", Lime}, {"ZentrumxAchse1", Teal}, {"zAchse1", Teal}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.item);
        Do(step.item);
        picture = Picture();
        EXPECT_EQ(MiddleOf(picture, ScreenPoints(), 1, 2), step.colour);
        EXPECT_EQ(MiddleOf(picture, ScreenPoints(), 2, 3), step.colour);
        EXPECT_EQ(ColourOf(window->Canvas().CurrentPen().colour), step.colour);
        // The pen stays as the map left it, two wide, and this carries over into the markers of
        // the next map.
        EXPECT_EQ(window->Canvas().CurrentPen().width, 2);
    }
    // The image of the translation stays under the later ones.
    EXPECT_EQ(PixelAt(picture, 230, 350), Blue) << "the first drawing is never erased";
}

// One case for each kind of map, applied to untouched start values, so that vector (1, 2, −3),
// factor 1,75 and angle 15° are the program's own.
TEST_F(Commands, EachKindOfMapFromTheStartValues)
{
    // A starts at (5, −2, 1).
    struct Case { const char* item; double x, y, z; QStringList shown; };
    // About 0.966 and 0.259. Around z, x becomes 5c + 2s = 5.347, shown as 5,3, and y becomes 5s −
    // 2c = −0.638, shown as -0,6.
    const double c = std::cos(15 * M_PI / 180), s = std::sin(15 * M_PI / 180);
    const Case cases[] = {
        {"Veschieben1", 6, 0, -2, {"6,0", "0,0", "-2,0"}},
        {"amUrsprung1", -5, 2, -1, {"-5,0", "2,0", "-1,0"}},
        {"ans1", 5, 2, -1, {"5,0", "2,0", "-1,0"}},
        {"anderyzEbene1", -5, -2, 1, {"-5,0", "-2,0", "1,0"}},
        {"ZentrumUrsprung1", 8.75, -3.5, 1.75, {"8,8", "-3,5", "1,8"}},
        {"ZentrumxyEbene1", 5, -2, 1.75, {"5,0", "-2,0", "1,8"}},
        {"zAchse1", 5 * c + 2 * s, 5 * s - 2 * c, 1, {"5,3", "-0,6", "1,0"}},
        {"xAchse1", 5, -2 * c - s, -2 * s + c, {"5,0", "-2,2", "0,4"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.item);
        // A new window for each case, since a map changes the points and would otherwise feed its
        // result into the next case.
        window = std::make_unique<THauptseite>();
        Do("Wertebernehmen1");
        Do(k.item);
        // The tolerance leaves room for the rounding of sine and cosine; the texts below are
        // compared exactly.
        EXPECT_NEAR(Points()[0], k.x, 1e-12);
        EXPECT_NEAR(Points()[1], k.y, 1e-12);
        EXPECT_NEAR(Points()[2], k.z, 1e-12);
        EXPECT_EQ(CurrentTexts().mid(0, 3), k.shown);
    }
}

// Each case brings a window into a state with points, a drawing and a history step, then gives it
// one bad text and checks that the command shows the right box and leaves all of that state alone.
TEST_F(Commands, BadTextsAreShownAndChangeNothing)
{
    struct Case {
        const char* name;
        // A pointer to member and not a pointer to a box, because the window is replaced in every
        // round and the box must be looked up in the new one.
        QLineEdit* THauptseite::*edit; // nullptr: a start box, by index
        int startIndex;
        const char* text;
        const char* item;
        const char* message;
        // The hint is compared in each case, so leaving it out here asserts that the box has no
        // second line.
        const char* hint = ""; // the second line
        bool pointsAtBox = true; // the box gets the focus, its text selected
    };
    // The hint about the comma appears where exchanging the point gives a number: 1.75 becomes
    // 1,75, and " -2.5e-1 " is offered without its blanks, but 1.2.3 gets none. The large factors
    // fail at different stages. 1e5000 is not read at all and 1e400 is an overflow while reading.
    // 1e308 is read, but 5 · 1e308 exceeds the largest double, about 1.8e308. 1e17 gives finite
    // points whose pixel does not fit 64 bits.
    const Case cases[] = {
        {"start B y", nullptr, 4, "1.5", "Wertebernehmen1", "'1.5' ist kein gültiger Integerwert.", "Nur ganze Zahlen."},
        {"start J z empty", nullptr, 29, "", "Wertebernehmen1", "'' ist kein gültiger Integerwert."},
        {"vz", &THauptseite::VzEdit, 0, "abc", "Veschieben1", "'abc' ist kein gültiger Integerwert."},
        {"vx trailing blank", &THauptseite::VxEdit, 0, "7 ", "Veschieben1", "'7 ' ist kein gültiger Integerwert."},
        {"factor with a point", &THauptseite::FactorEdit, 0, "1.75", "ZentrumUrsprung1",
         "'1.75' ist kein gültiger Gleitkommawert.", "Dezimalzeichen ist das Komma: 1,75"},
        {"factor too large", &THauptseite::FactorEdit, 0, "1e400", "ZentrumyAchse1", "Gleitkommaüberlauf."},
        {"factor with a point and an exponent", &THauptseite::FactorEdit, 0, " -2.5e-1 ", "ZentrumxAchse1",
         "' -2.5e-1 ' ist kein gültiger Gleitkommawert.", "Dezimalzeichen ist das Komma: -2,5e-1"},
        {"factor with two points", &THauptseite::FactorEdit, 0, "1.2.3", "ZentrumxAchse1",
         "'1.2.3' ist kein gültiger Gleitkommawert."},
        {"vector with an exponent", &THauptseite::VyEdit, 0, "2e1", "Veschieben1",
         "'2e1' ist kein gültiger Integerwert.", "Nur ganze Zahlen."},
        {"factor beyond extended", &THauptseite::FactorEdit, 0, "1e5000", "ZentrumxzEbene1",
         "'1e5000' ist kein gültiger Gleitkommawert."},
        {"angle", &THauptseite::AngleEdit, 0, "15,5", "yAchse1", "'15,5' ist kein gültiger Integerwert.", "Nur ganze Zahlen."},
        {"angle of blanks", &THauptseite::AngleEdit, 0, "  ", "xAchse1", "'  ' ist kein gültiger Integerwert."},
        // Texts that look like markup are shown as typed, never interpreted.
        {"factor in bold tags", &THauptseite::FactorEdit, 0, "<b>1</b>", "ZentrumxAchse1",
         "'<b>1</b>' ist kein gültiger Gleitkommawert."},
        {"factor with an entity", &THauptseite::FactorEdit, 0, "2&lt;3", "ZentrumUrsprung1",
         "'2&lt;3' ist kein gültiger Gleitkommawert."},
        {"angle with an ampersand", &THauptseite::AngleEdit, 0, "1&2", "zAchse1",
         "'1&2' ist kein gültiger Integerwert."},
        {"start value naming a file", nullptr, 0, "<img src=\"/etc/hostname\">", "Wertebernehmen1",
         "'<img src=\"/etc/hostname\">' ist kein gültiger Integerwert."},
        {"result overflows", &THauptseite::FactorEdit, 0, "1e308", "ZentrumUrsprung1", "Gleitkommaüberlauf.",
         "Die Punkte lägen außerhalb des Bereichs, den das Bild fassen kann.", false},
        {"pixel beyond 64 bits", &THauptseite::FactorEdit, 0, "1e17", "ZentrumUrsprung1",
         "Ungültige Gleitkommaoperation.", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window = std::make_unique<THauptseite>();
        Do("Wertebernehmen1");
        Do("Punkteeinzeichnen1");
        // Moves A to (5, 2, −1) and adds a history step, so a command that fell back to the start
        // values or dropped a step would be noticed. With factor 1e17 the row of A would be about
        // 20 · 5e17 + 40 · 1e17 = 1.4e19, above the 64-bit limit of about 9.2e18.
        Do("ans1");
        // These copies are taken before the bad text is typed and compared after the command.
        const PointArray points = Points();
        const int steps = window->Lesson().History().count();
        const ScreenPointArray positions = ScreenPoints();
        const QStringList shown = CurrentTexts();
        const QImage picture = Picture();

        // The operator ->* works on the raw pointer, because unique_ptr does not offer it; hence
        // get().
        QLineEdit* edit = c.edit ? window.get()->*c.edit : window->StartEdits[c.startIndex];
        Type(edit, QString::fromUtf8(c.text));
        const auto box = Choose(c.item);
        // Must stop the test here, since the lines below dereference the box.
        ASSERT_TRUE(box.has_value());
        EXPECT_EQ(box->text, QString::fromUtf8(c.message));
        EXPECT_EQ(box->hint, QString::fromUtf8(c.hint));
        EXPECT_EQ(box->title, QStringLiteral("Raumabbildungen"));
        EXPECT_EQ(box->icon, QMessageBox::Critical);
        EXPECT_EQ(box->buttons, 1);

        EXPECT_EQ(Points(), points);
        EXPECT_EQ(ScreenPoints(), positions);
        EXPECT_EQ(CurrentTexts(), shown);
        EXPECT_TRUE(Picture() == picture) << "nothing is drawn";
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.text)) << "the bad text stays";
        EXPECT_EQ(window->Lesson().History().count(), steps) << "a failed command leaves no step";
        if (c.pointsAtBox) {
            // focusWidget() names the child that last asked for the focus, even while the window
            // is not shown, so no window has to be active for this check.
            EXPECT_EQ(window->focusWidget(), edit) << "the bad box has the focus";
            EXPECT_EQ(edit->selectedText(), edit->text()) << "its text is selected";
        } else {
            EXPECT_NE(window->focusWidget(), edit) << "the factor was read; the fault is not in the box";
        }
    }
}

// Thirty texts are read before any point is changed. The test puts a valid new value in front of a
// bad one and expects the old points to survive.
TEST_F(Commands, TakingStartValuesIsAllOrNothing)
{
    Do("Wertebernehmen1");
    const PointArray before = Points();
    // Reading runs x of A to J first: B x is read before A z and is reported.
    Type(window->StartEdits[PointIndex(1, 2)], "z");
    // The row x of A to J is read before the row z, so the box must quote "$" and not the "z"
    // typed above.
    Type(window->StartEdits[PointIndex(2, 0)], "$");
    // This text is valid and read before the faulty one, so it would show up in the points if
    // values were stored while reading.
    Type(window->StartEdits[PointIndex(1, 0)], "9");
    EXPECT_EQ(MessageOf(Choose("Wertebernehmen1")), "'$' ist kein gültiger Integerwert.");
    EXPECT_EQ(Points(), before) << "A x must not be taken while another text is bad";

    // The dollar sign marks a hexadecimal number, so "$A" is 10, whereas the lone "$" above was
    // rejected.
    Type(window->StartEdits[PointIndex(2, 0)], "$A");
    // A signed zero is accepted as an integer. The comparison with 0.0 below holds for either sign
    // of zero.
    Type(window->StartEdits[PointIndex(1, 2)], "-0");
    Do("Wertebernehmen1");
    EXPECT_EQ(Points()[PointIndex(1, 0)], 9.0);
    EXPECT_EQ(Points()[PointIndex(2, 0)], 10.0);
    EXPECT_EQ(Points()[PointIndex(1, 2)], 0.0);
}

// Pins the pen width that carries over between commands: clearing leaves it at the axes' three,
// the first map draws its markers with that and then leaves it at two.
TEST_F(Commands, FirstMapAfterClearingDrawsMarkersThreeWideThenTwo)
{
    // No edge is checked, so the picture holds the background and markers only.
    Do("Wertebernehmen1");
    Do("Neu1");
    Do("Veschieben1");
    // The expected picture is built with the program's own drawing functions, so this compares the
    // order of the drawing and the state of the pen, not the shape of a marker.
    Surface expected;
    ClearSurface(expected);
    DrawMarkers(expected, ScreenPoints());
    EXPECT_TRUE(Picture() == expected.Image()) << "markers of the first map after clearing";

    Do("Veschieben1");
    // Has to come before the second DrawMarkers. The surface is not cleared in between, because
    // the markers of the first map stay in the picture.
    expected.SetPenWidth(2); // as the first translation left the pen
    DrawMarkers(expected, ScreenPoints());
    EXPECT_TRUE(Picture() == expected.Image()) << "markers of the second map";
}

// The button unchecks the edges, clears the picture and draws the markers again, but must not
// touch points or lower texts. The cube is chosen first so that there are edges to lose.
TEST_F(Commands, ResetButtonLeavesMarkersOnly)
{
    Do("WrfelEckeab1");
    Do("Wertebernehmen1");
    Do("Punkteeinzeichnen1");
    Do("Randvektorenzeichnen1");
    const QStringList shown = CurrentTexts();
    const PointArray points = Points();

    // The click runs inside WithErrorBox, so an unexpected error box is reported as a result
    // below.
    const auto box = WithErrorBox([&] { QTest::mouseClick(window->BitBtn1, Qt::LeftButton); });
    EXPECT_FALSE(box.has_value());
    EXPECT_TRUE(CheckedEdges(*window).empty());
    EXPECT_EQ(Points(), points);
    EXPECT_EQ(CurrentTexts(), shown);
    Surface expected;
    ClearSurface(expected);
    DrawMarkers(expected, ScreenPoints());
    EXPECT_TRUE(Picture() == expected.Image());

    // Drawing edges now has nothing to draw, so the picture must still equal the one with markers
    // alone.
    Do("Randvektorenzeichnen1");
    EXPECT_TRUE(Picture() == expected.Image()) << "no box is checked any more";
}

// Edges join the screen positions stored by the last drawing of points, not the current points.
// Taking new values alone therefore does not move them.
TEST_F(Commands, EdgesUseTheLastDrawnPositions)
{
    // Before any drawing of points every edge is a dot in the corner.
    window->EdgeBoxes[0]->setChecked(true);
    Do("Randvektorenzeichnen1");
    EXPECT_EQ(PixelAt(Picture(), 330, 330), White);

    Do("xyPyramide1");
    Do("Wertebernehmen1");
    Do("Neu1");
    Do("Randvektorenzeichnen1");
    // (230, 350) is the middle of the pyramid's edge A–B. It turns blue only after
    // Punkteeinzeichnen1 has stored the new positions.
    EXPECT_EQ(PixelAt(Picture(), 230, 350), White) << "the pyramid's points are not drawn yet";
    Do("Punkteeinzeichnen1");
    Do("Randvektorenzeichnen1");
    EXPECT_EQ(PixelAt(Picture(), 230, 350), Blue);
}

// Neu1 clears the picture only. A full state is set up first, so that losing points, texts or
// checked boxes would show.
TEST_F(Commands, NewKeepsPointsBoxesAndTexts)
{
    Do("Dreiecksprisma1");
    Do("Wertebernehmen1");
    Do("Punkteeinzeichnen1");
    const PointArray points = Points();
    const QStringList shown = CurrentTexts();
    Do("Neu1");
    Surface expected;
    ClearSurface(expected);
    EXPECT_TRUE(Picture() == expected.Image());
    EXPECT_EQ(Points(), points);
    EXPECT_EQ(CurrentTexts(), shown);
    // The nine edges of the prism: the triangles A–B–C and D–E–J and the uprights A–D, B–E and
    // C–J.
    EXPECT_EQ(CheckedEdges(*window), (std::vector<int>{7, 8, 9, 15, 17, 18, 25, 30, 31}));
}

TEST_F(Commands, SampleFiguresReplaceTextsAndEdges)
{
    // All thirty texts of each figure, A x, A y, A z, B x, … J z.
    struct Case { const char* item; std::vector<const char*> texts; std::vector<int> edges; };
    // Points a figure does not need repeat its last corner: the pyramid gives E to J the apex (1,
    // 2, 5), the prism F to J the point (6, 4, 5). The third figure uses all ten, a cube of side 6
    // whose corner (4, 4, 6) is cut off at F, G and H.
    const Case cases[] = {
        {"xyPyramide1",
         {"0", "0", "1", "3", "0", "1", "3", "4", "1", "0", "4", "1", "1", "2", "5",
          "1", "2", "5", "1", "2", "5", "1", "2", "5", "1", "2", "5", "1", "2", "5"},
         {6, 7, 9, 15, 17, 23, 24, 30}},
        {"Dreiecksprisma1",
         {"3", "3", "1", "3", "5", "1", "6", "4", "1", "3", "3", "5", "3", "5", "5",
          "6", "4", "5", "6", "4", "5", "6", "4", "5", "6", "4", "5", "6", "4", "5"},
         {7, 8, 9, 15, 17, 18, 25, 30, 31}},
        {"WrfelEckeab1",
         {"4", "-2", "0", "4", "4", "0", "-2", "4", "0", "-2", "-2", "0", "4", "-2", "6",
          "4", "2", "6", "4", "4", "4", "0", "4", "6", "-2", "4", "6", "-2", "-2", "6"},
         {6, 7, 9, 13, 17, 19, 24, 25, 31, 35, 38, 39, 42, 44, 45}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Starts from wrong boxes on purpose. A–J must be unchecked by the figure, while A–D,
        // which all three use, must stay checked.
        window->EdgeBoxes[0]->setChecked(true);  // A–J, used by no figure
        window->EdgeBoxes[6]->setChecked(true);  // A–D
        Type(window->StartEdits[0], "99");
        Type(window->FactorEdit, "2");
        Do(c.item);
        // Chosen a second time, because a figure that toggled its boxes would pass once and fail
        // now.
        Do(c.item);
        // Stops before the loop, which uses the number of texts as an index into the start boxes.
        ASSERT_EQ(c.texts.size(), std::size_t(CoordinateCount));
        for (std::size_t i = 0; i < c.texts.size(); ++i)
            EXPECT_EQ(window->StartEdits[i]->text(), QString(c.texts[i])) << "box " << i;
        EXPECT_EQ(CheckedEdges(*window), c.edges);
        EXPECT_EQ(window->FactorEdit->text(), "2");
        // No command here takes the values, so the points are still the zeros of a new window,
        // even though the window is kept from case to case.
        EXPECT_EQ(Points(), PointArray{});
    }
}

// Without taking start values all points are at the origin, so the start vector (1, 2, −3) is
// itself the result for each of them.
TEST_F(Commands, TranslationFromTheStartMovesEveryPoint)
{
    Do("Veschieben1");
    for (int n = 1; n <= PointCount; ++n) {
        EXPECT_EQ(Points()[PointIndex(n, 0)], 1.0);
        EXPECT_EQ(Points()[PointIndex(n, 1)], 2.0);
        EXPECT_EQ(Points()[PointIndex(n, 2)], -3.0);
    }
    // J at (1, 2, −3): column 260 − 20 + 80 = 320, row 360 + 20 + 120 = 500.
    EXPECT_EQ(ScreenPoints()[9], (ScreenPoint{320, 500}));
}

TEST_F(Commands, QuitClosesTheWindow)
{
    window->show();
    // The window has to be visible first; on a window never shown, the last check would hold
    // without the command doing anything.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    Do("Beenden1");
    EXPECT_FALSE(window->isVisible());
}

TEST(Separator, FollowsTheRegionalSettings)
{
    // German settings give a comma, English ones a point. The numeric
    // setting is the first of LC_ALL, LC_NUMERIC and LANG that is set.
    QString setting;
    // The first variable that is not empty wins, and later ones are skipped.
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"})
        if (setting.isEmpty())
            setting = qEnvironmentVariable(name);
    // A setting that does not begin with "de", an empty one included, is expected to give a point.
    const QString separator = setting.startsWith("de") ? "," : ".";
    THauptseite window;
    EXPECT_EQ(window.DecimalSeparator(), separator);
    EXPECT_EQ(window.FactorEdit->text(), "1" + separator + "75") << "the start text is read as it is written";

    // The sign that is not the separator must be rejected, not quietly accepted as a second
    // spelling.
    const QString other = separator == "," ? "." : ",";
    window.FactorEdit->setText("2" + other + "5");
    const auto box = WithErrorBox([&] { window.MenuItem("ZentrumUrsprung1")->trigger(); });
    EXPECT_EQ(MessageOf(box), "'2" + other + "5' ist kein gültiger Gleitkommawert.");

    window.MenuItem("Veschieben1")->trigger(); // (1, 2, −3)
    // 2.5 · (1, 2, −3) = (2.5, 5, −7.5). These values are exact in binary, so they can be compared
    // without a tolerance.
    window.FactorEdit->setText("2" + separator + "5");
    EXPECT_FALSE(WithErrorBox([&] { window.MenuItem("ZentrumUrsprung1")->trigger(); }).has_value());
    EXPECT_EQ(window.Lesson().Points()[0], 2.5);
    EXPECT_EQ(window.CurrentEdits[0]->text(), "2" + separator + "5");
    EXPECT_EQ(window.CurrentEdits[2]->text(), "-7" + separator + "5");

    // A second window, because the factor of the first has been overwritten and the start factor
    // itself is to be used.
    THauptseite fresh;
    fresh.MenuItem("Wertebernehmen1")->trigger();
    EXPECT_FALSE(WithErrorBox([&] { fresh.MenuItem("ZentrumUrsprung1")->trigger(); }).has_value())
        << "the program's own start factor stretches";
    EXPECT_EQ(fresh.Lesson().Points()[0], 5 * 1.75);
}

TEST(Separator, FollowsAChangeWhileTheProgramRuns)
{
    // The regional settings change under the running window: the platform
    // tells the application, which passes the change on to every window.
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Qt 6.4 on Windows passes no change of the regional settings on to the windows; "
                    "the separator is read when the program starts";
#endif
    // The default locale belongs to the whole process; it is kept here and put back at the end for
    // the tests that follow.
    const QLocale before;
    // Set before the window is built, which writes its start factor with the separator of that
    // moment.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    THauptseite window;
    const auto switchTo = [](const QLocale& locale) {
        // The default changes before the event is sent, since the windows read it while handling
        // the event. sendEvent returns after the handling, so the texts can be checked at once.
        QLocale::setDefault(locale);
        QEvent changed(QEvent::LocaleChange);
        QCoreApplication::sendEvent(qApp, &changed);
    };
    {
        // What the program wrote follows the settings: the untouched start
        // factor and the lower grid.
        THauptseite other;
        EXPECT_EQ(other.FactorEdit->text(), "1,75");
        other.MenuItem("Wertebernehmen1")->trigger();
        other.MenuItem("ZentrumUrsprung1")->trigger(); // A = (8.75, −3.5, 1.75)
        switchTo(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_EQ(other.FactorEdit->text(), "1.75");
        EXPECT_EQ(other.CurrentEdits[0]->text(), "8.8");
        switchTo(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_EQ(other.CurrentEdits[1]->text(), "-3,5");

        // The history and the picture's words are worded when they are
        // shown: a stretch and a typed map with factors, then English.
        other.MenuItem("ZentrumUrsprung1")->trigger();
        // The factor's separator in these words shows which settings they were made with; the step
        // itself stays the same through the switches below.
        EXPECT_TRUE(other.LastDrawn().contains("1,75")) << other.LastDrawn().toStdString();
        // The same step, worded again after each switch.
        switchTo(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_TRUE(other.LastDrawn().contains("1.75")) << other.LastDrawn().toStdString();
        switchTo(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_TRUE(other.LastDrawn().contains("1,75")) << other.LastDrawn().toStdString();
        other.ShowCustomMap();
        // Nine matrix entries and three of the vector: 0,5 on the diagonal and zeros elsewhere,
        // which halves each coordinate.
        const char* half[12] = {"0,5", "0", "0", "0", "0,5", "0", "0", "0", "0,5", "0", "0", "0"};
        for (int e = 0; e < 12; ++e)
            (e < 9 ? other.CustomMap()->MatrixEdits[e] : other.CustomMap()->VectorEdits[e - 9])->setText(half[e]);
        other.CustomMap()->accept();
        const QUndoStack& history = other.Lesson().History();
        // The last index is the newest step, the map just accepted. Stops on failure, because the
        // checks below need that step.
        ASSERT_TRUE(history.text(history.count() - 1).contains("0,5")) << history.text(history.count() - 1).toStdString();
        switchTo(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_TRUE(history.text(history.count() - 1).contains("0.5")) << history.text(history.count() - 1).toStdString();
        EXPECT_TRUE(other.UndoAction()->text().contains("0.5")) << other.UndoAction()->text().toStdString();
        // Taking the custom map back makes the stretch the last drawn step again. It must now be
        // worded with a point, although it was drawn under German settings.
        other.UndoAction()->trigger();
        EXPECT_TRUE(other.LastDrawn().contains("1.75")) << other.LastDrawn().toStdString();
        EXPECT_FALSE(other.LastDrawn().contains("1,75"));
        EXPECT_TRUE(other.RedoAction()->text().contains("0.5")) << other.RedoAction()->text().toStdString();
        // Back to German before the block ends, because the outer window is next given a factor
        // with a comma.
        switchTo(QLocale(QLocale::German, QLocale::Germany));
    }

    window.FactorEdit->setText("2,5");
    EXPECT_TRUE(window.MenuItem("ZentrumUrsprung1")->toolTip().contains("2,5"));

    // A factor typed by the user is not rewritten, unlike the untouched start factor above. "2,5"
    // stays in the box and is no longer a number under English settings.
    switchTo(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(window.DecimalSeparator(), ".");
    EXPECT_FALSE(window.MenuItem("ZentrumUrsprung1")->toolTip().contains("2,5"))
        << "the tooltip no longer reads the factor with a comma";
    const auto rejected = WithErrorBox([&] { window.MenuItem("ZentrumUrsprung1")->trigger(); });
    EXPECT_EQ(MessageOf(rejected), "'2,5' ist kein gültiger Gleitkommawert.");

    window.FactorEdit->setText("2.5");
    EXPECT_TRUE(window.MenuItem("ZentrumUrsprung1")->toolTip().contains("2.5"));
    window.MenuItem("Veschieben1")->trigger(); // (1, 2, −3)
    EXPECT_FALSE(WithErrorBox([&] { window.MenuItem("ZentrumUrsprung1")->trigger(); }).has_value());
    // The rejected stretch changed nothing, so the translation started from the origin: 2.5 · (1,
    // 2, −3).
    EXPECT_EQ(window.CurrentEdits[0]->text(), "2.5");
    EXPECT_EQ(window.CurrentEdits[2]->text(), "-7.5");

    switchTo(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(window.DecimalSeparator(), ",");
    // Written without a separator, so it reads the same under both settings; −7.5 · 2 gives −15.
    window.FactorEdit->setText("2");
    window.MenuItem("ZentrumUrsprung1")->trigger();
    EXPECT_EQ(window.CurrentEdits[2]->text(), "-15,0") << "the lower grid follows back";
    QLocale::setDefault(before);
}
