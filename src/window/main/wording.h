// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <array>

#include "words/coordinate_words.h"

class QLocale;

// How the window words numbers and coordinates at the moment: the decimal
// separator of the regional settings (read from the window's locale, which
// follows the settings) and the coordinates' names the user chose.
class Wording {
public:
    // The separator of this locale; true where it is another than before.
    bool ReadSeparator(const QLocale& locale);
    const QString& Separator() const { return separator_; }

    CoordinateNames Names() const { return names_; }
    void SetNames(CoordinateNames names) { names_ = names; }
    // A text with the coordinates so named.
    QString Named(const QString& text) const;
    // "x", "y", "z" or "x₁", "x₂", "x₃", for the axes of the pictures.
    std::array<QString, 3> AxisNames() const;

private:
    QString separator_ = QStringLiteral(".");
    CoordinateNames names_ = CoordinateNames::Letters;
};
