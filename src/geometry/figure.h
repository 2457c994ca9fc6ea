// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>

// The figure: ten named points A to J (numbers 1 to 10) and the 45 pairs of
// points that an edge can join. The lesson holds the current coordinates;
// here are only their layout and the edges.

inline constexpr int PointCount = 10;
inline constexpr int CoordinateCount = 3 * PointCount;
inline constexpr int EdgeCount = 45;

// Coordinates point after point: element 3·(n−1) + c is coordinate c
// (0 = x, 1 = y, 2 = z) of point n.
using PointArray = std::array<double, CoordinateCount>;

inline constexpr int PointIndex(int pointNumber, int coordinate)
{
    return 3 * (pointNumber - 1) + coordinate;
}

inline constexpr char PointLetter(int pointNumber)
{
    return static_cast<char>('A' + pointNumber - 1);
}

struct Edge {
    int from; // the smaller point number: the line starts here
    int to;
};

// Edge k (1 to 45) for points p < q: k = (p−1)·(20−p)/2 + (11−q). The From
// point runs A … I, and for each the To point runs from J down.
inline constexpr int EdgeNumber(int from, int to)
{
    return (from - 1) * (20 - from) / 2 + (11 - to);
}

inline constexpr std::array<Edge, EdgeCount> MakeEdgeList()
{
    std::array<Edge, EdgeCount> list{};
    int k = 0;
    for (int from = 1; from <= 9; ++from)
        for (int to = 10; to > from; --to)
            list[k++] = {from, to};
    return list;
}

// Row k of the table is element k − 1.
inline constexpr std::array<Edge, EdgeCount> EdgeList = MakeEdgeList();
