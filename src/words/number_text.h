// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "geometry/extended.h"
#include "geometry/root_field.h"

#include <optional>

// The conversions between the texts of the edit boxes and numbers. Texts are
// UTF-8. The decimal separator is one character (its UTF-8 bytes), the same
// for reading the stretch factor and for showing coordinates.

// A whole number: leading blanks, then either an optional sign and decimal
// digits (−2^31 … 2^31−1) or a hexadecimal number after "$", "x", "X", "0x"
// or "0X" (up to 2^32−1, read as the 32-bit two's complement). Nothing may
// follow. Raises EConvertError "'text' ist kein gültiger Integerwert".
std::int32_t ReadInteger(std::string_view text);

// A decimal number: blanks, sign, digits with at most one separator, an
// optional exponent "e"/"E" with sign and digits, trailing blanks. The value
// is computed in extended precision and must lie within the extended range.
// Raises EConvertError "'text' ist kein gültiger Gleitkommawert".
Extended ReadDecimal(std::string_view text, std::string_view separator);

// An entry of a typed map as a textbook writes it: a decimal as
// ReadDecimal reads it, a fraction ("2/3", "-1/3", "1,5/4"), or a root
// ("√2", "2√3", "√2/2", "1/2√3", "-√3/2", "sqrt(3)/2", "√(3)"), blanks
// ignored and U+2212 read as a minus. The double nearest to the number.
// Raises EConvertError "'text' ist kein gültiger Gleitkommawert" for any
// other text.
double ReadMapEntry(std::string_view text, std::string_view separator);
// The fraction or root such a text stands for; nothing for a decimal or a
// text that is neither.
std::optional<Surd> ReadExactEntry(std::string_view text, std::string_view separator);

// A coordinate for display: at most three significant digits and one digit
// after the separator («12,3», «-7,0», «0,0»), from 1000 on the exponent
// form («1,23E3»). A value that shows as zero never carries a minus sign.
std::string FormatCoordinate(double value, std::string_view separator);

// What a box holds: a whole number (start values, vector, angle) or a
// decimal with the separator of the settings (factor, entries of a map).
enum class BoxKind { Integer, Decimal };

// A second line for the message about a text the box refused, where it
// helps a person: a decimal that has the other separator ("Dezimalzeichen
// ist das Komma: 1,5", the text as it would be read), a whole-number box
// given a decimal ("Nur ganze Zahlen."). Empty where no such line helps.
std::string ConversionHint(std::string_view text, BoxKind kind, std::string_view separator);
