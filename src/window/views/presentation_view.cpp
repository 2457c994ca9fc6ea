// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/views/presentation_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>

#include "drawing/colours.h"
#include "drawing/fixed_element_drawing.h"
#include "drawing/picture_painter.h"
#include "drawing/turned_view.h"
#include "drawing/surface.h"
#include "geometry/figure.h"
#include "geometry/projection.h"
#include "window/views/maths_layout.h"

namespace {

constexpr double ZoomStep = 1.25;
// Far enough to see a point a billion pixels away, near enough to see a
// single pixel of the picture as a large square.
constexpr double SmallestScale = 1e-9;
constexpr double LargestScale = 64;
// Room left around everything "Alles zeigen" brings into view.
constexpr double Margin = 0.05;
// Within a key's hint the spaces do not break, so that a narrow screen
// wraps the hint between keys.
const QString KeysHint = QStringLiteral("←\u00A0→\u00A0Schritt   +\u00A0−\u00A0Zoom   A\u00A0alles\u00A0zeigen   "
                                        "0\u00A0einpassen   N\u00A0Namen   F\u00A0Farben\u00A0je\u00A0Schritt   "
                                        "X\u00A0Fixelemente   B\u00A0Bewegung   "
                                        "Umschalt+B\u00A0Bewegung\u00A0der\u00A0Lektion   "
                                        "Strg+Pfeile\u00A0drehen   Strg+E\u00A0speichern   Esc\u00A0zurück");
constexpr int KeysFlags = Qt::AlignTop | Qt::AlignRight | Qt::TextWordWrap;

// A′, A″, A‴, then A⁽⁴⁾ …
QString Primes(int image)
{
    static const QString marks[] = {QString(), QStringLiteral("′"), QStringLiteral("″"), QStringLiteral("‴")};
    if (image < 4)
        return marks[image];
    static const QString superscripts = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
    QString number;
    for (const QChar digit : QString::number(image))
        number += superscripts[digit.digitValue()];
    return QStringLiteral("⁽") + number + QStringLiteral("⁾");
}

// Text on a white halo, so that it reads on any line and on the grid.
void HaloText(QPainter& painter, QPointF at, const QString& text, QColor colour)
{
    // The halo is the letters' outline, a shape: in a PDF the text stands
    // once, for reading and copying.
    QPainterPath outline;
    outline.addText(at, painter.font(), text);
    painter.strokePath(outline, QPen(Qt::white, std::max(3.0, painter.font().pixelSize() / 6.0), Qt::SolidLine,
                                     Qt::RoundCap, Qt::RoundJoin));
    painter.setPen(colour);
    painter.drawText(at, text);
}

// The colour of the first line among a step's operations; black where it
// drew none.
QRgb LineColour(const Surface& surface, const ViewStep& step)
{
    const DisplayList& operations = surface.Operations();
    for (std::size_t i = step.drawn.from; i < step.drawn.to && i < operations.size(); ++i)
        if (operations[i].kind == DrawOp::Kind::Line)
            return operations[i].pen.colour;
    return qRgb(0, 0, 0);
}

bool DrewLines(const Surface& surface, const ViewStep& step)
{
    const DisplayList& operations = surface.Operations();
    for (std::size_t i = step.drawn.from; i < step.drawn.to && i < operations.size(); ++i)
        if (operations[i].kind == DrawOp::Kind::Line)
            return true;
    return false;
}

} // namespace

PresentationView::PresentationView(const Surface& surface, QWidget* parent)
    : QWidget(parent, Qt::Window), surface_(surface)
{
    setWindowTitle(QStringLiteral("Raumabbildungen – Präsentation"));
    setAccessibleName(QStringLiteral("Präsentation der Zeichnung"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont large = font();
    large.setPixelSize(28);
    setFont(large);
}

QTransform PresentationView::ViewTransform() const
{
    // The middle on a whole pixel: pixel for pixel, the picture's pixels
    // then fall on the screen's.
    QTransform transform;
    transform.translate(std::floor(width() / 2.0), std::floor(height() / 2.0));
    transform.scale(scale_, scale_);
    transform.translate(-centre_.x(), -centre_.y());
    return transform;
}

void PresentationView::SetView(double scale, QPointF centre)
{
    scale_ = std::clamp(scale, SmallestScale, LargestScale);
    centre_ = centre;
    fitted_ = false;
    update();
}

void PresentationView::FitPicture()
{
    // The 600 × 600 picture as large as the screen allows, the lower edge's
    // line below it.
    const double room = std::min(width(), height() - 2 * fontMetrics().height());
    scale_ = std::max(room, 1.0) / SurfaceSize;
    centre_ = QPointF(SurfaceSize / 2.0, SurfaceSize / 2.0);
    fitted_ = true;
    update();
}

void PresentationView::ShowAll()
{
    std::optional<QRectF> extent = PictureExtent(surface_);
    if (turn_) {
        // Turned, every image where the turned view puts it.
        extent.reset();
        for (const ViewStep& step : ShownSteps(steps_ ? steps_() : std::vector<ViewStep>{}))
            for (const ScreenPoint& p : step.drawn.at) {
                const QRectF point(static_cast<double>(p.column) - 2, static_cast<double>(p.row) - 2, 5, 5);
                extent = extent ? extent->united(point) : point;
            }
    }
    if (!extent) {
        FitPicture();
        return;
    }
    const QRectF all = extent->united(QRectF(0, 0, SurfaceSize, SurfaceSize));
    const double room = std::min(width() / all.width(), (height() - 2 * fontMetrics().height()) / all.height());
    SetView(room * (1 - 2 * Margin), all.center());
}

void PresentationView::ZoomBy(double factor, QPointF at)
{
    const QPointF before = ViewTransform().inverted().map(at);
    scale_ = std::clamp(scale_ * factor, SmallestScale, LargestScale);
    // Keep the picture's point under `at` where it is.
    const QPointF after = ViewTransform().inverted().map(at);
    centre_ += before - after;
    fitted_ = false;
    update();
}

void PresentationView::SetStepText(const QString& text)
{
    stepText_ = text;
    update();
}

const std::vector<QRgb>& PresentationView::StepPalette()
{
    static const std::vector<QRgb> palette{qRgb(0x00, 0x72, 0xB2), qRgb(0xE6, 0x9F, 0x00), qRgb(0x00, 0x9E, 0x73),
                                           qRgb(0xD5, 0x5E, 0x00), qRgb(0xCC, 0x79, 0xA7), qRgb(0x56, 0xB4, 0xE9),
                                           qRgb(0x00, 0x00, 0x00)};
    return palette;
}

void PresentationView::ShowNames(bool shown)
{
    namesShown_ = shown;
    update();
}

void PresentationView::SetAxisNames(const std::array<QString, 3>& names)
{
    axisNames_ = names;
    update();
}

void PresentationView::ShowStepColours(bool shown)
{
    stepColours_ = shown;
    update();
}

void PresentationView::SetTurn(std::optional<ViewTurn> turn)
{
    turn_ = turn;
    update();
}

void PresentationView::TurnBy(double azimuth, double elevation)
{
    // From the oblique picture, a turned view much like it: x to the lower
    // left, y to the right, z up.
    SetTurn(TurnedBy(turn_.value_or(ViewTurn{}), azimuth, elevation));
}

void PresentationView::ShowFixedElements(bool shown)
{
    fixedShown_ = shown;
    update();
}

// The steps that drew lines, each with its colour in turn.
static std::vector<std::pair<const ViewStep*, QRgb>> ColouredSteps(const Surface& surface,
                                                                  const std::vector<ViewStep>& steps)
{
    std::vector<std::pair<const ViewStep*, QRgb>> coloured;
    for (const ViewStep& step : steps)
        if (DrewLines(surface, step))
            coloured.emplace_back(&step, PresentationView::StepPalette()[coloured.size() % PresentationView::StepPalette().size()]);
    return coloured;
}

std::vector<ViewStep> PresentationView::ShownSteps(std::vector<ViewStep> steps) const
{
    // Turned, each image's points stand where the turned view puts them.
    if (turn_)
        for (ViewStep& step : steps)
            step.drawn.at = TurnedPixels(step.drawn.points, *turn_);
    return steps;
}

std::vector<PlacedName> PresentationView::Names() const
{
    const PictureMoment* motion = moment_ ? moment_() : nullptr;
    return NamesOf(surface_, ShownSteps(StepsAtMoment(steps_ ? steps_() : std::vector<ViewStep>{}, motion, true)),
                   stepColours_);
}

std::vector<LegendEntry> PresentationView::Legend() const
{
    return steps_ ? LegendOf(surface_, steps_(), true) : std::vector<LegendEntry>{};
}

std::vector<ViewStep> StepsAtMoment(std::vector<ViewStep> steps, const PictureMoment* moment, bool pixels)
{
    if (!moment)
        return steps;
    std::erase_if(steps, [moment](const ViewStep& step) {
        return step.drawn.from >= moment->until && step.drawn.from != moment->moving;
    });
    for (ViewStep& step : steps)
        if (step.drawn.from == moment->moving) {
            step.drawn.points = moment->points;
            if (pixels)
                step.drawn.at = moment->at;
        }
    return steps;
}

std::vector<PlacedName> NamesOf(const Surface& surface, const std::vector<ViewStep>& steps, bool stepColours)
{
    std::vector<PlacedName> names;
    const auto coloured = ColouredSteps(surface, steps);
    // An image's colour: that of the first step that drew its lines.
    std::map<int, QRgb> imageColour;
    for (const ViewStep& step : steps) {
        if (imageColour.count(step.drawn.image) || !DrewLines(surface, step))
            continue;
        imageColour[step.drawn.image] = LineColour(surface, step);
        if (stepColours)
            for (const auto& [shown, colour] : coloured)
                if (shown == &step)
                    imageColour[step.drawn.image] = colour;
    }
    for (const ViewStep& step : steps) {
        if (!step.drawn.newImage)
            continue;
        // Points on the same pixel share one name: "E, F, G".
        std::map<std::pair<std::int64_t, std::int64_t>, QString> atPixel;
        std::vector<std::pair<std::int64_t, std::int64_t>> order;
        for (int n = 1; n <= PointCount; ++n) {
            const ScreenPoint p = step.drawn.at[n - 1];
            const auto key = std::make_pair(p.column, p.row);
            QString& text = atPixel[key];
            if (text.isEmpty())
                order.push_back(key);
            else
                text += QStringLiteral(", ");
            text += QChar('A' + n - 1) + Primes(step.drawn.image);
        }
        const auto found = imageColour.find(step.drawn.image);
        const QRgb colour = found != imageColour.end() ? found->second : qRgb(0, 0, 0);
        for (const auto& key : order)
            names.push_back({atPixel[key], QPointF(key.first + 0.5, key.second + 0.5), colour});
    }
    return names;
}

// Which of the steps that drew lines drew the operation of that index
// (0 the first in turn); none for an operation of no such step.
static std::function<std::optional<std::size_t>(std::size_t)> StepOfOperation(const Surface& surface,
                                                                               const std::vector<ViewStep>& steps)
{
    struct Range {
        std::size_t from, to;
    };
    std::vector<Range> ranges;
    for (const auto& coloured : ColouredSteps(surface, steps))
        ranges.push_back({coloured.first->drawn.from, coloured.first->drawn.to});
    if (ranges.empty())
        return {};
    // The steps follow one another in the display list.
    return [ranges = std::move(ranges)](std::size_t index) -> std::optional<std::size_t> {
        const auto after = std::upper_bound(ranges.begin(), ranges.end(), index,
                                            [](std::size_t i, const Range& range) { return i < range.from; });
        if (after == ranges.begin() || index >= std::prev(after)->to)
            return std::nullopt;
        return static_cast<std::size_t>(std::prev(after) - ranges.begin());
    };
}

std::function<std::optional<QRgb>(std::size_t)> StepColouring(const Surface& surface,
                                                              const std::vector<ViewStep>& steps)
{
    auto step = StepOfOperation(surface, steps);
    if (!step)
        return {};
    return [step = std::move(step)](std::size_t index) -> std::optional<QRgb> {
        const std::optional<std::size_t> k = step(index);
        const std::vector<QRgb>& palette = PresentationView::StepPalette();
        return k ? std::optional(palette[*k % palette.size()]) : std::nullopt;
    };
}

std::function<int(std::size_t)> StepDashing(const Surface& surface, const std::vector<ViewStep>& steps)
{
    auto step = StepOfOperation(surface, steps);
    if (!step)
        return {};
    return [step = std::move(step)](std::size_t index) { return static_cast<int>(step(index).value_or(0)); };
}

std::vector<LegendEntry> LegendOf(const Surface& surface, const std::vector<ViewStep>& steps, bool stepColours,
                                  bool dashes)
{
    std::vector<LegendEntry> legend;
    for (const auto& [step, colour] : ColouredSteps(surface, steps))
        legend.push_back({step->name, stepColours ? colour : LineColour(surface, *step),
                          dashes ? static_cast<int>(legend.size()) : 0});
    return legend;
}

QFont NameFont(const QFont& font)
{
    QFont bold = font;
    bold.setBold(true);
    bold.setPixelSize(std::max(1, font.pixelSize() * 3 / 4));
    return bold;
}

std::vector<QLineF> DeviceLines(const Surface& surface, const QTransform& transform, const QRectF& area,
                                const PictureMoment* moment)
{
    std::vector<QLineF> lines;
    const auto add = [&](const DrawOp& op) {
        // The grid's dots are everywhere: a name cannot keep clear of them.
        if (op.kind != DrawOp::Kind::Line || op.pen.style != PenStyle::Solid)
            return;
        const QLineF line(transform.map(QPointF(static_cast<double>(op.x1) + 0.5, static_cast<double>(op.y1) + 0.5)),
                          transform.map(QPointF(static_cast<double>(op.x2) + 0.5, static_cast<double>(op.y2) + 0.5)));
        if (QRectF(line.p1(), line.p2()).normalized().adjusted(-1, -1, 1, 1).intersects(area))
            lines.push_back(line);
    };
    const DisplayList& operations = surface.Operations();
    const std::size_t end = moment ? std::min(moment->until, operations.size()) : operations.size();
    for (std::size_t i = surface.FirstShown(); i < end; ++i)
        add(operations[i]);
    if (moment)
        for (const DrawOp& op : moment->over)
            add(op);
    return lines;
}

namespace {

// The lines by the squares of the view they pass, so that a name's box is
// checked against the few near it.
class LineIndex {
public:
    LineIndex(const std::vector<QLineF>& lines, const QRectF& area) : lines_(lines), area_(area)
    {
        columns_ = std::max(1, static_cast<int>(std::ceil(area.width() / Cell)));
        rows_ = std::max(1, static_cast<int>(std::ceil(area.height() / Cell)));
        cells_.resize(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const QRectF box = QRectF(lines[i].p1(), lines[i].p2()).normalized();
            ForCells(box, [&](std::vector<std::size_t>& cell) {
                if (Crosses(lines[i], CellRect(&cell)))
                    cell.push_back(i);
            });
        }
    }
    bool Crossed(const QRectF& box)
    {
        bool crossed = false;
        ForCells(box, [&](std::vector<std::size_t>& cell) {
            for (std::size_t i : cell)
                crossed = crossed || Crosses(lines_[i], box);
        });
        return crossed;
    }

private:
    static constexpr double Cell = 48;
    template <class F> void ForCells(const QRectF& box, F&& f)
    {
        const auto clampColumn = [&](double x) { return std::clamp(static_cast<int>(std::floor((x - area_.left()) / Cell)), 0, columns_ - 1); };
        const auto clampRow = [&](double y) { return std::clamp(static_cast<int>(std::floor((y - area_.top()) / Cell)), 0, rows_ - 1); };
        if (box.right() < area_.left() || box.left() > area_.right() || box.bottom() < area_.top() || box.top() > area_.bottom())
            return;
        for (int r = clampRow(box.top()); r <= clampRow(box.bottom()); ++r)
            for (int c = clampColumn(box.left()); c <= clampColumn(box.right()); ++c)
                f(cells_[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(c)]);
    }
    QRectF CellRect(const std::vector<std::size_t>* cell) const
    {
        const auto index = static_cast<int>(cell - cells_.data());
        return QRectF(area_.left() + (index % columns_) * Cell, area_.top() + (index / columns_) * Cell, Cell, Cell);
    }

    const std::vector<QLineF>& lines_;
    QRectF area_;
    int columns_ = 1, rows_ = 1;
    std::vector<std::vector<std::size_t>> cells_;
};

} // namespace

std::vector<QRectF> PlaceNames(const QFontMetricsF& metrics, const QTransform& transform,
                               const std::vector<PlacedName>& names, const QRectF& area, const std::vector<QRectF>& taken,
                               const std::vector<QLineF>& lines)
{
    std::vector<QRectF> placed;
    const auto isFree = [&](const QRectF& box) {
        return std::none_of(placed.begin(), placed.end(), [&](const QRectF& other) { return other.intersects(box); }) &&
               std::none_of(taken.begin(), taken.end(), [&](const QRectF& other) { return other.intersects(box); });
    };
    LineIndex index(lines, area);
    const double gap = 6, halo = 2;
    for (const PlacedName& name : names) {
        const QPointF at = transform.map(name.at);
        const QSizeF size(metrics.horizontalAdvance(name.text) + 2 * halo, metrics.height());
        // Upper right first, as a class writes it; then the other sides,
        // `out` pixels further from the point.
        const auto sides = [&](double out) {
            const double g = gap + out;
            return std::array<QPointF, 8>{
                QPointF(g, -g - size.height()), QPointF(g, g),
                QPointF(-g - size.width(), -g - size.height()), QPointF(-g - size.width(), g),
                QPointF(-size.width() / 2, -2 * g - size.height()), QPointF(-size.width() / 2, 2 * g),
                QPointF(g, -size.height() / 2), QPointF(-g - size.width(), -size.height() / 2),
            };
        };
        // Close to its point on no line where room allows; else close to
        // it on no other name; else a little further out.
        struct Try {
            double out;
            bool clearOfLines;
        };
        std::optional<QRectF> chosen;
        for (const Try attempt : {Try{0, true}, Try{8, true}, Try{16, true}, Try{0, false}, Try{8, false}, Try{24, false}}) {
            for (const QPointF& side : sides(attempt.out)) {
                const QRectF box(at + side, size);
                if (isFree(box) && area.contains(box) && (!attempt.clearOfLines || !index.Crossed(box))) {
                    chosen = box;
                    break;
                }
            }
            if (chosen)
                break;
        }
        placed.push_back(chosen.value_or(QRectF(at + sides(0)[0], size)));
    }
    return placed;
}

std::vector<QRectF> PaintNames(QPainter& painter, const QTransform& transform, const std::vector<PlacedName>& names,
                               const QFont& font, const std::vector<QRectF>& taken, const std::vector<QLineF>& lines)
{
    painter.setFont(NameFont(font));
    const QFontMetricsF metrics(painter.font());
    const QRectF area = painter.viewport();
    const std::vector<QRectF> boxes = PlaceNames(metrics, transform, names, area, taken, lines);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // In a darker shade of the image's colour where it is light: every
        // name reads at 4.5 : 1 on its white halo.
        HaloText(painter, boxes[i].bottomLeft() + QPointF(2, -metrics.descent()), names[i].text,
                 QColor::fromRgb(LegibleOnWhite(names[i].colour)));
    }
    return boxes;
}

namespace {

struct Axis {
    int index;
    double x, y, z;
    int from, to;
};
// Where the axes of the picture end, in units; each name stands a little
// beyond its axis's end.
constexpr Axis Axes[] = {{0, 1, 0, 0, -5, 11}, {1, 0, 1, 0, -2, 8}, {2, 0, 0, 1, -3, 8}};
constexpr double NameBeyond = 0.6;

// The point t units along the axis, on the device: in the oblique picture
// on its pixel, or where the turned view puts it.
QPointF AxisPoint(const Axis& axis, double t, const QTransform& transform, const std::optional<ViewTurn>& turn)
{
    if (turn) {
        const TurnedPoint p = Turned(*turn, {axis.x * t, axis.y * t, axis.z * t});
        return transform.map(QPointF(p.column + 0.5, p.row + 0.5));
    }
    const ScreenPoint p = Project(axis.x * t, axis.y * t, axis.z * t);
    return transform.map(QPointF(p.column + 0.5, p.row + 0.5));
}

// Where an axis's name is written (its baseline's left end): a little beyond
// the axis's end; where that lies outside `area`, back along the axis to
// the last place where the whole name stands inside, beside the line.
// `text` is the name's box about its baseline's left end.
QPointF AxisNamePlace(const std::function<QPointF(double)>& at, const Axis& axis, const QRectF& text, const QRectF& area,
                      const std::vector<QRectF>& taken)
{
    const auto free = [&](const QPointF& place) {
        const QRectF box = text.translated(place);
        return (area.isEmpty() || area.contains(box)) &&
               std::none_of(taken.begin(), taken.end(), [&](const QRectF& t) { return t.intersects(box); });
    };
    const QPointF beyond = at(axis.to + NameBeyond);
    if (free(beyond))
        return beyond;
    const QPointF along = at(axis.to) - at(axis.to - 1);
    const double length = std::hypot(along.x(), along.y());
    // Beside the line, on the side away from the picture's middle.
    const QPointF middle = area.isEmpty() ? at(0) : area.center();
    QPointF across = length > 0 ? QPointF(-along.y() / length, along.x() / length) : QPointF();
    if (QPointF::dotProduct(across, middle - beyond) > 0)
        across = -across;
    const QPointF offset = across * (text.height() * 0.8) - text.center();
    for (double t = axis.to + NameBeyond; t >= axis.from; t -= 0.1) {
        const QPointF place = at(t) + offset;
        if (free(place))
            return place;
    }
    return beyond;
}

} // namespace

std::array<QRectF, 3> PaintAxes(QPainter& painter, const QTransform& transform, const QFont& font,
                                const std::array<QString, 3>& names, const std::optional<ViewTurn>& turn,
                                const QRectF& area, const std::vector<QRectF>& taken)
{
    std::array<QRectF, 3> written;
    QFont small = font;
    small.setPixelSize(font.pixelSize() * 2 / 3);
    painter.setFont(small);
    const QColor grey(0x60, 0x60, 0x60);
    const auto point = [&](const Axis& axis, double t) { return AxisPoint(axis, t, transform, turn); };
    // The three axes as lines on the device, which no number is to touch.
    std::vector<QLineF> lines;
    for (const Axis& axis : Axes)
        lines.emplace_back(point(axis, axis.from), point(axis, axis.to));
    const QFontMetricsF metrics(small);
    for (const Axis& axis : Axes) {
        const auto at = [&](double t) { return point(axis, t); };
        // A mark across the axis at every unit, its number at every fifth
        // and at 1.
        // (None on an axis seen end-on, whose units all but meet; its name
        // is written all the same.)
        const QPointF along = at(1) - at(0);
        const double length = std::hypot(along.x(), along.y());
        const QPointF across = length > 0 ? QPointF(-along.y() / length * 6, along.x() / length * 6) : QPointF();
        painter.setPen(QPen(grey, 2));
        for (int t = axis.from; t <= axis.to && length >= 4; ++t) {
            if (t == 0)
                continue;
            painter.drawLine(at(t) - across, at(t) + across);
            if (t != 1 && t % 5 != 0)
                continue;
            // Beside its mark, on the first side where it touches no axis.
            const QString number = QString::number(t).replace('-', QChar(0x2212));
            const QSizeF size(metrics.horizontalAdvance(number), metrics.ascent());
            QRectF box;
            for (double side : {2.2, -2.2, 3.4, -3.4}) {
                box = QRectF(at(t) + across * side - QPointF(size.width() / 2, size.height() / 2), size);
                const QRectF clear = box.adjusted(-2, -2, 2, 2);
                if (std::none_of(lines.begin(), lines.end(), [&](const QLineF& line) { return Crosses(line, clear); }))
                    break;
            }
            HaloText(painter, QPointF(box.left(), box.bottom()), number, grey);
        }
        QFont named = small;
        named.setBold(true);
        named.setItalic(true);
        named.setPixelSize(font.pixelSize());
        painter.setFont(named);
        const QString& name = names[static_cast<std::size_t>(axis.index)];
        const QRectF text = QFontMetricsF(named).boundingRect(name);
        const QPointF place = AxisNamePlace(at, axis, text, area, taken);
        HaloText(painter, place, name, Qt::black);
        written[static_cast<std::size_t>(axis.index)] = text.translated(place);
        painter.setFont(small);
    }
    return written;
}

namespace {

// Where each of the legend's entries stands within its box, with the box's
// size: a name too long for the width wraps, its entry growing downwards.
struct LegendLayout {
    QFont font;
    int line = 0;
    std::vector<QRect> names;        // relative to the box's top left
    std::vector<QStringList> lines;  // each name in its lines
    QSize size;
};
LegendLayout LayOutLegend(const std::vector<LegendEntry>& legend, const QFont& font, int width)
{
    LegendLayout layout;
    layout.font = font;
    layout.font.setPixelSize(font.pixelSize() * 3 / 4);
    const QFontMetrics metrics(layout.font);
    layout.line = metrics.height() + 4;
    const int before = 20 + layout.line; // the mark and the gaps about it
    int widest = 0;
    for (const LegendEntry& entry : legend)
        widest = std::max(widest, metrics.horizontalAdvance(entry.name));
    if (width > 0)
        widest = std::min(widest, width - before - 10 - 1);
    int top = 8;
    int used = 0;
    for (const LegendEntry& entry : legend) {
        const QStringList lines =
            BrokenLines(entry.name, [&](const QString& text) { return metrics.horizontalAdvance(text) <= widest; });
        int longest = 0;
        for (const QString& text : lines)
            longest = std::max(longest, metrics.horizontalAdvance(text));
        used = std::max(used, longest);
        const int height = std::max(layout.line, static_cast<int>(lines.size()) * metrics.lineSpacing() + 4);
        layout.names.emplace_back(before, top, longest + 10, height);
        layout.lines.push_back(lines);
        top += height;
    }
    layout.size = {used + before + 10 + 1, top + 8 + 1};
    return layout;
}

// The mark before an entry, in the square of side `line` whose middle left
// is `at`.
void PaintMark(QPainter& painter, const LegendEntry& entry, QPointF at, int line)
{
    const QColor colour(entry.colour);
    const QPointF end = at + QPointF(line, 0);
    switch (entry.mark) {
    case LegendEntry::Mark::Lines:
        if (entry.dash > 0) {
            QPen dashed(colour, 3, Qt::SolidLine, Qt::FlatCap);
            dashed.setDashPattern(DashPattern(entry.dash));
            painter.setPen(dashed);
            painter.drawLine(at, end);
        } else {
            painter.fillRect(QRectF(at.x(), at.y() - 3, line, 6), colour);
        }
        return;
    case LegendEntry::Mark::DashDot:
        painter.setPen(QPen(colour, 2, Qt::DashDotLine, Qt::FlatCap));
        painter.drawLine(at, end);
        return;
    case LegendEntry::Mark::Ring:
        painter.setPen(QPen(colour, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(at + QPointF(line / 2.0, 0), line / 4.0, line / 4.0);
        return;
    case LegendEntry::Mark::Patch: {
        QColor fill = colour;
        fill.setAlpha(60);
        const QRectF patch(at.x(), std::round(at.y() - line / 3.0), line, std::round(2 * line / 3.0));
        painter.fillRect(patch, fill);
        // Its trace, as the picture draws it along the patch's edge.
        painter.fillRect(QRectF(patch.left(), patch.bottom() - 2, patch.width(), 2), colour);
        return;
    }
    case LegendEntry::Mark::Arrow: {
        painter.setPen(QPen(colour, 2));
        painter.drawLine(at, end);
        const QPointF head[] = {end, end + QPointF(-line / 3.0, -line / 5.0), end + QPointF(-line / 3.0, line / 5.0)};
        painter.setBrush(colour);
        painter.drawPolygon(head, 3);
        painter.setBrush(Qt::NoBrush);
        return;
    }
    }
}

} // namespace

QSize LegendSize(const std::vector<LegendEntry>& legend, const QFont& font, int width)
{
    if (legend.empty())
        return {};
    return LayOutLegend(legend, font, width).size;
}

QPoint LegendCorner(QSize box, const QRect& area, const std::vector<QPointF>& occupied, int margin)
{
    const std::array<QPoint, 4> corners = {
        QPoint(area.left() + margin, area.top() + margin),
        QPoint(area.right() + 1 - margin - box.width(), area.top() + margin),
        QPoint(area.right() + 1 - margin - box.width(), area.bottom() + 1 - margin - box.height()),
        QPoint(area.left() + margin, area.bottom() + 1 - margin - box.height()),
    };
    QPoint best = corners[0];
    std::size_t fewest = std::numeric_limits<std::size_t>::max();
    for (const QPoint& corner : corners) {
        // A name beside a point reaches about a box's margin further.
        const QRectF covered = QRectF(corner, box).adjusted(-margin, -margin, margin, margin);
        const auto count = static_cast<std::size_t>(
            std::count_if(occupied.begin(), occupied.end(), [&](const QPointF& p) { return covered.contains(p); }));
        if (count < fewest) {
            fewest = count;
            best = corner;
        }
    }
    return best;
}

std::vector<LegendEntry> FixedLegend(const ShownFixedElements& fixed)
{
    using Kind = FixedElement::Kind;
    using Mark = LegendEntry::Mark;
    std::vector<LegendEntry> legend;
    for (qsizetype i = 0; i < fixed.names.size(); ++i) {
        Mark mark = Mark::Lines;
        if (i < static_cast<qsizetype>(fixed.elements.size()))
            switch (fixed.elements[static_cast<std::size_t>(i)].kind) {
            case Kind::FixedPoint: mark = Mark::Ring; break;
            case Kind::FixedPointLine:
            case Kind::RotationAxis:
            case Kind::ScrewAxis: mark = Mark::DashDot; break;
            case Kind::FixedPointPlane:
            case Kind::MirrorPlane: mark = Mark::Patch; break;
            case Kind::EigenDirection: mark = Mark::Arrow; break;
            }
        legend.push_back({fixed.names[i], FixedElementColour(static_cast<std::size_t>(i)), 0, mark});
    }
    return legend;
}

void PaintLegend(QPainter& painter, const std::vector<LegendEntry>& legend, const QFont& font, QPoint at, int width)
{
    if (legend.empty())
        return;
    const LegendLayout layout = LayOutLegend(legend, font, width);
    const QRect box(at, QSize(layout.size.width() - 1, layout.size.height() - 1));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(box, QColor(255, 255, 255, 235));
    painter.setPen(QColor(0xA0, 0xA0, 0xA0));
    painter.drawRect(box);
    painter.setFont(layout.font);
    for (std::size_t i = 0; i < legend.size(); ++i) {
        const QRect name = layout.names[i].translated(at);
        PaintMark(painter, legend[i], QPointF(box.left() + 10, name.top() + layout.line / 2.0), layout.line);
        painter.setPen(Qt::black);
        painter.drawText(name.adjusted(0, 2, 0, 0), Qt::AlignTop | Qt::AlignLeft, layout.lines[i].join(u'\n'));
    }
    painter.restore();
}

void PresentationView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const QTransform transform = ViewTransform();
    const QRectF visible = transform.inverted().mapRect(QRectF(rect()));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setTransform(transform);
    // What each step drew, asked for once a painting and only where more
    // than its lines is shown (the lesson words each step anew); with a
    // colour for each step, each step's lines are drawn in it.
    const bool stepsShown = stepColours_ || namesShown_ || turn_ || fixedShown_;
    // A figure on its way to its image, while a motion plays; its names go
    // with it.
    const PictureMoment* motion = moment_ ? moment_() : nullptr;
    const std::vector<ViewStep> drawn = steps_ && stepsShown ? steps_() : std::vector<ViewStep>{};
    const std::vector<ViewStep> steps = ShownSteps(StepsAtMoment(drawn, motion, true));
    const PictureMoment* moment = motion;
    PictureMoment turned;
    if (turn_) {
        // Everything drawn anew from the points in space, a moving figure
        // where it stands at the moment.
        const auto colouring = stepColours_ ? StepColouring(surface_, steps) : nullptr;
        std::vector<StepInSpace> inSpace;
        for (const ViewStep& step : StepsAtMoment(drawn, motion, false)) {
            StepInSpace s{step.drawn.from, step.drawn.to, step.drawn.at, step.drawn.points, std::nullopt,
                          step.drawn.command ? EdgesDrawnBy(*step.drawn.command) : std::nullopt};
            if (colouring)
                s.colour = colouring(step.drawn.from);
            inSpace.push_back(s);
        }
        turned.over = TurnedOperations(surface_, inSpace, *turn_);
        moment = &turned;
        const std::vector<QLineF> grid = TurnedGrid(*turn_);
        QPen thin(QColor(0xC8, 0xC8, 0xC8), std::max(1.0, scale_ / 2));
        thin.setCosmetic(true);
        painter.setPen(thin);
        // Light and thin, it needs no smoothing, which would cost it most.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.drawLines(grid.data(), static_cast<int>(grid.size()));
        painter.setRenderHint(QPainter::Antialiasing, true);
    }
    PaintPicture(painter, surface_, visible, stepColours_ && !turn_ ? StepColouring(surface_, steps) : nullptr, moment);
    painter.resetTransform();
    // Pixel for pixel, the picture is its own pixels, as the main window
    // shows them; what lies beyond it is drawn around them.
    const QPointF corner = transform.map(QPointF(0, 0));
    if (scale_ == 1 && corner == corner.toPoint() && !stepColours_ && !moment)
        painter.drawImage(corner.toPoint(), surface_.Image());
    const ShownFixedElements fixed = fixedShown_ && fixed_ ? fixed_() : ShownFixedElements{};
    // Lines grow with the letters, for the back row.
    const SpaceToPicture project = turn_ ? SpaceToPicture([turn = *turn_](const SpacePoint& p) {
        const TurnedPoint t = Turned(turn, p);
        return QPointF(t.column, t.row);
    })
                                         : SpaceToPicture(Oblique);
    PaintFixedElements(painter, fixed.elements, project, transform, visible, std::max(2.0, font().pixelSize() / 10.0));
    const bool named = namesShown_;
    const std::vector<PlacedName> names = named ? NamesOf(surface_, steps, stepColours_) : std::vector<PlacedName>{};
    std::vector<LegendEntry> legend = stepColours_ ? LegendOf(surface_, steps, true) : std::vector<LegendEntry>{};
    for (const LegendEntry& entry : FixedLegend(fixed))
        legend.push_back(entry);
    // The legend in the corner where it covers the fewest points of the
    // figure and its images, below the keys' line and above the step's;
    // the names keep clear of it.
    legendBox_ = {};
    if (!legend.empty()) {
        std::vector<QPointF> occupied;
        for (const ViewStep& step : steps)
            for (const ScreenPoint& p : step.drawn.at)
                occupied.push_back(transform.map(QPointF(p.column + 0.5, p.row + 0.5)));
        // The axes themselves, unit by unit, so that the legend keeps off
        // them where it can.
        for (const Axis& axis : Axes)
            for (int t = axis.from; t <= axis.to; ++t)
                occupied.push_back(AxisPoint(axis, t, transform, turn_));
        // And the axes' names, where they stand.
        if (named)
            for (const Axis& axis : Axes) {
                // Counted as much as a figure's point or two.
                const QPointF at = AxisPoint(axis, axis.to + NameBeyond, transform, turn_);
                occupied.push_back(at);
                occupied.push_back(at);
            }
        const int top = KeysBand();
        const int lowest = StepBand();
        const QSize size = LegendSize(legend, font(), LegendWidth());
        legendBox_ = QRect(LegendCorner(size, rect().adjusted(0, top, 0, -lowest), occupied), size);
    }
    nameBoxes_.clear();
    axisNameBoxes_ = {};
    if (named) {
        const QRectF axesArea(0, KeysBand(), width(), height() - KeysBand() - StepBand());
        const std::vector<QRectF> legendTaken =
            legendBox_.isEmpty() ? std::vector<QRectF>{} : std::vector<QRectF>{QRectF(legendBox_)};
        axisNameBoxes_ = PaintAxes(painter, transform, font(), axisNames_, turn_, axesArea, legendTaken);
        // Clear of the legend, and of the keys' line and the step's band,
        // which are drawn over the picture.
        std::vector<QRectF> taken = legendBox_.isEmpty() ? std::vector<QRectF>{} : std::vector<QRectF>{QRectF(legendBox_)};
        taken.emplace_back(0, 0, width(), KeysBand());
        taken.emplace_back(0, height() - StepBand(), width(), StepBand());
        const std::vector<QLineF> lines = DeviceLines(surface_, transform, QRectF(rect()), moment);
        nameBoxes_ = PaintNames(painter, transform, names, font(), taken, lines);
    }
    if (!legend.empty())
        PaintLegend(painter, legend, font(), legendBox_.topLeft(), LegendWidth());

    // The lower edge: the step; the keys small and grey in the upper right.
    painter.setFont(font());
    // A step too long for one line wraps, the band growing upwards.
    const int textHeight = std::max(fontMetrics().height(),
                                    fontMetrics().boundingRect(QRect(0, 0, width() - 32, height()), Qt::TextWordWrap, stepText_).height());
    const QRect line(0, height() - textHeight - 8, width(), textHeight + 8);
    painter.fillRect(line, QColor(255, 255, 255, 230));
    painter.setPen(Qt::black);
    painter.drawText(line.adjusted(16, 0, -16, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, stepText_);
    // On a band of its own, so that no line of the picture runs through it.
    const QFont small = KeysFont();
    const QRect keysArea = rect().adjusted(16, 8, -16, 0);
    const QRect keys = QFontMetrics(small).boundingRect(keysArea, KeysFlags, KeysHint);
    painter.fillRect(keys.adjusted(-8, -8, 8, 4), QColor(255, 255, 255, 230));
    painter.setFont(small);
    painter.setPen(QColor(0x70, 0x70, 0x70));
    painter.drawText(keysArea, KeysFlags, KeysHint);
}

QFont PresentationView::KeysFont() const
{
    QFont small = font();
    small.setPixelSize(font().pixelSize() / 2);
    return small;
}

QRect PresentationView::KeysBox() const
{
    return QFontMetrics(KeysFont()).boundingRect(rect().adjusted(16, 8, -16, 0), KeysFlags, KeysHint);
}

int PresentationView::StepBand() const
{
    const int text = std::max(fontMetrics().height(),
                              fontMetrics().boundingRect(QRect(0, 0, width() - 32, height()), Qt::TextWordWrap, stepText_).height());
    return text + 8;
}

int PresentationView::LegendWidth() const
{
    // Narrower than the screen, so that a corner leaves the picture free.
    return std::max(320, width() * 2 / 5);
}

int PresentationView::KeysBand() const
{
    const QRect keys = QFontMetrics(KeysFont()).boundingRect(rect().adjusted(16, 8, -16, 0), KeysFlags, KeysHint);
    return keys.bottom() + 1 + 8;
}

bool PresentationView::SavePicture(const QString& path)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && grab().toImage().save(&file, "PNG") && file.commit();
}

void PresentationView::keyPressEvent(QKeyEvent* event)
{
    const QPointF middle(width() / 2.0, height() / 2.0);
    if (event->key() == Qt::Key_E && event->modifiers() == Qt::ControlModifier) {
        emit saveRequested();
        return;
    }
    if (event->modifiers() == Qt::ControlModifier) {
        constexpr double Step = 15;
        switch (event->key()) {
        case Qt::Key_Left:
            TurnBy(-Step, 0);
            return;
        case Qt::Key_Right:
            TurnBy(Step, 0);
            return;
        case Qt::Key_Up:
            TurnBy(0, Step);
            return;
        case Qt::Key_Down:
            TurnBy(0, -Step);
            return;
        default:
            break;
        }
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        emit ended();
        return;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        ZoomBy(ZoomStep, middle);
        return;
    case Qt::Key_Minus:
        ZoomBy(1 / ZoomStep, middle);
        return;
    case Qt::Key_0:
        SetTurn(std::nullopt);
        FitPicture();
        return;
    case Qt::Key_1:
        SetView(1, QPointF(SurfaceSize / 2.0, SurfaceSize / 2.0));
        return;
    case Qt::Key_A:
        ShowAll();
        return;
    case Qt::Key_N:
        ShowNames(!namesShown_);
        emit namesToggled(namesShown_);
        return;
    case Qt::Key_F:
        ShowStepColours(!stepColours_);
        return;
    case Qt::Key_B:
        emit motionRequested(event->modifiers() & Qt::ShiftModifier);
        return;
    case Qt::Key_X:
        ShowFixedElements(!fixedShown_);
        emit fixedElementsToggled(fixedShown_);
        return;
    case Qt::Key_Left:
    case Qt::Key_PageUp:
        emit stepRequested(-1);
        return;
    case Qt::Key_Right:
    case Qt::Key_PageDown:
    case Qt::Key_Space:
        emit stepRequested(1);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void PresentationView::wheelEvent(QWheelEvent* event)
{
    const double notches = event->angleDelta().y() / 120.0;
    if (notches != 0)
        ZoomBy(std::pow(ZoomStep, notches), event->position());
    event->accept();
}

void PresentationView::mousePressEvent(QMouseEvent* event)
{
    dragFrom_ = event->position().toPoint();
    // The right button, or Strg with the left, turns; the left pans.
    turning_ = event->button() == Qt::RightButton ||
               (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier));
}

void PresentationView::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & (Qt::LeftButton | Qt::RightButton)))
        return;
    const QPoint now = event->position().toPoint();
    if (turning_) {
        // Across the whole width, one turn and a half.
        const double perPixel = 540.0 / std::max(1, width());
        TurnBy(-(now.x() - dragFrom_.x()) * perPixel, (now.y() - dragFrom_.y()) * perPixel);
        dragFrom_ = now;
        return;
    }
    if (!(event->buttons() & Qt::LeftButton))
        return;
    centre_ -= QPointF(now - dragFrom_) / scale_;
    dragFrom_ = now;
    fitted_ = false;
    update();
}

void PresentationView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (fitted_)
        FitPicture();
}
