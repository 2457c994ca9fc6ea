// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/main/wording.h"

#include <QLocale>

// Reads the decimal separator from a locale and puts the chosen coordinate names into texts and
// axis labels; both settings are kept here between calls.
bool Wording::ReadSeparator(const QLocale& locale)
{
    const QString before = separator_;
    const QString symbol = locale.decimalPoint();
    // A symbol stored as a surrogate pair takes two QChars and must not be cut in half; an empty
    // one becomes a full stop.
    separator_ = symbol.isEmpty() ? QStringLiteral(".") : symbol.left(symbol.front().isHighSurrogate() ? 2 : 1);
    return separator_ != before;
}

QString Wording::Named(const QString& text) const
{
    if (names_ == CoordinateNames::Letters)
        return text; // as every statement is written
    return QString::fromStdString(WithCoordinateNames(text.toStdString(), names_));
}

std::array<QString, 3> Wording::AxisNames() const
{
    std::array<QString, 3> names;
    for (int axis = 0; axis < 3; ++axis)
        names[static_cast<std::size_t>(axis)] = QString::fromStdString(CoordinateName(axis, names_));
    return names;
}
