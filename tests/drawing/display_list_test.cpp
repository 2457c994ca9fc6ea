// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "drawing/display_list.h"

namespace {

// Checks that a DisplayList returns drawing operations unchanged, whether their coordinates fit in
// 32 bits or not, and that it stays consistent when cut back and extended. Same compares the four
// coordinates, the pen and the kind, so a loss in one of them fails the test. The steps build on
// one list, so their order matters.
bool Same(const DrawOp& a, const DrawOp& b)
{
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.pen == b.pen && a.kind == b.kind;
}

constexpr std::int64_t Max64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t Min64 = std::numeric_limits<std::int64_t>::min();
// Held in 64 bits although the values are 32-bit limits, so that Max32 + 1 and Min32 - 1 below are
// computed without overflow.
constexpr std::int64_t Max32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t Min32 = std::numeric_limits<std::int32_t>::min();

} // namespace

TEST(DisplayList, GivesBackEveryOperationAsItWasMade)
{
    const Pen silverDots{0xFFC0C0C0u, 1, PenStyle::Dot};
    const Pen teal{0xFF008080u, 2, PenStyle::Solid};
    const std::vector<DrawOp> ops = {
        {0, 0, 600, 600, {0xFFFFFFFFu, 3, PenStyle::Solid}, DrawOp::Kind::Clear},
        {20, 0, 20, 600, silverDots, DrawOp::Kind::Line},
        {258, 318, 262, 322, teal, DrawOp::Kind::Ellipse},
        // The edges of 32 bits and beyond, each end on its own.
        {Max32, Min32, -1, 1, teal, DrawOp::Kind::Line},
        {Max32 + 1, 0, 0, 0, teal, DrawOp::Kind::Line},
        {0, Min32 - 1, 0, 0, silverDots, DrawOp::Kind::Line},
        {0, 0, Max64, 0, teal, DrawOp::Kind::Line},
        {0, 0, 5, Min64, teal, DrawOp::Kind::Rectangle},
        {10, 10, 10, 10, {0xFFFF0000u, 70000, PenStyle::Dot}, DrawOp::Kind::Line},
    };
    DisplayList list;
    for (const DrawOp& op : ops)
        list.push_back(op);
    // ASSERT ends the test on a wrong size, before the loop indexes entries that may not exist.
    ASSERT_EQ(list.size(), ops.size());
    for (std::size_t i = 0; i < ops.size(); ++i)
        EXPECT_TRUE(Same(list[i], ops[i])) << "operation " << i;

    // Cut back to before the far lines, then add other ones in their place.
    list.truncate(5);
    // Entries 0 to 4 remain. The last of them, with x1 = Max32 + 1, already lies beyond 32 bits,
    // so it must survive the cut and the additions.
    ASSERT_EQ(list.size(), 5u);
    list.push_back({1, 2, 3, 4, teal, DrawOp::Kind::Line});
    list.push_back({-Max64, 0, 0, 0, silverDots, DrawOp::Kind::Line});
    EXPECT_TRUE(Same(list[4], ops[4]));
    // The extra parentheses keep the macro from splitting the braced values at their commas.
    EXPECT_TRUE(Same(list[5], (DrawOp{1, 2, 3, 4, teal, DrawOp::Kind::Line})));
    EXPECT_TRUE(Same(list[6], (DrawOp{-Max64, 0, 0, 0, silverDots, DrawOp::Kind::Line})));
    list.truncate(9); // longer than the list: nothing changes
    EXPECT_EQ(list.size(), 7u);
}
