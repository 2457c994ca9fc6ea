// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/descriptions.h"

#include "geometry/plain_numbers.h"

#include "drawing/colours.h"
#include "geometry/linear_maps.h"
#include "geometry/root_field.h"
#include "window/composed_texts.h"
#include "window/number_text.h"
#include "words/rotation_words.h"

namespace {

// Builds the German wording for spatial maps, translations and the drawn picture. A map's recipe
// or typed numbers become nine entry strings in row order, and one shared builder turns a heading
// and those entries into both an HTML table and a plain sentence, so the two always show the same
// numbers. Values that are not known yet appear by name (k, α, vx), so a map can be described
// before its input is complete. The functions keep no state between calls; the number format
// depends only on the separator handed in.
const QChar Minus(0x2212);

// A minus sign that reads as one, in place of the hyphen.
QString WithMinus(QString text)
{
    // Replaces every hyphen, in an exponent too, so pass only number text, not words that may
    // contain one.
    return text.replace(QLatin1Char('-'), Minus);
}

QString Coordinate(double value, const QString& separator)
{
    return WithMinus(QString::fromStdString(FormatCoordinate(value, separator.toStdString())));
}

// The factor as read, in its shortest form: 1,75 or 2,5E-7.
QString Factor(double value, const QString& separator)
{
    // The minus comes last and so covers mantissa and exponent alike: "-2.5e-7" with a comma
    // becomes "−2,5E−7".
    QString text = QString::fromStdString(ShortestText(value));
    text.replace(QLatin1Char('.'), separator).replace(QLatin1Char('e'), QLatin1Char('E'));
    return WithMinus(text);
}

// 0, 1 or 2 for the turns about x, y and z.
int TurnAxis(MapKind kind)
{
    // Any kind other than the x and y turns yields 2, so the result means something only for
    // turns; MapHeading asks only when the recipe takes an angle.
    return kind == MapKind::RotateXAxis ? 0 : kind == MapKind::RotateYAxis ? 1 : 2;
}

// The nine entries of a map's matrix as text, from its recipe: the factor
// and the angle's cosine and sine where they are known, else their names.
// Exact for multiples of 15° ("√3/2"), else rounded ("≈ 0,9848").
std::array<QString, 9> Entries(MapKind kind, std::optional<double> factor, std::optional<std::int32_t> degrees,
                               const QString& separator)
{
    // Without an angle both stay empty. With one, rotation is always set but exact may still be
    // empty, which is why the cases below try exact first, then rounded, then the name.
    std::optional<Rotation> rotation;
    std::optional<ExactTurn> exact;
    if (degrees) {
        rotation = RotationFor(AngleToRadians(*degrees));
        exact = ExactTurnOf(*degrees, separator.toStdString());
    }
    const auto rounded = [&](double value) {
        return QStringLiteral("≈ ") + FourDecimals(value, separator);
    };
    std::array<QString, 9> entries;
    const MapRecipe& recipe = RecipeOf(kind);
    for (int e = 0; e < 9; ++e) {
        switch (recipe.entries[e]) {
        case Entry::Zero: entries[e] = QStringLiteral("0"); break;
        case Entry::One: entries[e] = QStringLiteral("1"); break;
        case Entry::MinusOne: entries[e] = Minus + QStringLiteral("1"); break;
        case Entry::Factor: entries[e] = factor ? Factor(*factor, separator) : QStringLiteral("k"); break;
        // What the step means is stated: cos 90° is 0, whatever bits the
        // sine's rounding leaves in the double.
        case Entry::Cosine:
            // With a comma as separator, 30° gives "√3/2", 10° gives "≈ 0,9848", and no angle
            // gives "cos α".
            entries[e] = exact ? QString::fromStdString(exact->cosine) : rotation ? rounded(rotation->cosine) : QStringLiteral("cos α");
            break;
        case Entry::Sine:
            entries[e] = exact ? QString::fromStdString(exact->sine) : rotation ? rounded(rotation->sine) : QStringLiteral("sin α");
            break;
        case Entry::MinusSine:
            // The value is negated before it is formatted, so the sign follows the number: 10°
            // gives "≈ −0,1736", but −10° gives "≈ 0,1736".
            entries[e] = exact ? QString::fromStdString(exact->minusSine)
                         : rotation ? rounded(-rotation->sine)
                                    : Minus + QStringLiteral("sin α");
            break;
        }
    }
    return entries;
}

// Expects the entries row by row, entry 3r + c standing in row r and column c. The vector is left
// empty for the caller to fill.
MapText WithMatrix(const QString& heading, const std::array<QString, 9>& entries)
{
    // Only the tooltip is HTML, so the heading is escaped there and kept as it is in the plain
    // text.
    MapText text{QStringLiteral("<p><b>%1</b></p><table cellspacing=\"0\" cellpadding=\"3\">").arg(heading.toHtmlEscaped()),
                 heading + QStringLiteral(". Matrix"), heading, entries, {}};
    for (int r = 0; r < 3; ++r) {
        text.tooltip += QStringLiteral("<tr>");
        // Rows are counted from 1 for the reader: ". Matrix, Zeile 1: 1; 0; 0, Zeile 2: …".
        // Semicolons part the entries because a comma may be the decimal separator.
        text.plain += QStringLiteral(", Zeile %1: ").arg(r + 1);
        for (int c = 0; c < 3; ++c) {
            text.tooltip += QStringLiteral("<td align=\"right\">%1</td>").arg(entries[3 * r + c].toHtmlEscaped());
            text.plain += (c > 0 ? QStringLiteral("; ") : QString()) + entries[3 * r + c];
        }
        text.tooltip += QStringLiteral("</tr>");
    }
    text.tooltip += QStringLiteral("</table>");
    text.plain += QLatin1Char('.');
    return text;
}

} // namespace

// A colour without a German name here falls back to Qt's "#rrggbb" form.
QString ColourName(const QColor& colour)
{
    if (colour == ClLime)
        return QStringLiteral("grün");
    if (colour == ClTeal)
        return QStringLiteral("blaugrün");
    if (colour == ClRed)
        return QStringLiteral("rot");
    if (colour == ClBlue)
        return QStringLiteral("blau");
    if (colour == ClPurple)
        return QStringLiteral("violett");
    return colour.name();
}

// The recipe decides which input is mentioned, so a factor or angle passed for a map that takes
// none leaves the heading unchanged.
QString MapHeading(const MapAction& map, std::optional<double> factor, std::optional<std::int32_t> degrees,
                   const QString& separator)
{
    QString heading = QString::fromUtf8(map.description);
    if (RecipeOf(map.kind).input == MapInput::Factor)
        heading += factor ? QStringLiteral(" mit dem Faktor ") + Factor(*factor, separator) : QStringLiteral(" mit dem Faktor k");
    if (RecipeOf(map.kind).input == MapInput::Angle)
        heading += degrees ? QStringLiteral(" ") + QString::fromStdString(MenuTurnWords(TurnAxis(map.kind), *degrees))
                           : QStringLiteral(" um den Drehwinkel α");
    return heading;
}

MapText DescribeMap(const MapAction& map, std::optional<double> factor, std::optional<std::int32_t> degrees,
                    const QString& separator)
{
    // Drops an angle the map does not take, so Entries works out no rotation for it. The heading
    // needs no such filter, as it checks the recipe itself.
    const std::optional<std::int32_t> angle = RecipeOf(map.kind).input == MapInput::Angle ? degrees : std::nullopt;
    return WithMatrix(MapHeading(map, factor, degrees, separator), Entries(map.kind, factor, angle, separator));
}

namespace {

QString VectorText(const std::optional<std::array<std::int32_t, 3>>& vector)
{
    // The minus is set on the finished text, which holds no other hyphens: 1, -2, 0 gives "(1; −2;
    // 0)".
    return vector ? WithMinus(QStringLiteral("(%1; %2; %3)").arg((*vector)[0]).arg((*vector)[1]).arg((*vector)[2]))
                  : QStringLiteral("(vx; vy; vz)");
}

} // namespace

QString TranslationHeading(const std::optional<std::array<std::int32_t, 3>>& vector)
{
    return QStringLiteral("Verschiebung um den Vektor ") + VectorText(vector);
}

MapText DescribeTranslation(const std::optional<std::array<std::int32_t, 3>>& vector)
{
    const QString shown = VectorText(vector);
    const QString heading = TranslationHeading(vector);
    // Both texts go into one arg call, which fills the placeholders in a single pass. There is no
    // matrix, and the vector field stays empty because the heading already names the vector.
    return {QStringLiteral("<p><b>%1</b></p><p>Jeder Punkt P wird zu P + %2.</p>").arg(heading.toHtmlEscaped(), shown.toHtmlEscaped()),
            heading + QStringLiteral(". Jeder Punkt P wird zu P + ") + shown + QLatin1Char('.'), heading, std::nullopt, {}};
}

QString ShortestNumber(double value, const QString& separator)
{
    return Factor(value, separator);
}

namespace {

// An entry as it was typed: a fraction or a root as such ("2/3", "√3/2"),
// a decimal in its shortest form.
QString Typed(double value, const QString& separator)
{
    // A value recognised as a fraction or root keeps that form and needs no decimal separator;
    // everything else falls through to the shortest decimal.
    if (const auto root = TypedRoot(value))
        return WithMinus(QString::fromStdString(root->Text()));
    return Factor(value, separator);
}

} // namespace

QString VectorText(const std::array<QString, 3>& entries)
{
    // Entries are inserted as they stand, so they must already carry their minus signs and
    // separator.
    return QStringLiteral("(%1; %2; %3)").arg(entries[0], entries[1], entries[2]);
}

MapText DescribeTypedMap(const AffineMap& map, const QString& separator)
{
    std::array<QString, 9> entries;
    for (int e = 0; e < 9; ++e)
        entries[e] = Typed(map.A[e], separator);
    // WithMatrix has closed the table and ended the sentence by the time it returns, so the vector
    // can simply be appended to both texts below.
    MapText text = WithMatrix(TypedMapName(map, separator), entries);
    // Must be set before the next line, which dereferences the optional.
    text.vector = {Typed(map.b[0], separator), Typed(map.b[1], separator), Typed(map.b[2], separator)};
    const QString vector = VectorText(*text.vector);
    text.tooltip += QStringLiteral("<p>Vektor %1</p>").arg(vector.toHtmlEscaped());
    text.plain += QStringLiteral(" Vektor ") + vector + QLatin1Char('.');
    return text;
}

QString DescribePicture(const QString& lastDrawn, int images, const PointArray& points, const QString& separator)
{
    QString text = lastDrawn + QStringLiteral(". ");
    // Only exactly 1 takes the singular; 0 reads "0 Bilder".
    text += images == 1 ? QStringLiteral("1 Bild der Figur seit dem letzten Löschen.")
                        : QStringLiteral("%1 Bilder der Figur seit dem letzten Löschen.").arg(images);
    text += QStringLiteral(" Punkte:");
    // Points count from 1 and axes from 0. The first arg call uses up %1, so the second fills %2
    // to %5 with the three coordinates and the closing mark, a comma except after the last point.
    for (int n = 1; n <= PointCount; ++n)
        text += QStringLiteral(" %1 (%2; %3; %4)%5")
                    .arg(QChar(PointLetter(n)))
                    .arg(Coordinate(points[PointIndex(n, 0)], separator),
                         Coordinate(points[PointIndex(n, 1)], separator), Coordinate(points[PointIndex(n, 2)], separator),
                         n < PointCount ? QStringLiteral(",") : QStringLiteral("."));
    return text;
}
