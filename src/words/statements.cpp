// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "words/statements.h"

#include <algorithm>
#include <cwctype>
#include <cmath>
#include <regex>

#include "geometry/plain_numbers.h"
#include "words/number_words.h"
#include "words/rotation_words.h"
#include "words/text.h"

namespace {

// Turns the findings of the map analysis into German sentences for the window and into LaTeX. Each
// number goes through Num, and Triple, LineText, PlaneText and Equation build larger phrases from
// it, which the row, name and legend functions join. The LaTeX half works on finished text: it
// takes strings already written with separator and minus sign apart again and estimates their
// printed width to choose a layout. The two halves are therefore tied by spelling: the "≈ "
// prefix, "·10" with superscripts, "√", "/" and brackets must look the same where they are written
// and where they are read.
const std::string& Minus = MinusSign;

// A number of the analysis as a class writes it, with the separator given
// and a minus sign.
std::string Num(const Number& number, const std::string& separator)
{
    return Written(NumberText(number), separator);
}

std::string Triple(const Vector& v, const std::string& separator)
{
    return Arg("(%1; %2; %3)", {Num(v[0], separator), Num(v[1], separator), Num(v[2], separator)});
}

// Compares with 0 without a tolerance. That relies on the analysis having set residues of rounding
// to 0 already; a leftover of 10⁻¹⁷ would turn "der Ursprung" into a written-out point.
bool IsZero(const Vector& v)
{
    return v[0].value == 0 && v[1].value == 0 && v[2].value == 0;
}

// 0, 1 or 2 for a direction along the x, y or z axis; −1 otherwise.
int AxisOf(const Vector& v)
{
    // Holds the one nonzero component found so far; a second one ends the search with −1. Length
    // and sign play no part, so (0; 0; 5) and (0; 0; −1) both give 2, and the zero vector gives −1
    // because nothing was found.
    int axis = -1;
    for (int i = 0; i < 3; ++i)
        if (v[i].value != 0) {
            if (axis >= 0)
                return -1;
            axis = i;
        }
    return axis;
}

const char* const AxisNames[] = {"x-Achse", "y-Achse", "z-Achse"};
const char* const PlaneNames[] = {"yz-Ebene", "xz-Ebene", "xy-Ebene"}; // by the axis of their normal
const char* const Letters[] = {"x", "y", "z"};

// "die z-Achse", or "die Gerade x⃗ = (1; 2; 0) + t · (0; 0; 1)": the
// position vector with its arrow, never to be taken for the coordinate x.
// After "an" or "in" (dative): "der z-Achse", "der Geraden x⃗ = …".
std::string LineText(const Line& line, const std::string& separator, bool dative = false)
{
    // The short name needs the base point to be the origin itself. A line along z with base point
    // (0; 0; 5) is the same set of points but would be written out as an equation.
    const int axis = AxisOf(line.direction);
    if (axis >= 0 && IsZero(line.point))
        return (dative ? std::string("der ") : std::string("die ")) + AxisNames[axis];
    return (dative ? std::string("der Geraden") : std::string("die Gerade")) +
           Arg(" x⃗ = %1 + t · %2", {Triple(line.point, separator), Triple(line.direction, separator)});
}

// |n|, exact where n is.
Number Magnitude(Number n)
{
    // The sign has to go from both places: NumberText reads the exact text where there is one and
    // the value otherwise. The exact text still has a plain hyphen here, since the true minus sign
    // comes in later through Written. The other fields stay as they were, so the magnitude shows
    // as many digits as the number itself.
    n.value = std::fabs(n.value);
    if (!n.exact.empty() && n.exact[0] == '-')
        n.exact.erase(0, 1);
    return n;
}

// Has to match, space included, the prefix that NumberText puts before rounded values. The
// functions below recognise a rounded number by this prefix and by nothing else.
const std::string Approximately = std::string("≈ ");

// The text without its "≈ ", and whether it had one.
std::string WithoutApproximately(std::string text, bool& rounded)
{
    // The flag is set but never cleared, so one flag can be handed through several calls and tell
    // at the end whether any of the texts was rounded. The caller has to start it at false.
    if (text.starts_with(Approximately)) {
        rounded = true;
        text.erase(0, Approximately.size());
    }
    return text;
}

// "2x − y + 3z" for the normal (2; −1; 3). A rounded coefficient is
// written without its "≈ ", and rounded says so: the caller puts one "≈"
// before the whole equation, never "x − ≈ 0,2679 · y".
std::string LinearForm(const Vector& normal, const std::string& separator, bool& rounded)
{
    std::string left;
    for (int i = 0; i < 3; ++i) {
        const Number& n = normal[i];
        // Coordinates with coefficient 0 leave no trace, not even a sign. A normal of three zeros
        // would give an empty string.
        if (n.value == 0)
            continue;
        // A flag for this coefficient alone, because rounded may already be true from an earlier
        // one. It decides below whether this coefficient needs a dot before its letter.
        bool cut = false;
        std::string size = WithoutApproximately(Num(Magnitude(n), separator), cut);
        rounded = rounded || cut;
        // A sum as a coefficient is bracketed: (2 + √7) · y.
        if (Contains(size, " ") && !size.starts_with('('))
            size = std::string("(") + size + std::string(")");
        // The first term written takes a minus without spaces or no sign at all, later ones a
        // spaced plus or minus. The test is on the text so far and not on i, since leading
        // coefficients may be 0: (0; −1; 2) gives "−y + 2z".
        if (left.empty())
            left += n.value < 0 ? Minus : std::string();
        else
            left += n.value < 0 ? std::string(" − ") : std::string(" + ");
        // A coefficient of 1 is dropped and its letter stands alone. Whole numbers and short
        // decimals touch the letter, as in "2x"; rounded values, fractions and bracketed sums get
        // a dot, as in "1/3 · x", where "1/3x" could be read as 1/(3x). For (2; −1; 3) the parts
        // are "2x", " − y" and " + 3z".
        const bool one = size == std::string("1");
        left += (one ? std::string() : size + (cut || Contains(size, "/") || Contains(size, " ") ? std::string(" · ") : std::string())) +
                Letters[i];
    }
    return left;
}

// The equation "left = right", with "≈ " before the whole of it where a
// coefficient is rounded; "y ≈ 4,7·10⁻¹¹" where only the right side is.
std::string Equation(const Vector& normal, const std::string& right, const std::string& separator)
{
    // The right side comes as text so that "0" and a free constant "c" can stand there as well as
    // a number. If only the right side is rounded, its own "≈ " takes the place of the equals
    // sign; if a coefficient is rounded, the sign moves to the front and the right side loses its
    // own.
    bool rounded = false;
    const std::string left = LinearForm(normal, separator, rounded);
    if (!rounded)
        return left + (right.starts_with(Approximately) ? std::string(" ") + right : std::string(" = ") + right);
    bool ignored = false;
    return Approximately + left + std::string(" = ") + WithoutApproximately(right, ignored);
}

// "2x − y + 3z = 4"; "y ≈ 4,7·10⁻¹¹".
std::string Equation(const Plane& plane, const std::string& separator)
{
    return Equation(plane.normal, Num(plane.d, separator), separator);
}

// "die xy-Ebene (z = 0)", or "die Ebene 2x − y = 4".
// After "an" or "in" (dative): "der xy-Ebene (z = 0)".
std::string PlaneText(const Plane& plane, const std::string& separator, bool dative = false)
{
    const std::string article = dative ? std::string("der ") : std::string("die ");
    const int axis = AxisOf(plane.normal);
    // The plane's name needs offset 0 as well as a normal along an axis: z = 0 becomes "die
    // xy-Ebene (z = 0)", while z = 3 stays "die Ebene z = 3".
    if (axis >= 0 && plane.d.value == 0)
        return article + Arg("%1 (%2)", {PlaneNames[axis], Equation(plane, separator)});
    return article + std::string("Ebene ") + Equation(plane, separator);
}

std::string PointText(const Vector& p, const std::string& separator)
{
    // The origin is in the accusative, to follow "durch" in the family texts. FixedText needs the
    // nominative "der Ursprung" and so has its own wording.
    return IsZero(p) ? std::string("den Ursprung (0; 0; 0)") : std::string("Z = ") + Triple(p, separator);
}

std::string Degrees(const Number& angle, const std::string& separator)
{
    return Num(angle, separator) + std::string("°");
}

// The angle of a turn about the line, by the right hand, and about a
// coordinate axis which axis turns towards which, as the steps say it:
// "−60° nach der rechten Hand, von der x- zur z-Achse".
std::string TurnAngle(const Line& axis, const Number& angle, const std::string& separator)
{
    // About a line askew to the axes there is no "von der x- zur y-Achse", so the words stop after
    // the right hand. RightHandSense brings its own leading comma and returns nothing for 180°. It
    // speaks of the positive axis, whereas AxisOf ignores the direction's sign, so the words
    // presuppose a direction that points the positive way.
    const int along = AxisOf(axis.direction);
    return Degrees(angle, separator) + std::string(" nach der rechten Hand") +
           (along >= 0 ? RightHandSense(along, angle.value) : std::string());
}

// The factor of (x − y − 3) · s for the plane x − y = 3: "z" where the
// plane is z = 0, "(z − 3)", "(x − y + 2)".
std::string ShearFactor(const Plane& plane, const std::string& separator)
{
    // The offset changes sides, and so its sign: x − y = 3 gives "(x − y − 3)" and x − y = −2
    // gives "(x − y + 2)". The brackets are needed because the caller multiplies the result by a
    // vector. A lone letter goes without them, but "−z" does not, since a bare minus would follow
    // the plus in "P′ = P + ".
    bool rounded = false;
    const std::string form = LinearForm(plane.normal, separator, rounded);
    const bool single = !Contains(form, " ") && !form.starts_with(Minus);
    if (plane.d.value == 0 && !rounded)
        return single ? form : std::string("(") + form + std::string(")");
    const std::string d = WithoutApproximately(Num(Magnitude(plane.d), separator), rounded);
    const std::string inner = form + (plane.d.value > 0 ? std::string(" − ") : std::string(" + ")) + d;
    return (rounded ? Approximately : std::string()) + std::string("(") + inner + std::string(")");
}

// The type with its parameters.
std::string TypeText(const MapClass& t, const std::string& separator)
{
    // Written before the switch because several cases use it, two of them for a comparison.
    // Testing the text for "−1" rather than the value means that whatever is shown to the reader
    // as −1 is also named as a mirroring.
    const std::string factor = Num(t.factor, separator);
    switch (t.type) {
    case MapType::Identity:
        return std::string("Identität: jeder Punkt bleibt, wo er ist");
    case MapType::Translation:
        return std::string("Verschiebung um den Vektor ") + Triple(t.shift, separator);
    case MapType::Rotation:
        return Arg("Drehung um %1 um %2", {LineText(t.axis, separator), TurnAngle(t.axis, t.angle, separator)});
    case MapType::HalfTurn:
        return Arg("Achsenspiegelung an %1 (Drehung um 180°)", {LineText(t.axis, separator, true)});
    case MapType::Screw:
        return Arg("Schraubung: Drehung um %1 um %2 und Verschiebung um %3 längs der Achse", {LineText(t.axis, separator), TurnAngle(t.axis, t.angle, separator), Triple(t.shift, separator)});
    case MapType::Reflection:
        return std::string("Spiegelung an ") + PlaneText(t.plane, separator, true);
    case MapType::GlideReflection:
        return Arg("Gleitspiegelung: Spiegelung an %1 und Verschiebung um %2 in ihr", {PlaneText(t.plane, separator, true), Triple(t.shift, separator)});
    case MapType::Rotoreflection:
        return Arg("Drehspiegelung: Drehung um %1 um %2, dann Spiegelung an %3", {LineText(t.axis, separator), TurnAngle(t.axis, t.angle, separator), PlaneText(t.plane, separator, true)});
    case MapType::PointReflection:
        return std::string("Punktspiegelung am ") + (IsZero(t.centre) ? std::string("Ursprung") : std::string("Punkt Z = ") + Triple(t.centre, separator));
    case MapType::Constant:
        return std::string("konstante Abbildung auf ") +
               (IsZero(t.centre) ? std::string("den Ursprung (0; 0; 0)") : std::string("den Punkt ") + Triple(t.centre, separator)) +
               std::string(": jeder Punkt wird zu diesem Punkt");
    case MapType::CentralStretch:
        if (IsZero(t.centre))
            return Arg("zentrische Streckung am Ursprung mit dem Faktor %1", {factor});
        return Arg("zentrische Streckung mit dem Zentrum %1 und dem Faktor %2", {Triple(t.centre, separator), factor});
    case MapType::PlaneStretch:
        // Factor −1 at right angles is a reflection, named before; askew it
        // mirrors along the direction.
        if (!t.perpendicular && factor == Minus + std::string("1"))
            return Arg("Schrägspiegelung an %1 in Richtung %2", {PlaneText(t.plane, separator, true), Triple(t.direction, separator)});
        return t.perpendicular ? Arg("senkrechte Streckung an %1 mit dem Faktor %2", {PlaneText(t.plane, separator, true), factor})
                               : Arg("Streckung an %1 in Richtung %2 mit dem Faktor %3", {PlaneText(t.plane, separator, true), Triple(t.direction, separator), factor});
    // For stretches from a line and projections onto one, direction is the normal of the plane
    // along which points move, hence the equation with right side 0. For stretches from a plane it
    // is the direction of movement itself and is written as a vector.
    case MapType::AxisStretch:
        // Askew, a factor of −1 mirrors along the plane with this normal. At right angles to the
        // line, a factor of −1 would be the half turn about it.
        if (!t.perpendicular && factor == Minus + std::string("1"))
            return Arg("Schrägspiegelung an %1 parallel zur Ebene %2", {LineText(t.axis, separator, true), Equation(t.direction, std::string("0"), separator)});
        return t.perpendicular ? Arg("senkrechte Streckung an %1 mit dem Faktor %2", {LineText(t.axis, separator, true), factor})
                               : Arg("Streckung an %1 parallel zur Ebene %2 mit dem Faktor %3", {LineText(t.axis, separator, true), Equation(t.direction, std::string("0"), separator), factor});
    // The factor is 0 on the plane, so its points stay, and it grows with the distance from it.
    // With the plane z = 0 and shift (1; 0; 0), the point (0; 0; 2) goes to (2; 0; 2). The factor
    // belongs to the normal as it is scaled here, so normal, offset and shift must be changed
    // together.
    case MapType::Shear:
        return Arg("Scherung an %1: P′ = P + %2 · %3", {PlaneText(t.plane, separator, true), ShearFactor(t.plane, separator), Triple(t.shift, separator)});
    case MapType::ProjectionOntoPlane:
        return t.perpendicular ? Arg("senkrechte Parallelprojektion auf %1", {PlaneText(t.plane, separator)})
                               : Arg("Parallelprojektion auf %1 in Richtung %2", {PlaneText(t.plane, separator), Triple(t.direction, separator)});
    case MapType::ProjectionOntoLine:
        return t.perpendicular ? Arg("senkrechte Parallelprojektion auf %1", {LineText(t.axis, separator)})
                               : Arg("Parallelprojektion auf %1 parallel zur Ebene %2", {LineText(t.axis, separator), Equation(t.direction, std::string("0"), separator)});
    case MapType::Congruence:
        return std::string("Kongruenzabbildung");
    case MapType::Similarity:
        return std::string("Ähnlichkeitsabbildung mit dem Streckfaktor ") + factor;
    // The general case leaves the switch for the return below it. There is no default label, so a
    // compiler that checks switches over enumerations can report a type added later without a
    // text.
    case MapType::Affine:
        break;
    }
    return std::string("affine Abbildung");
}

bool Turns(MapType type)
{
    // Half turns are left out on purpose: 180° leads to the same image either way round, so the
    // row about the thumb and fingers would tell the reader nothing.
    return type == MapType::Rotation || type == MapType::Screw || type == MapType::Rotoreflection;
}

std::string FixedText(const FixedPointSet& fixed, const std::string& separator)
{
    switch (fixed.kind) {
    case FixedPointSet::Kind::None:
        return std::string("Fixpunkte: keine");
    case FixedPointSet::Kind::Point:
        return std::string("Fixpunkt: ") + (IsZero(fixed.point) ? std::string("der Ursprung (0; 0; 0)") : Triple(fixed.point, separator));
    case FixedPointSet::Kind::Line:
        return std::string("Fixpunktgerade: ") + LineText(fixed.line, separator);
    case FixedPointSet::Kind::Plane:
        return std::string("Fixpunktebene: ") + PlaneText(fixed.plane, separator);
    case FixedPointSet::Kind::Everything:
        break;
    }
    return std::string("Fixpunkte: jeder Punkt");
}

std::string LineFamilyText(const LineFamily& l, const std::string& separator)
{
    // The kind says which fields count. The three InPlane kinds dereference plane without a test,
    // so whoever builds such a family must set it; for Joins it may be missing, which means every
    // point of space and not just those of a plane.
    switch (l.kind) {
    case LineFamily::Kind::Single:
        return LineText(l.line, separator);
    case LineFamily::Kind::ParallelTo:
        return std::string("alle Geraden parallel zu ") + Triple(l.direction, separator);
    case LineFamily::Kind::ParallelInPlane:
        return Arg("alle Geraden in %1 parallel zu %2", {PlaneText(*l.plane, separator, true), Triple(l.direction, separator)});
    case LineFamily::Kind::InPlane:
        return std::string("alle Geraden in ") + PlaneText(*l.plane, separator, true);
    case LineFamily::Kind::Through:
        return std::string("alle Geraden durch ") + PointText(l.point, separator);
    case LineFamily::Kind::ThroughInPlane:
        return Arg("alle Geraden durch %1 in %2", {PointText(l.point, separator), PlaneText(*l.plane, separator, true)});
    case LineFamily::Kind::MeetingLine: {
        // Here direction is the normal of the plane to which the lines are parallel. If it is
        // parallel to the line's own direction u, the lines meet it at right angles and a shorter
        // sentence will do. Parallel means that the cross product vanishes, tested as three equal
        // products: u = (0; 0; 1) with m = (0; 0; 2) passes, while m = (1; 0; 1) fails in the last
        // comparison with 0 against 1.
        const Vector& u = l.line.direction;
        const Vector& m = l.direction;
        const bool across = u[0].value * m[1].value == u[1].value * m[0].value && u[1].value * m[2].value == u[2].value * m[1].value &&
                            u[0].value * m[2].value == u[2].value * m[0].value;
        return across ? Arg("alle Geraden, die %1 senkrecht schneiden", {LineText(l.line, separator)})
                      : Arg("alle Geraden, die %1 schneiden und parallel zur Ebene %2 sind", {LineText(l.line, separator), Equation(m, std::string("0"), separator)});
    }
    // A point that is its own image fixes no joining line, hence the condition P′ ≠ P in both
    // sentences.
    case LineFamily::Kind::Joins:
        return l.plane ? Arg("für jeden Punkt P in %1 mit P′ ≠ P die Gerade PP′", {PlaneText(*l.plane, separator, true)})
                       : std::string("für jeden Punkt P mit P′ ≠ P die Gerade PP′");
    case LineFamily::Kind::Every:
        break;
    }
    return std::string("jede Gerade");
}

std::string PlaneFamilyText(const PlaneFamily& p, const std::string& separator)
{
    switch (p.kind) {
    case PlaneFamily::Kind::Single:
        return PlaneText(p.plane, separator);
    // In this case direction is the common normal, and the free c on the right side runs through
    // the parallel planes. In the next case the same field is a vector lying in the planes.
    case PlaneFamily::Kind::Parallel:
        return Arg("alle Ebenen %1 (c beliebig)", {Equation(p.direction, std::string("c"), separator)});
    case PlaneFamily::Kind::ContainingDirection:
        return std::string("alle Ebenen parallel zu ") + Triple(p.direction, separator);
    case PlaneFamily::Kind::ContainingLine:
        return std::string("alle Ebenen durch ") + LineText(p.line, separator);
    case PlaneFamily::Kind::Through:
        return std::string("alle Ebenen durch ") + PointText(p.point, separator);
    case PlaneFamily::Kind::Every:
        break;
    }
    return std::string("jede Ebene");
}

std::string EigenvalueText(const Eigenvalue& e, const std::string& separator)
{
    // Indexed by the multiplicity itself, so the first entry is only a filler and a simple root
    // adds nothing. The clamp in the next line keeps the index within the table whatever the
    // multiplicity says.
    static const char* const Times[] = {"", "", " (doppelt)", " (dreifach)"};
    const int m = std::clamp(e.multiplicity, 1, 3);
    const std::string value = std::string("Eigenwert von A: ") + Num(e.value, separator) + Times[m];
    // Fewer eigenvectors than the root's multiplicity: what a defective
    // matrix is about, said in so many words.
    const bool fewer = static_cast<int>(e.vectors.size()) < m;
    // The number of independent eigenvectors chooses the sentence, and fewer adds the "nur". A
    // double root with one vector reads "(doppelt), Eigenvektoren nur auf einer Geraden"; two
    // vectors count as too few only for a triple root. Without vectors the value stands alone.
    switch (e.vectors.size()) {
    case 1:
        if (fewer)
            return value + Arg(", Eigenvektoren nur auf einer Geraden: t · %1 (t ≠ 0)", {Triple(e.vectors[0], separator)});
        return value + std::string(", Eigenvektor ") + Triple(e.vectors[0], separator);
    case 2:
        return value + (fewer ? std::string(", Eigenvektoren nur in einer Ebene: ") : std::string(", Eigenvektoren: ")) +
               Arg("die Vektoren ≠ 0 der Ebene durch den Ursprung, aufgespannt von %1 und %2", {Triple(e.vectors[0], separator), Triple(e.vectors[1], separator)});
    case 3:
        return value + std::string(", Eigenvektoren: alle Vektoren ≠ 0");
    default:
        return value;
    }
}

} // namespace

// Builds the rows in a fixed order: type, sense of turning, fixed points, lines, planes,
// eigenvalues and closing remarks. An empty list can mean two things, which the undecided flags
// tell apart: "keine" if the question was settled, "nicht entscheidbar" if not. A list with
// entries and a set flag is shown in full, with one more row saying that there may be others.
std::vector<std::string> AnalysisRows(const MapAnalysis& a, const std::string& separator)
{
    std::vector<std::string> rows;
    // Has to come first: for such entries this one row replaces the whole description, and none of
    // the other results is read.
    if (a.outOfRange)
        return {std::string("Art, Fixpunkte, Fixgeraden, Fixebenen und Eigenwerte: für gerundete Einträge über 10¹⁵⁰ "
                               "oder unter 10⁻¹⁵⁰ nicht bestimmt")};
    rows.push_back(std::string("Art: ") + TypeText(a.type, separator) +
                (a.undecided.type ? std::string(" (ob genauer, ist nicht entscheidbar)") : std::string()));
    if (Turns(a.type.type))
        rows.push_back(Arg("Drehsinn: Zeigt der Daumen der rechten Hand in Richtung %1, so zeigen die Finger in Drehrichtung (positiver Winkel).", {Triple(a.type.axis.direction, separator)}));
    const Undecided& u = a.undecided;
    const std::string open = std::string("nicht entscheidbar");
    rows.push_back((u.fixed ? std::string("Fixpunkte: ") + open : FixedText(a.fixed, separator)));
    if (a.lines.empty())
        rows.push_back(std::string("Fixgeraden: ") + (u.lines ? open : std::string("keine")));
    for (const LineFamily& l : a.lines)
        rows.push_back(std::string("Fixgeraden: ") + LineFamilyText(l, separator));
    if (u.lines && !a.lines.empty())
        rows.push_back(std::string("Fixgeraden: ob es weitere gibt, ist ") + open);
    if (a.planes.empty())
        rows.push_back(std::string("Fixebenen: ") + (u.planes ? open : std::string("keine")));
    for (const PlaneFamily& p : a.planes)
        rows.push_back(std::string("Fixebenen: ") + PlaneFamilyText(p, separator));
    if (u.planes && !a.planes.empty())
        rows.push_back(std::string("Fixebenen: ob es weitere gibt, ist ") + open);
    // ToldApart works on its own copy, so the analysis keeps its numbers. For 0.99999999986 and
    // 1.00000000014 the gap is 2.8·10⁻¹⁰; its negative logarithm 9.55 rounds up to 10, and one
    // more makes 11 decimals for both.
    for (const Eigenvalue& e : ToldApart(a.eigenvalues))
        rows.push_back(EigenvalueText(e, separator));
    // There is no wording for "none": the characteristic polynomial of a real 3×3 matrix is a
    // cubic and has at least one real root. An empty list is therefore mentioned only as
    // undecided.
    if (u.eigenvalues)
        rows.push_back((a.eigenvalues.empty() ? std::string("Eigenwerte von A: ") + open
                                       : std::string("Eigenwerte von A: ob es weitere gibt, ist ") + open));
    // The remarks in brackets depend on separate flags, so none, one or several of them can close
    // the list.
    if (!a.exact)
        rows.push_back(std::string("(Die Einträge sind gerundet; gleich gilt, was sich um weniger als 10⁻⁹ unterscheidet.)"));
    if (a.intended)
        rows.push_back(std::string("(Beschrieben ist die Abbildung, wie sie gemeint ist, mit genauen Wurzeln wie cos 30° = √3/2; "
                               "die Punkte werden mit den auf 16 Stellen gerundeten Werten abgebildet.)"));
    if (u.Any())
        rows.push_back(std::string("(Nicht entscheidbar: Die Einträge sind zu verschieden groß, um das innerhalb von 10⁻⁹ "
                               "sicher zu sagen; es fehlt lieber, als falsch dazustehen.)"));
    return rows;
}

std::string DeterminantRow(const MapAnalysis& a, const std::string& separator)
{
    // The analysis decides whether the map is invertible, not a comparison of the determinant with
    // 0 here, because a tiny determinant may still be a real one. After that the sign alone gives
    // the orientation: −2 reads "Volumen × 2, Orientierung kehrt sich um".
    if (!a.invertible)
        return std::string("det A = 0: die Abbildung drückt den Raum flach und ist nicht umkehrbar");
    return Arg("det A = %1: Volumen × %2, Orientierung %3", {Num(a.determinant, separator), Num(Magnitude(a.determinant), separator), a.determinant.value > 0 ? std::string("bleibt") : std::string("kehrt sich um")});
}

std::string FourDecimals(double value, const std::string& separator)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.4f", value);
    std::string text = buffer;
    // −0.00004 is printed as "-0.0000"; after the sign there are only zeros and the point, so the
    // sign goes. −0.00006 becomes "-0.0001" and keeps it.
    if (text.starts_with('-')) {
        // A value that rounds to zero shows no sign.
        const bool zero = text.find_first_not_of("0.", 1) == std::string::npos;
        if (zero)
            text.erase(0, 1);
    }
    return Written(text, separator);
}

std::array<std::string, 12> ComposedEntries(const AffineMap& map, const std::optional<RationalMap>& exact,
                                        const std::optional<RootMap>& root, const std::string& separator)
{
    // The order is fixed for everyone who reads the result: 0 to 8 are the entries of A row by
    // row, 9 to 11 those of b⃗. ComposedRows relies on it.
    std::array<std::string, 12> entries;
    std::array<Number, 12> numbers;
    for (int e = 0; e < 12; ++e) {
        const double value = e < 9 ? map.A[e] : map.b[e - 9];
        Number n{value, {}};
        // The best knowledge wins: fractions first, then roots, and otherwise the bare double,
        // whose empty text marks it as rounded. The value stays the double of the map in all three
        // cases; just the text beside it differs.
        if (exact) {
            n = {value, (e < 9 ? exact->A[e] : exact->b[e - 9]).Text()};
        } else if (root) {
            // An entry of a root map may be rational all the same. It then gets its fraction and
            // no root mark, so that the search below finds real roots and a matrix without any
            // keeps its decimals.
            const Surd& x = e < 9 ? root->A[e] : root->b[e - 9];
            const auto q = x.AsRational();
            n = q ? Number{value, q->Text()} : Number{value, x.Text(), 0, true};
        }
        numbers[e] = n;
    }
    // Beside a root ("√3/2") a half is written as one ("1/2", not "0,5"),
    // within A and within b⃗.
    const bool rootsInA = std::any_of(numbers.begin(), numbers.begin() + 9, [](const Number& n) { return n.root; });
    const bool rootsInB = std::any_of(numbers.begin() + 9, numbers.end(), [](const Number& n) { return n.root; });
    for (int e = 0; e < 12; ++e) {
        const bool roots = e < 9 ? rootsInA : rootsInB;
        // The root mark makes NumberText return the exact text as it stands, before it tries a
        // finite decimal; that is how "1/2" survives. The limit of 12 characters is the one
        // NumberText has for fractions, so longer ones still go the usual way.
        if (roots && numbers[e].IsExact() && numbers[e].exact.find('/') != std::string::npos &&
            numbers[e].exact.size() <= 12)
            numbers[e].root = true;
        entries[e] = Num(numbers[e], separator);
    }
    return entries;
}

// Takes the entries as finished text in the order of ComposedEntries. Only the determinant is
// written here, so the analysis must belong to the same map as the entries.
std::vector<std::string> ComposedRows(const std::array<std::string, 12>& entries, const MapAnalysis& analysis, const std::string& separator)
{
    std::vector<std::string> rows{std::string("x⃗′ = A · x⃗ + b⃗")};
    for (int r = 0; r < 3; ++r)
        rows.push_back(Arg("A, Zeile %1: %2; %3; %4", {std::to_string(r + 1), entries[3 * r], entries[3 * r + 1], entries[3 * r + 2]}));
    rows.push_back(Arg("b⃗ = (%1; %2; %3)", {entries[9], entries[10], entries[11]}));
    rows.push_back(DeterminantRow(analysis, separator));
    return rows;
}

// Takes the written number apart from the outside in: "≈", sign, power of ten, then the rest. "≈
// 4,7·10⁻¹¹" leaves "4,7" and the power "-11" and becomes "\approx 4{,}7 \cdot 10^{-11}".
// EntryPoints follows the same steps to measure the width, so a new notation has to be added to
// both.
std::string LatexNumberText(const std::string& text)
{
    std::string latex;
    std::string rest = text;
    if (rest.starts_with(Approximately)) {
        latex = "\\approx ";
        rest.erase(0, Approximately.size());
    }
    std::string sign;
    // Taken off before the fraction is looked for, so that the minus stands before the whole of it
    // and the bracket of "−(√6 − √2)/4" is the first character left.
    if (rest.starts_with(Minus)) {
        sign = "-";
        rest.erase(0, Minus.size());
    }
    // ·10⁻¹¹ as \cdot 10^{-11}.
    static const std::u32string superscripts = U"⁰¹²³⁴⁵⁶⁷⁸⁹⁻";
    std::string power;
    if (const std::size_t times = rest.find("·10"); times != std::string::npos) {
        for (const char32_t c : Decode(std::string_view(rest).substr(times + std::string_view("·10").size()))) {
            // The position in the list is the digit itself, and 10 is the raised minus. Everything
            // after "·10" has to be one of these eleven characters.
            const std::size_t digit = superscripts.find(c);
            power += digit == 10 ? '-' : static_cast<char>('0' + digit);
        }
        rest.erase(times);
    }
    // 2,5E-7 as typed: 2,5 · 10^{-7}.
    if (const std::size_t e = rest.find('E'); e != std::string::npos) {
        power = ReplaceAll(rest.substr(e + 1), Minus, "-");
        rest.erase(e);
    }
    // In maths TeX sets a bare comma as punctuation, with a gap after it; in braces it is an
    // ordinary sign, as a decimal comma should be.
    rest = ReplaceAll(rest, ",", "{,}");
    static const std::regex root("√(\\d+)");
    // The root sign is several bytes in UTF-8, but they stand in the pattern as a plain sequence,
    // so matching bytes works. In the replacement just the dollar sign is special, and the
    // backslash passes through unchanged.
    rest = std::regex_replace(rest, root, "\\sqrt{$1}");
    rest = ReplaceAll(rest, Minus, "-");
    // The fraction bar groups by itself, so brackets around the whole numerator are dropped: "(√6
    // + √2)/4" becomes "\frac{\sqrt{6} + \sqrt{2}}{4}".
    if (const std::size_t slash = rest.rfind('/'); slash != std::string::npos) {
        std::string numerator = rest.substr(0, slash);
        if (numerator.starts_with('(') && numerator.ends_with(')'))
            numerator = numerator.substr(1, numerator.size() - 2);
        rest = Arg("\\frac{%1}{%2}", {numerator, rest.substr(slash + 1)});
    }
    return latex + sign + rest + (power.empty() ? std::string() : Arg(" \\cdot 10^{%1}", {power}));
}

std::string LatexMatrix(const std::array<std::string, 9>& entries)
{
    std::string text = std::string("\\begin{pmatrix}");
    for (int r = 0; r < 3; ++r) {
        text += Arg(" %1 & %2 & %3", {LatexNumberText(entries[3 * r]), LatexNumberText(entries[3 * r + 1]), LatexNumberText(entries[3 * r + 2])});
        // The last row gets no line break, which would open an empty fourth row.
        text += r < 2 ? std::string(" \\\\") : std::string();
    }
    return text + std::string(" \\end{pmatrix}");
}

std::string LatexVector(const std::array<std::string, 3>& entries)
{
    return Arg("\\begin{pmatrix} %1 \\\\ %2 \\\\ %3 \\end{pmatrix}", {LatexNumberText(entries[0]), LatexNumberText(entries[1]), LatexNumberText(entries[2])});
}

namespace {

// The text width of an A4 article, in points, a little kept back for what
// the estimate below misses.
constexpr double LineOfMaths = 345 - 6;

// How wide an entry's text stands in a matrix of displayed maths, in points
// of 10 pt Computer Modern, a little more rather than less: a digit is 5 pt,
// a minus or plus between two terms 12.2 pt with its spaces, a fraction
// the wider of its parts at 7 pt over 10 pt.
double PlainPoints(const std::u32string& text)
{
    // Spaces count nothing because maths mode ignores them. A sign at the very start is narrower,
    // as it lacks the gaps of an operator between two terms. "√3 − 1" comes to 8.4 + 5 + 12.3 + 5
    // = 30.7 points.
    double width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c >= U'0' && c <= U'9')
            width += 5;
        else if (c == U',' || c == U'.')
            width += 2.8;
        else if (c == U'+' || c == 0x2212)
            width += i == 0 ? 7.8 : 12.3;
        else if (c == 0x221A)
            width += 8.4;
        else if (c == U'(' || c == U')')
            width += 3.9;
        else if (c == U' ')
            continue;
        else
            width += 6;
    }
    return width;
}

// Measures the plain text, not the LaTeX made from it, in the steps of LatexNumberText. "−√3/2" is
// 7.8 for the sign, then 0.7 times the wider part, √3 with 13.4, and 2.4 for the bar's margins:
// 19.58 points.
double EntryPoints(const std::string& entry)
{
    std::u32string text = Decode(entry);
    double width = 0;
    if (text.starts_with(U"\u2248")) {
        width += 13.4; // ≈ with its spaces
        text.erase(0, 1);
    }
    while (!text.empty() && text.front() == U' ')
        text.erase(0, 1);
    if (!text.empty() && text.front() == 0x2212) {
        width += 7.8;
        text.erase(0, 1);
    }
    // ·10⁻¹¹: the dot with its spaces, 10 and the power at 7 pt.
    if (const std::size_t times = text.find(U"\u00B710"); times != std::u32string::npos) {
        // The 3 stands for the characters of "·10", so what remains is the length of the exponent.
        // For "4,7·10⁻¹¹" that is 9 − 3 − 3 = 3 characters, or 29 points in all, before the 12.8
        // of "4,7". This counts characters, which is why the text was decoded from UTF-8 first.
        width += 7.3 + 10 + 3.9 * static_cast<double>(text.size() - times - 3);
        text.erase(times);
    }
    if (const std::size_t e = text.find(U'E'); e != std::u32string::npos) {
        width += 7.3 + 10 + 3.9 * static_cast<double>(text.size() - e - 1);
        text.erase(e);
    }
    if (const std::size_t slash = text.rfind(U'/'); slash != std::u32string::npos) {
        std::u32string numerator = text.substr(0, slash);
        if (numerator.starts_with(U"(") && numerator.ends_with(U")"))
            numerator = numerator.substr(1, numerator.size() - 2);
        return width + 0.7 * std::max(PlainPoints(numerator), PlainPoints(text.substr(slash + 1))) + 2.4;
    }
    return width + PlainPoints(text);
}

// How wide a matrix or vector of these texts stands: the widest entry of
// each column, the columns' gap of 10 pt and the brackets.
template <std::size_t N>
double MathsPoints(const std::array<std::string, N>& entries, std::size_t columns)
{
    // The entries lie row by row, so a column is every columns-th entry from c on. Two brackets of
    // 8 points and the gaps come first: an identity matrix takes 16 + 20 + 3 · 5 = 51 points, a
    // vector of single digits 21. There must be at least one column, as the unsigned subtraction
    // would wrap at 0.
    double width = 2 * 8.0 + 10.0 * static_cast<double>(columns - 1);
    for (std::size_t c = 0; c < columns; ++c) {
        double widest = 0;
        for (std::size_t e = c; e < N; e += columns)
            widest = std::max(widest, EntryPoints(entries[e]));
        width += widest;
    }
    return width;
}

// Displayed maths of this width, in a size that fits the line: as it is,
// or \\small (9 pt), \\footnotesize (8 pt) or \\scriptsize (7 pt).
std::string InSizeFor(double width, const std::string& display)
{
    // The first size that fits is taken: 360 points shrink to 324 at 9 pt and fit into 339, while
    // 400 need 8 pt. Beyond about 423 points the smallest size is used without a further test. The
    // braces keep the change of size to this one formula.
    if (width <= LineOfMaths)
        return display;
    for (const auto& [size, points] : {std::pair{"small", 9.0}, std::pair{"footnotesize", 8.0}})
        if (width * points / 10 <= LineOfMaths)
            return Arg("{\\%1 %2}", {size, display});
    return Arg("{\\scriptsize %1}", {display});
}

} // namespace

std::string LatexAffineMap(const std::array<std::string, 9>& matrix, const std::array<std::string, 3>& vector)
{
    const std::string m = LatexMatrix(matrix);
    const std::string v = LatexVector(vector);
    // Matrix and vector together may take 339 − 48 = 291 points to stay on one line. In the
    // stacked form the vector has a line of its own, so the size is then chosen by the matrix
    // alone, with 26 points for what stands around it.
    const double width = MathsPoints(matrix, 3) + MathsPoints(vector, 1);
    // On one line where it fits ("x⃗′ = " and " · x⃗ + " take about 48 pt);
    // else named A and b⃗, one below the other (side by side they would
    // take more than the one line), so that no line runs off the page.
    if (width + 48 <= LineOfMaths)
        return Arg("\\[ \\vec{x}\\,' = %1 \\cdot \\vec{x} + %2 \\]", {m, v});
    // A matrix too wide for a line by itself is set smaller, as a book
    // would rather than let it run into the margin.
    return InSizeFor(MathsPoints(matrix, 3) + 26,
                     Arg("\\begin{gather*} \\vec{x}\\,' = A \\cdot \\vec{x} + \\vec{b} \\quad \\text{mit} \\\\\n"
                         "A = %1, \\\\\n\\vec{b} = %2 \\end{gather*}",
                         {m, v}));
}

std::string LatexStep(int number, const std::string& heading, const std::optional<std::array<std::string, 9>>& matrix,
                  const std::optional<std::array<std::string, 3>>& vector)
{
    // The heading is plain text and is translated by LatexText, whereas matrix and vector arrive
    // as written entries. With both, the whole map is set; with a matrix alone, just "A = …"; a
    // vector without a matrix is not shown.
    std::string latex = Arg("\\noindent %1.~%2\\par\n", {std::to_string(number), LatexText(heading)});
    if (matrix && vector)
        latex += LatexAffineMap(*matrix, *vector) + '\n';
    else if (matrix)
        latex += InSizeFor(MathsPoints(*matrix, 3) + 21, Arg("\\[ A = %1 \\]", {LatexMatrix(*matrix)})) + '\n';
    return latex;
}

namespace {

bool IsCoordinate(char32_t c)
{
    return c == U'x' || c == U'y' || c == U'z';
}

// Where the sentence holds an equation of coordinates ("x − 2z = 3",
// "(2 − √3) · y + z = 0", "z = c"): each as [begin, end).
std::vector<std::pair<std::size_t, std::size_t>> Equations(const std::u32string& in)
{
    static const std::u32string left = U"0123456789, +−()√·/xyz₁₂₃";
    static const std::u32string right = U"0123456789,−/√c";
    std::vector<std::pair<std::size_t, std::size_t>> found;
    // Starts at each " = " and grows outwards as long as the characters may belong to an equation.
    // In "Ebene 2x − y = 4" the way back stops at the last e of the word and the space is trimmed,
    // which leaves "2x − y = 4".
    for (std::size_t at = in.find(U" = "); at != std::u32string::npos; at = in.find(U" = ", at + 1)) {
        std::size_t begin = at;
        while (begin > 0 && left.find(in[begin - 1]) != std::u32string::npos)
            --begin;
        while (begin < at && (in[begin] == U' ' || in[begin] == U','))
            ++begin;
        // Not the end of a word ("Matrix"), and with a coordinate in it.
        const bool word = begin > 0 && std::iswalpha(static_cast<wint_t>(in[begin - 1]));
        bool coordinate = false;
        for (std::size_t k = begin; k < at; ++k)
            coordinate = coordinate || (IsCoordinate(in[k]) && (k + 1 >= in.size() || in[k + 1] != 0x20D7));
        // Starts behind the equals sign and its spaces. A comma counts only before a digit, so "z
        // = 0,5" is taken whole but "z = 3, als" ends after the 3.
        std::size_t end = at + 3;
        while (end < in.size() && right.find(in[end]) != std::u32string::npos &&
               (in[end] != U',' || (end + 1 < in.size() && std::iswdigit(static_cast<wint_t>(in[end + 1])))))
            ++end;
        // Nothing is kept if no right side was found, as with "= (1; 2; 0)", whose bracket is not
        // in the list. Ranges that overlap the one before are dropped too, so the result is in
        // order and disjoint, which LatexText needs for its single pass.
        if (word || !coordinate || end == at + 3 || (!found.empty() && begin < found.back().second))
            continue;
        found.emplace_back(begin, end);
    }
    return found;
}

// The digits after the root sign at `at`, which is left on the last of them.
std::string RadicandAfter(const std::u32string& text, std::size_t& at)
{
    std::string radicand;
    for (++at; at < text.size() && text[at] >= U'0' && text[at] <= U'9'; ++at)
        radicand += static_cast<char>(text[at]);
    // Both callers advance the index in their own loops, so it must stand on the last character
    // used; otherwise the one after the digits would be lost. Without digits it is back on the
    // root sign and the radicand is empty.
    --at;
    return radicand;
}

// An equation as mathematics: x − 2z = 3 as $x - 2z = 3$.
std::string LatexEquation(const std::u32string& equation)
{
    std::string maths;
    for (std::size_t i = 0; i < equation.size(); ++i) {
        const char32_t c = equation[i];
        if (c == 0x221A) {
            maths += Arg("\\sqrt{%1}", {RadicandAfter(equation, i)});
        } else if (c >= 0x2080 && c <= 0x2089) {
            maths += Arg("_{%1}", {std::string(1, static_cast<char>('0' + (c - 0x2080)))});
        } else if (c == 0x2212) {
            maths += '-';
        } else if (c == 0x00B7) {
            // No space is added. TeX would read a letter directly after it as part of the
            // command's name, so the dot relies on the space after it in texts like "√3 · y".
            maths += "\\cdot";
        } else if (c == U',') {
            maths += "{,}";
        } else {
            maths += Encode(std::u32string(1, c));
        }
    }
    return "$" + maths + "$";
}

} // namespace

// Walks once through the decoded text and tries the longer patterns before single characters:
// whole equations, runs of superscripts, a letter with its arrow, subscripts, roots. What is left
// is translated sign by sign. Escaping happens in the same pass, since a later one would also
// catch the dollar signs and backslashes written here.
std::string LatexText(const std::string& plain)
{
    static const std::u32string superscripts = U"⁰¹²³⁴⁵⁶⁷⁸⁹⁻";
    const std::u32string in = Decode(plain);
    const std::vector<std::pair<std::size_t, std::size_t>> equations = Equations(in);
    auto equation = equations.begin();
    std::string text;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const char32_t c = in[i];
        if (equation != equations.end() && i == equation->first) {
            text += LatexEquation(in.substr(equation->first, equation->second - equation->first));
            // One less than the end, because the loop adds 1 before the next character.
            i = equation->second - 1;
            ++equation;
            continue;
        }
        if (superscripts.find(c) != std::u32string::npos) {
            std::string power;
            for (; i < in.size() && superscripts.find(in[i]) != std::u32string::npos; ++i) {
                const std::size_t digit = superscripts.find(in[i]);
                power += digit == 10 ? '-' : static_cast<char>('0' + digit);
            }
            // The inner loop stopped one past the last superscript; stepping back keeps the outer
            // loop from skipping that character.
            --i;
            text += Arg("$^{%1}$", {power});
            continue;
        }
        // The arrow is a combining character that follows its letter in the text, so the letter
        // must look ahead. Once the letter had been written, it would be too late to put \vec
        // before it.
        if (i + 1 < in.size() && in[i + 1] == 0x20D7) {
            // The position vector x⃗.
            text += Arg("$\\vec{%1}$", {Encode(std::u32string(1, c))});
            ++i;
            continue;
        }
        if (c >= 0x2080 && c <= 0x2089) {
            // x₁ as x$_{1}$.
            text += Arg("$_{%1}$", {std::string(1, static_cast<char>('0' + (c - 0x2080)))});
            continue;
        }
        if (c == 0x221A) {
            // √6 as $\sqrt{6}$.
            text += Arg("$\\sqrt{%1}$", {RadicandAfter(in, i)});
            continue;
        }
        switch (c) {
        case 0x2212: text += "$-$"; break;
        case 0x00B7: text += "$\\cdot$"; break;
        case 0x2248: text += "$\\approx$"; break;
        case 0x2260: text += "$\\neq$"; break;
        case 0x00D7: text += "$\\times$"; break;
        case 0x00B0: text += "$^\\circ$"; break;
        case 0x2032: text += "$'$"; break;
        // The empty braces end the command, so that a space after it in the text is not swallowed.
        // The backslash below needs them for the same reason.
        case 0x2026: text += "\\dots{}"; break;
        // The low opening quotation mark and the raised closing one of German, which has the shape
        // of the English opening mark and is therefore written with backquotes.
        case 0x201E: text += ",,"; break;
        case 0x201C: text += "``"; break;
        case U'\\': text += "\\textbackslash{}"; break;
        case U'{': case U'}': case U'_': case U'&': case U'%': case U'#': case U'$':
            text += '\\';
            text += static_cast<char>(c);
            break;
        case U'^': text += "\\^{}"; break;
        case U'~': text += "\\~{}"; break;
        default: text += Encode(std::u32string(1, c));
        }
    }
    return text;
}

std::vector<std::string> MatrixLayout(const std::array<std::string, 9>& entries, const std::string& first)
{
    // The first pass finds the widest entry of each column, so the padding below can never become
    // negative. Widths come from ShownLength and not from size(), since "−" and "√" take several
    // bytes each and would push the columns out of line.
    std::array<std::size_t, 3> width{};
    for (std::size_t e = 0; e < 9; ++e)
        width[e % 3] = std::max(width[e % 3], ShownLength(entries[e]));
    std::vector<std::string> lines;
    for (std::size_t r = 0; r < 3; ++r) {
        // Later lines get as many spaces as the prefix shows characters, so the three opening
        // brackets stand below each other.
        std::string line = (r == 0 ? first : std::string(ShownLength(first), ' ')) + "[ ";
        for (std::size_t c = 0; c < 3; ++c) {
            const std::string& entry = entries[3 * r + c];
            line += (c > 0 ? "  " : "") + std::string(width[c] - ShownLength(entry), ' ') + entry;
        }
        lines.push_back(line + std::string(" ]"));
    }
    return lines;
}

std::string RoundedInputText(const MapAnalysis& asTyped, const RoundedInput& input, const std::string& separator)
{
    // The analysis wants doubles beside the exact entries. They are taken from the meant values,
    // not from the typed ones, so that both descriptions belong to the same map.
    AffineMap doubles;
    for (int i = 0; i < 12; ++i)
        (i < 9 ? doubles.A[i] : doubles.b[i - 9]) = (i < 9 ? input.meant.A[i] : input.meant.b[i - 9]).NearestDouble();
    const std::optional<RationalMap> exact = RationalOf(input.meant);
    // Exactly one exact form is passed on: fractions if every entry is one, otherwise the roots.
    const MapAnalysis meant = AnalyseMap(doubles, exact, exact ? std::nullopt : std::optional(input.meant));
    const std::string type = TypeText(meant.type, separator);
    // Compares the sentences, not just the types, so a differing angle or factor counts as well.
    // An empty result means that there is nothing to add, and TypedMapName then leaves the remark
    // out.
    if (type == TypeText(asTyped.type, separator))
        return {};
    std::vector<std::string> taken;
    // Lists what was read for what, like "1/3 für 0,333". A value that is not rational is marked
    // as a root, so that Num writes its exact text and not a decimal.
    for (const auto& [typed, number] : input.taken) {
        const std::string decimal = Written(ShortestText(typed), separator);
        taken.push_back(Arg("%1 für %2", {Num(Number{number.ToDouble(), number.Text(), 0, !number.AsRational()}, separator), decimal}));
    }
    return Arg("bis auf die Rundung der Eingabe (%1): %2", {Joined(taken, ", "), type});
}

std::string TypedMapName(const AffineMap& map, const std::string& separator)
{
    const RootMap typed = TypedRootMap(map);
    const std::optional<RationalMap> exact = RationalOf(typed);
    const MapAnalysis analysis = AnalyseMap(map, exact, exact ? std::nullopt : std::optional(typed));
    // TypeText would give the identity a whole sentence, "Identität: jeder Punkt bleibt, wo er
    // ist", which is too long for a name.
    std::string type = analysis.type.type == MapType::Identity ? std::string("Identität") : TypeText(analysis.type, separator);
    // Decimals that round a third or a root: the map a class meant, too.
    if (const std::optional<RoundedInput> rounded = MeantByRoundedInput(map))
        if (const std::string meant = RoundedInputText(analysis, *rounded, separator); !meant.empty())
            type += std::string("; ") + meant;
    return std::string("Eigene Abbildung: ") + type;
}

// The bare kind, also used by FixedElementText to open its sentence. FixedElementName spells the
// same words out itself, so a renamed kind has to be changed in both.
std::string FixedElementKind(const FixedElement& element, const std::string& separator)
{
    using Kind = FixedElement::Kind;
    switch (element.kind) {
    case Kind::FixedPoint:
        return "Fixpunkt";
    case Kind::FixedPointLine:
        return "Fixpunktgerade";
    case Kind::RotationAxis:
        return "Drehachse";
    case Kind::ScrewAxis:
        return "Schraubachse";
    case Kind::FixedPointPlane:
        return "Fixpunktebene";
    case Kind::MirrorPlane:
        return "Spiegelebene";
    case Kind::EigenDirection:
        return std::string("Eigenrichtung zu λ = ") + Num(element.eigenvalue, separator);
    }
    return {};
}

std::string FixedElementName(const FixedElement& element, const std::string& separator)
{
    using Kind = FixedElement::Kind;
    // Which line or plane, as short as the legend can say it: "z-Achse",
    // "x⃗ = (1; 1; 0) + t · (0; 0; 1)", "xy-Ebene", "x − y = 0".
    const auto line = [&] {
        const int axis = AxisOf(element.line.direction);
        if (axis >= 0 && IsZero(element.line.point))
            return std::string(AxisNames[axis]);
        return Arg("x⃗ = %1 + t · %2", {Triple(element.line.point, separator), Triple(element.line.direction, separator)});
    };
    const auto plane = [&] {
        const int axis = AxisOf(element.plane.normal);
        if (axis >= 0 && element.plane.d.value == 0)
            return std::string(PlaneNames[axis]);
        return Equation(element.plane, separator);
    };
    switch (element.kind) {
    case Kind::FixedPoint:
        return "Fixpunkt " + Triple(element.point, separator);
    case Kind::FixedPointLine:
        return "Fixpunktgerade " + line();
    case Kind::RotationAxis:
        return "Drehachse " + line();
    case Kind::ScrewAxis:
        return "Schraubachse " + line() + ", Verschiebung um " + Triple(element.shift, separator);
    case Kind::FixedPointPlane:
        return "Fixpunktebene " + plane();
    case Kind::MirrorPlane:
        return "Spiegelebene " + plane();
    // The vector comes between the kind and its eigenvalue here, so the ready phrase of
    // FixedElementKind, "Eigenrichtung zu λ = …", cannot be used.
    case Kind::EigenDirection:
        return "Eigenrichtung " + Triple(element.direction, separator) + " zu λ = " + Num(element.eigenvalue, separator);
    }
    return {};
}

std::string FixedElementText(const FixedElement& element, const std::string& separator)
{
    using Kind = FixedElement::Kind;
    // The sentence says which element in its own words after the kind.
    const std::string name = FixedElementKind(element, separator);
    const auto turned = [&] {
        // A half turn has no sense of its own.
        const bool half = std::fabs(std::fabs(element.angle.value) - 180) < 1e-9;
        return half ? std::string(", um 180°, als Strichpunktlinie")
                    : std::string(", um ") + TurnAngle(element.line, element.angle, separator) +
                          ", als Strichpunktlinie mit Pfeil für den Drehsinn";
    };
    switch (element.kind) {
    case Kind::FixedPoint:
        return name + " " + Triple(element.point, separator) + " als Ring";
    case Kind::FixedPointLine:
        return name + ", " + LineText(element.line, separator) + ", als Strichpunktlinie";
    case Kind::RotationAxis:
        return name + ", " + LineText(element.line, separator) + turned();
    case Kind::ScrewAxis:
        return name + ", " + LineText(element.line, separator) + turned() + ", und Verschiebung um " +
               Triple(element.shift, separator) + " längs der Achse, als Pfeil an der Achse";
    // Fixed-point planes and mirror planes are drawn alike; the kind at the start of the sentence
    // is what tells them apart.
    case Kind::FixedPointPlane:
    case Kind::MirrorPlane:
        return name + ", " + PlaneText(element.plane, separator) + ", als durchscheinende Fläche mit ihren Spurgeraden";
    case Kind::EigenDirection:
        return name + ", " + Triple(element.direction, separator) + ", als Pfeil vom Ursprung";
    }
    return {};
}
