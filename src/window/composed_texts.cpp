// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/composed_texts.h"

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

} // namespace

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
