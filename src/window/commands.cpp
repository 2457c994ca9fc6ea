// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The commands of the menu and the reset button. Each runs to its end or to
// the first error; an error leaves what the command changed before it.

#include <QCheckBox>
#include <QLineEdit>

#include <exception>

#include "drawing/colours.h"
#include "drawing/background.h"
#include "window/descriptions.h"
#include "window/error_display.h"
#include "drawing/figure_drawing.h"
#include "window/hauptseite.h"
#include "window/menu_table.h"
#include "window/number_text.h"
#include "window/picture_widget.h"
#include "geometry/projection.h"
#include "window/sample_figures.h"

namespace {

// Carries out what the window's controls ask for: it reads the boxes, changes Points, redraws
// canvas_ and words the result. Run is the frame around a handler and turns its exceptions into a
// message. A map goes from its handler through MapCommand, which reads the input and sets Matrix,
// to ChangeAndDraw, which moves the points, draws them and refreshes the lower grid, and ends in
// Described. ScreenPoints is shared: DrawPoints renews it and DrawEdges reads it, so edges follow
// moved points once the points have been drawn.
std::string Utf8(const QLineEdit* edit)
{
    return edit->text().toStdString();
}

} // namespace

// Calls the handler through a member pointer, so a single try block serves whichever command is
// passed in. The two named types are caught before the catch-all because their text can be shown,
// while anything else gets a fixed one.
void THauptseite::Run(Handler handler, QObject* sender)
{
    // No error may leave a handler: each ends the command and is shown, and
    // the program goes on.
    try {
        (this->*handler)(sender);
    } catch (const EConvertError& error) {
        // The repaint is asked for before the message, so that what the command had drawn by then
        // can show while the message is up.
        Image1->update();
        const std::string& message = error.Message();
        ShowErrorBox(this, QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
    } catch (const std::exception& error) {
        Image1->update();
        ShowErrorBox(this, QString::fromUtf8(error.what()));
    } catch (...) {
        Image1->update();
        ShowErrorBox(this, QStringLiteral("Unbekannter Fehler"));
    }
    // Reached after an error as well, since the catch blocks run on to here. Repeated update()
    // calls cost little: Qt merges them into one repaint.
    Image1->update();
}

// --- Drawing -------------------------------------------------------------

void THauptseite::DrawGrid()
{
    ::DrawGrid(canvas_);
}

// The leading :: picks the free function; the bare name would find this member, which takes no
// canvas.
void THauptseite::DrawAxes()
{
    ::DrawAxes(canvas_);
}

// Projection comes first: the markers are set at ScreenPoints, which would otherwise still hold
// the pixels of an earlier drawing.
void THauptseite::DrawPoints()
{
    ProjectPoints();
    DrawMarkers(canvas_, ScreenPoints);
}

// Joins the pixels in ScreenPoints and does not project, so it shows the figure as last drawn.
// Colour and width come from SetEdgePen, which callers run beforehand.
void THauptseite::DrawEdges()
{
    std::array<bool, EdgeCount> checked{};
    for (int k = 0; k < EdgeCount; ++k)
        checked[k] = EdgeBoxes[k]->isChecked();
    DrawEdgeLines(canvas_, ScreenPoints, checked);
}

void THauptseite::SetEdgePen(const QColor& colour)
{
    canvas_.SetPenColour(colour);
    canvas_.SetPenWidth(2);
    canvas_.SetPenStyle(PenStyle::Solid);
}

// The comparison is between formatted texts, not numbers: two values that are written alike leave
// the box untouched.
void THauptseite::ShowCurrentCoordinates()
{
    const std::string separator = decimalSeparator_.toStdString();
    for (int index = 0; index < CoordinateCount; ++index) {
        const QString text = QString::fromStdString(FormatCoordinate(Points[index], separator));
        // Laying out a box's text is the dearest part of a command; a map
        // often leaves many coordinates as they were shown.
        if (CurrentEdits[index]->text() != text)
            CurrentEdits[index]->setText(text);
    }
}

// --- Reading the boxes -----------------------------------------------------

std::int32_t THauptseite::ReadIntegerFrom(const QLineEdit* edit) const
{
    return ReadInteger(Utf8(edit));
}

// What StretchFactor returns, not the decimal as typed, goes into both the matrix and the heading,
// so the two agree.
double THauptseite::ReadFactor() const
{
    return StretchFactor(ReadDecimal(Utf8(FactorEdit), decimalSeparator_.toStdString()));
}

// --- Commands ---------------------------------------------------------------

void THauptseite::ChangeAndDraw(const std::function<void()>& change, const QColor& edgeColour)
{
    // A copy of the whole figure, because `change` works on Points in place and drawing is what
    // shows whether the result can be used.
    const PointArray before = Points;
    change();
    try {
        DrawPoints();
    } catch (const EInvalidOp&) {
        // A figure that cannot be drawn is not taken: the points stay where
        // the lower grid still shows them.
        Points = before;
        // Passed on so that Run shows the message; edges, lower grid and description are skipped
        // and stay as they were.
        throw;
    }
    SetEdgePen(edgeColour);
    DrawEdges();
    ShowCurrentCoordinates();
}

// Reads just the input this kind of map needs, so a bad text in the angle box does not stop a
// reflection. An input that was not read keeps its start value, 0.0 or an empty `degrees`.
void THauptseite::MapCommand(MapKind kind)
{
    const MapAction& map = MapActionFor(kind);
    double factor = 0.0;
    std::optional<std::int32_t> degrees;
    Rotation rotation{};
    if (map.input == MapInput::Factor)
        factor = ReadFactor();
    if (map.input == MapInput::Angle) {
        degrees = ReadIntegerFrom(AngleEdit);
        rotation = RotationFor(AngleToRadians(*degrees));
    }
    // Has to be set before the next call, because ApplyMatrix is handed over without arguments.
    Matrix = MapMatrix(kind, factor, rotation);
    ChangeAndDraw(ApplyMatrix, map.edgeColour);
    Described(MapHeading(map, factor, degrees, decimalSeparator_) + QStringLiteral(", Kanten ") +
                  ColourName(map.edgeColour),
              images_ + 1);
}

// Leaves Points and the boxes alone, so the same figure can be drawn again. The count 0 makes the
// next drawing image 1.
void THauptseite::Neu1Click(QObject*)
{
    ClearSurface(canvas_);
    Described(QStringLiteral("Bild gelöscht, nur Gitter und Achsen"), 0);
}

void THauptseite::Wertebernehmen1Click(QObject*)
{
    // All thirty texts are read, x of A to J, then y, then z, before any
    // coordinate changes: a bad text leaves the whole figure as it was.
    PointArray taken;
    for (int c = 0; c < 3; ++c)
        for (int n = 1; n <= PointCount; ++n)
            taken[PointIndex(n, c)] = ReadIntegerFrom(StartEdits[PointIndex(n, c)]);
    // Nothing is drawn here, and the lower grid keeps its old numbers until a command shows the
    // coordinates.
    Points = taken;
}

void THauptseite::Punkteeinzeichnen1Click(QObject*)
{
    DrawPoints();
    ShowCurrentCoordinates();
    Described(QStringLiteral("Punkte eingezeichnet"), images_ + 1);
}

// Adds edges to the image already there, hence images_ without + 1.
void THauptseite::Randvektorenzeichnen1Click(QObject*)
{
    SetEdgePen(ClBlue);
    DrawEdges();
    Described(QStringLiteral("Kanten eingezeichnet, blau"), images_);
}

void THauptseite::Veschieben1Click(QObject*)
{
    // The three components are read before anything moves, so a bad text in the last box cannot
    // leave a figure shifted halfway.
    const std::int32_t vx = ReadIntegerFrom(VxEdit);
    const std::int32_t vy = ReadIntegerFrom(VyEdit);
    const std::int32_t vz = ReadIntegerFrom(VzEdit);
    ChangeAndDraw([=] { Translate(vx, vy, vz); }, ClRed);
    Described(TranslationHeading(std::array{vx, vy, vz}) + QStringLiteral(", Kanten ") + ColourName(ClRed),
              images_ + 1);
}

void THauptseite::amUrsprung1Click(QObject*) { MapCommand(MapKind::ReflectOrigin); }
void THauptseite::ans1Click(QObject*) { MapCommand(MapKind::ReflectXAxis); }
void THauptseite::anderyAchse1Click(QObject*) { MapCommand(MapKind::ReflectYAxis); }
void THauptseite::anderzAchse1Click(QObject*) { MapCommand(MapKind::ReflectZAxis); }
void THauptseite::anderxyEbene1Click(QObject*) { MapCommand(MapKind::ReflectXyPlane); }
void THauptseite::anderyzEbene1Click(QObject*) { MapCommand(MapKind::ReflectYzPlane); }
void THauptseite::anderxzEbene1Click(QObject*) { MapCommand(MapKind::ReflectXzPlane); }
void THauptseite::ZentrumUrsprung1Click(QObject*) { MapCommand(MapKind::StretchOrigin); }
void THauptseite::ZentrumxAchse1Click(QObject*) { MapCommand(MapKind::StretchXAxis); }
void THauptseite::ZentrumyAchse1Click(QObject*) { MapCommand(MapKind::StretchYAxis); }
void THauptseite::ZentrumzAchse1Click(QObject*) { MapCommand(MapKind::StretchZAxis); }
void THauptseite::ZentrumxyEbene1Click(QObject*) { MapCommand(MapKind::StretchXyPlane); }
void THauptseite::ZentrumyzEbene1Click(QObject*) { MapCommand(MapKind::StretchYzPlane); }
void THauptseite::ZentrumxzEbene1Click(QObject*) { MapCommand(MapKind::StretchXzPlane); }
void THauptseite::xAchse1Click(QObject*) { MapCommand(MapKind::RotateXAxis); }
void THauptseite::yAchse1Click(QObject*) { MapCommand(MapKind::RotateYAxis); }
void THauptseite::zAchse1Click(QObject*) { MapCommand(MapKind::RotateZAxis); }

// Fills the start boxes and ticks only; Points changes once the values are taken over. Old ticks
// are cleared first, or they would mix with the sample's edges.
void THauptseite::ShowSampleFigure(const SampleFigure& figure)
{
    ClearEdgeBoxes();
    for (int index = 0; index < CoordinateCount; ++index)
        StartEdits[index]->setText(figure.texts[index]);
    // The sample counts its edges from 1, the array from 0: edge 1 ticks EdgeBoxes[0].
    for (const int k : figure.edges)
        EdgeBoxes[k - 1]->setChecked(true);
}

void THauptseite::xyPyramide1Click(QObject*) { ShowSampleFigure(XyPyramide); }
void THauptseite::Dreiecksprisma1Click(QObject*) { ShowSampleFigure(Dreiecksprisma); }
void THauptseite::WrfelEckeab1Click(QObject*) { ShowSampleFigure(WuerfelEckeAb); }

void THauptseite::Beenden1Click(QObject*)
{
    close();
}

// Clearing must come before DrawPoints, or the new markers would be wiped again. The description
// set by Neu1Click is replaced by the last line, whose count is 1 for the points just drawn.
void THauptseite::BitBtn1Click(QObject* sender)
{
    ClearEdgeBoxes();
    Neu1Click(sender);
    DrawPoints();
    Described(QStringLiteral("Bild gelöscht, Kanten abgewählt, Punkte eingezeichnet"), 1);
}
