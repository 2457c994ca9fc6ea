// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// "Fixelemente zeigen" as a teacher uses it: on its key the picture shows
// the axis of the lesson's turn where the z-axis is, the screen reader is
// told what is shown, the picture the commands drew stays as it was, and
// the presentation and Vorführen show the same.

#include <QTest>
#include <QUndoStack>

#include <cmath>

#include "drawing/fixed_element_drawing.h"
#include "window/views/presentation_view.h"
#include "window/widgets/picture_widget.h"

#include "window_fixture.h"

namespace {

class FixedElementsShown : public ShownWindowTest {
protected:
    // A key as a person presses it, to the window that has the focus.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWindow() ? QApplication::focusWindow() : window->windowHandle(), key, modifiers);
    }

    void TurnedAndReflected()
    {
        Do("xyPyramide1");
        Do("Wertebernehmen1");
        Do("Punkteeinzeichnen1");
        Do("Randvektorenzeichnen1");
        Do("zAchse1");       // a turn by 15° about z
        Do("anderxyEbene1"); // then the reflection at z = 0
    }

    static bool Near(QRgb pixel, QRgb colour)
    {
        return std::abs(qRed(pixel) - qRed(colour)) < 40 && std::abs(qGreen(pixel) - qGreen(colour)) < 40 &&
               std::abs(qBlue(pixel) - qBlue(colour)) < 40;
    }
};

} // namespace

TEST_F(FixedElementsShown, TheKeyDrawsTheAxisOverThePictureAndSaysSo)
{
    Do("xyPyramide1");
    Do("Wertebernehmen1");
    Do("Randvektorenzeichnen1");
    Do("zAchse1");
    const QImage drawn = Picture().copy();
    QAction* show = window->FixedElementsAction();
    ASSERT_NE(show, nullptr);
    EXPECT_FALSE(show->isChecked()) << "off by default: the window as the layout has it";
    window->StartEdits[0]->setFocus();
    Press(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(show->isChecked());

    const QImage shown = window->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The z-axis is column 260 of the picture; below the figure, where the
    // pyramid draws nothing, the dash-dot line is there in its colour.
    const QRgb axis = FixedElementColour(0);
    int drawnOnAxis = 0;
    for (int row = 420; row < 590; ++row)
        drawnOnAxis += Near(shown.pixel(260, row), axis) || Near(shown.pixel(259, row), axis) || Near(shown.pixel(261, row), axis);
    EXPECT_GT(drawnOnAxis, 170 / 2) << "a dash-dot line along the z-axis";
    EXPECT_TRUE(Picture() == drawn) << "the picture the commands drew is unchanged";
    const QString described = window->Image1->Description();
    EXPECT_TRUE(described.contains(QString::fromUtf8("Drehachse, die z-Achse, um 15° nach der rechten Hand, von der x- zur y-Achse")))
        << described.toStdString();
    EXPECT_TRUE(window->Announcement().startsWith(QStringLiteral("Fixelemente gezeigt: Drehachse")));

    show->trigger();
    EXPECT_TRUE(window->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32) ==
                drawn.convertToFormat(QImage::Format_RGB32))
        << "off again, the picture alone";
    EXPECT_FALSE(window->Image1->Description().contains(QStringLiteral("Fixelemente")));
}

TEST_F(FixedElementsShown, TheComposedMapOrWhileVorfuehrenTheStep)
{
    TurnedAndReflected();
    window->FixedElementsAction()->trigger();
    // As one map: a rotoreflection, with its fixed point, axis and plane.
    QStringList names = window->FixedElementsNow().names;
    // Each named with which it is, as the history names it.
    EXPECT_EQ(names.mid(0, 3),
              (QStringList{"Fixpunkt (0; 0; 0)", "Drehachse z-Achse", "Spiegelebene xy-Ebene"}));

    // Vorführen at the turn: its axis alone, and the picture shows it.
    window->StartEdits[0]->setFocus();
    Press(Qt::Key_F5);
    ASSERT_TRUE(window->Presenting());
    for (int i = 0; i < 5; ++i)
        Press(Qt::Key_Right);
    ASSERT_EQ(window->Lesson().History().index(), 5);
    names = window->FixedElementsNow().names;
    EXPECT_EQ(names, (QStringList{"Drehachse z-Achse", QString::fromUtf8("Eigenrichtung (0; 0; 1) zu λ = 1")}));
    Press(Qt::Key_Right);
    EXPECT_EQ(window->FixedElementsNow().names.value(0), QStringLiteral("Spiegelebene xy-Ebene"));
    Press(Qt::Key_Escape);
    EXPECT_EQ(window->FixedElementsNow().names.mid(0, 3),
              (QStringList{"Fixpunkt (0; 0; 0)", "Drehachse z-Achse", "Spiegelebene xy-Ebene"}));
}

TEST_F(FixedElementsShown, ThePresentationShowsThemOnXWithTheirLegend)
{
    TurnedAndReflected();
    window->ShowPresentation();
    PresentationView* view = window->Presentation();
    view->showNormal();
    view->resize(1024, 768);
    const QImage before = view->grab().toImage();
    QTest::keyClick(view, Qt::Key_X);
    EXPECT_TRUE(view->FixedElementsShown());
    EXPECT_TRUE(window->FixedElementsAction()->isChecked()) << "one choice for both";
    const QImage after = view->grab().toImage();
    EXPECT_FALSE(after == before);
    // The legend's entries, each with its mark in its element's colour: the
    // fixed point's ring, the axis's dash-dot line, the plane's patch.
    const QRect legend = view->LegendBox();
    ASSERT_FALSE(legend.isEmpty());
    for (std::size_t element = 0; element < 3; ++element) {
        int mark = 0;
        for (int y = legend.top(); y <= legend.bottom(); ++y)
            for (int x = legend.left(); x <= legend.right(); ++x)
                mark += after.pixel(x, y) == (FixedElementColour(element) | 0xFF000000u);
        EXPECT_GT(mark, 10) << element;
    }
    QTest::keyClick(view, Qt::Key_X);
    EXPECT_FALSE(window->FixedElementsAction()->isChecked());
    view->close();
}

// The names in the main picture on their key, off by default, and the same
// choice as the presentation's N.
TEST_F(FixedElementsShown, NamesInTheMainPictureOnTheirKeyAndInThePresentation)
{
    TurnedAndReflected();
    const QImage drawn = Picture().convertToFormat(QImage::Format_RGB32);
    QAction* names = window->NamesAction();
    EXPECT_FALSE(names->isChecked());
    EXPECT_TRUE(window->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32) == drawn);
    window->StartEdits[0]->setFocus();
    Press(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(names->isChecked());
    const QImage named = window->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_FALSE(named == drawn);
    EXPECT_TRUE(Picture() == drawn) << "the picture itself, as copied and saved, without them";
    window->ShowPresentation();
    PresentationView* view = window->Presentation();
    EXPECT_TRUE(view->NamesShown());
    QTest::keyClick(view, Qt::Key_N);
    EXPECT_FALSE(names->isChecked());
    view->close();
}
