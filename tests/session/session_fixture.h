// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "drawing/colours.h"
#include "session/session.h"
#include "support/pixels.h"

// The start values of the window's upper grid: A (5, −2, 1), B (6, 4, 0), …
inline const PointArray StartValues = {5, -2, 1, 6, 4, 0, -1, 5, -1, -2, -2, 0, 2, -1, 9,
                                       2, 2, 8, 2, 2, 7, 2, 2, 6, 2, 2, 5, 2, 2, 4};

// A lesson as the window starts it: grid and axes, nothing else.
class SessionTest : public ::testing::Test {
protected:
    // GoogleTest runs this before each test; a test may call it again to start over, which
    // destroys the old session and ends references into it.
    void SetUp() override
    {
        session = std::make_unique<Session>();
        session->DrawGrid();
        session->DrawAxes();
    }

    static StepWords Words(const char* name) { return {QString::fromUtf8(name), QString::fromUtf8(name)}; }

    // Edge numbers count from 1: {9} sets edges[8] and leaves the rest false. A number outside the
    // array is not checked.
    static EdgeChecks Edges(std::initializer_list<int> numbers)
    {
        EdgeChecks edges{};
        for (const int k : numbers)
            edges[k - 1] = true;
        return edges;
    }

    void Map(MapKind kind, double factor = 0.0, Rotation rotation = {}, const EdgeChecks& edges = {})
    {
        session->ApplyMatrix(Applied(kind, factor, rotation), ClTeal, edges, Words("Abbildung"));
    }

    // The matrix comes from the same kind, factor and rotation as the record, so the two agree.
    static AppliedMap Applied(MapKind kind, double factor = 0.0, Rotation rotation = {})
    {
        return {kind, std::nullopt, factor, std::nullopt, {}, MapMatrix(kind, factor, rotation)};
    }

    // A reference, not a snapshot: copy the image before a command to compare with it afterwards.
    const QImage& Picture() const { return session->Canvas().Image(); }

    std::unique_ptr<Session> session;
};
