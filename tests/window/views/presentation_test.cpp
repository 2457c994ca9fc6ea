// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The presentation view: the picture at the screen's size, drawn from its
// display list; pixel for pixel the main picture, sharp when zoomed, and
// every image within reach of "Alles zeigen".

#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "drawing/colours.h"
#include "drawing/surface.h"
#include "geometry/projection.h"
#include "window/views/motion_player.h"
#include "window/views/presentation_view.h"

#include "window_fixture.h"

namespace {

class Presentation : public WindowTest {
protected:
    PresentationView* Open(QSize size)
    {
        window->ShowPresentation();
        PresentationView* view = window->Presentation();
        // Offscreen, the whole screen is the platform's; a window of a
        // chosen size shows the same.
        view->showNormal();
        view->resize(size);
        return view;
    }

    static QImage Shot(PresentationView* view) { return view->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    void PyramidTurned()
    {
        Do("xyPyramide1");
        Do("Wertebernehmen1");
        Do("Punkteeinzeichnen1");
        Do("Randvektorenzeichnen1");
        Do("zAchse1");
    }
};

// How many pixels across a line the view draws: the run of pixels darker
// than the dotted grid along the row through `at`.
int WidthAcross(const QImage& shot, QPointF at)
{
    const int y = static_cast<int>(std::floor(at.y()));
    int x = static_cast<int>(std::floor(at.x()));
    const auto dark = [&](int column) { return qGray(shot.pixel(column, y)) < 180; };
    if (!dark(x))
        return 0;
    int left = x, right = x;
    while (left > 0 && dark(left - 1))
        --left;
    while (right + 1 < shot.width() && dark(right + 1))
        ++right;
    return right - left + 1;
}

} // namespace

TEST_F(Presentation, PixelForPixelItIsTheMainPicture)
{
    PyramidTurned();
    PresentationView* view = Open({800, 700});
    view->SetView(1, {300, 300});
    // A step line of one line, below the picture: a longer one wraps
    // upwards over the picture's foot (ALongStepWrapsInsteadOfBeingCut).
    view->SetStepText(QStringLiteral("Schritt 5 von 5"));
    const QImage shot = Shot(view);
    const QPoint corner = view->ViewTransform().map(QPointF(0, 0)).toPoint();
    EXPECT_EQ(corner, QPoint(100, 50));
    EXPECT_TRUE(shot.copy(QRect(corner, QSize(SurfaceSize, SurfaceSize))) == window->Canvas().Image());
}

TEST_F(Presentation, LinesGrowWithTheZoomAndNeverShrinkBelowTheirWidth)
{
    // The z-axis is a vertical line three pixels wide. Zoomed by s it is 3·s
    // wide; seen from afar it keeps its three pixels.
    PresentationView* view = Open({1200, 900});
    const ScreenPoint axis = Project(0, 0, 5);
    const QPointF onAxis(axis.column + 0.5, axis.row + 0.5);
    struct Case { double scale; double low, high; };
    const Case cases[] = {{1.5, 3.5, 5.5}, {3, 8, 10}, {6, 17, 19}, {0.25, 2, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        view->SetView(c.scale, onAxis);
        const int width = WidthAcross(Shot(view), view->ViewTransform().map(onAxis));
        EXPECT_GE(width, c.low);
        EXPECT_LE(width, c.high);
    }
}

TEST_F(Presentation, AllesZeigenBringsAFarImageIntoView)
{
    // A's x of 100 000 puts its marker more than a million pixels away.
    Type(window->StartEdits[0], "100000");
    Do("Wertebernehmen1");
    Do("Punkteeinzeichnen1");
    const ScreenPoint far = window->Lesson().ScreenPoints()[0];
    ASSERT_GT(std::llabs(far.column) + std::llabs(far.row), 1000000);
    PresentationView* view = Open({1280, 720});
    const QPointF farCentre(far.column + 0.5, far.row + 0.5);
    EXPECT_FALSE(view->rect().contains(view->ViewTransform().map(farCentre).toPoint()));

    view->ShowAll();
    const QPoint seen = view->ViewTransform().map(farCentre).toPoint();
    ASSERT_TRUE(view->rect().adjusted(5, 5, -5, -5).contains(seen));
    const QImage shot = Shot(view);
    const QColor colour(PointColour(1));
    bool found = false;
    for (int dy = -4; dy <= 4 && !found; ++dy)
        for (int dx = -4; dx <= 4 && !found; ++dx) {
            const QColor pixel = shot.pixelColor(seen + QPoint(dx, dy));
            found = std::abs(pixel.red() - colour.red()) < 60 && std::abs(pixel.green() - colour.green()) < 60 &&
                    std::abs(pixel.blue() - colour.blue()) < 60;
        }
    EXPECT_TRUE(found) << "A's marker is drawn where A lies";
    // And the picture itself is still in view.
    EXPECT_TRUE(view->rect().contains(view->ViewTransform().map(QPointF(300, 300)).toPoint()));
}

TEST_F(Presentation, ArrowsStepThroughTheLessonAndEscReturns)
{
    PyramidTurned();
    PresentationView* view = Open({800, 600});
    QUndoStack& history = window->Lesson().History();
    EXPECT_EQ(view->StepText(), QString::fromUtf8("Schritt 5 von 5: Drehung um die z-Achse um 15°, von der x- zur y-Achse"));
    QTest::keyClick(view, Qt::Key_Left);
    EXPECT_EQ(history.index(), 4);
    EXPECT_EQ(view->StepText(), QStringLiteral("Schritt 4 von 5: Randvektoren zeichnen"));
    EXPECT_EQ(window->Announcement(), view->StepText()) << "and said to screen readers";
    QTest::keyClick(view, Qt::Key_Right);
    EXPECT_EQ(history.index(), 5);
    QTest::keyClick(view, Qt::Key_Right); // nothing more to redo
    EXPECT_EQ(history.index(), 5);
    QTest::keyClick(view, Qt::Key_Plus);
    EXPECT_GT(view->Scale(), 1.0);
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(history.index(), 5) << "the lesson stays where the presentation left it";
}

TEST_F(Presentation, NamesThePointsOfEveryImageInItsColour)
{
    PyramidTurned(); // the figure with blue edges, its turn about the z-axis in teal
    PresentationView* view = Open({1000, 800});
    const QImage plain = Shot(view);
    view->ShowNames(true);
    const auto at = [](const ScreenPoint& p) { return QPointF(p.column + 0.5, p.row + 0.5); };
    const ScreenPointArray& turned = window->Lesson().ScreenPoints();
    struct Expected { QString text; QPointF at; QRgb colour; };
    const Expected expected[] = {
        // E … J lie on the apex; A lies on the axis of the turn, so A′ on A.
        {"E, F, G, H, I, J", at(Project(1, 2, 5)), ClBlue.rgb()},
        {"A", at(Project(0, 0, 1)), ClBlue.rgb()},
        {"D", at(Project(0, 4, 1)), ClBlue.rgb()},
        {"E′, F′, G′, H′, I′, J′", at(turned[4]), ClTeal.rgb()},
        {"A′", at(turned[0]), ClTeal.rgb()},
        {"C′", at(turned[2]), ClTeal.rgb()},
    };
    const std::vector<PlacedName> names = view->Names();
    EXPECT_EQ(names.size(), 10U) << "five names for the figure, five for its image";
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.text.toStdString());
        const auto found = std::find_if(names.begin(), names.end(), [&](const PlacedName& n) { return n.text == e.text; });
        ASSERT_NE(found, names.end());
        EXPECT_EQ(found->at, e.at);
        EXPECT_EQ(found->colour, e.colour);
    }
    EXPECT_EQ(at(turned[0]), at(Project(0, 0, 1)));
    // The names are drawn: beside D′ the view is no longer what it was.
    const QPoint beside = view->ViewTransform().map(at(turned[3])).toPoint() + QPoint(8, -16);
    const QImage named = Shot(view);
    int changed = 0;
    for (int dy = 0; dy < 16; ++dy)
        for (int dx = 0; dx < 24; ++dx)
            changed += named.pixel(beside + QPoint(dx, dy)) != plain.pixel(beside + QPoint(dx, dy));
    EXPECT_GT(changed, 20);
}

TEST_F(Presentation, FarbenJeSchrittGivesEachStepItsColourAndALegend)
{
    PyramidTurned();
    Do("anderxyEbene1"); // a green reflection after the teal turn
    PresentationView* view = Open({1000, 800});
    const auto count = [&](QRgb colour) {
        const QImage shot = Shot(view);
        int n = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                n += (shot.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        return n;
    };
    const std::vector<QRgb>& palette = PresentationView::StepPalette();
    const int tealBefore = count(ClTeal.rgb());
    ASSERT_GT(tealBefore, 500);
    EXPECT_EQ(count(palette[1]), 0);

    view->ShowStepColours(true);
    const std::vector<LegendEntry> legend = view->Legend();
    ASSERT_EQ(legend.size(), 3U);
    // The figure by its sample's name, each map with what it read.
    const QString steps[] = {"xy Pyramide", QString::fromUtf8("Drehung um die z-Achse um 15°, von der x- zur y-Achse"),
                             "Spiegelung an der xy-Ebene"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(legend[i].name, steps[i]);
        EXPECT_EQ(legend[i].colour, palette[i]);
    }
    // The turn's edges are in the second colour now; what stays teal is the
    // marker of G and the letter in no more than a few pixels.
    EXPECT_GT(count(palette[1]), 500);
    EXPECT_GT(count(palette[2]), 500);
    EXPECT_LT(count(ClTeal.rgb()), tealBefore / 10);
}

TEST_F(Presentation, SavesWhatItShowsWithNamesAndColours)
{
    PyramidTurned();
    PresentationView* view = Open({900, 700});
    view->ShowNames(true);
    view->ShowStepColours(true);
    // Once drawn before, so that Qt's cache of the letters' shapes, which
    // smooths their edges a little differently the first time, is warm.
    Shot(view);
    QTemporaryDir folder;
    const QString path = folder.filePath("klasse.png");
    ASSERT_TRUE(view->SavePicture(path));
    const QImage saved = QImage(path).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(saved.size(), QSize(900, 700));
    const QImage shown = Shot(view);
    int differ = 0;
    for (int y = 0; y < 700; ++y)
        for (int x = 0; x < 900; ++x)
            differ += saved.pixel(x, y) != shown.pixel(x, y);
    EXPECT_EQ(differ, 0) << "the names, colours and legend as the class sees them";
    int turnColour = 0;
    for (int y = 0; y < saved.height(); ++y)
        for (int x = 0; x < saved.width(); ++x)
            turnColour += (saved.pixel(x, y) & 0xFFFFFF) == (PresentationView::StepPalette()[1] & 0xFFFFFF);
    EXPECT_GT(turnColour, 300) << "the turn in its step's colour";
    EXPECT_FALSE(view->SavePicture(folder.filePath("fehlt/klasse.png")));
}

// A step too long for one line wraps: its second half is on the screen,
// a line above the first, not cut at the edge.
TEST_F(Presentation, ALongStepWrapsInsteadOfBeingCut)
{
    PresentationView* view = Open({420, 400});
    const int line = view->fontMetrics().height();
    const auto inkAbove = [&](const QString& text) {
        view->SetStepText(text);
        const QImage shot = Shot(view);
        int ink = 0;
        // The band of the line above the lowest.
        for (int y = shot.height() - 2 * line - 8; y < shot.height() - line - 8; ++y)
            for (int x = 0; x < shot.width(); ++x)
                ink += qGray(shot.pixel(x, y)) < 60;
        return ink;
    };
    EXPECT_EQ(inkAbove(QStringLiteral("Schritt 1 von 2")), 0);
    EXPECT_GT(inkAbove(QString::fromUtf8("Schritt 2 von 2: Drehung um die y-Achse um 60°, von der x- zur z-Achse; "
                                         "nach der rechten Hand −60° (Ende)")),
              20);
}

// The view turns on Strg with the arrows and on the right button dragged,
// the left button still pans, and 0 brings back the oblique picture pixel
// for pixel.
TEST_F(Presentation, TurnsAboutTheOriginAndZeroBringsBackTheObliquePicture)
{
    PyramidTurned();
    PresentationView* view = Open(QSize(1024, 768));
    // Without names: letters drawn at another fraction of a pixel first
    // are kept by the font's cache a shade apart.
    const QImage oblique = Shot(view);
    EXPECT_FALSE(view->Turn().has_value());

    QTest::keyClick(view, Qt::Key_Right, Qt::ControlModifier);
    ASSERT_TRUE(view->Turn().has_value());
    const ViewTurn first = *view->Turn();
    EXPECT_FALSE(Shot(view) == oblique);
    QTest::keyClick(view, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(view->Turn()->azimuth, first.azimuth);
    EXPECT_DOUBLE_EQ(view->Turn()->elevation, first.elevation + 15);

    // Dragged with the right button to the left: turned about z; the
    // picture's middle stays where it was.
    const QPointF centre = view->Centre();
    QTest::mousePress(view, Qt::RightButton, {}, QPoint(500, 400));
    QMouseEvent move(QEvent::MouseMove, QPointF(400, 400), view->mapToGlobal(QPointF(400, 400)), Qt::NoButton,
                     Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, Qt::RightButton, {}, QPoint(400, 400));
    EXPECT_GT(view->Turn()->azimuth, first.azimuth + 10);
    EXPECT_EQ(view->Centre(), centre);

    // Names follow their points: A′ stands where the turned view puts A′.
    view->ShowNames(true);
    const ViewTurn turn = *view->Turn();
    const std::vector<PlacedName> names = view->Names();
    const auto named = std::find_if(names.begin(), names.end(), [](const PlacedName& n) { return n.text == QString::fromUtf8("A′"); });
    ASSERT_NE(named, names.end());
    const TurnedPoint a = Turned(turn, {Points()[0], Points()[1], Points()[2]});
    EXPECT_NEAR(named->at.x(), a.column + 0.5, 0.51);
    EXPECT_NEAR(named->at.y(), a.row + 0.5, 0.51);

    // Far turned and zoomed in, A brings every image's points into view
    // where the turned view puts them.
    view->ZoomBy(8, QPointF(100, 100));
    QTest::keyClick(view, Qt::Key_A);
    for (const PlacedName& name : view->Names())
        EXPECT_TRUE(QRectF(view->rect()).contains(view->ViewTransform().map(name.at))) << name.text.toStdString();

    view->ShowNames(false);
    QTest::keyClick(view, Qt::Key_0);
    EXPECT_FALSE(view->Turn().has_value());
    EXPECT_TRUE(Shot(view) == oblique);
}

// On a projector at 1024 × 768: no name covers another or the legend, the
// legend covers no point, and every name reads at 4.5 : 1 on what is
// around it (the reflections' lime too).
TEST_F(Presentation, NamesAndLegendStayLegibleAndClearOfEachOther)
{
    PyramidTurned();
    Do("anderxyEbene1");
    Do("ZentrumxAchse1");
    PresentationView* view = Open(QSize(1024, 768));
    view->ShowNames(true);
    view->ShowStepColours(true);
    for (bool stepColours : {true, false}) {
        SCOPED_TRACE(stepColours);
        view->ShowStepColours(stepColours);
        const QImage shot = Shot(view);
        const std::vector<PlacedName> names = view->Names();
        const std::vector<QRectF> boxes = view->NameBoxes();
        ASSERT_EQ(boxes.size(), names.size());
        const QRect legend = view->LegendBox();
        EXPECT_EQ(legend.isEmpty(), !stepColours);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            SCOPED_TRACE(names[i].text.toStdString());
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(boxes[i].intersects(boxes[j])) << names[j].text.toStdString();
            EXPECT_FALSE(boxes[i].intersects(QRectF(legend)));
            // The letters in a shade of the name's colour, their stems in
            // it whole; around them the halo, white. (A name whose point is
            // out of view is not seen.)
            if (!view->rect().contains(view->ViewTransform().map(names[i].at).toPoint()))
                continue;
            const QRect box = boxes[i].toAlignedRect().intersected(shot.rect());
            const QRgb shade = LegibleOnWhite(names[i].colour);
            int stems = 0;
            QRgb lightest = qRgb(0, 0, 0);
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x) {
                    stems += (shot.pixel(x, y) & 0xFFFFFFu) == (shade & 0xFFFFFFu);
                    if (qGray(shot.pixel(x, y)) > qGray(lightest))
                        lightest = shot.pixel(x, y);
                }
            EXPECT_GE(stems, 5) << "drawn in " << QColor(shade).name().toStdString();
            EXPECT_GE(Contrast(shade, lightest), 4.5);
        }
        // Every point of every image in view and outside the legend: I′
        // too, which the legend used to hide.
        const QTransform transform = view->ViewTransform();
        for (const ViewStep& step : window->ViewSteps())
            for (const ScreenPoint& p : step.drawn.at)
                EXPECT_FALSE(legend.contains(transform.map(QPointF(p.column + 0.5, p.row + 0.5)).toPoint()));
    }
}

TEST(Legibility, EveryColourOfThePictureGetsAShadeThatReads)
{
    std::vector<QRgb> colours;
    for (const QColor& c : PointColours)
        colours.push_back(c.rgb());
    for (QColor c : {ClBlue, ClRed, ClLime, ClTeal, ClPurple, ClMedGray})
        colours.push_back(c.rgb());
    for (QRgb c : PresentationView::StepPalette())
        colours.push_back(c);
    for (QRgb c : colours) {
        SCOPED_TRACE(QColor(c).name().toStdString());
        const QRgb shade = LegibleOnWhite(c);
        EXPECT_GE(Contrast(shade, qRgb(255, 255, 255)), 4.5);
        // Its hue kept: the largest channel stays the largest.
        const auto largest = [](QRgb x) { return std::max({qRed(x), qGreen(x), qBlue(x)}); };
        if (qRed(c) == largest(c) && qRed(c) > std::max(qGreen(c), qBlue(c))) {
            EXPECT_EQ(qRed(shade), largest(shade));
        }
    }
    // A colour that reads already stays as it is; the lime of the
    // reflections (1.37 : 1) does not.
    EXPECT_EQ(LegibleOnWhite(qRgb(0, 0, 255)), qRgb(0, 0, 255));
    EXPECT_LT(Contrast(qRgb(0, 255, 0), qRgb(255, 255, 255)), 1.4);
}

// Where there is room, a name stands on no line: the pyramid alone, with
// its edges running out from every point.
TEST_F(Presentation, NamesKeepClearOfTheLinesWhereThereIsRoom)
{
    Do("xyPyramide1");
    Do("Wertebernehmen1");
    Do("Punkteeinzeichnen1");
    Do("Randvektorenzeichnen1");
    PresentationView* view = Open(QSize(1024, 768));
    view->ShowNames(true);
    Shot(view);
    const std::vector<QRectF> boxes = view->NameBoxes();
    ASSERT_FALSE(boxes.empty());
    const std::vector<QLineF> lines = DeviceLines(window->Canvas(), view->ViewTransform(), QRectF(view->rect()));
    ASSERT_FALSE(lines.empty());
    // A segment meets a box where it has an end inside or crosses an edge.
    const auto meets = [](const QLineF& line, const QRectF& box) {
        if (box.contains(line.p1()) || box.contains(line.p2()))
            return true;
        const QLineF edges[] = {{box.topLeft(), box.topRight()}, {box.topRight(), box.bottomRight()},
                                {box.bottomRight(), box.bottomLeft()}, {box.bottomLeft(), box.topLeft()}};
        for (const QLineF& edge : edges)
            if (line.intersects(edge, nullptr) == QLineF::BoundedIntersection)
                return true;
        return false;
    };
    for (const QRectF& box : boxes)
        for (const QLineF& line : lines)
            EXPECT_FALSE(meets(line, box)) << box.x() << "," << box.y();
}

TEST_F(Presentation, OnASmallScreenTheKeysAxesAndLegendStayWholeAndApart)
{
    PyramidTurned();
    Do("anderxyEbene1");
    Do("ZentrumxAchse1");
    PresentationView* view = Open(QSize(1024, 768));
    view->ShowNames(true);
    view->ShowStepColours(true);
    Shot(view);
    // The keys' hint whole, on the screen; no name and no legend on it.
    const QRect keys = view->KeysBox();
    EXPECT_TRUE(view->rect().contains(keys)) << keys.left() << ", " << keys.top() << ", " << keys.width();
    EXPECT_FALSE(QRect(view->LegendBox()).intersects(keys));
    for (const QRectF& name : view->NameBoxes())
        EXPECT_FALSE(name.intersects(QRectF(keys)));
    // The legend clear of the step's band and of the axes' names.
    const QRect legend = view->LegendBox();
    EXPECT_LE(legend.bottom(), view->height() - view->StepBand());
    for (const QRectF& name : view->AxisNameBoxes())
        EXPECT_FALSE(name.intersects(QRectF(legend)));
    // The legend off the x-axis wherever a corner leaves it free: none of
    // the axis's marks under it.
    const QTransform transform = view->ViewTransform();
    for (int t = -5; t <= 11; ++t) {
        const ScreenPoint p = Project(t, 0, 0);
        EXPECT_FALSE(view->LegendBox().contains(transform.map(QPointF(p.column + 0.5, p.row + 0.5)).toPoint())) << t;
    }
}

TEST_F(Presentation, TheAxesKeepTheirNamesInViewHoweverTheViewTurns)
{
    PyramidTurned();
    PresentationView* view = Open(QSize(1024, 768));
    view->ShowNames(true);
    const QRectF inside(0, view->KeysBox().bottom(), view->width(), view->height() - view->KeysBox().bottom());
    const auto check = [&] {
        Shot(view);
        const std::array<QRectF, 3> names = view->AxisNameBoxes();
        for (std::size_t axis = 0; axis < 3; ++axis) {
            SCOPED_TRACE(axis);
            EXPECT_TRUE(inside.contains(names[axis])) << names[axis].left() << ", " << names[axis].top();
        }
    };
    check();
    for (int azimuth = 0; azimuth < 360; azimuth += 15)
        for (const int elevation : {-60, 0, 20, 45, 80}) {
            SCOPED_TRACE(std::to_string(azimuth) + "°, " + std::to_string(elevation) + "°");
            view->SetTurn(ViewTurn{static_cast<double>(azimuth), static_cast<double>(elevation)});
            check();
        }
}

TEST(AxisNames, TheObliquePictureNamesAllThreeAxesInsideIt)
{
    // The main picture (600 × 600 pixels, names 15 px) and the worksheet's
    // 110 mm picture (names 3,5 mm): x, y and z each whole inside.
    for (const auto& [scale, pixels] : {std::pair{1.0, 15}, std::pair{110 / 25.4 * 72 / 600.0, 10}}) {
        SCOPED_TRACE(scale);
        QFont font = QApplication::font();
        font.setPixelSize(pixels);
        QTransform transform;
        transform.scale(scale, scale);
        const QRectF picture(0, 0, 600 * scale, 600 * scale);
        QImage image(static_cast<int>(picture.width()) + 1, static_cast<int>(picture.height()) + 1, QImage::Format_RGB32);
        QPainter painter(&image);
        const std::array<QRectF, 3> names = PaintAxes(painter, transform, font,
                                                      {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")},
                                                      std::nullopt, picture);
        for (std::size_t axis = 0; axis < 3; ++axis)
            EXPECT_TRUE(picture.contains(names[axis])) << axis << ": " << names[axis].right() << " of " << picture.right();
    }
}

TEST_F(Presentation, TurnedTheFigureMovesWithItsNamesAndUmschaltBPlaysTheWholeLesson)
{
    PyramidTurned();
    Do("anderxyEbene1");
    PresentationView* view = Open(QSize(1024, 768));
    view->ShowNames(true);
    view->SetTurn(ViewTurn{40, 25});
    MotionPlayer* motion = window->Motion();
    motion->SetDuration(600000); // on its way however busy the machine
    const auto namesAt = [&](double moment) {
        motion->ShowMoment(moment);
        const QImage shot = Shot(view);
        std::map<QString, QPointF> at;
        for (const PlacedName& name : view->Names())
            at[name.text] = name.at;
        return std::pair{shot, at};
    };
    // B: the reflection's figure on its way, turned.
    QTest::keyClick(view, Qt::Key_B);
    ASSERT_TRUE(motion->Running());
    const auto [early, namesEarly] = namesAt(0.2);
    const auto [late, namesLate] = namesAt(0.8);
    EXPECT_FALSE(early == late) << "the figure moves in the turned view";
    ASSERT_FALSE(namesLate.empty()) << "the names stay while it moves";
    int moved = 0;
    for (const auto& [text, at] : namesLate)
        moved += namesEarly.count(text) && namesEarly.at(text) != at;
    EXPECT_GT(moved, 0) << "and move with it";
    motion->Finish();
    // Umschalt+B: from the figure, the lesson's maps as one.
    QTest::keyClick(view, Qt::Key_B, Qt::ShiftModifier);
    ASSERT_TRUE(motion->Running());
    motion->ShowMoment(0.5);
    const std::vector<DrawnStep> steps = window->Lesson().DrawnStepsInOrder();
    EXPECT_LT(motion->DrawnMoment().until, steps.back().from) << "what the earlier maps drew waits for the end";
    motion->Finish();
}
