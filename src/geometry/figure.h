#pragma once

#include <array>
#include <cstdint>

// The figure: ten named points A to J (numbers 1 to 10) and the 45 pairs of
// points that an edge can join. There is exactly one figure for the whole run.

inline constexpr int PointCount = 10;
inline constexpr int CoordinateCount = 3 * PointCount;
inline constexpr int EdgeCount = 45;

// Coordinates point after point: element 3·(n−1) + c is coordinate c
// (0 = x, 1 = y, 2 = z) of point n.
using PointArray = std::array<double, CoordinateCount>;

extern PointArray Points;

inline constexpr int PointIndex(int pointNumber, int coordinate)
{
    return 3 * (pointNumber - 1) + coordinate;
}

inline constexpr char PointLetter(int pointNumber)
{
    return static_cast<char>('A' + pointNumber - 1);
}

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

// A point's colour is a fixed RGB value, except that H follows the desktop's
// colour scheme: the drawing resolves it at the moment it draws.
struct PointColour {
    Rgb rgb;
    bool followsDesktop;
};

inline constexpr std::array<PointColour, PointCount> PointColours = {{
    {{0, 255, 255}, false},   // A clAqua
    {{0, 255, 0}, false},     // B clLime
    {{255, 0, 0}, false},     // C clRed
    {{0, 0, 255}, false},     // D clBlue
    {{255, 255, 0}, false},   // E clYellow
    {{255, 0, 255}, false},   // F clFuchsia
    {{0, 128, 128}, false},   // G clTeal
    {{185, 209, 234}, true},  // H the active title bar's gradient end; this is its usual default
    {{0, 0, 0}, false},       // I clBlack
    {{192, 220, 192}, false}, // J clMoneyGreen
}};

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

// Puts the whole figure model back to its state at program start.
void ResetFigure();
