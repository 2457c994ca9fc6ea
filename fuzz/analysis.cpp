// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Any composition the bytes choose (extreme_compositions.h): the history's
// analysis of it, on the exact path (fractions or roots) where there is one
// and on the rounded path always, ends, and states nothing that
// strict_claims.h finds false.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "geometry/errors.h"
#include "geometry/map_analysis.h"
#include "support/extreme_compositions.h"
#include "support/strict_claims.h"

namespace {

void Check(const AffineMap& described, const MapAnalysis& a, const RationalMap* exact, const ComposedMaps& c, const char* path,
           const strict::RootEntries* roots = nullptr)
{
    const std::string wrong = strict::FalseClaim(described, a, NAN, exact, roots);
    if (!wrong.empty()) {
        std::fprintf(stderr, "%s analysis of%s: %s\n", path, c.steps.c_str(), wrong.c_str());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::size_t at = 0;
    const auto next = [&](int n) {
        unsigned v = 0;
        for (int i = 0; i < 2; ++i)
            v = v * 256 + (at < size ? data[at++] : 0);
        return static_cast<int>(v % static_cast<unsigned>(n));
    };
    ComposedMaps c;
    try {
        c = ExtremeComposition(next);
    } catch (const EOverflow&) {
        return 0; // beyond the doubles: the window refuses the command
    }
    const MapAnalysis a = AnalyseMap(c.rounded, c.exact, c.Root());
    // A map of roots beyond textbook sizes is analysed from its doubles.
    const auto roots = a.exact ? RootTexts(c) : std::nullopt;
    Check(a.exact ? DescribedMap(c) : c.rounded, a, c.exact ? &*c.exact : nullptr, c, "the", roots ? &*roots : nullptr);
    if (c.exact || c.Root())
        Check(c.rounded, AnalyseRounded(c.rounded), nullptr, c, "the rounded");
    return 0;
}
