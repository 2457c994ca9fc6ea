// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// "Rückgängig" and "Wiederholen" as the user meets them: in the picture's
// context menu and on the keys, with everything the window shows coming back.

#include <QCheckBox>
#include <QPushButton>

#include "window/widgets/picture_widget.h"

#include "support/pixels.h"
#include "window_fixture.h"

namespace {

// What the window shows at one moment.
struct Shown {
    QStringList startTexts;
    QStringList lowerGrid;
    std::vector<bool> ticks;
    QImage picture;
    QString description;
};

class Undo : public ShownWindowTest {
protected:
    Shown Now() const
    {
        Shown now;
        for (const QLineEdit* edit : window->StartEdits)
            now.startTexts << edit->text();
        now.lowerGrid = CurrentTexts();
        for (const QCheckBox* box : window->EdgeBoxes)
            now.ticks.push_back(box->isChecked());
        now.picture = window->Canvas().Image().copy();
        now.description = QAccessible::queryAccessibleInterface(window->Image1)->text(QAccessible::Description);
        return now;
    }

    static void ExpectShows(const Shown& actual, const Shown& expected)
    {
        EXPECT_EQ(actual.startTexts, expected.startTexts);
        EXPECT_EQ(actual.lowerGrid, expected.lowerGrid);
        EXPECT_EQ(actual.ticks, expected.ticks);
        EXPECT_TRUE(actual.picture == expected.picture) << "the picture";
        EXPECT_EQ(actual.description, expected.description);
    }

    // A key pressed on the keyboard: the window system hands it to the
    // window, which offers it to the shortcuts and then to the focus.
    void Press(QKeyCombination key)
    {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(window->windowHandle(), key.key(), key.keyboardModifiers());
    }
};

} // namespace

TEST_F(Undo, TheContextMenuNamesTheStep)
{
    QAction* undo = window->UndoAction();
    QAction* redo = window->RedoAction();
    EXPECT_EQ(undo->text(), "Rückgängig");
    EXPECT_FALSE(undo->isEnabled()) << "nothing to take back at start";
    EXPECT_EQ(undo->shortcut(), QKeySequence("Ctrl+Z"));
    EXPECT_EQ(redo->shortcuts(), (QList<QKeySequence>{QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}));

    Do("Wertebernehmen1");
    Do("zAchse1");
    EXPECT_EQ(undo->text(), "Rückgängig: Drehung um die z-Achse um 15°, von der x- zur y-Achse");
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(redo->text(), "Wiederholen");
    EXPECT_FALSE(redo->isEnabled());

    undo->trigger();
    EXPECT_EQ(undo->text(), "Rückgängig: Anfangswerte übernehmen");
    EXPECT_EQ(redo->text(), "Wiederholen: Drehung um die z-Achse um 15°, von der x- zur y-Achse");
    EXPECT_TRUE(redo->isEnabled());

    // A command that fails is no step, and what can be redone stays.
    Type(window->FactorEdit, "1e400");
    EXPECT_TRUE(Choose("ZentrumUrsprung1").has_value());
    EXPECT_EQ(undo->text(), "Rückgängig: Anfangswerte übernehmen");
    EXPECT_EQ(redo->text(), "Wiederholen: Drehung um die z-Achse um 15°, von der x- zur y-Achse");
}

TEST_F(Undo, EveryCommandComesBackOnTheKeys)
{
    // The focus on an edge box: the keys go to the window.
    window->EdgeBoxes[0]->setFocus();
    std::vector<Shown> seen{Now()};
    const auto step = [&](const std::function<void()>& command) {
        command();
        seen.push_back(Now());
    };
    step([&] { Do("xyPyramide1"); });
    step([&] { Do("Wertebernehmen1"); });
    step([&] { Do("Punkteeinzeichnen1"); });
    step([&] { Do("Randvektorenzeichnen1"); });
    step([&] { Do("zAchse1"); });
    step([&] { Do("Neu1"); });
    step([&] { Do("ZentrumxAchse1"); });
    step([&] { QTest::mouseClick(window->BitBtn1, Qt::LeftButton); });
    step([&] { Do("Veschieben1"); });
    window->EdgeBoxes[0]->setFocus();

    for (std::size_t i = seen.size() - 1; i-- > 0;) {
        SCOPED_TRACE("Ctrl+Z back to step " + std::to_string(i));
        Press(Qt::CTRL | Qt::Key_Z);
        ExpectShows(Now(), seen[i]);
    }
    EXPECT_FALSE(window->UndoAction()->isEnabled());
    for (std::size_t i = 1; i < seen.size(); ++i) {
        SCOPED_TRACE("redo to step " + std::to_string(i));
        Press(i % 2 ? QKeyCombination(Qt::CTRL | Qt::Key_Y) : QKeyCombination(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
        ExpectShows(Now(), seen[i]);
    }
}

TEST_F(Undo, InAnEditBoxCtrlZTakesBackTheTypingFirst)
{
    Do("Wertebernehmen1");
    Do("ZentrumUrsprung1");
    const PointArray stretched = Points();
    window->FactorEdit->setFocus();
    window->FactorEdit->end(false);
    QTest::keyClicks(window->FactorEdit, "5");
    ASSERT_EQ(window->FactorEdit->text(), "1,755");

    Press(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(window->FactorEdit->text(), "1,75") << "the box's own undo";
    EXPECT_EQ(Points(), stretched) << "the lesson stays";

    Press(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(window->FactorEdit->text(), "1,75");
    EXPECT_EQ(Points()[0], 5.0) << "nothing left to take back in the box: the stretch goes";

    // Forward again in the same order: the box's typing, then the lesson.
    Press(Qt::CTRL | Qt::Key_Y);
    EXPECT_EQ(window->FactorEdit->text(), "1,755");
    EXPECT_EQ(Points()[0], 5.0);
    Press(Qt::CTRL | Qt::Key_Y);
    EXPECT_EQ(Points(), stretched);
}
