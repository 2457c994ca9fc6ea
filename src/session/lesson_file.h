// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <stdexcept>
#include <vector>

#include "session/command.h"

// The texts and ticks of the window's boxes, as they stand.
struct LessonBoxes {
    std::array<QString, CoordinateCount> startTexts;
    QString vx, vy, vz, factor, angle;
    EdgeChecks edges{};
    friend bool operator==(const LessonBoxes&, const LessonBoxes&) = default;
};

// A lesson as a file (".raum"): the boxes, the commands of the history in
// order and how many of them are done; the rest can be redone.
struct LessonFile {
    LessonBoxes boxes;
    std::vector<Command> commands;
    int done = 0;
    friend bool operator==(const LessonFile&, const LessonFile&) = default;
};

// A file that is not a lesson, or one of a later version; the message is
// German, for the error box.
class LessonFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// UTF-8 JSON with a format name and version. Numbers are written in their
// shortest form that reads back to the same double.
QByteArray LessonJson(const LessonFile& lesson);
// A file larger than this is refused unread.
constexpr qint64 MaxLessonBytes = 16 * 1024 * 1024;
LessonFile ReadLessonJson(const QByteArray& json);
