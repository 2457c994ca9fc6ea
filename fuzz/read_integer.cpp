// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Any text: ReadInteger accepts it with a value that reads back from its
// decimal form, or rejects it quoting it exactly.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "geometry/errors.h"
#include "words/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const std::int32_t value = ReadInteger(text);
        if (ReadInteger(std::to_string(value)) != value)
            std::abort();
    } catch (const EConvertError& error) {
        if (error.Message() != "'" + text + "' ist kein gültiger Integerwert")
            std::abort();
    }
    return 0;
}
