// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "words/step_words.h"

#include <algorithm>
#include <vector>

#include "geometry/plain_numbers.h"
#include "geometry/rational.h"
#include "geometry/root_field.h"
#include "words/number_text.h"
#include "words/rotation_words.h"
#include "words/statements.h"
#include "words/text.h"

namespace {

// The factor as read, in its shortest form: 1,75 or 2,5E-7.
std::string Factor(double value, const std::string& separator)
{
    return Written(ReplaceAll(ShortestText(value), "e", "E"), separator);
}

// 0, 1 or 2 for the turns about x, y and z.
int TurnAxis(MapKind kind)
{
    return kind == MapKind::RotateXAxis ? 0 : kind == MapKind::RotateYAxis ? 1 : 2;
}

// The nine entries of a map's matrix as text, from its recipe: the factor
// and the angle's cosine and sine where they are known, else their names.
// Exact for multiples of 15° ("√3/2"), else rounded ("≈ 0,9848").
std::array<std::string, 9> Entries(MapKind kind, std::optional<double> factor, std::optional<std::int32_t> degrees,
                                   const std::string& separator)
{
    std::optional<Rotation> rotation;
    std::optional<ExactTurn> exact;
    if (degrees) {
        rotation = RotationFor(AngleToRadians(*degrees));
        exact = ExactTurnOf(*degrees, separator);
    }
    const auto rounded = [&](double value) { return "≈ " + FourDecimals(value, separator); };
    std::array<std::string, 9> entries;
    const MapRecipe& recipe = RecipeOf(kind);
    for (std::size_t e = 0; e < 9; ++e) {
        switch (recipe.entries[e]) {
        case Entry::Zero: entries[e] = "0"; break;
        case Entry::One: entries[e] = "1"; break;
        case Entry::MinusOne: entries[e] = MinusSign + "1"; break;
        case Entry::Factor: entries[e] = factor ? Factor(*factor, separator) : "k"; break;
        // What the step means is stated: cos 90° is 0, whatever bits the
        // sine's rounding leaves in the double.
        case Entry::Cosine:
            entries[e] = exact ? exact->cosine : rotation ? rounded(rotation->cosine) : "cos α";
            break;
        case Entry::Sine:
            entries[e] = exact ? exact->sine : rotation ? rounded(rotation->sine) : "sin α";
            break;
        case Entry::MinusSine:
            entries[e] = exact ? exact->minusSine : rotation ? rounded(-rotation->sine) : MinusSign + "sin α";
            break;
        }
    }
    return entries;
}

StepText WithMatrix(const std::string& heading, const std::array<std::string, 9>& entries)
{
    StepText text{heading, heading + ". Matrix", entries, std::nullopt, {}};
    for (std::size_t r = 0; r < 3; ++r) {
        text.plain += Arg(", Zeile %1: ", {std::to_string(r + 1)});
        for (std::size_t c = 0; c < 3; ++c)
            text.plain += (c > 0 ? "; " : "") + entries[3 * r + c];
    }
    text.plain += '.';
    return text;
}

std::string IntegerVectorText(const std::optional<std::array<std::int32_t, 3>>& vector)
{
    if (!vector)
        return "(vx; vy; vz)";
    return WithMinus(Arg("(%1; %2; %3)", {std::to_string((*vector)[0]), std::to_string((*vector)[1]), std::to_string((*vector)[2])}));
}

// An entry as it was typed: a fraction or a root as such ("2/3", "√3/2"),
// a decimal in its shortest form.
std::string Typed(double value, const std::string& separator)
{
    if (const auto root = TypedRoot(value))
        return WithMinus(root->Text());
    return Factor(value, separator);
}

// Beside a root ("√3/2"), a half is written as one too ("1/2", not "0,5"):
// a value whose double is a fraction of a small denominator, as typed.
std::string TypedBesideRoots(double value, const std::string& separator)
{
    if (TypedRoot(value))
        return Typed(value, separator);
    const Rational q = Rational::OfDouble(value);
    const Rational denominator = q.Denominator();
    if (denominator == Rational(1) || Rational(64) < denominator)
        return Typed(value, separator);
    return WithMinus(q.Text());
}

// Each entry as typed; where one of them is a root, the others that are
// fractions as fractions.
std::vector<std::string> TypedEntries(const std::vector<double>& values, const std::string& separator)
{
    bool roots = false;
    for (const double value : values)
        roots = roots || (TypedRoot(value) && TypedRoot(value)->Text().find("√") != std::string::npos);
    std::vector<std::string> entries;
    for (const double value : values)
        entries.push_back(roots ? TypedBesideRoots(value, separator) : Typed(value, separator));
    return entries;
}

} // namespace

std::string StepHeading(MapKind kind, std::optional<double> factor, std::optional<std::int32_t> degrees,
                        const std::string& separator)
{
    std::string heading = RecipeOf(kind).name;
    if (RecipeOf(kind).input == MapInput::Factor)
        heading += factor ? " mit dem Faktor " + Factor(*factor, separator) : std::string(" mit dem Faktor k");
    if (RecipeOf(kind).input == MapInput::Angle)
        heading += degrees ? " " + MenuTurnWords(TurnAxis(kind), *degrees) : std::string(" um den Drehwinkel α");
    return heading;
}

std::string TranslationStepHeading(const std::optional<std::array<std::int32_t, 3>>& vector)
{
    return "Verschiebung um den Vektor " + IntegerVectorText(vector);
}

StepText DescribeMenuStep(MapKind kind, std::optional<double> factor, std::optional<std::int32_t> degrees,
                          const std::string& separator)
{
    const std::optional<std::int32_t> angle = RecipeOf(kind).input == MapInput::Angle ? degrees : std::nullopt;
    return WithMatrix(StepHeading(kind, factor, degrees, separator), Entries(kind, factor, angle, separator));
}

StepText DescribeTranslationStep(const std::optional<std::array<std::int32_t, 3>>& vector)
{
    const std::string heading = TranslationStepHeading(vector);
    const std::string formula = "Jeder Punkt P wird zu P + " + IntegerVectorText(vector) + ".";
    return {heading, heading + ". " + formula, std::nullopt, std::nullopt, formula};
}

StepText DescribeTypedStep(const AffineMap& map, const std::string& separator)
{
    const std::vector<std::string> typed =
        TypedEntries({map.A.begin(), map.A.end()}, separator);
    std::array<std::string, 9> entries;
    std::copy(typed.begin(), typed.end(), entries.begin());
    StepText text = WithMatrix(TypedMapName(map, separator), entries);
    const std::vector<std::string> vector = TypedEntries({map.b.begin(), map.b.end()}, separator);
    text.vector = {vector[0], vector[1], vector[2]};
    text.plain += " Vektor " + VectorText(*text.vector) + ".";
    return text;
}

std::string VectorText(const std::array<std::string, 3>& entries)
{
    return Arg("(%1; %2; %3)", {entries[0], entries[1], entries[2]});
}

std::string ShortestNumber(double value, const std::string& separator)
{
    return Factor(value, separator);
}

std::string DescribePicture(const std::string& lastDrawn, int images, const PointArray& points, const std::string& separator)
{
    std::string text = lastDrawn + ". ";
    text += images == 1 ? std::string("1 Bild der Figur seit dem letzten Löschen.")
                        : Arg("%1 Bilder der Figur seit dem letzten Löschen.", {std::to_string(images)});
    text += " Punkte:";
    const auto coordinate = [&](int n, int axis) { return WithMinus(FormatCoordinate(points[PointIndex(n, axis)], separator)); };
    for (int n = 1; n <= PointCount; ++n)
        text += Arg(" %1 (%2; %3; %4)%5", {std::string(1, PointLetter(n)), coordinate(n, 0), coordinate(n, 1), coordinate(n, 2),
                                          n < PointCount ? "," : "."});
    return text;
}
