// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "geometry/figure.h"

// Checks the edge table against EdgeNumber in both directions: each row must yield its own 1-based
// number, and the 45 rows must be distinct ordered pairs, as many as ten points have (10 · 9 / 2).
// Hand-picked rows then pin the order itself.
TEST(EdgeList, FormulaAgreesWithEveryRow)
{
    std::set<std::pair<int, int>> pairs;
    for (int k = 1; k <= EdgeCount; ++k) {
        const Edge edge = EdgeList[k - 1];
        SCOPED_TRACE(k);
        EXPECT_LT(edge.from, edge.to);
        EXPECT_GE(edge.from, 1);
        EXPECT_LE(edge.to, PointCount);
        EXPECT_EQ(EdgeNumber(edge.from, edge.to), k);
        pairs.insert({edge.from, edge.to});
    }
    EXPECT_EQ(pairs.size(), 45u) << "a pair occurs twice";
}

TEST(EdgeList, KnownRows)
{
    struct Row { int k; char from; char to; };
    // The second letter runs backwards from J: A takes rows 1 to 9, B 10 to 17.
    const Row rows[] = {{1, 'A', 'J'}, {9, 'A', 'B'}, {10, 'B', 'J'}, {17, 'B', 'C'},
                        {30, 'D', 'E'}, {42, 'G', 'H'}, {44, 'H', 'I'}, {45, 'I', 'J'}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.k);
        EXPECT_EQ(PointLetter(EdgeList[row.k - 1].from), row.from);
        EXPECT_EQ(PointLetter(EdgeList[row.k - 1].to), row.to);
    }
}

