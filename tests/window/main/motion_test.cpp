// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// "Bewegung zeigen" as a class sees it. Each moment is checked against a
// picture drawn by the program's own commands in another window: half of
// a turn by 30° is the turn by 15°, the start is the turn by 0°, half of a
// translation is the translation by half the vector, and the last frame is
// the picture the command drew, pixel for pixel.

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include "window/views/motion_player.h"
#include "window/widgets/picture_widget.h"

#include "window_fixture.h"

namespace {

class ShownMotion : public ShownWindowTest {
protected:
    // The pyramid drawn, then the map of `item` with `angle` in its box.
    static void Pyramid(THauptseite& w, const char* item, const char* angle = nullptr,
                        std::array<const char*, 3> vector = {"1", "2", "-3"})
    {
        for (const char* step : {"xyPyramide1", "Wertebernehmen1", "Punkteeinzeichnen1", "Randvektorenzeichnen1"})
            w.MenuItem(step)->trigger();
        if (angle)
            Type(w.AngleEdit, angle);
        Type(w.VxEdit, vector[0]);
        Type(w.VyEdit, vector[1]);
        Type(w.VzEdit, vector[2]);
        w.MenuItem(item)->trigger();
    }

    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWindow() ? QApplication::focusWindow() : window->windowHandle(), key, modifiers);
    }

    static QImage Rgb(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }
};

} // namespace

TEST_F(ShownMotion, EachMomentIsThePictureOfThatPartOfTheMap)
{
    struct Case {
        const char* name;
        const char* item;
        const char* angle;
        std::array<const char*, 3> vector;
        double moment;
        const char* sameAngle; // the same map by this part, drawn by its command
        std::array<const char*, 3> sameVector;
    };
    const Case cases[] = {
        {"half of a turn by 30° about z", "zAchse1", "30", {"1", "2", "-3"}, 0.5, "15", {"1", "2", "-3"}},
        {"the start of a turn about x", "xAchse1", "40", {"1", "2", "-3"}, 0, "0", {"1", "2", "-3"}},
        {"the end of a turn about y", "yAchse1", "75", {"1", "2", "-3"}, 1, "75", {"1", "2", "-3"}},
        {"half of a translation", "Veschieben1", nullptr, {"2", "4", "-6"}, 0.5, nullptr, {"1", "2", "-3"}},
        {"the end of a reflection", "anderxyEbene1", nullptr, {"1", "2", "-3"}, 1, nullptr, {"1", "2", "-3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        THauptseite moved;
        Pyramid(moved, c.item, c.angle, c.vector);
        MotionPlayer* motion = moved.Motion();
        moved.MotionAction()->trigger();
        ASSERT_TRUE(motion->Running());
        motion->ShowMoment(c.moment);
        THauptseite reference;
        Pyramid(reference, c.item, c.sameAngle, c.sameVector);
        const QImage frame = Rgb(motion->PixelFrame());
        EXPECT_TRUE(frame == Rgb(reference.Canvas().Image()));
        // And the window shows that frame.
        EXPECT_TRUE(Rgb(moved.Image1->grab().toImage()) == frame);
    }
}

TEST_F(ShownMotion, SpacePausesEscEndsOnTheImageAndOtherKeysStillWork)
{
    Pyramid(*window, "zAchse1", "90");
    const QImage drawn = Rgb(Picture());
    window->StartEdits[0]->setFocus();
    MotionPlayer* motion = window->Motion();
    motion->SetDuration(600000); // still on its way, however busy the machine
    Press(Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(motion->Running());
    Press(Qt::Key_Space);
    EXPECT_TRUE(motion->Paused());
    EXPECT_EQ(window->StartEdits[0]->text(), "0") << "the space went to the motion, not the box";
    const double held = motion->Moment();
    // Held: however long one waits, it stays where it is.
    QTest::qWait(50);
    EXPECT_EQ(motion->Moment(), held);
    // A key of its own still does its work meanwhile.
    Press(Qt::Key_Backspace);
    EXPECT_EQ(window->StartEdits[0]->text(), "") << "typing goes on";
    Press(Qt::Key_Space);
    EXPECT_FALSE(motion->Paused());
    Press(Qt::Key_Escape);
    EXPECT_FALSE(motion->Running());
    EXPECT_TRUE(Rgb(window->Image1->grab().toImage()) == drawn) << "ends on the picture the command drew";
    EXPECT_TRUE(Rgb(Picture()) == drawn) << "Esc ended the motion; it did not clear the picture";
}

TEST_F(ShownMotion, PlayedToTheEndItIsThePictureAgain)
{
    Pyramid(*window, "Veschieben1");
    const QImage drawn = Rgb(Picture());
    window->MotionAction()->trigger();
    MotionPlayer* motion = window->Motion();
    ASSERT_TRUE(motion->Running());
    // Waited for as it ends, however busy the machine is.
    QSignalSpy ended(motion, &MotionPlayer::finished);
    ASSERT_TRUE(ended.wait(30000));
    EXPECT_TRUE(Rgb(window->Image1->grab().toImage()) == drawn);
}

TEST_F(ShownMotion, WithNoMapInThePictureNothingMoves)
{
    Do("xyPyramide1");
    Do("Wertebernehmen1");
    Do("Randvektorenzeichnen1");
    window->MotionAction()->trigger();
    EXPECT_FALSE(window->Motion()->Running());
    EXPECT_EQ(window->Announcement(), QString::fromUtf8("Keine Abbildung im Bild, die sich bewegen ließe"));
}

TEST_F(ShownMotion, TheWholeLessonGoesFromTheFigureToItsLastImage)
{
    // Two turns about z, by 40° and by 50°: as one, a turn by 90°, whose
    // half is the turn by 45° of the figure.
    Pyramid(*window, "zAchse1", "40");
    Type(window->AngleEdit, "50");
    Do("zAchse1");
    window->LessonMotionAction()->trigger();
    MotionPlayer* motion = window->Motion();
    ASSERT_TRUE(motion->Running());
    motion->ShowMoment(0.5);
    THauptseite reference;
    Pyramid(reference, "zAchse1", "45");
    EXPECT_TRUE(Rgb(motion->PixelFrame()) == Rgb(reference.Canvas().Image()));
}
