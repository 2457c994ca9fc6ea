// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "drawing/background.h"
#include "drawing/figure_drawing.h"
#include "window/widgets/picture_widget.h"
#include "support/pixels.h"
#include "window_fixture.h"

namespace {

// Checks the main window against fixed expectations: the menu tree, widget geometry, start texts,
// label colours, the start picture, tab order, the keys that reach the reset button, and resizing.
// Menu holds the expected tree; MenuTreeInOrder walks it beside the real menu bar and hands each
// entry to ExpectItem. The tests work through the window of the WindowTest fixture and share
// nothing else but that constant table. Those that press keys first show the window and wait until
// it is active, because keyboard focus needs an active window.
struct MenuRow {
    const char* name;
    const char* caption;
    std::vector<std::pair<const char*, const char*>> items; // empty: a command
};

// Row order is part of the expectation, since rows are matched to the menu bar's actions by index.
// Names and captions are compared exactly, "Veschieben" included, so a spelling changed here must
// change in the window too.
const std::vector<MenuRow> Menu = {
    {"Neu1", "Neu", {}},
    {"Wertebernehmen1", "Anfangswerte übernehmen", {}},
    {"Punkteeinzeichnen1", "aktuelle Punkte einzeichnen", {}},
    {"Randvektorenzeichnen1", "Randvektoren zeichnen", {}},
    {"Veschieben1", "Veschieben", {}},
    {"Spiegeln1", "Spiegeln",
     {{"amUrsprung1", "... am Ursprung"}, {"ans1", "... an der x-Achse"},
      {"anderyAchse1", "... an der y-Achse"}, {"anderzAchse1", "... an der z-Achse"},
      {"anderxyEbene1", "... an der xy-Ebene"}, {"anderyzEbene1", "... an der yz-Ebene"},
      {"anderxzEbene1", "... an der xz-Ebene"}}},
    {"Strecken1", "Strecken",
     {{"ZentrumUrsprung1", "Zentrum Ursprung"}, {"ZentrumxAchse1", "Zentrum x-Achse"},
      {"ZentrumyAchse1", "Zentrum y-Achse"}, {"ZentrumzAchse1", "Zentrum z-Achse"},
      {"ZentrumxyEbene1", "Zentrum xy-Ebene"}, {"ZentrumyzEbene1", "Zentrum yz-Ebene"},
      {"ZentrumxzEbene1", "Zentrum xz-Ebene"}}},
    {"Drehen1", "Drehen", {{"xAchse1", "x-Achse"}, {"yAchse1", "y-Achse"}, {"zAchse1", "z-Achse"}}},
    {"Musterfiguren1", "Musterfiguren",
     {{"xyPyramide1", "xy Pyramide"}, {"Dreiecksprisma1", "Dreiecksprisma"},
      {"WrfelEckeab1", "Würfel Ecke ab"}}},
    {"Beenden1", "Beenden", {}},
};

void ExpectItem(const QAction* action, const char* name, const char* caption)
{
    SCOPED_TRACE(name);
    EXPECT_EQ(action->objectName(), QString(name));
    // An exact match, so an ampersand marking a mnemonic in the caption would fail here.
    EXPECT_EQ(action->text(), QString::fromUtf8(caption));
    EXPECT_TRUE(action->shortcut().isEmpty());
    EXPECT_FALSE(action->isSeparator());
}

} // namespace

using Layout = WindowTest;

TEST_F(Layout, MenuTreeInOrder)
{
    const QList<QAction*> bar = window->MainMenu1->actions();
    // The layout's items, then "Lektion" with what goes beyond the layout.
    ASSERT_EQ(bar.size(), static_cast<qsizetype>(Menu.size()) + 1);
    EXPECT_EQ(bar.back()->text(), "Lektion");
    ASSERT_NE(bar.back()->menu(), nullptr);
    // The size check above keeps bar[i] in range: ten rows mean eleven actions, so i runs from 0
    // to 9 and the last action is left to the checks on "Lektion".
    for (std::size_t i = 0; i < Menu.size(); ++i) {
        const MenuRow& row = Menu[i];
        ExpectItem(bar[i], row.name, row.caption);
        if (row.items.empty()) {
            EXPECT_EQ(bar[i]->menu(), nullptr) << row.name << " must act at once";
            continue;
        }
        ASSERT_NE(bar[i]->menu(), nullptr) << row.name;
        const QList<QAction*> items = bar[i]->menu()->actions();
        // Fatal, because the loop below uses j for both lists.
        ASSERT_EQ(items.size(), static_cast<qsizetype>(row.items.size())) << row.name;
        for (std::size_t j = 0; j < row.items.size(); ++j)
            ExpectItem(items[j], row.items[j].first, row.items[j].second);
    }
}

TEST_F(Layout, ControlsStandWhereTheyBelong)
{
    // The rectangle is x, y, width, height, relative to the parent widget, as geometry() reports
    // it.
    struct Place { const char* what; QWidget* widget; QRect where; };
    // The height of an edit follows the font, so the table borrows it from the first start edit;
    // the check after the loop then ties that height to the font's metrics.
    const int bigEdit = window->StartEdits[0]->height();
    // Samples from the ends of each grid stand for the rest. The edge boxes form a triangle with
    // steps of 25: nine in the row at y 180, eight at 205, down to one at 380, together 45. Box 44
    // is the second in the eighth row: x = 645 + 25 = 670, y = 180 + 7 * 25 = 355. The start edits
    // have steps of 30: index 29 is 3 * 9 + 2, at x = 640 + 9 * 30 = 910 and y = 60 + 2 * 30 =
    // 120.
    const Place places[] = {
        {"picture", window->Image1, {10, 5, 600, 600}},
        {"reset button", window->BitBtn1, {888, 184, 33, 33}},
        {"box 1 A-J", window->EdgeBoxes[0], {645, 180, 15, 17}},
        {"box 9 A-B", window->EdgeBoxes[8], {845, 180, 15, 17}},
        {"box 10 B-J", window->EdgeBoxes[9], {645, 205, 15, 17}},
        {"box 44 H-I", window->EdgeBoxes[43], {670, 355, 15, 17}},
        {"box 45 I-J", window->EdgeBoxes[44], {645, 380, 15, 17}},
        {"start A x", window->StartEdits[0], {640, 60, 25, bigEdit}},
        {"start J z", window->StartEdits[29], {910, 120, 25, bigEdit}},
        {"vx", window->VxEdit, {800, 315, 25, bigEdit}},
        {"vy", window->VyEdit, {800, 345, 25, bigEdit}},
        {"vz, 25 below vy", window->VzEdit, {800, 370, 25, bigEdit}},
        {"factor", window->FactorEdit, {725, 420, 50, bigEdit}},
        {"angle", window->AngleEdit, {890, 420, 40, bigEdit}},
        {"current A x", window->CurrentEdits[0], {640, 520, 25, window->CurrentEdits[0]->height()}},
        {"current J z", window->CurrentEdits[29], {910, 580, 25, window->CurrentEdits[0]->height()}},
        {"label vz keeps the 30 step", window->Label("Label22"), {770, 375, window->Label("Label22")->width(), 24}},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.what);
        EXPECT_EQ(p.widget->geometry(), p.where);
    }
    // A line of the font plus the frame.
    EXPECT_EQ(bigEdit, QFontMetrics(window->StartEdits[0]->font()).height() + 8);
    EXPECT_LT(window->CurrentEdits[0]->height(), bigEdit);
}

TEST_F(Layout, StartTexts)
{
    // Three texts for each point, x, y, z, from A to J: A is (5, -2, 1) and J, at indices 27 to
    // 29, is (2, 2, 4).
    const char* expected[] = {"5", "-2", "1", "6", "4", "0", "-1", "5", "-1", "-2",
                              "-2", "0", "2", "-1", "9", "2", "2", "8", "2", "2",
                              "7", "2", "2", "6", "2", "2", "5", "2", "2", "4"};
    for (int i = 0; i < CoordinateCount; ++i)
        EXPECT_EQ(window->StartEdits[i]->text(), QString(expected[i])) << i;
    EXPECT_EQ(window->VxEdit->text(), "1");
    EXPECT_EQ(window->VyEdit->text(), "2");
    EXPECT_EQ(window->VzEdit->text(), "-3");
    EXPECT_EQ(window->FactorEdit->text(), "1,75");
    EXPECT_EQ(window->AngleEdit->text(), "15");
    for (const QCheckBox* box : window->EdgeBoxes) {
        EXPECT_FALSE(box->isChecked());
        EXPECT_TRUE(box->text().isEmpty());
    }
    // The points are all zero at the start, yet the lower grid has to be blank rather than show
    // thirty zeros.
    EXPECT_EQ(CurrentTexts(), QStringList(CoordinateCount, QString()));
    for (const double coordinate : Points())
        EXPECT_EQ(coordinate, 0.0) << "start texts are taken only on request";
}

TEST_F(Layout, AllFiftyTwoLabelsShowInTheirColours)
{
    // Searches recursively, so labels nested in other widgets count too.
    QList<QLabel*> labels = window->centralWidget()->findChildren<QLabel*>();
    // Not of the layout: the lines under the picture, shown only after the
    // picture was cleared and while a lesson is presented.
    EXPECT_TRUE(labels.removeOne(window->UndoNotice()));
    EXPECT_TRUE(labels.removeOne(window->StepLabel()));
    EXPECT_EQ(labels.size(), 52);
    // isVisibleTo tells whether the label would be seen if the window were shown, so the check
    // does not need the window on screen.
    for (const QLabel* label : labels)
        EXPECT_TRUE(label->isVisibleTo(window.get())) << label->objectName().toStdString();
    struct Row { const char* name; const char* caption; Colour colour; };
    // Taken from the window's palette rather than written as a constant, so that the test holds
    // under a light or a dark theme.
    const Colour text = ColourOf(window->palette().color(QPalette::WindowText));
    // ExpectedPointColour counts from 1 for A to 10 for J. Labels that repeat a letter, such as
    // the three for J, must share its colour.
    const Row rows[] = {
        {"Label1", "A", ExpectedPointColour(1)},  {"Label8", "H", ExpectedPointColour(8)},
        {"Label24", "J", ExpectedPointColour(10)}, {"Label30", "J", ExpectedPointColour(10)},
        {"Label34", "I", ExpectedPointColour(9)}, {"Label44", "J", ExpectedPointColour(10)},
        {"Label35", "A", ExpectedPointColour(1)}, {"Label27", "G", ExpectedPointColour(7)},
        {"Label45", "Aktuelle Koordinaten", Colour{0, 0, 0}}, {"Label49", "Verschiebevektor", text},
        {"Label26", "Streckfaktor", text},        {"Label25", "Drehwinkel", text},
        {"Lbz", "z", text},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QLabel* label = window->Label(row.name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString::fromUtf8(row.caption));
        EXPECT_EQ(ColourOf(label->palette().color(QPalette::WindowText)), row.colour);
    }
}

TEST_F(Layout, PictureAtStartShowsOnlyGridAndAxes)
{
    // The expected picture is drawn here with the same functions, grid first and axes over it,
    // because the order decides the colour where they cross.
    Surface expected;
    DrawGrid(expected);
    DrawAxes(expected);
    EXPECT_TRUE(Picture() == expected.Image());
    // Also pins the pen that is left set once the start picture is drawn.
    const Pen& pen = window->Canvas().CurrentPen();
    EXPECT_EQ(ColourOf(pen.colour), MedGray);
    EXPECT_EQ(pen.width, 3);
    // The picture widget shows exactly that image.
    const QImage shown = window->Image1->grab().toImage();
    EXPECT_EQ(PixelAt(shown, 260, 360), MedGray);
    EXPECT_EQ(PixelAt(shown, 10, 10), White);
}

TEST_F(Layout, TabOrderFollowsCreation)
{
    // Built in the order of the expected tab stops; index 0 is the reset button and index 1 the
    // first start edit.
    std::vector<QWidget*> expected = {window->BitBtn1};
    expected.insert(expected.end(), window->StartEdits.begin(), window->StartEdits.end());
    expected.insert(expected.end(), {window->VxEdit, window->VyEdit, window->VzEdit,
                                     window->FactorEdit, window->AngleEdit});
    expected.insert(expected.end(), window->EdgeBoxes.begin(), window->EdgeBoxes.end());
    expected.insert(expected.end(), window->CurrentEdits.begin(), window->CurrentEdits.end());

    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(QApplication::focusWidget(), window->BitBtn1) << "the reset button has the focus at start";
    for (std::size_t i = 1; i < expected.size(); ++i) {
        // The key goes to whichever widget has the focus now, so one wrong stop would shift the
        // stops after it; the fatal check below ends the walk there.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), expected[i]) << "tab stop " << i;
    }
}

TEST_F(Layout, EscapeInAnEditBoxClicksTheResetButton)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Two ticks far apart show that the whole set is cleared, not just one box.
    window->EdgeBoxes[3]->setChecked(true);
    window->EdgeBoxes[44]->setChecked(true);
    window->StartEdits[7]->setFocus();
    const auto box = WithErrorBox([&] { QTest::keyClick(window->StartEdits[7], Qt::Key_Escape); });
    EXPECT_FALSE(box.has_value());
    for (const QCheckBox* edge : window->EdgeBoxes)
        EXPECT_FALSE(edge->isChecked());
}

TEST_F(Layout, EnterAndSpaceClickTheFocusedResetButton)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        // Ticked again in each round, since the key pressed in the round before has cleared it.
        window->EdgeBoxes[0]->setChecked(true);
        window->BitBtn1->setFocus();
        QTest::keyClick(window->BitBtn1, key);
        EXPECT_FALSE(window->EdgeBoxes[0]->isChecked()) << "key " << key;
    }
}

TEST_F(Layout, ResizingMovesNothing)
{
    const QRect before = window->FactorEdit->geometry();
    window->resize(1400, 900);
    EXPECT_EQ(window->FactorEdit->geometry(), before);
    EXPECT_EQ(window->Image1->size(), QSize(600, 600));
    // Smaller than the 600 by 600 picture, so a layout that squeezed its widgets to fit would show
    // here.
    window->resize(400, 300);
    EXPECT_EQ(window->FactorEdit->geometry(), before);
}
