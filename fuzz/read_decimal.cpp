// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Any text, with a comma or a point as separator (the first byte chooses):
// ReadDecimal accepts it with a defined value, or rejects it quoting it
// exactly. An accepted text reads the same with the other separator once
// its separator is swapped.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "geometry/errors.h"
#include "words/number_text.h"

namespace {

bool SameValue(const Extended& a, const Extended& b)
{
    return a.Bits() == b.Bits();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string separator = (data[0] & 1) ? "," : ".";
    const std::string other = separator == "," ? "." : ",";
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        const Extended value = ReadDecimal(text, separator);
        if (value.IsNaN() || value.IsInfinite())
            std::abort();
        if (text.find(other) == std::string::npos) {
            std::string swapped = text;
            for (char& c : swapped)
                if (c == separator[0])
                    c = other[0];
            if (!SameValue(ReadDecimal(swapped, other), value))
                std::abort();
        }
    } catch (const EConvertError& error) {
        if (error.Message() != "'" + text + "' ist kein gültiger Gleitkommawert")
            std::abort();
    }
    return 0;
}
