// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/composed_texts.h"

#include "geometry/plain_numbers.h"
#include "words/rotation_words.h"


#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// Words the analysis of a map in German and turns such texts into LaTeX. Small helpers write
// numbers, triples, equations, lines and planes; the texts for type, fixed sets and eigenvalues
// are built from them, and AnalysisRows strings these together. Finished text is also read again:
// LinearForm, ShearFactor and LatexNumberText look for the "≈ ", this minus sign, blanks and
// slashes that Num leaves in a number, so a change in how numbers are written has to be followed
// there. The decimal separator is handed down from call to call.
const QChar Minus(0x2212);

// A number of the analysis as a class writes it, with the separator given
// and a minus sign.
QString Num(const Number& number, const QString& separator)
{
    QString text = QString::fromStdString(NumberText(number));
    text.replace(QLatin1Char('.'), separator);
    // Replaces hyphens anywhere in the text, not just a leading one, so code that reads the result
    // has to look for U+2212.
    return text.replace(QLatin1Char('-'), Minus);
}

// Semicolons part the entries because the separator may itself be a comma: (1,5; 2; 0).
QString Triple(const Vector& v, const QString& separator)
{
    return QStringLiteral("(%1; %2; %3)").arg(Num(v[0], separator), Num(v[1], separator), Num(v[2], separator));
}

// Compares without a tolerance, so a tiny remainder counts as non-zero; −0.0 counts as zero.
bool IsZero(const Vector& v)
{
    return v[0].value == 0 && v[1].value == 0 && v[2].value == 0;
}

// 0, 1 or 2 for a direction along the x, y or z axis; −1 otherwise.
int AxisOf(const Vector& v)
{
    // Length and sign do not matter: (0; 0; −2) gives 2. For (1; 0; 1) the x entry sets axis to 0
    // and the z entry then finds it taken, so the result is −1. The zero vector leaves the start
    // value −1.
    int axis = -1;
    for (int i = 0; i < 3; ++i)
        if (v[i].value != 0) {
            if (axis >= 0)
                return -1;
            axis = i;
        }
    return axis;
}

// These tables are indexed by coordinate, 0 to 2. A caller that takes the index from AxisOf has to
// rule out −1 first.
const char* const AxisNames[] = {"x-Achse", "y-Achse", "z-Achse"};
const char* const PlaneNames[] = {"yz-Ebene", "xz-Ebene", "xy-Ebene"}; // by the axis of their normal
const char* const Letters[] = {"x", "y", "z"};

// "die z-Achse", or "die Gerade x⃗ = (1; 2; 0) + t · (0; 0; 1)": the
// position vector with its arrow, never to be taken for the coordinate x.
// After "an" or "in" (dative): "der z-Achse", "der Geraden x⃗ = …".
QString LineText(const Line& line, const QString& separator, bool dative = false)
{
    const int axis = AxisOf(line.direction);
    // The short name needs the line's stored point to be the origin. A parallel to the z-axis
    // through (1; 2; 0) also has axis 2, but falls through to the equation.
    if (axis >= 0 && IsZero(line.point))
        return (dative ? QStringLiteral("der ") : QStringLiteral("die ")) + QLatin1String(AxisNames[axis]);
    return (dative ? QStringLiteral("der Geraden") : QStringLiteral("die Gerade")) +
           QStringLiteral(" x⃗ = %1 + t · %2").arg(Triple(line.point, separator), Triple(line.direction, separator));
}

// |n|, exact where n is.
Number Magnitude(Number n)
{
    // A Number carries its value and, where known, its exact text, and both must lose the sign
    // together: −0.75 with "-3/4" becomes 0.75 with "3/4". The parameter is a copy, so the
    // caller's number keeps its sign.
    n.value = std::fabs(n.value);
    if (!n.exact.empty() && n.exact[0] == '-')
        n.exact.erase(0, 1);
    return n;
}

// The blank belongs to the marker: testing, removing and adding it work on both characters
// together.
const QString Approximately = QStringLiteral("≈ ");

// The text without its "≈ ", and whether it had one.
QString WithoutApproximately(QString text, bool& rounded)
{
    // `rounded` is set to true here but never back to false, so a caller can pass one flag through
    // several calls and learn whether any of the numbers was rounded.
    if (text.startsWith(Approximately)) {
        rounded = true;
        text.remove(0, Approximately.size());
    }
    return text;
}

// "2x − y + 3z" for the normal (2; −1; 3). A rounded coefficient is
// written without its "≈ ", and rounded says so: the caller puts one "≈"
// before the whole equation, never "x − ≈ 0,2679 · y".
QString LinearForm(const Vector& normal, const QString& separator, bool& rounded)
{
    // For (2; −1; 3) the text grows from "2x" to "2x − y" to "2x − y + 3z". A normal of zeros
    // gives an empty text.
    QString left;
    for (int i = 0; i < 3; ++i) {
        const Number& n = normal[i];
        if (n.value == 0)
            continue;
        // Kept apart from `rounded`, which gathers over the coefficients: whether this one gets a
        // " · " must not depend on an earlier one.
        bool cut = false;
        // The size is written without its sign because the sign becomes part of the join to the
        // term before.
        QString size = WithoutApproximately(Num(Magnitude(n), separator), cut);
        rounded = rounded || cut;
        // A sum as a coefficient is bracketed: (2 + √7) · y.
        if (size.contains(QLatin1Char(' ')) && !size.startsWith(QLatin1Char('(')))
            size = QStringLiteral("(") + size + QStringLiteral(")");
        // The first term has its minus directly in front and no plus; later ones get a sign with
        // blanks on both sides.
        if (left.isEmpty())
            left += n.value < 0 ? QString(Minus) : QString();
        else
            left += n.value < 0 ? QStringLiteral(" − ") : QStringLiteral(" + ");
        // A coefficient of 1 is left out, so x stands for 1x. The test is on the written text,
        // after any "≈ " has been cut.
        const bool one = size == QLatin1String("1");
        // Whole numbers and plain decimals stand directly before the letter, as in 2x. A fraction,
        // a sum or a rounded number gets a dot, as in 3/4 · y, so that the letter is not read as
        // part of it.
        left += (one ? QString() : size + (cut || size.contains(QLatin1Char('/')) || size.contains(QLatin1Char(' ')) ? QStringLiteral(" · ") : QString())) +
                QLatin1String(Letters[i]);
    }
    return left;
}

// The equation "left = right", with "≈ " before the whole of it where a
// coefficient is rounded; "y ≈ 4,7·10⁻¹¹" where only the right side is.
QString Equation(const Vector& normal, const QString& right, const QString& separator)
{
    bool rounded = false;
    const QString left = LinearForm(normal, separator, rounded);
    if (!rounded)
        return left + (right.startsWith(Approximately) ? QStringLiteral(" ") + right : QStringLiteral(" = ") + right);
    // The "≈ " in front already covers both sides, so the right side's own marker is removed and
    // whether it had one no longer matters.
    bool ignored = false;
    return Approximately + left + QStringLiteral(" = ") + WithoutApproximately(right, ignored);
}

// "2x − y + 3z = 4"; "y ≈ 4,7·10⁻¹¹".
QString Equation(const Plane& plane, const QString& separator)
{
    return Equation(plane.normal, Num(plane.d, separator), separator);
}

// "die xy-Ebene (z = 0)", or "die Ebene 2x − y = 4".
// After "an" or "in" (dative): "der xy-Ebene (z = 0)".
QString PlaneText(const Plane& plane, const QString& separator, bool dative = false)
{
    const QString article = dative ? QStringLiteral("der ") : QStringLiteral("die ");
    // The name holds only for a plane through the origin: z = 0 is the xy-Ebene, while z = 3 has
    // the same axis but is written as "die Ebene z = 3".
    const int axis = AxisOf(plane.normal);
    if (axis >= 0 && plane.d.value == 0)
        return article + QStringLiteral("%1 (%2)").arg(QLatin1String(PlaneNames[axis]), Equation(plane, separator));
    return article + QStringLiteral("Ebene ") + Equation(plane, separator);
}

// The article is in the accusative, which fits the "durch" that callers put before it.
QString PointText(const Vector& p, const QString& separator)
{
    return IsZero(p) ? QStringLiteral("den Ursprung (0; 0; 0)") : QStringLiteral("Z = ") + Triple(p, separator);
}

QString Degrees(const Number& angle, const QString& separator)
{
    return Num(angle, separator) + QStringLiteral("°");
}

// The angle of a turn about the line, by the right hand, and about a
// coordinate axis which axis turns towards which, as the steps say it:
// "−60° nach der rechten Hand, von der x- zur z-Achse".
QString TurnAngle(const Line& axis, const Number& angle, const QString& separator)
{
    // Which axis turns towards which can be said only for a turn about a coordinate axis; for a
    // slanted line the right-hand rule stands alone.
    const int along = AxisOf(axis.direction);
    return Degrees(angle, separator) + QStringLiteral(" nach der rechten Hand") +
           (along >= 0 ? QString::fromStdString(RightHandSense(along, angle.value)) : QString());
}

// The factor of (x − y − 3) · s for the plane x − y = 3: "z" where the
// plane is z = 0, "(z − 3)", "(x − y + 2)".
QString ShearFactor(const Plane& plane, const QString& separator)
{
    bool rounded = false;
    const QString form = LinearForm(plane.normal, separator, rounded);
    // A lone letter such as "z" needs no brackets as a factor. "−z" contains no blank either, but
    // is bracketed because it follows "P + ".
    const bool single = !form.contains(QLatin1Char(' ')) && !form.startsWith(Minus);
    if (plane.d.value == 0 && !rounded)
        return single ? form : QStringLiteral("(") + form + QStringLiteral(")");
    const QString d = WithoutApproximately(Num(Magnitude(plane.d), separator), rounded);
    // Moving d to the left side turns its sign: x − y = 3 gives (x − y − 3), and d = −2 gives (x −
    // y + 2). Hence d is written by its magnitude, with the sign chosen here.
    const QString inner = form + (plane.d.value > 0 ? QStringLiteral(" − ") : QStringLiteral(" + ")) + d;
    return (rounded ? Approximately : QString()) + QStringLiteral("(") + inner + QStringLiteral(")");
}

// The type with its parameters.
QString TypeText(const MapClass& t, const QString& separator)
{
    // Written once up front, for the types that show a factor and for the comparison with "−1"
    // below.
    const QString factor = Num(t.factor, separator);
    switch (t.type) {
    case MapType::Identity:
        return QStringLiteral("Identität: jeder Punkt bleibt, wo er ist");
    case MapType::Translation:
        return QStringLiteral("Verschiebung um den Vektor ") + Triple(t.shift, separator);
    case MapType::Rotation:
        return QStringLiteral("Drehung um %1 um %2").arg(LineText(t.axis, separator), TurnAngle(t.axis, t.angle, separator));
    case MapType::HalfTurn:
        return QStringLiteral("Achsenspiegelung an %1 (Drehung um 180°)").arg(LineText(t.axis, separator, true));
    case MapType::Screw:
        return QStringLiteral("Schraubung: Drehung um %1 um %2 und Verschiebung um %3 längs der Achse")
            .arg(LineText(t.axis, separator), TurnAngle(t.axis, t.angle, separator), Triple(t.shift, separator));
    case MapType::Reflection:
        return QStringLiteral("Spiegelung an ") + PlaneText(t.plane, separator, true);
    case MapType::GlideReflection:
        return QStringLiteral("Gleitspiegelung: Spiegelung an %1 und Verschiebung um %2 in ihr")
            .arg(PlaneText(t.plane, separator, true), Triple(t.shift, separator));
    case MapType::Rotoreflection:
        return QStringLiteral("Drehspiegelung: Drehung um %1 um %2, dann Spiegelung an %3")
            .arg(LineText(t.axis, separator), TurnAngle(t.axis, t.angle, separator), PlaneText(t.plane, separator, true));
    case MapType::PointReflection:
        return QStringLiteral("Punktspiegelung am ") + (IsZero(t.centre) ? QStringLiteral("Ursprung") : QStringLiteral("Punkt Z = ") + Triple(t.centre, separator));
    case MapType::Constant:
        return QStringLiteral("konstante Abbildung auf ") +
               (IsZero(t.centre) ? QStringLiteral("den Ursprung (0; 0; 0)") : QStringLiteral("den Punkt ") + Triple(t.centre, separator)) +
               QStringLiteral(": jeder Punkt wird zu diesem Punkt");
    case MapType::CentralStretch:
        return QStringLiteral("zentrische Streckung mit dem Zentrum %1 und dem Faktor %2")
            .arg(IsZero(t.centre) ? QStringLiteral("Ursprung") : Triple(t.centre, separator), factor);
    case MapType::PlaneStretch:
        // Factor −1 at right angles is a reflection, named before; askew it
        // mirrors along the direction.
        if (!t.perpendicular && factor == Minus + QStringLiteral("1"))
            return QStringLiteral("Schrägspiegelung an %1 in Richtung %2").arg(PlaneText(t.plane, separator, true), Triple(t.direction, separator));
        // For a stretch from a plane, t.direction is the way the points move. The stretch from an
        // axis, next, reads the same field as the normal of a plane and writes it as an equation.
        return t.perpendicular ? QStringLiteral("senkrechte Streckung an %1 mit dem Faktor %2").arg(PlaneText(t.plane, separator, true), factor)
                               : QStringLiteral("Streckung an %1 in Richtung %2 mit dem Faktor %3")
                                     .arg(PlaneText(t.plane, separator, true), Triple(t.direction, separator), factor);
    case MapType::AxisStretch:
        // The test is on the written factor, so a value shown as "≈ −1" is still worded as a
        // stretch. The minus has to be U+2212, since Num has replaced the hyphen.
        if (!t.perpendicular && factor == Minus + QStringLiteral("1"))
            return QStringLiteral("Schrägspiegelung an %1 parallel zur Ebene %2")
                .arg(LineText(t.axis, separator, true), Equation(t.direction, QStringLiteral("0"), separator));
        return t.perpendicular ? QStringLiteral("senkrechte Streckung an %1 mit dem Faktor %2").arg(LineText(t.axis, separator, true), factor)
                               : QStringLiteral("Streckung an %1 parallel zur Ebene %2 mit dem Faktor %3")
                                     .arg(LineText(t.axis, separator, true), Equation(t.direction, QStringLiteral("0"), separator), factor);
    case MapType::Shear:
        // The distance from the plane, up to a constant, is the factor of the shift vector: for
        // the plane z = 0 and the shift (1; 0; 0) the text ends in "P′ = P + z · (1; 0; 0)".
        // Points in the plane get the factor 0 and stay put.
        return QStringLiteral("Scherung an %1: P′ = P + %2 · %3")
            .arg(PlaneText(t.plane, separator, true), ShearFactor(t.plane, separator), Triple(t.shift, separator));
    case MapType::ProjectionOntoPlane:
        return t.perpendicular ? QStringLiteral("senkrechte Parallelprojektion auf %1").arg(PlaneText(t.plane, separator))
                               : QStringLiteral("Parallelprojektion auf %1 in Richtung %2").arg(PlaneText(t.plane, separator), Triple(t.direction, separator));
    case MapType::ProjectionOntoLine:
        return t.perpendicular ? QStringLiteral("senkrechte Parallelprojektion auf %1").arg(LineText(t.axis, separator))
                               : QStringLiteral("Parallelprojektion auf %1 parallel zur Ebene %2")
                                     .arg(LineText(t.axis, separator), Equation(t.direction, QStringLiteral("0"), separator));
    case MapType::Congruence:
        return QStringLiteral("Kongruenzabbildung");
    case MapType::Similarity:
        return QStringLiteral("Ähnlichkeitsabbildung mit dem Streckfaktor ") + factor;
    // Leaves the switch for the general wording at the end, which also gives the function a return
    // on every path.
    case MapType::Affine:
        break;
    }
    return QStringLiteral("affine Abbildung");
}

// Names the types whose text in TypeText holds a signed angle; AnalysisRows adds the right-hand
// rule for them. A half turn is left out, as 180° leads to the same place either way round. A new
// type with an angle belongs in both places.
bool Turns(MapType type)
{
    return type == MapType::Rotation || type == MapType::Screw || type == MapType::Rotoreflection;
}

QString FixedText(const FixedPointSet& fixed, const QString& separator)
{
    // `kind` decides which member counts: point, line or plane is read in its own case alone.
    switch (fixed.kind) {
    case FixedPointSet::Kind::None:
        return QStringLiteral("Fixpunkte: keine");
    case FixedPointSet::Kind::Point:
        return QStringLiteral("Fixpunkt: ") + (IsZero(fixed.point) ? QStringLiteral("der Ursprung (0; 0; 0)") : Triple(fixed.point, separator));
    case FixedPointSet::Kind::Line:
        return QStringLiteral("Fixpunktgerade: ") + LineText(fixed.line, separator);
    case FixedPointSet::Kind::Plane:
        return QStringLiteral("Fixpunktebene: ") + PlaneText(fixed.plane, separator);
    case FixedPointSet::Kind::Everything:
        break;
    }
    return QStringLiteral("Fixpunkte: jeder Punkt");
}

QString LineFamilyText(const LineFamily& l, const QString& separator)
{
    switch (l.kind) {
    case LineFamily::Kind::Single:
        return LineText(l.line, separator);
    case LineFamily::Kind::ParallelTo:
        return QStringLiteral("alle Geraden parallel zu ") + Triple(l.direction, separator);
    case LineFamily::Kind::ParallelInPlane:
        // l.plane is optional and is read here without a test, so a family of this kind must carry
        // its plane. The same holds for the other two kinds with InPlane in their name; Joins does
        // test it, because there both forms occur.
        return QStringLiteral("alle Geraden in %1 parallel zu %2").arg(PlaneText(*l.plane, separator, true), Triple(l.direction, separator));
    case LineFamily::Kind::InPlane:
        return QStringLiteral("alle Geraden in ") + PlaneText(*l.plane, separator, true);
    case LineFamily::Kind::Through:
        return QStringLiteral("alle Geraden durch ") + PointText(l.point, separator);
    case LineFamily::Kind::ThroughInPlane:
        return QStringLiteral("alle Geraden durch %1 in %2").arg(PointText(l.point, separator), PlaneText(*l.plane, separator, true));
    case LineFamily::Kind::MeetingLine: {
        const Vector& u = l.line.direction;
        const Vector& m = l.direction;
        // Compares the products of the cross product of u and m, which is zero when the two are
        // parallel. Then the plane with normal m stands at right angles to the line. With u = (0;
        // 0; 1), m = (0; 0; 2) passes; m = (1; 0; 1) fails at 0 · 1 = 1 · 1, and the plane is
        // named as x + z = 0.
        const bool across = u[0].value * m[1].value == u[1].value * m[0].value && u[1].value * m[2].value == u[2].value * m[1].value &&
                            u[0].value * m[2].value == u[2].value * m[0].value;
        return across ? QStringLiteral("alle Geraden, die %1 senkrecht schneiden").arg(LineText(l.line, separator))
                      : QStringLiteral("alle Geraden, die %1 schneiden und parallel zur Ebene %2 sind")
                            .arg(LineText(l.line, separator), Equation(m, QStringLiteral("0"), separator));
    }
    case LineFamily::Kind::Joins:
        return l.plane ? QStringLiteral("für jeden Punkt P in %1 mit P′ ≠ P die Gerade PP′").arg(PlaneText(*l.plane, separator, true))
                       : QStringLiteral("für jeden Punkt P mit P′ ≠ P die Gerade PP′");
    case LineFamily::Kind::Every:
        break;
    }
    return QStringLiteral("jede Gerade");
}

QString PlaneFamilyText(const PlaneFamily& p, const QString& separator)
{
    switch (p.kind) {
    case PlaneFamily::Kind::Single:
        return PlaneText(p.plane, separator);
    case PlaneFamily::Kind::Parallel:
        // Here p.direction is the common normal: (0; 0; 1) gives "alle Ebenen z = c". For
        // ContainingDirection, next, the same field is a direction lying in the planes.
        return QStringLiteral("alle Ebenen %1 (c beliebig)").arg(Equation(p.direction, QStringLiteral("c"), separator));
    case PlaneFamily::Kind::ContainingDirection:
        return QStringLiteral("alle Ebenen parallel zu ") + Triple(p.direction, separator);
    case PlaneFamily::Kind::ContainingLine:
        return QStringLiteral("alle Ebenen durch ") + LineText(p.line, separator);
    case PlaneFamily::Kind::Through:
        return QStringLiteral("alle Ebenen durch ") + PointText(p.point, separator);
    case PlaneFamily::Kind::Every:
        break;
    }
    return QStringLiteral("jede Ebene");
}

QString EigenvalueText(const Eigenvalue& e, const QString& separator)
{
    static const char* const Times[] = {"", "", " (doppelt)", " (dreifach)"};
    // The multiplicity is used as an index into Times, so it is kept within the table; entries 0
    // and 1 are empty because a simple root needs no remark.
    const int m = std::clamp(e.multiplicity, 1, 3);
    const QString value = QStringLiteral("Eigenwert von A: ") + Num(e.value, separator) + QString::fromUtf8(Times[m]);
    // Fewer eigenvectors than the root's multiplicity: what a defective
    // matrix is about, said in so many words.
    const bool fewer = static_cast<int>(e.vectors.size()) < m;
    switch (e.vectors.size()) {
    case 1:
        if (fewer)
            return value + QStringLiteral(", Eigenvektoren nur auf einer Geraden: t · %1 (t ≠ 0)").arg(Triple(e.vectors[0], separator));
        return value + QStringLiteral(", Eigenvektor ") + Triple(e.vectors[0], separator);
    // Two vectors span a plane. For a double root that is the full number; for a triple one it is
    // one short, and the text says "nur".
    case 2:
        return value + (fewer ? QStringLiteral(", Eigenvektoren nur in einer Ebene: ") : QStringLiteral(", Eigenvektoren: ")) +
               QStringLiteral("die Vektoren ≠ 0 der Ebene durch den Ursprung, aufgespannt von %1 und %2")
                   .arg(Triple(e.vectors[0], separator), Triple(e.vectors[1], separator));
    case 3:
        return value + QStringLiteral(", Eigenvektoren: alle Vektoren ≠ 0");
    // Without eigenvectors the row states just the value and its multiplicity.
    default:
        return value;
    }
}

} // namespace

QStringList AnalysisRows(const MapAnalysis& a, const QString& separator)
{
    QStringList rows;
    // Returns before any other field is read: outside this range the one row stands in place of
    // the whole analysis.
    if (a.outOfRange)
        return {QStringLiteral("Art, Fixpunkte, Fixgeraden, Fixebenen und Eigenwerte: für gerundete Einträge über 10¹⁵⁰ "
                               "oder unter 10⁻¹⁵⁰ nicht bestimmt")};
    rows << QStringLiteral("Art: ") + TypeText(a.type, separator) +
                (a.undecided.type ? QStringLiteral(" (ob genauer, ist nicht entscheidbar)") : QString());
    // The axis direction is written out because a signed angle has a meaning only together with
    // the direction the thumb points in.
    if (Turns(a.type.type))
        rows << QStringLiteral("Drehsinn: Zeigt der Daumen der rechten Hand in Richtung %1, so zeigen die Finger in Drehrichtung (positiver Winkel).")
                    .arg(Triple(a.type.axis.direction, separator));
    const Undecided& u = a.undecided;
    const QString open = QStringLiteral("nicht entscheidbar");
    rows << (u.fixed ? QStringLiteral("Fixpunkte: ") + open : FixedText(a.fixed, separator));
    // An empty list can mean two things: there are no fixed lines, or it could not be decided. The
    // flag tells them apart, so "keine" is written only where it is known.
    if (a.lines.empty())
        rows << QStringLiteral("Fixgeraden: ") + (u.lines ? open : QStringLiteral("keine"));
    for (const LineFamily& l : a.lines)
        rows << QStringLiteral("Fixgeraden: ") + LineFamilyText(l, separator);
    // Lines that were found are listed even if the search stayed open; this row then says that the
    // list may not be complete. Planes and eigenvalues below follow the same pattern.
    if (u.lines && !a.lines.empty())
        rows << QStringLiteral("Fixgeraden: ob es weitere gibt, ist ") + open;
    if (a.planes.empty())
        rows << QStringLiteral("Fixebenen: ") + (u.planes ? open : QStringLiteral("keine"));
    for (const PlaneFamily& p : a.planes)
        rows << QStringLiteral("Fixebenen: ") + PlaneFamilyText(p, separator);
    if (u.planes && !a.planes.empty())
        rows << QStringLiteral("Fixebenen: ob es weitere gibt, ist ") + open;
    for (const Eigenvalue& e : a.eigenvalues)
        rows << EigenvalueText(e, separator);
    // Unlike lines and planes, an empty list of eigenvalues without this flag adds no row.
    if (u.eigenvalues)
        rows << (a.eigenvalues.empty() ? QStringLiteral("Eigenwerte von A: ") + open
                                       : QStringLiteral("Eigenwerte von A: ob es weitere gibt, ist ") + open);
    if (!a.exact)
        rows << QStringLiteral("(Die Einträge sind gerundet; gleich gilt, was sich um weniger als 10⁻⁹ unterscheidet.)");
    if (a.intended)
        rows << QStringLiteral("(Beschrieben ist die Abbildung, wie sie gemeint ist, mit genauen Wurzeln wie cos 30° = √3/2; "
                               "die Punkte werden mit den auf 16 Stellen gerundeten Werten abgebildet.)");
    // Explains the phrase used in the rows above, so it follows them and appears if any one of the
    // flags is set.
    if (u.Any())
        rows << QStringLiteral("(Nicht entscheidbar: Die Einträge sind zu verschieden groß, um das innerhalb von 10⁻⁹ "
                               "sicher zu sagen; es fehlt lieber, als falsch dazustehen.)");
    return rows;
}

QString DeterminantRow(const MapAnalysis& a, const QString& separator)
{
    // The flag decides, not a comparison of the determinant with zero, so this row agrees with the
    // analysis even where the value is rounded.
    if (!a.invertible)
        return QStringLiteral("det A = 0: die Abbildung drückt den Raum flach und ist nicht umkehrbar");
    // The sign and the size are told apart: −2 reads as volume × 2 with the orientation reversed.
    return QStringLiteral("det A = %1: Volumen × %2, Orientierung %3")
        .arg(Num(a.determinant, separator), Num(Magnitude(a.determinant), separator),
             a.determinant.value > 0 ? QStringLiteral("bleibt") : QStringLiteral("kehrt sich um"));
}

QString FourDecimals(double value, const QString& separator)
{
    // QString::number writes a point whatever the locale, so the test below can look for it; the
    // separator is put in last.
    QString text = QString::number(value, 'f', 4);
    if (text.startsWith(QLatin1Char('-'))) {
        // A value that rounds to zero shows no sign.
        const QStringView digits = QStringView(text).mid(1);
        // −0.00004 is written "-0.0000" and loses its sign, while −1.5 becomes "−1,5000". The
        // answer is stored before the replacement, because `digits` is a view into the text about
        // to be changed.
        const bool zero = std::all_of(digits.begin(), digits.end(), [](QChar c) { return c == u'0' || c == u'.'; });
        text.replace(0, 1, zero ? QString() : QString(Minus));
    }
    return text.replace(QLatin1Char('.'), separator);
}

std::array<QString, 12> ComposedEntries(const AffineMap& map, const std::optional<RationalMap>& exact,
                                        const std::optional<RootMap>& root, const QString& separator)
{
    std::array<QString, 12> entries;
    // Entries 0 to 8 are A row by row and 9 to 11 are b, the order ComposedRows relies on.
    for (int e = 0; e < 12; ++e) {
        const double value = e < 9 ? map.A[e] : map.b[e - 9];
        // With neither exact form at hand the number has no exact text, and Num writes it from the
        // double alone.
        Number n{value, {}};
        if (exact) {
            // The rational form comes before the roots where both are given. The value stays the
            // double from the map in either case; just the exact text is added.
            n = {value, (e < 9 ? exact->A[e] : exact->b[e - 9]).Text()};
        } else if (root) {
            const Surd& x = e < 9 ? root->A[e] : root->b[e - 9];
            const auto q = x.AsRational();
            // A map with roots may still hold plain entries: one that is rational is written as
            // such, and the last field is set for real roots only.
            n = q ? Number{value, q->Text()} : Number{value, x.Text(), 0, true};
        }
        entries[e] = Num(n, separator);
    }
    return entries;
}

QStringList ComposedRows(const std::array<QString, 12>& entries, const MapAnalysis& analysis, const QString& separator)
{
    QStringList rows{QStringLiteral("x⃗′ = A · x⃗ + b⃗")};
    // The row number fills %1 by itself; the call with three texts then fills %2 to %4 in one
    // pass.
    for (int r = 0; r < 3; ++r)
        rows << QStringLiteral("A, Zeile %1: %2; %3; %4").arg(r + 1).arg(entries[3 * r], entries[3 * r + 1], entries[3 * r + 2]);
    rows << QStringLiteral("b⃗ = (%1; %2; %3)").arg(entries[9], entries[10], entries[11]);
    rows << DeterminantRow(analysis, separator);
    return rows;
}

// Peels the text from the front and the back, then turns what is left into maths. "≈ −4,7·10⁻¹¹"
// gives up its marker, its sign and the power "-11"; the rest "4,7" becomes "4{,}7", and together
// they make \approx -4{,}7 \cdot 10^{-11}.
QString LatexNumberText(const QString& text)
{
    QString latex;
    QString rest = text;
    if (rest.startsWith(Approximately)) {
        latex = QStringLiteral("\\approx ");
        rest.remove(0, Approximately.size());
    }
    QString sign;
    if (rest.startsWith(Minus)) {
        sign = QStringLiteral("-");
        rest.remove(0, 1);
    }
    // ·10⁻¹¹ as \cdot 10^{-11}.
    static const QString superscripts = QString::fromUtf8("⁰¹²³⁴⁵⁶⁷⁸⁹⁻");
    QString power;
    const qsizetype times = rest.indexOf(QStringLiteral("·10"));
    if (times >= 0) {
        for (const QChar c : rest.mid(times + 3)) {
            // The place of a character in `superscripts` is its digit, and place 10 is the minus.
            // What follows "·10" is taken to be superscripts up to the end of the text.
            const auto digit = superscripts.indexOf(c);
            power += digit == 10 ? QChar('-') : QChar(static_cast<char16_t>('0' + digit));
        }
        rest.truncate(times);
    }
    // 2,5E-7 as typed: 2,5 · 10^{-7}.
    const qsizetype e = rest.indexOf(QLatin1Char('E'));
    if (e >= 0) {
        // The exponent may carry the typographic minus, which is turned into the hyphen that LaTeX
        // expects in maths.
        power = rest.mid(e + 1).replace(Minus, QLatin1Char('-'));
        rest.truncate(e);
    }
    // In maths mode TeX sets a bare comma as punctuation, with a gap after it; the braces make it
    // an ordinary sign, so 2,5 stays together.
    rest.replace(QLatin1String(","), QLatin1String("{,}"));
    static const QRegularExpression root(QStringLiteral("√(\\d+)"));
    rest.replace(root, QStringLiteral("\\sqrt{\\1}"));
    rest.replace(Minus, QLatin1Char('-'));
    // By now the sign has been cut off, so −3/4 becomes -\frac{3}{4} with the minus before the
    // bar.
    const qsizetype slash = rest.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0) {
        QString numerator = rest.left(slash);
        // The fraction bar groups the numerator by itself: (2 + √7)/3 becomes \frac{2 +
        // \sqrt{7}}{3}. The brackets go only if they stand at both ends.
        if (numerator.startsWith(QLatin1Char('(')) && numerator.endsWith(QLatin1Char(')')))
            numerator = numerator.mid(1, numerator.size() - 2);
        rest = QStringLiteral("\\frac{%1}{%2}").arg(numerator, rest.mid(slash + 1));
    }
    return latex + sign + rest + (power.isEmpty() ? QString() : QStringLiteral(" \\cdot 10^{%1}").arg(power));
}

QString LatexMatrix(const std::array<QString, 9>& entries)
{
    QString text = QStringLiteral("\\begin{pmatrix}");
    for (int r = 0; r < 3; ++r) {
        text += QStringLiteral(" %1 & %2 & %3")
                    .arg(LatexNumberText(entries[3 * r]), LatexNumberText(entries[3 * r + 1]), LatexNumberText(entries[3 * r + 2]));
        // The break goes between rows; after the last one it would open an empty row.
        text += r < 2 ? QStringLiteral(" \\\\") : QString();
    }
    return text + QStringLiteral(" \\end{pmatrix}");
}

QString LatexVector(const std::array<QString, 3>& entries)
{
    return QStringLiteral("\\begin{pmatrix} %1 \\\\ %2 \\\\ %3 \\end{pmatrix}")
        .arg(LatexNumberText(entries[0]), LatexNumberText(entries[1]), LatexNumberText(entries[2]));
}

namespace {

// About how many characters of an entry's text a page's line of displayed
// maths holds: 10 pt type on the 345 pt of an A4 article's text width.
constexpr qsizetype LineOfMaths = 56;

// How wide a matrix or vector of these texts stands, in characters: the
// widest entry of each column, a gap between columns, and the brackets.
qsizetype MathsWidth(const QStringList& entries, int columns)
{
    // Two characters for the brackets and two for each gap. Three columns with entries of one
    // character come to 2 + 4 + 3 = 9, a vector of such entries to 2 + 0 + 1 = 3.
    qsizetype width = 2 + 2 * (columns - 1);
    for (int c = 0; c < columns; ++c) {
        qsizetype widest = 0;
        // The entries lie row by row, so stepping by `columns` from c visits one column.
        for (qsizetype e = c; e < entries.size(); e += columns)
            widest = std::max(widest, entries[e].size());
        width += widest;
    }
    return width;
}

} // namespace

QString LatexAffineMap(const std::array<QString, 9>& matrix, const std::array<QString, 3>& vector)
{
    const QString m = LatexMatrix(matrix);
    const QString v = LatexVector(vector);
    // Measured on the plain entries, not on their LaTeX, because a source text such as \frac{1}{2}
    // is much longer than what is printed.
    const qsizetype width = MathsWidth(QStringList(matrix.begin(), matrix.end()), 3) +
                            MathsWidth(QStringList(vector.begin(), vector.end()), 1);
    // On one line where it fits; else named A and b⃗, side by side or one
    // below the other, so that no line runs off the page.
    if (width + 10 <= LineOfMaths)
        return QStringLiteral("\\[ \\vec{x}\\,' = %1 \\cdot \\vec{x} + %2 \\]").arg(m, v);
    // With LineOfMaths at 56, a width up to 46 takes the single line above, 47 or 48 puts A and b⃗
    // side by side, and anything wider sets them one below the other.
    if (width + 8 <= LineOfMaths)
        return QStringLiteral("\\begin{gather*} \\vec{x}\\,' = A \\cdot \\vec{x} + \\vec{b} \\quad \\text{mit} \\\\\n"
                              "A = %1, \\quad \\vec{b} = %2 \\end{gather*}")
            .arg(m, v);
    return QStringLiteral("\\begin{gather*} \\vec{x}\\,' = A \\cdot \\vec{x} + \\vec{b} \\quad \\text{mit} \\\\\n"
                          "A = %1, \\\\\n\\vec{b} = %2 \\end{gather*}")
        .arg(m, v);
}

QString LatexStep(int number, const QString& heading, const std::optional<std::array<QString, 9>>& matrix,
                  const std::optional<std::array<QString, 3>>& vector)
{
    // The number is filled in first and the heading last, so that a percent sign with a digit in
    // the heading is not taken for a placeholder.
    QString latex = QStringLiteral("\\noindent %1.~%2\\par\n").arg(number).arg(LatexText(heading));
    // A step with a matrix alone gets the short form. A vector without a matrix adds no formula;
    // the heading then has to say it.
    if (matrix && vector)
        latex += LatexAffineMap(*matrix, *vector) + QLatin1Char('\n');
    else if (matrix)
        latex += QStringLiteral("\\[ A = %1 \\]\n").arg(LatexMatrix(*matrix));
    return latex;
}

// Walks through the text once. Sequences of several characters are handled before the switch, each
// leaving i on the last character it used, so that the loop's own step moves on to the next unread
// one.
QString LatexText(const QString& plain)
{
    static const QString superscripts = QString::fromUtf8("⁰¹²³⁴⁵⁶⁷⁸⁹⁻");
    QString text;
    for (int i = 0; i < plain.size(); ++i) {
        const QChar c = plain[i];
        if (superscripts.contains(c)) {
            QString power;
            // Gathers a whole run into one exponent: ⁻¹¹ becomes $^{-11}$. Setting each sign by
            // itself would give three separate exponents.
            for (; i < plain.size() && superscripts.contains(plain[i]); ++i) {
                const int digit = superscripts.indexOf(plain[i]);
                power += digit == 10 ? QChar('-') : QChar('0' + digit);
            }
            // The inner loop stops one past the run, and the outer loop will step forward too;
            // without this the character after the exponent would be lost.
            --i;
            text += QStringLiteral("$^{%1}$").arg(power);
            continue;
        }
        // The arrow is a combining character that follows its letter, so the letter is recognised
        // by looking ahead. Written separately, the arrow would reach the output as a bare
        // character.
        if (i + 1 < plain.size() && plain[i + 1] == QChar(0x20D7)) {
            // The position vector x⃗.
            text += QStringLiteral("$\\vec{%1}$").arg(c);
            ++i;
            continue;
        }
        if (c.unicode() >= 0x2080 && c.unicode() <= 0x2089) {
            // x₁ as x$_{1}$.
            text += QStringLiteral("$_{%1}$").arg(QChar('0' + (c.unicode() - 0x2080)));
            continue;
        }
        if (c == QChar(0x221A)) {
            // √6 as $\sqrt{6}$.
            QString radicand;
            // Only digits belong to the root: √12 + 1 becomes $\sqrt{12}$ + 1.
            for (++i; i < plain.size() && plain[i].isDigit(); ++i)
                radicand += plain[i];
            --i;
            text += QStringLiteral("$\\sqrt{%1}$").arg(radicand);
            continue;
        }
        switch (c.unicode()) {
        case 0x2212: text += QStringLiteral("$-$"); break;
        case 0x00B7: text += QStringLiteral("$\\cdot$"); break;
        case 0x2248: text += QStringLiteral("$\\approx$"); break;
        case 0x2260: text += QStringLiteral("$\\neq$"); break;
        case 0x00D7: text += QStringLiteral("$\\times$"); break;
        case 0x00B0: text += QStringLiteral("$^\\circ$"); break;
        case 0x2032: text += QStringLiteral("$'$"); break;
        case 0x2026: text += QStringLiteral("\\dots{}"); break;
        // With T1 fonts two commas join to the low opening mark, and the two backticks, next,
        // print the high mark that closes a German quotation.
        case 0x201E: text += QStringLiteral(",,"); break;
        case 0x201C: text += QStringLiteral("``"); break;
        case '\\': text += QStringLiteral("\\textbackslash{}"); break;
        case '{': case '}': case '_': case '&': case '%': case '#': case '$':
            text += QLatin1Char('\\') + c;
            break;
        case '^': text += QStringLiteral("\\^{}"); break;
        case '~': text += QStringLiteral("\\~{}"); break;
        default: text += c;
        }
    }
    return text;
}

// Sets the matrix as three lines of plain text whose columns line up in a font of fixed width.
// Each column is as wide as its longest entry, and shorter ones are filled on the left.
QStringList MatrixLayout(const std::array<QString, 9>& entries, const QString& first)
{
    std::array<qsizetype, 3> width{};
    for (int e = 0; e < 9; ++e)
        width[e % 3] = std::max(width[e % 3], entries[e].size());
    QStringList lines;
    for (int r = 0; r < 3; ++r) {
        // `first` stands before the top row; the others get as many blanks, so the brackets stay
        // below each other.
        QString line = (r == 0 ? first : QString(first.size(), QLatin1Char(' '))) + QStringLiteral("[ ");
        for (int c = 0; c < 3; ++c)
            line += (c > 0 ? QStringLiteral("  ") : QString()) + entries[3 * r + c].rightJustified(width[c]);
        lines << line + QStringLiteral(" ]");
    }
    return lines;
}

// Analyses the map once more with the numbers the input seems to stand for, and returns an empty
// text if this leads to the same wording as the typed map.
QString RoundedInputText(const MapAnalysis& asTyped, const RoundedInput& input, const QString& separator)
{
    AffineMap doubles;
    // AnalyseMap takes a map of doubles besides the exact form, so each of the twelve entries is
    // rounded to its nearest double.
    for (int i = 0; i < 12; ++i)
        (i < 9 ? doubles.A[i] : doubles.b[i - 9]) = (i < 9 ? input.meant.A[i] : input.meant.b[i - 9]).NearestDouble();
    const std::optional<RationalMap> exact = RationalOf(input.meant);
    // One exact form is passed, not both: the rational one if there is one, else the map with
    // roots.
    const MapAnalysis meant = AnalyseMap(doubles, exact, exact ? std::nullopt : std::optional(input.meant));
    const QString type = TypeText(meant.type, separator);
    // Compares the worded types, not the enum, so a difference in an angle, axis or factor counts
    // as well.
    if (type == TypeText(asTyped.type, separator))
        return {};
    QStringList taken;
    // Lists each replacement as the number meant for the decimal typed, in the manner of "1/3 für
    // 0,333".
    for (const auto& [typed, number] : input.taken) {
        QString decimal = QString::fromStdString(ShortestText(typed));
        decimal.replace(QLatin1Char('.'), separator).replace(QLatin1Char('-'), Minus);
        taken << QStringLiteral("%1 für %2").arg(Num(Number{number.ToDouble(), number.Text(), 0, !number.AsRational()}, separator), decimal);
    }
    return QStringLiteral("bis auf die Rundung der Eingabe (%1): %2").arg(taken.join(QStringLiteral(", ")), type);
}

// Names the typed map as it stands and adds after a semicolon what it would be without the
// rounding of its decimals, if RoundedInputText finds a different wording.
QString TypedMapName(const AffineMap& map, const QString& separator)
{
    const RootMap typed = TypedRootMap(map);
    const std::optional<RationalMap> exact = RationalOf(typed);
    const MapAnalysis analysis = AnalyseMap(map, exact, exact ? std::nullopt : std::optional(typed));
    // The identity is shortened because its full wording has a colon and a clause of its own,
    // which would follow badly on the colon of the name.
    QString type = analysis.type.type == MapType::Identity ? QStringLiteral("Identität") : TypeText(analysis.type, separator);
    // Decimals that round a third or a root: the map a class meant, too.
    if (const std::optional<RoundedInput> rounded = MeantByRoundedInput(map))
        if (const QString meant = RoundedInputText(analysis, *rounded, separator); !meant.isEmpty())
            type += QStringLiteral("; ") + meant;
    return QStringLiteral("Eigene Abbildung: ") + type;
}
