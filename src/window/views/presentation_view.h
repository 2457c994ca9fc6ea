// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <QPointF>
#include <QString>
#include <QTransform>
#include <QWidget>

#include <QFontMetricsF>
#include <QLineF>
#include <QRgb>

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "drawing/picture_painter.h"
#include "geometry/view_turn.h"
#include "session/session.h"
#include "window/views/fixed_elements_view.h"

class QPainter;
class Surface;

// A step of the lesson as the presentation shows it: its name and what it
// drew.
struct ViewStep {
    QString name;
    DrawnStep drawn;
};

// A name put into the picture: at a point of the picture (in its pixels),
// in a colour.
struct PlacedName {
    QString text;
    QPointF at;
    QRgb colour;
};
struct LegendEntry {
    // What stands before the name: as the picture draws what it names.
    enum class Mark {
        Lines,   // a step's lines: a band, or a dashed line (`dash`)
        DashDot, // an axis or a line of fixed points
        Ring,    // a fixed point
        Patch,   // a plane: translucent, with its trace
        Arrow,   // an eigen-direction
    };
    QString name;
    QRgb colour;
    int dash = 0; // the dash pattern of its lines (DashPattern), 0 solid
    Mark mark = Mark::Lines;
};

// "Präsentation": the picture alone on the whole screen, for a class to see
// from the back row. It is drawn from the picture's display list at the
// screen's size, so that lines, their widths and the markers stay sharp.
// Wheel, + and − zoom, dragging pans, 0 fits the picture, 1 shows it pixel
// for pixel, A ("Alles zeigen") brings every image into view, also those
// beyond the picture; N names the points and axes, F colours each step;
// Strg+E saves what it shows; ← and → ask for the lesson's step back or
// forward; Esc ends it.
class PresentationView : public QWidget {
    Q_OBJECT

public:
    explicit PresentationView(const Surface& surface, QWidget* parent = nullptr);

    // How many of the screen's pixels a pixel of the picture takes, and the
    // point of the picture at the middle of the screen.
    double Scale() const { return scale_; }
    QPointF Centre() const { return centre_; }
    void SetView(double scale, QPointF centre);
    // From the picture's pixels to the view's.
    QTransform ViewTransform() const;

    void FitPicture();                          // 0: also the oblique view again
    // The view turned about the origin (right mouse button or Strg with
    // the left dragged, Strg with the arrow keys by 15°); none: the
    // oblique picture of the main window.
    void SetTurn(std::optional<ViewTurn> turn);
    std::optional<ViewTurn> Turn() const { return turn_; }
    void TurnBy(double azimuth, double elevation);
    void ShowAll();                             // A: "Alles zeigen"
    void ZoomBy(double factor, QPointF at);     // what is at `at` stays there

    // The line at the lower edge: the lesson's step.
    void SetStepText(const QString& text);
    QString StepText() const { return stepText_; }

    // What was drawn since the picture was last cleared, asked for at every
    // painting.
    void SetSteps(std::function<std::vector<ViewStep>()> steps) { steps_ = std::move(steps); }
    // N: the points named with their images (A, A′, A″ …) in each image's
    // colour, the axes named with their units marked.
    void ShowNames(bool shown);
    bool NamesShown() const { return namesShown_; }
    // What the axes are called: x, y, z or x₁, x₂, x₃.
    void SetAxisNames(const std::array<QString, 3>& names);
    // F: "Farben je Schritt", each step's lines in a colour of its own that
    // colour-blind people can tell apart, with a legend of the steps.
    void ShowStepColours(bool shown);
    bool StepColoursShown() const { return stepColours_; }
    // X: "Fixelemente zeigen", what the map leaves fixed, asked for at
    // every painting, with its entries in the legend.
    void SetFixedElements(std::function<ShownFixedElements()> fixed) { fixed_ = std::move(fixed); }
    void ShowFixedElements(bool shown);
    // While a motion plays, the moment it is at, drawn in place of the
    // picture's last steps; none: the picture.
    void SetMoment(std::function<const PictureMoment*()> moment)
    {
        moment_ = std::move(moment);
        update();
    }
    bool FixedElementsShown() const { return fixedShown_; }
    // What the view shows, names, colours and legend included, as a PNG
    // file of the screen's size (Strg+E asks where).
    bool SavePicture(const QString& path);
    std::vector<PlacedName> Names() const;
    // Where the names and the legend stand in the view, as last painted.
    std::vector<QRectF> NameBoxes() const { return nameBoxes_; }
    // Where the axes' names x, y, z stood at the last painting (empty
    // without names), and the keys' hint in the upper right.
    std::array<QRectF, 3> AxisNameBoxes() const { return axisNameBoxes_; }
    QRect KeysBox() const;
    // The step's band at the foot, as high as its wrapped text.
    int StepBand() const;
    QRect LegendBox() const { return legendBox_; }
    std::vector<LegendEntry> Legend() const;
    // The colours of the steps, in turn (Okabe and Ito's, without yellow,
    // which a projector washes out).
    static const std::vector<QRgb>& StepPalette();

signals:
    void stepRequested(int direction); // −1 back, +1 forward
    void fixedElementsToggled(bool shown);
    void namesToggled(bool shown);
    // B: "Bewegung zeigen"; Umschalt+B: "Bewegung der ganzen Lektion zeigen".
    void motionRequested(bool wholeLesson);
    void saveRequested();
    void ended();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The steps with their points where this view shows them.
    std::vector<ViewStep> ShownSteps(std::vector<ViewStep> steps) const;
    // The keys' hint in the upper right, wrapped where the screen is narrow,
    // and how far down its band reaches.
    QFont KeysFont() const;
    int KeysBand() const;
    // The legend's widest.
    int LegendWidth() const;

    const Surface& surface_;
    double scale_ = 1;
    QPointF centre_{300, 300};
    bool fitted_ = true; // follows the size of the screen until zoomed or moved
    QPoint dragFrom_;
    QString stepText_;
    std::function<std::vector<ViewStep>()> steps_;
    bool namesShown_ = false;
    bool stepColours_ = false;
    bool fixedShown_ = false;
    std::function<ShownFixedElements()> fixed_;
    std::function<const PictureMoment*()> moment_;
    std::optional<ViewTurn> turn_;
    std::vector<QRectF> nameBoxes_;
    std::array<QRectF, 3> axisNameBoxes_;
    QRect legendBox_;
    bool turning_ = false; // the drag turns rather than pans
    std::array<QString, 3> axisNames_{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")};

};

// Shared by the presentation and the worksheet.
// The steps as the picture shows them while a figure moves (`moment`): the
// steps the motion covers not yet drawn, the moving one with its points
// where they stand at the moment, in space and (`pixels`) in the picture.
std::vector<ViewStep> StepsAtMoment(std::vector<ViewStep> steps, const PictureMoment* moment, bool pixels);
// The names of the points of every image and the legend of the steps that
// drew lines, in the colours of their lines or (`stepColours`) of the steps;
// and each of those steps' lines with its colour, by their places in the
// display list.
std::vector<PlacedName> NamesOf(const Surface& surface, const std::vector<ViewStep>& steps, bool stepColours);
// `dashes`: each entry with its step's dash pattern (StepDashing).
std::vector<LegendEntry> LegendOf(const Surface& surface, const std::vector<ViewStep>& steps, bool stepColours,
                                  bool dashes = false);
std::function<std::optional<QRgb>(std::size_t)> StepColouring(const Surface& surface,
                                                              const std::vector<ViewStep>& steps);
// Each step that drew lines after the first with a dash pattern of its own,
// for paper printed in grey.
std::function<int(std::size_t)> StepDashing(const Surface& surface, const std::vector<ViewStep>& steps);
// Drawn with the painter untransformed; `transform` takes the picture's
// pixels to the device, `font` gives the size of the letters.
// Returns where each name stands (PlaceNames).
std::vector<QRectF> PaintNames(QPainter& painter, const QTransform& transform, const std::vector<PlacedName>& names,
                               const QFont& font, const std::vector<QRectF>& taken = {},
                               const std::vector<QLineF>& lines = {});
// Where PaintNames puts each name, on the device: beside its point, on the
// first side where it covers no name placed before it and stays in
// `area`.
// `taken`: what they are not to cover (the legend); `lines`: what they
// keep clear of where room allows (the picture's lines on the device).
std::vector<QRectF> PlaceNames(const QFontMetricsF& metrics, const QTransform& transform,
                               const std::vector<PlacedName>& names, const QRectF& area,
                               const std::vector<QRectF>& taken = {}, const std::vector<QLineF>& lines = {});
// The picture's solid lines on the device (the grid's dots left out), as
// `moment` shows them where given.
std::vector<QLineF> DeviceLines(const Surface& surface, const QTransform& transform, const QRectF& area,
                                const PictureMoment* moment = nullptr);
// The font PaintNames writes with, for a font of the view.
QFont NameFont(const QFont& font);
// `turn`: the axes of the turned view, else of the oblique picture. `area`:
// where the axes' names are to stand whole, on the device (an axis that
// leaves it has its name where it leaves); `taken`: what they keep off (the
// legend), moving back along their axis.
// Returns where each axis's name was written, in the order x, y, z.
std::array<QRectF, 3> PaintAxes(QPainter& painter, const QTransform& transform, const QFont& font,
               const std::array<QString, 3>& names = {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")},
               const std::optional<ViewTurn>& turn = std::nullopt, const QRectF& area = {},
               const std::vector<QRectF>& taken = {});
void PaintLegend(QPainter& painter, const std::vector<LegendEntry>& legend, const QFont& font, QPoint at, int width = 0);
// The legend's box as PaintLegend draws it with this font.
QSize LegendSize(const std::vector<LegendEntry>& legend, const QFont& font, int width = 0);
// The corner of `area` for a box of that size that covers the fewest of the
// points (the figure and its images), a margin in from the edges; the upper
// left where they tie.
QPoint LegendCorner(QSize box, const QRect& area, const std::vector<QPointF>& occupied, int margin = 12);
// The legend of the fixed elements shown, each in the colour it is drawn in.
std::vector<LegendEntry> FixedLegend(const ShownFixedElements& fixed);
