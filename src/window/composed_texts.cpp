// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/composed_texts.h"

#include "geometry/invariants.h"

#include <algorithm>
#include <cmath>

namespace {

const QChar Minus(0x2212);

// The number for LaTeX: a comma as separator needs braces there, or it
// counts as punctuation and gets a space after it.
QString LatexNumber(double value, const QString& separator)
{
    QString text = FourDecimals(value, separator).replace(Minus, QLatin1Char('-'));
    if (separator == QLatin1String(","))
        text.replace(QLatin1String(","), QLatin1String("{,}"));
    return text;
}

// |det| with as few decimals as it needs, at most four: 1,75 and 1 and 0.
QString VolumeFactor(double value, const QString& separator)
{
    QString text = QString::number(std::fabs(value), 'f', 4);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text.replace(QLatin1Char('.'), separator);
}

// At most four decimals, and no trailing zeros: 1,75 and 1 and −0,2588.
QString Short(double value, const QString& separator)
{
    QString text = FourDecimals(value, separator);
    if (text.contains(separator)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(separator))
            text.chop(separator.size());
    }
    return text;
}

QString Triple(const Vector3& v, const QString& separator)
{
    return QStringLiteral("(%1; %2; %3)").arg(Short(v[0], separator), Short(v[1], separator), Short(v[2], separator));
}

// The plane n · x = n · p: "z = 0", "x − 2 y = 1,5".
QString PlaneEquation(const Vector3& n, const Vector3& p, const QString& separator)
{
    QString left;
    const char* names[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        if (n[i] == 0)
            continue;
        const double size = std::fabs(n[i]);
        if (left.isEmpty())
            left += n[i] < 0 ? QString(Minus) : QString();
        else
            left += n[i] < 0 ? QStringLiteral(" − ") : QStringLiteral(" + ");
        left += (size == 1 ? QString() : Short(size, separator) + QLatin1Char(' ')) + QLatin1String(names[i]);
    }
    return left + QStringLiteral(" = ") + Short(n[0] * p[0] + n[1] * p[1] + n[2] * p[2], separator);
}

} // namespace

QStringList InvariantRows(const AffineMap& map, const QString& separator)
{
    QStringList rows;
    const FixedPoints fixed = FixedPointsOf(map);
    switch (fixed.kind) {
    case FixedPoints::Kind::None:
        rows << QStringLiteral("Fixpunkte: keine");
        break;
    case FixedPoints::Kind::Point:
        rows << QStringLiteral("Fixpunkt: ") + Triple(fixed.point, separator);
        break;
    case FixedPoints::Kind::Line:
        rows << (fixed.point == Vector3{0, 0, 0}
                     ? QStringLiteral("Fixpunkte: die Gerade t · %1 durch den Ursprung").arg(Triple(fixed.direction, separator))
                     : QStringLiteral("Fixpunkte: die Gerade %1 + t · %2")
                           .arg(Triple(fixed.point, separator), Triple(fixed.direction, separator)));
        break;
    case FixedPoints::Kind::Plane:
        rows << QStringLiteral("Fixpunkte: die Ebene ") + PlaneEquation(fixed.direction, fixed.point, separator);
        break;
    case FixedPoints::Kind::Everything:
        rows << QStringLiteral("Fixpunkte: jeder Punkt");
        break;
    }
    for (const Eigenspace& space : RealEigenspaces(map.A)) {
        const QString value = QStringLiteral("Eigenwert ") + Short(space.value, separator);
        const bool one = space.value == 1;
        if (space.dimension == 1)
            rows << value + QStringLiteral(", Eigenvektor ") + Triple(space.vector, separator) +
                        (one ? QStringLiteral(": Fixgerade") : QStringLiteral(": invariante Gerade"));
        else if (space.dimension == 2)
            rows << value + QStringLiteral(": jede Gerade durch den Ursprung in der Ebene ") +
                        PlaneEquation(space.vector, {0, 0, 0}, separator) +
                        (one ? QStringLiteral(" ist eine Fixgerade") : QStringLiteral(" ist invariant"));
        else
            rows << value + (one ? QStringLiteral(": jede Gerade durch den Ursprung ist eine Fixgerade")
                                 : QStringLiteral(": jede Gerade durch den Ursprung ist invariant"));
    }
    if (const auto rotation = RotationOf(map.A))
        rows << QStringLiteral("Drehung um die Achse %1 um %2°")
                    .arg(Triple(rotation->axis, separator), Short(rotation->degrees, separator));
    return rows;
}

QString FourDecimals(double value, const QString& separator)
{
    QString text = QString::number(value, 'f', 4);
    if (text.startsWith(QLatin1Char('-'))) {
        // A value that rounds to zero shows no sign.
        const QStringView digits = QStringView(text).mid(1);
        const bool zero = std::all_of(digits.begin(), digits.end(), [](QChar c) { return c == u'0' || c == u'.'; });
        text.replace(0, 1, zero ? QString() : QString(Minus));
    }
    return text.replace(QLatin1Char('.'), separator);
}

QStringList ComposedRows(const AffineMap& map, double determinant, const QString& separator)
{
    QStringList rows{QStringLiteral("x′ = A · x + b")};
    for (int r = 0; r < 3; ++r)
        rows << QStringLiteral("A, Zeile %1: %2; %3; %4")
                    .arg(r + 1)
                    .arg(FourDecimals(map.A[3 * r], separator), FourDecimals(map.A[3 * r + 1], separator),
                         FourDecimals(map.A[3 * r + 2], separator));
    rows << QStringLiteral("b = (%1; %2; %3)")
                .arg(FourDecimals(map.b[0], separator), FourDecimals(map.b[1], separator),
                     FourDecimals(map.b[2], separator));
    QString meaning;
    if (determinant > 0)
        meaning = QStringLiteral("Volumen × %1, Orientierung bleibt").arg(VolumeFactor(determinant, separator));
    else if (determinant < 0)
        meaning = QStringLiteral("Volumen × %1, Orientierung kehrt sich um").arg(VolumeFactor(determinant, separator));
    else
        meaning = QStringLiteral("Volumen × 0: die Abbildung drückt den Raum flach und ist nicht umkehrbar");
    rows << QStringLiteral("det A = %1: %2").arg(FourDecimals(determinant, separator), meaning);
    return rows;
}

QString LatexMatrix(const MatrixArray& matrix, const QString& separator)
{
    QString text = QStringLiteral("\\begin{pmatrix}");
    for (int r = 0; r < 3; ++r) {
        text += QStringLiteral(" %1 & %2 & %3")
                    .arg(LatexNumber(matrix[3 * r], separator), LatexNumber(matrix[3 * r + 1], separator),
                         LatexNumber(matrix[3 * r + 2], separator));
        text += r < 2 ? QStringLiteral(" \\\\") : QString();
    }
    return text + QStringLiteral(" \\end{pmatrix}");
}

QString LatexVector(const std::array<double, 3>& vector, const QString& separator)
{
    return QStringLiteral("\\begin{pmatrix} %1 \\\\ %2 \\\\ %3 \\end{pmatrix}")
        .arg(LatexNumber(vector[0], separator), LatexNumber(vector[1], separator), LatexNumber(vector[2], separator));
}

QString ComposedLatex(const AffineMap& map, const QString& separator)
{
    return QStringLiteral("x' = %1 \\cdot x + %2").arg(LatexMatrix(map.A, separator), LatexVector(map.b, separator));
}
