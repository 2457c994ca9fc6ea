// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The commands of the menu and the reset button. Each runs to its end or to
// the first error; an error leaves what the command changed before it.

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <exception>

#include "drawing/colours.h"
#include "drawing/background.h"
#include "words/statements.h"
#include "window/views/descriptions.h"
#include "window/widgets/error_display.h"
#include "window/views/custom_map_dialog.h"
#include "window/main/tool_windows.h"
#include "drawing/figure_drawing.h"
#include "window/main/hauptseite.h"
#include "window/main/menu_table.h"
#include "words/number_text.h"
#include "window/widgets/picture_widget.h"
#include "geometry/projection.h"
#include "window/main/sample_figures.h"

namespace {

std::string Utf8(const QLineEdit* edit)
{
    return edit->text().toStdString();
}

} // namespace

void THauptseite::Run(const std::function<void()>& command)
{
    // No error may leave a handler: each ends the command and is shown, and
    // the program goes on.
    reading_ = nullptr;
    try {
        const int descriptions = session_.State().descriptions;
        undoNotice_->hide();
        pendingNotice_.clear();
        command();
        // What was drawn, said without moving the focus.
        if (session_.State().descriptions != descriptions)
            Announce(pendingNotice_.isEmpty() ? LastDrawn() : LastDrawn() + QStringLiteral(". ") + pendingNotice_);
    } catch (const std::exception& error) {
        Image1->update();
        ShowCommandError(this, error, reading_, reading_ == FactorEdit ? BoxKind::Decimal : BoxKind::Integer,
                         wording_.Separator());
    } catch (...) {
        Image1->update();
        ShowErrorBox(this, QStringLiteral("Unbekannter Fehler"));
    }
    Image1->update();
}

// --- Drawing -------------------------------------------------------------

void THauptseite::DrawGrid()
{
    session_.DrawGrid();
}

void THauptseite::DrawAxes()
{
    session_.DrawAxes();
}

void THauptseite::ShowCurrentCoordinates()
{
    const std::optional<PointArray>& shown = session_.State().shown;
    if (session_.State().showings == showings_)
        return;
    showings_ = session_.State().showings;
    const std::string separator = wording_.Separator().toStdString();
    for (int index = 0; index < CoordinateCount; ++index) {
        const QString text = shown ? QString::fromStdString(FormatCoordinate((*shown)[index], separator)) : QString();
        // Laying out a box's text is the dearest part of a command; a map
        // often leaves many coordinates as they were shown.
        if (CurrentEdits[index]->text() != text)
            CurrentEdits[index]->setText(text);
    }
}

// --- Reading the boxes -----------------------------------------------------

std::int32_t THauptseite::ReadIntegerFrom(QLineEdit* edit) const
{
    // The box being read is remembered until it has been read, so that an
    // error can point at it.
    reading_ = edit;
    const std::int32_t value = ReadInteger(Utf8(edit));
    reading_ = nullptr;
    return value;
}

double THauptseite::ReadFactor() const
{
    reading_ = FactorEdit;
    const double factor = StretchFactor(ReadDecimal(Utf8(FactorEdit), wording_.Separator().toStdString()));
    reading_ = nullptr;
    return factor;
}

std::optional<double> THauptseite::FactorIfReadable() const
{
    try {
        return ReadFactor();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<std::int32_t> THauptseite::AngleIfReadable() const
{
    try {
        return ReadIntegerFrom(AngleEdit);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// --- Commands ---------------------------------------------------------------

namespace {

// The caption of the menu item that runs a handler: the step's name.
QString CaptionOf(THauptseite::Handler handler)
{
    for (const MenuRow& row : MenuRows())
        if (row.handler == handler)
            return QString::fromUtf8(row.caption);
    return {};
}

} // namespace

EdgeChecks THauptseite::CheckedEdges() const
{
    EdgeChecks checked{};
    for (int k = 0; k < EdgeCount; ++k)
        checked[k] = EdgeBoxes[k]->isChecked();
    return checked;
}

BoxInputs THauptseite::CurrentInputs() const
{
    std::array<QString, CoordinateCount> texts;
    for (int index = 0; index < CoordinateCount; ++index)
        texts[index] = StartEdits[index]->text();
    return {texts, CheckedEdges()};
}

StepWords THauptseite::WordsFor(const Command& command) const
{
    // The names and words of a step come from its command, with the
    // separator of the settings and the coordinate names as they are now.
    StepWords words = std::visit(
        Overloaded{
            [&](const command::Neu&) -> StepWords {
                return {CaptionOf(&THauptseite::Neu1Click), QStringLiteral("Bild gelöscht, nur Gitter und Achsen")};
            },
            [&](const command::TakeStartValues&) -> StepWords {
                return {CaptionOf(&THauptseite::Wertebernehmen1Click), {}};
            },
            [&](const command::DrawPoints&) -> StepWords {
                return {CaptionOf(&THauptseite::Punkteeinzeichnen1Click), QStringLiteral("Punkte eingezeichnet")};
            },
            [&](const command::DrawEdges&) -> StepWords {
                return {CaptionOf(&THauptseite::Randvektorenzeichnen1Click),
                        QStringLiteral("Kanten eingezeichnet, blau")};
            },
            // A map is named with what it read: in the history, Vorführen's
            // line, the presentation's legend and the worksheet alike.
            [&](const command::Translate& c) -> StepWords {
                return {TranslationHeading(c.vector),
                        TranslationHeading(c.vector) + QStringLiteral(", Kanten ") + ColourName(ClRed)};
            },
            [&](const command::MenuMap& c) -> StepWords {
                const MapAction map = MapActionFor(c.kind);
                const QString heading = MapHeading(c.kind, c.factor, c.degrees, wording_.Separator());
                return {heading, heading + QStringLiteral(", Kanten ") + ColourName(map.edgeColour)};
            },
            [&](const command::TypedMap& c) -> StepWords {
                return {QString::fromStdString(TypedMapName(c.map, wording_.Separator().toStdString())),
                        QStringLiteral("Eigene Abbildung, Kanten ") + ColourName(ClPurple)};
            },
            [&](const command::FillBoxes& c) -> StepWords {
                const QAction* item = MenuItem(QString::fromStdString(c.sample));
                return {item ? item->text() : QString(), {}};
            },
            [&](const command::Reset&) -> StepWords {
                return {BitBtn1->accessibleName(), QStringLiteral("Bild gelöscht, Kanten abgewählt, Punkte eingezeichnet")};
            },
        },
        command);
    words.name = wording_.Named(words.name);
    words.drawn = wording_.Named(words.drawn);
    return words;
}

QString THauptseite::LastDrawn() const
{
    const LessonState& state = session_.State();
    if (!state.drawnBy)
        return state.lastDrawn;
    // Worded anew only for another step or another separator: the words of
    // a map name its factor, which takes a while to write shortest.
    if (drawnWords_.step != state.drawnBy || drawnWords_.separator != wording_.Separator() || drawnWords_.names != wording_.Names())
        drawnWords_ = {state.drawnBy, wording_.Separator(), wording_.Names(), WordsFor(*state.drawnBy).drawn};
    return drawnWords_.words;
}

void THauptseite::Execute(const Command& command)
{
    const std::shared_ptr<const Command> drawnBefore = session_.State().drawnBy;
    const StepWords words = WordsFor(command);
    session_.Execute(command, words);
    // A step that drew is said in the words just made for it.
    const std::shared_ptr<const Command>& drawnBy = session_.State().drawnBy;
    if (drawnBy && drawnBy != drawnBefore)
        drawnWords_ = {drawnBy, wording_.Separator(), wording_.Names(), words.drawn};
}

void THauptseite::MapCommand(MapKind kind)
{
    command::MenuMap command{kind, 0.0, std::nullopt, {}};
    if (RecipeOf(kind).input == MapInput::Factor)
        command.factor = ReadFactor();
    if (RecipeOf(kind).input == MapInput::Angle)
        command.degrees = ReadIntegerFrom(AngleEdit);
    command.edges = CheckedEdges();
    Execute(command);
}

void THauptseite::Neu1Click(QObject*)
{
    Execute(command::Neu{});
    ShowUndoNotice();
}

void THauptseite::ShowUndoNotice()
{
    undoNotice_->show();
    undoNoticeTimer_->start();
    pendingNotice_ = QStringLiteral("Strg+Z holt es zurück.");
}

void THauptseite::Wertebernehmen1Click(QObject*)
{
    // All thirty texts are read, x of A to J, then y, then z, before any
    // coordinate changes: a bad text leaves the whole figure as it was.
    PointArray taken;
    for (int c = 0; c < 3; ++c)
        for (int n = 1; n <= PointCount; ++n)
            taken[PointIndex(n, c)] = ReadIntegerFrom(StartEdits[PointIndex(n, c)]);
    Execute(command::TakeStartValues{taken});
}

void THauptseite::Punkteeinzeichnen1Click(QObject*)
{
    Execute(command::DrawPoints{});
}

void THauptseite::Randvektorenzeichnen1Click(QObject*)
{
    Execute(command::DrawEdges{CheckedEdges()});
}

void THauptseite::Veschieben1Click(QObject*)
{
    const std::array vector{ReadIntegerFrom(VxEdit), ReadIntegerFrom(VyEdit), ReadIntegerFrom(VzEdit)};
    Execute(command::Translate{vector, CheckedEdges()});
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

void THauptseite::ShowSampleFigure(const SampleFigure& figure, const char* item)
{
    // Every edge box is cleared, then the figure's are checked.
    BoxInputs after{std::array<QString, CoordinateCount>{}, EdgeChecks{}};
    for (int index = 0; index < CoordinateCount; ++index)
        (*after.startTexts)[index] = QString::fromUtf8(figure.texts[index]);
    for (const int k : figure.edges)
        after.edges[k - 1] = true;
    Execute(command::FillBoxes{item, CurrentInputs(), after});
}

void THauptseite::xyPyramide1Click(QObject*) { ShowSampleFigure(XyPyramide, "xyPyramide1"); }
void THauptseite::Dreiecksprisma1Click(QObject*)
{
    ShowSampleFigure(Dreiecksprisma, "Dreiecksprisma1");
}
void THauptseite::WrfelEckeab1Click(QObject*) { ShowSampleFigure(WuerfelEckeAb, "WrfelEckeab1"); }

void THauptseite::Beenden1Click(QObject*)
{
    close();
}

void THauptseite::BitBtn1Click(QObject*)
{
    Execute(command::Reset{CheckedEdges()});
    ShowUndoNotice();
}

void THauptseite::ShowCustomMap()
{
    // The maps of the menu with the factor and angle the boxes hold now
    // (where one cannot be read, 1 and 0°), a shear, a projection and the
    // translation, so that a teacher starts from something familiar.
    const double factor = FactorIfReadable().value_or(1.0);
    const std::int32_t degrees = AngleIfReadable().value_or(0);
    std::vector<CustomMapDialog::Preset> presets{{QStringLiteral("Identität"), IdentityMap()}};
    for (const MenuRow& row : MenuRows()) {
        if (!row.map)
            continue;
        const MatrixArray A = MapMatrix(*row.map, factor, RotationFor(AngleToRadians(degrees)));
        presets.push_back({MapHeading(*row.map, factor, degrees, wording_.Separator()), {A, {0, 0, 0}}});
    }
    presets.push_back({QStringLiteral("Scherung: x′ = x + y"), {{1, 1, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 0}}});
    presets.push_back({QStringLiteral("Projektion auf die xy-Ebene"), {{1, 0, 0, 0, 1, 0, 0, 0, 0}, {0, 0, 0}}});
    presets.push_back({QStringLiteral("Verschiebung um den Vektor (1; 2; 3)"), {IdentityMap().A, {1, 2, 3}}});
    tools_->ShowCustomMap(presets, wording_.Separator());
}


void THauptseite::UpdateMapTexts()
{
    // What the boxes hold now; a text that cannot be read leaves the
    // formula's letter in its place.
    const std::optional<double> factor = FactorIfReadable();
    const std::optional<std::int32_t> degrees = AngleIfReadable();
    std::optional<std::array<std::int32_t, 3>> vector;
    try {
        vector = std::array{ReadIntegerFrom(VxEdit), ReadIntegerFrom(VyEdit), ReadIntegerFrom(VzEdit)};
    } catch (const std::exception&) {
    }
    for (const MenuRow& row : MenuRows()) {
        QAction* item = MenuItem(row.name);
        MapText text;
        if (row.map)
            text = DescribeMap(*row.map, factor, degrees, wording_.Separator());
        else if (row.handler == &THauptseite::Veschieben1Click)
            text = DescribeTranslation(vector);
        else
            continue;
        item->setToolTip(wording_.Named(text.tooltip));
        item->setWhatsThis(wording_.Named(text.plain)); // the description screen readers get
    }
}
// --- Showing the lesson -----------------------------------------------------

void THauptseite::ShowLesson()
{
    ShowCurrentCoordinates();
    Image1->update();
    tools_->Refresh(wording_.Separator(), wording_.Names());
    // Screen readers learn of the change as it happens (Qt 6.4 does not
    // tell them by itself), and then ask the picture for its words.
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(Image1, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void THauptseite::ShowInputs(const BoxInputs& inputs)
{
    if (inputs.startTexts)
        for (int index = 0; index < CoordinateCount; ++index)
            StartEdits[index]->setText((*inputs.startTexts)[index]);
    for (int k = 0; k < EdgeCount; ++k)
        EdgeBoxes[k]->setChecked(inputs.edges[k]);
}
