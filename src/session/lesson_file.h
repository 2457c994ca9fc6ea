// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>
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
// `journalLine`, for the kept lesson: the last line of its journal that it
// holds (none where 0).
QByteArray LessonJson(const LessonFile& lesson, qint64 journalLine = 0);
// A file larger than this is refused unread.
constexpr qint64 MaxLessonBytes = 16 * 1024 * 1024;
LessonFile ReadLessonJson(const QByteArray& json);
LessonFile ReadLessonJson(const QByteArray& json, qint64* journalLine);

// The kept lesson's journal. Writing the whole lesson takes long for a long
// lesson, so it is written in the background; before a step returns, one
// line is appended to the journal instead: its number (1, 2, … from the
// journal's start), the commands from `first` on (those before stay as the
// line before left them), how many are done and the boxes. The whole
// lesson, once written, names the last line it holds, and the journal can
// be cut.
QByteArray JournalLine(qint64 number, const LessonFile& lesson, std::size_t first);
// The lesson as the last line of the journal left it, on the kept lesson
// (empty where none was written yet; then the journal starts with the
// first command). A last line cut short by a kill is left out; none where
// neither holds a step. Raises LessonFileError where they do not fit
// together.
std::optional<LessonFile> RecoveredLesson(const QByteArray& kept, const QByteArray& journal);
