// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Keys as a teacher presses them in front of a class: Esc in menus and
// dialogs, the notice after a cleared picture, the lesson's keys in the
// history window and the map dialog, and where the history window opens.

#include <QCheckBox>
#include <QLabel>
#include <QClipboard>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "window/views/custom_map_dialog.h"
#include "window/views/history_window.h"
#include "window/widgets/picture_widget.h"

#include "window_fixture.h"

namespace {

// Fixture that gives each test a shown window holding the pyramid lesson of four steps, with the
// focus in the first start box. The tests send keys through Press and then compare what the keys
// must or must not change: the ticked edges, the position in the lesson's history, the picture's
// pixels and the notice. Presses depend on the current focus and popup, so their order within a
// test matters, and a test that opens another window waits until it is active before it presses
// on.
class Keys : public ShownWindowTest {
protected:
    // Runs before each test, and once more per case where a test calls it itself. A failed
    // assertion here makes the framework skip the test's body when it runs SetUp itself.
    void SetUp() override
    {
        ShownWindowTest::SetUp();
        // The sample pyramid with its edges: fifteen ticks and a picture.
        Do("xyPyramide1");
        Do("Wertebernehmen1");
        Do("Punkteeinzeichnen1");
        Do("Randvektorenzeichnen1");
        // Keys start from a box because that is where the reset button's Esc clears the picture;
        // the focus also has to come back here after the menu bar is left.
        window->StartEdits[0]->setFocus();
        ticks = Ticks();
        ASSERT_EQ(ticks, 8);
    }

    // Picks its target anew for each key, so a sequence such as Alt, Right, Down follows the focus
    // from the window into the menu it opens. Without a focused window the key goes to the main
    // window.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // A popup takes the keys while it is open; otherwise the window that
        // has the focus (the main window while its menu bar has it).
        if (QWidget* popup = QApplication::activePopupWidget())
            QTest::keyClick(popup, key, modifiers);
        else
            QTest::keyClick(QApplication::focusWindow() ? QApplication::focusWindow() : window->windowHandle(), key,
                            modifiers);
    }

    int Ticks() const
    {
        int ticks = 0;
        for (const QCheckBox* box : window->EdgeBoxes)
            ticks += box->isChecked() ? 1 : 0;
        return ticks;
    }

    // The history's index is the number of steps in effect, not of steps recorded: undoing one
    // step of five gives 4, redoing it gives 5.
    int Steps() const { return window->Lesson().History().index(); }

    // Taken at the end of SetUp, as the value to compare with after keys that must leave the ticks
    // alone.
    int ticks = 0; // of the pyramid
};

TEST_F(Keys, EscThatClosesAMenuOrLeavesTheMenuBarKeepsThePicture)
{
    // Taken once for all cases: none of them may change the picture or the history, so each case
    // also starts from this state.
    const QImage picture = Picture();
    const int steps = Steps();

    // opensMenu marks the case that needs one Esc more: with an open menu, Esc closes the menu,
    // leaves the bar and is pressed once again; without one, the first Esc already leaves the bar.
    struct Case { const char* name; std::vector<Qt::Key> keys; bool opensMenu; };
    const Case cases[] = {
        {"menu opened, closed, bar left", {Qt::Key_Alt, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right,
                                           Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down},
         true},
        {"bar entered and left", {Qt::Key_Alt, Qt::Key_Right}, false},
        {"Down on a command of the bar", {Qt::Key_Alt, Qt::Key_Down}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (Qt::Key key : c.keys)
            Press(key);
        if (c.opensMenu) {
            // Fatal, because without an open menu the next Esc would leave the bar and the checks
            // after it would test something else.
            ASSERT_NE(qobject_cast<QMenu*>(QApplication::activePopupWidget()), nullptr) << "Down opens Drehen";
            Press(Qt::Key_Escape);
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "Esc closes the menu";
        }
        EXPECT_EQ(QApplication::focusWidget(), window->MainMenu1) << "the bar is worked by keys";
        Press(Qt::Key_Escape);
        EXPECT_NE(QApplication::focusWidget(), window->MainMenu1) << "Esc leaves the bar";
        // Pressed once more, as a person getting out does.
        Press(Qt::Key_Escape);
        EXPECT_EQ(Ticks(), ticks);
        EXPECT_TRUE(Picture() == picture);
        EXPECT_EQ(Steps(), steps) << "no step was done";
        EXPECT_FALSE(window->UndoNotice()->isVisible());
    }

    // The reset button's own Esc stays: from a box, it clears the picture.
    ASSERT_EQ(QApplication::focusWidget(), window->StartEdits[0]);
    // The Esc right after the one that left the bar did nothing, but this next one clears: the
    // ticks go from 8 to 0 and the history gains one step.
    Press(Qt::Key_Escape);
    EXPECT_EQ(Ticks(), 0);
    EXPECT_EQ(Steps(), steps + 1);
}

TEST_F(Keys, TheResetButtonsEscAfterOtherKeys)
{
    struct Case { const char* name; std::vector<Qt::Key> before; };
    const Case cases[] = {
        {"at once", {}},
        {"after typing", {Qt::Key_End}},
        {"after an Esc that cleared", {Qt::Key_Escape}}, // not one that left a menu
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An Esc in one case clears the picture, so the next case needs the full lesson again;
        // ticks is read again as well.
        SetUp(); // a new window with the pyramid
        const int steps = Steps();
        for (Qt::Key key : c.before)
            Press(key);
        Press(Qt::Key_Escape);
        EXPECT_EQ(Ticks(), 0);
        // Greater rather than exactly one more, since the count was taken before the preceding
        // keys and in the last case one of those has already cleared the picture.
        EXPECT_GT(Steps(), steps);
        EXPECT_TRUE(window->UndoNotice()->isVisible());
    }
}

TEST_F(Keys, EscThatClosesTheMapDialogKeepsThePicture)
{
    Press(Qt::Key_M, Qt::ControlModifier);
    CustomMapDialog* dialog = window->CustomMap();
    ASSERT_NE(dialog, nullptr);
    // Press goes to the window with the focus; sent before the dialog is active, the Esc would
    // reach the main window and clear the picture.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    Press(Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(Ticks(), ticks);
}

TEST_F(Keys, AClearedPictureSaysThatStrgZBringsItBack)
{
    // clear is a function because the two ways differ in kind, one a key and the other a menu
    // command, while all checks after it are shared.
    struct Case { const char* name; std::function<void()> clear; const char* said; };
    const Case cases[] = {
        {"reset button by Esc", [&] { Press(Qt::Key_Escape); },
         "Bild gelöscht, Kanten abgewählt, Punkte eingezeichnet. Strg+Z holt es zurück."},
        {"Neu", [&] { Do("Neu1"); }, "Bild gelöscht, nur Gitter und Achsen. Strg+Z holt es zurück."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read in each round, as the round before ended with a further command.
        const QImage before = Picture();
        c.clear();
        const QImage cleared = Picture();
        EXPECT_FALSE(cleared == before);
        EXPECT_TRUE(window->UndoNotice()->isVisible());
        EXPECT_EQ(window->UndoNotice()->text(), "Bild gelöscht – Strg+Z holt es zurück.");
        EXPECT_EQ(window->Announcement(), QString::fromUtf8(c.said));
        // Beside the picture, not on it: the picture's pixels are its own.
        EXPECT_FALSE(window->UndoNotice()->geometry().intersects(window->Image1->geometry()));
        // QImage's comparison also fails on differing pixel formats, so the grab is converted to
        // the picture's format first.
        EXPECT_TRUE(window->Image1->grab().toImage().convertToFormat(cleared.format()) == cleared);

        // Strg+Z brings it back, and the notice goes.
        Press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(Picture() == before);
        // Undoing has not been shown to end the notice by itself; a new command is what this check
        // relies on.
        Do("Punkteeinzeichnen1");
        EXPECT_FALSE(window->UndoNotice()->isVisible()) << "the next command ends the notice";
    }
}

TEST_F(Keys, TheLessonKeysWorkInTheHistoryWindowAndTheDialog)
{
    // The fifth step, so that there is a turn to take back: Strg+Z goes to 4, Strg+Y returns to 5.
    Do("zAchse1");
    const int steps = Steps();
    Press(Qt::Key_F9);
    HistoryWindow* history = window->History();
    ASSERT_NE(history, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(history));
    // Makes sure the keys below really start in the history window and not in the main window.
    ASSERT_TRUE(history->isAncestorOf(QApplication::focusWidget()));
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Steps(), steps - 1) << "Strg+Z in the history window";
    Press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Steps(), steps) << "Strg+Y in the history window";
    Press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(QGuiApplication::clipboard()->image() == Picture()) << "Strg+Umschalt+C";

    Press(Qt::Key_M, Qt::ControlModifier);
    CustomMapDialog* dialog = window->CustomMap();
    ASSERT_NE(dialog, nullptr) << "Strg+M from the history window";
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    // In an entry with typing to take back, Strg+Z takes back the typing.
    QLineEdit* entry = dialog->MatrixEdits[0];
    entry->setFocus();
    // Read before typing, so that it holds the text the first Strg+Z must restore.
    const QString preset = entry->text();
    QTest::keyClicks(entry, "7");
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(entry->text(), preset);
    EXPECT_EQ(Steps(), steps) << "the typing went first";
    // The entry has nothing left to take back, so the same key now reaches the lesson and goes
    // from step 5 to step 4.
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Steps(), steps - 1) << "then the lesson's step";
    Press(Qt::Key_F9);
    EXPECT_TRUE(QTest::qWaitForWindowActive(history)) << "F9 from the dialog";
}

TEST_F(Keys, TheHistoryWindowOpensOffTheBoxesAndKeepsItsPlace)
{
    Press(Qt::Key_F9);
    HistoryWindow* history = window->History();
    ASSERT_NE(history, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(history));
    // With the frame, in screen coordinates, so that the title bar may not cover a box either.
    const QRect place = history->frameGeometry();
    for (QWidget* box : window->centralWidget()->findChildren<QWidget*>()) {
        if (!qobject_cast<QLineEdit*>(box) && !qobject_cast<QCheckBox*>(box) && box != window->BitBtn1)
            continue;
        // A box's own geometry is relative to its parent; it is mapped to the screen to be
        // comparable with the window's frame.
        const QRect onScreen(box->mapToGlobal(QPoint(0, 0)), box->size());
        EXPECT_FALSE(place.intersects(onScreen)) << box->accessibleName().toStdString();
    }

    // Moved by the user, closed and opened again: where the user put it.
    history->move(place.topLeft() + QPoint(17, 9));
    // Read back instead of computed, since the window system may place a window differently from
    // what was asked.
    const QPoint moved = history->pos();
    history->close();
    // The main window must have the focus again, so that F9 is pressed there.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    Press(Qt::Key_F9);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(history));
    EXPECT_EQ(history->pos(), moved);
}

} // namespace

namespace {

// Same lesson and helpers as Keys, under a suite name of its own.
class Presenting : public Keys {};

TEST_F(Presenting, ALongStepsNameWrapsWholeInsteadOfBeingCut)
{
    // A typed map of rounded thirds: its name says what it rounds, too.
    window->Execute(command::TypedMap{{{0.6667, 0.3333, -0.3333, 0.3333, 0.6667, 0.3333, -0.3333, 0.3333, 0.6667}, {1, -1, 1}}, {}});
    // Adds a fifth step to the four of SetUp, so five presses of Right from the start reach the
    // end.
    const int steps = Steps();
    Press(Qt::Key_F5);
    for (int i = 0; i < steps; ++i)
        Press(Qt::Key_Right);
    const QLabel* line = window->StepLabel();
    EXPECT_EQ(line->text(), window->StepText() + QStringLiteral(" (Ende)"));
    EXPECT_TRUE(line->text().contains(QString::fromUtf8("bis auf die Rundung der Eingabe")));
    const QFontMetrics metrics(line->font());
    // The height the text needs when wrapped at the label's present width; 100000 merely leaves
    // the height unbounded.
    const QRect needed = metrics.boundingRect(QRect(0, 0, line->width(), 100000), Qt::TextWordWrap, line->text());
    // Without this, a name that fits on one line would pass the height check below without any
    // wrapping.
    EXPECT_GT(needed.height(), metrics.height()) << "longer than a line";
    EXPECT_GE(line->height(), needed.height()) << "every line of it shown";
    const QWidget* client = window->centralWidget();
    EXPECT_TRUE(client->rect().contains(line->geometry())) << "within the window";
    for (const QLineEdit* box : window->CurrentEdits)
        EXPECT_FALSE(line->geometry().intersects(box->geometry())) << "over no box";

    // A short one stays on the line below the picture.
    Press(Qt::Key_Left);
    EXPECT_FALSE(line->geometry().intersects(window->Image1->geometry()));
}

TEST_F(Presenting, StepsForwardAndBackOnTheKeysAndEndsOnEsc)
{
    Do("zAchse1"); // five steps: pyramid, start values, points, edges, rotation
    const int steps = Steps();
    ASSERT_EQ(steps, 5);
    const QImage end = Picture();
    // A window without any step supplies the picture that the presentation has to begin with.
    THauptseite fresh;
    const QImage start = fresh.Canvas().Image().copy();

    Press(Qt::Key_F5);
    ASSERT_TRUE(window->Presenting());
    EXPECT_EQ(Steps(), 0) << "from the start of the lesson";
    EXPECT_TRUE(Picture() == start);
    EXPECT_TRUE(window->StepLabel()->isVisible());
    EXPECT_FALSE(window->StepLabel()->geometry().intersects(window->Image1->geometry()));

    // The focus in a box: the arrows step, they do not move the cursor.
    ASSERT_EQ(QApplication::focusWidget(), window->StartEdits[0]);
    // The rows run in sequence, each from where the last one stopped: 1, 2, 3, back to 2 and 1,
    // then up to 5. The repeated last row shows that Right at the end stays at step 5.
    struct Case { Qt::Key key; int steps; const char* label; };
    const Case cases[] = {
        {Qt::Key_Right, 1, "Schritt 1 von 5: xy Pyramide"},
        {Qt::Key_Space, 2, "Schritt 2 von 5: Anfangswerte übernehmen"},
        {Qt::Key_PageDown, 3, "Schritt 3 von 5: aktuelle Punkte einzeichnen"},
        {Qt::Key_PageUp, 2, "Schritt 2 von 5: Anfangswerte übernehmen"},
        {Qt::Key_Left, 1, "Schritt 1 von 5: xy Pyramide"},
        {Qt::Key_Right, 2, "Schritt 2 von 5: Anfangswerte übernehmen"},
        {Qt::Key_Right, 3, "Schritt 3 von 5: aktuelle Punkte einzeichnen"},
        {Qt::Key_Right, 4, "Schritt 4 von 5: Randvektoren zeichnen"},
        {Qt::Key_Right, 5, "Schritt 5 von 5: Drehung um die z-Achse um 15°, von der x- zur y-Achse (Ende)"},
        {Qt::Key_Right, 5, "Schritt 5 von 5: Drehung um die z-Achse um 15°, von der x- zur y-Achse (Ende)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Press(c.key);
        EXPECT_EQ(Steps(), c.steps);
        EXPECT_EQ(window->StepLabel()->text(), QString::fromUtf8(c.label));
        EXPECT_EQ(window->Announcement(), QString::fromUtf8(c.label)) << "said to screen readers";
    }
    EXPECT_TRUE(Picture() == end);
    // Space in particular would have typed into the focused box had it not been taken as a step.
    EXPECT_EQ(window->StartEdits[0]->text(), "0") << "no key reached the box";

    // The focus is still in a box, where Esc outside a presentation clears the picture; here it
    // may end the presentation and nothing more.
    Press(Qt::Key_Escape);
    EXPECT_FALSE(window->Presenting());
    EXPECT_FALSE(window->StepLabel()->isVisible());
    EXPECT_TRUE(Picture() == end) << "Esc ends the presentation, it does not clear the picture";
    EXPECT_EQ(Ticks(), ticks);
}

} // namespace
