// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Lessons as files: every command reads back as it was written, to the bit,
// and a file that is no lesson is refused with a German reason.

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "session/lesson_file.h"

namespace {

EdgeChecks Edges(std::initializer_list<int> numbers)
{
    EdgeChecks edges{};
    for (const int k : numbers)
        edges[k - 1] = true;
    return edges;
}

LessonFile Sample()
{
    LessonFile lesson;
    for (int i = 0; i < CoordinateCount; ++i)
        lesson.boxes.startTexts[i] = QString::number(i - 7);
    lesson.boxes.startTexts[3] = QStringLiteral("$1F");
    lesson.boxes.vx = QStringLiteral("1");
    lesson.boxes.vy = QStringLiteral("−2 ünd \"so\"");
    lesson.boxes.vz = QStringLiteral("<b>3</b>"); // markup is a text like any other
    lesson.boxes.factor = QStringLiteral("-0,3333");
    lesson.boxes.angle = QStringLiteral("15");
    lesson.boxes.edges = Edges({1, 9, 45});
    PointArray values{};
    for (int i = 0; i < CoordinateCount; ++i)
        values[i] = i * 3 - 40;
    values[5] = -2147483648.0;
    std::array<QString, CoordinateCount> texts;
    texts.fill(QStringLiteral("2"));
    lesson.commands = {
        command::FillBoxes{"xyPyramide1", {texts, Edges({2})}, {texts, Edges({4, 5})}},
        command::FillBoxes{"Dreiecksprisma1", {std::nullopt, {}}, {std::nullopt, Edges({44})}},
        command::TakeStartValues{values},
        command::DrawPoints{},
        command::DrawEdges{Edges({1, 2, 3})},
        command::Translate{{1, -2147483647 - 1, 2147483647}, Edges({7})},
        // Factors that no short decimal writes exactly.
        command::MenuMap{MapKind::StretchXyPlane, 1.0 / 3.0, std::nullopt, Edges({})},
        command::MenuMap{MapKind::StretchOrigin, -0.3333, std::nullopt, Edges({10})},
        command::MenuMap{MapKind::StretchYAxis, 4.9406564584124654e-324, std::nullopt, {}},
        command::MenuMap{MapKind::RotateZAxis, 0.0, -135, Edges({1})},
        command::MenuMap{MapKind::ReflectXzPlane, -0.0, std::nullopt, {}},
        command::TypedMap{{{0.1, 0.2, 1e300, -0.0, 1, 0, 0, 0, 2.5e-8}, {1.0 / 7.0, -3, 1e-300}}, Edges({45})},
        command::Reset{Edges({1, 2})},
        command::Neu{},
    };
    lesson.done = 11;
    return lesson;
}

} // namespace

TEST(LessonFile, EveryCommandReadsBackToTheBit)
{
    const LessonFile written = Sample();
    const LessonFile read = ReadLessonJson(LessonJson(written));
    EXPECT_TRUE(read == written);
    // operator== says −0 == 0; a file must keep the sign bit too.
    const auto& typed = std::get<command::TypedMap>(read.commands[11]);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(typed.map.A[3]), std::bit_cast<std::uint64_t>(-0.0));
    EXPECT_TRUE(std::signbit(std::get<command::MenuMap>(read.commands[10]).factor));
    EXPECT_EQ(std::get<command::MenuMap>(read.commands[8]).factor, 4.9406564584124654e-324);
}

TEST(LessonFile, IsJsonWithItsFormatAndVersion)
{
    const QJsonObject root = QJsonDocument::fromJson(LessonJson(Sample())).object();
    EXPECT_EQ(root["format"].toString(), "raumabbildungen-lektion");
    EXPECT_EQ(root["version"].toInt(), 1);
    EXPECT_EQ(root["done"].toInt(), 11);
}

TEST(LessonFile, WhatIsNoLessonIsRefusedWithAReason)
{
    QByteArray good = LessonJson(Sample());
    const auto withReplaced = [&](const char* from, const char* to) {
        QByteArray changed = good;
        EXPECT_TRUE(changed.contains(from)) << from;
        return changed.replace(from, to);
    };
    struct Case { const char* name; QByteArray json; const char* message; };
    // Commands that are only names, as many as a file could hold.
    const auto manyCommands = [&](int count) {
        QByteArray json = withReplaced("\"commands\": [", "\"commands\": [");
        QByteArray neu;
        for (int i = 0; i < count; ++i)
            neu += "{\"command\":\"Neu\"},";
        return json.replace("\"commands\": [", "\"commands\": [" + neu);
    };
    const Case cases[] = {
        {"no JSON", "Pyramide", "Die Datei ist keine Lektion von Raumabbildungen."},
        {"other JSON", R"({"format": "etwas anderes", "version": 1})", "Die Datei ist keine Lektion von Raumabbildungen."},
        {"empty", "", "Die Datei ist keine Lektion von Raumabbildungen."},
        {"cut short", good.left(good.size() / 2), "Die Datei ist keine Lektion von Raumabbildungen."},
        {"a later version", withReplaced("\"version\": 1", "\"version\": 2"),
         "Die Lektion hat die Fassung 2; dieses Programm liest Fassung 1."},
        {"unknown map", withReplaced("\"RotateZAxis\"", "\"RotateWAxis\""),
         "Die Lektion ist beschädigt: Befehl 10, Abbildung „RotateWAxis“."},
        {"edge 46", withReplaced("45\n", "46\n"), "Die Lektion ist beschädigt: Eingabefelder, Kante „46“."},
        {"more done than there are", withReplaced("\"done\": 11", "\"done\": 15"),
         "Die Lektion ist beschädigt: Zahl der getanen Schritte."},
        {"done as a text", withReplaced("\"done\": 11", "\"done\": \"11\""),
         "Die Lektion ist beschädigt: Zahl der getanen Schritte."},
        {"unknown command", withReplaced("\"Neu\"", "\"Alles\""),
         "Die Lektion ist beschädigt: Befehl 14, unbekannter Befehl „Alles“."},
        {"a command that is no object", withReplaced("\"commands\": [", "\"commands\": [\n17,"),
         "Die Lektion ist beschädigt: Befehl 1, kein Befehl."},
        {"a vector beyond 32 bits", withReplaced("2147483647", "2147483648"),
         "Die Lektion ist beschädigt: Befehl 6, Verschiebevektor."},
        {"a factor that is no number", withReplaced("\"factor\": 0.3333333333333333", "\"factor\": \"1,75\""),
         "Die Lektion ist beschädigt: Befehl 7, Streckfaktor."},
        {"a start value no box could hold", withReplaced("-40,", "-40.5,"),
         "Die Lektion ist beschädigt: Befehl 3, Startwert 1 ist keine ganze Zahl von −2147483648 bis 2147483647."},
        {"a box's text as a number", withReplaced("\"vx\": \"1\"", "\"vx\": 1"),
         "Die Lektion ist beschädigt: Eingabefelder, Vektor x."},
        {"a box's text longer than any box", withReplaced("\"vx\": \"1\"", "\"vx\": \"" + QByteArray(101, '7') + "\""),
         "Die Lektion ist beschädigt: Eingabefelder, Vektor x (länger als 100 Zeichen)."},
        {"a line break in a box", withReplaced("\"vx\": \"1\"", "\"vx\": \"1\\n2\""),
         "Die Lektion ist beschädigt: Eingabefelder, Vektor x (Steuerzeichen)."},
        // Markup is quoted as it stands; the error box shows plain text.
        {"markup for a sample figure", withReplaced("\"xyPyramide1\"", "\"<img src=x onerror=1>\""),
         "Die Lektion ist beschädigt: Befehl 1, Musterfigur „<img src=x onerror=1>“."},
        {"a map's name with a NUL and a bell", withReplaced("\"RotateZAxis\"", "\"Rotate\\u0000Z\\u0007Axis\""),
         "Die Lektion ist beschädigt: Befehl 10, Abbildung „Rotate�Z�Axis“."},
        {"a long unknown command, shortened", withReplaced("\"Neu\"", "\"" + QByteArray(5000, 'x') + "\""),
         "Die Lektion ist beschädigt: Befehl 14, unbekannter Befehl „xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…“."},
        {"more commands than a lesson has", manyCommands(20000),
         "Die Lektion hat 20014 Befehle; dieses Programm öffnet höchstens 20000."},
        {"a million commands", manyCommands(1000000),
         "Die Datei ist größer als 16 MiB und damit keine Lektion von Raumabbildungen."},
        {"over 16 MiB of blanks", good + QByteArray(16 * 1024 * 1024, ' '),
         "Die Datei ist größer als 16 MiB und damit keine Lektion von Raumabbildungen."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ReadLessonJson(c.json);
            ADD_FAILURE() << "read";
        } catch (const LessonFileError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(LessonFile, EveryMapOfTheCatalogueHasItsOwnNameInTheFile)
{
    // A map added to the catalogue is written and read by its key; two maps
    // under one key would open as the same map.
    LessonFile lesson;
    for (const MapRecipe& recipe : MapRecipes())
        lesson.commands.push_back(command::MenuMap{recipe.kind, 2.0, std::nullopt, {}});
    lesson.done = static_cast<int>(lesson.commands.size());
    const LessonFile read = ReadLessonJson(LessonJson(lesson));
    ASSERT_EQ(read.commands.size(), lesson.commands.size());
    for (std::size_t i = 0; i < lesson.commands.size(); ++i)
        EXPECT_EQ(std::get<command::MenuMap>(read.commands[i]).kind, std::get<command::MenuMap>(lesson.commands[i]).kind)
            << MapRecipes()[i].key;
}

TEST(LessonFile, TheFilesOfEveryFormatVersionStayReadable)
{
    // Written by the program of its version: the pyramid's lesson, rotated
    // about the z-axis by 15°, reflected in the xy-plane and stretched from
    // the origin by 1,75. A later program reads it to the same commands.
    QFile file(QStringLiteral(RAUM_SOURCE_DIR "/tests/session/lessons/fassung-1.raum"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const LessonFile lesson = ReadLessonJson(file.readAll());
    const PointArray pyramid{0, 0, 1, 3, 0, 1, 3, 4, 1, 0, 4, 1, 1, 2, 5, 1, 2, 5, 1, 2, 5, 1, 2, 5, 1, 2, 5, 1, 2, 5};
    const EdgeChecks edges = Edges({6, 7, 9, 15, 17, 23, 24, 30});
    ASSERT_EQ(lesson.commands.size(), 7U);
    EXPECT_EQ(std::get<command::FillBoxes>(lesson.commands[0]).sample, "xyPyramide1");
    EXPECT_EQ(std::get<command::FillBoxes>(lesson.commands[0]).after.edges, edges);
    EXPECT_EQ(std::get<command::TakeStartValues>(lesson.commands[1]).values, pyramid);
    EXPECT_TRUE(std::holds_alternative<command::DrawPoints>(lesson.commands[2]));
    EXPECT_EQ(std::get<command::DrawEdges>(lesson.commands[3]).edges, edges);
    EXPECT_EQ(std::get<command::MenuMap>(lesson.commands[4]),
              (command::MenuMap{MapKind::RotateZAxis, 0.0, 15, edges}));
    EXPECT_EQ(std::get<command::MenuMap>(lesson.commands[5]).kind, MapKind::ReflectXyPlane);
    EXPECT_EQ(std::get<command::MenuMap>(lesson.commands[6]),
              (command::MenuMap{MapKind::StretchOrigin, 1.75, std::nullopt, edges}));
    EXPECT_EQ(lesson.done, 7);
    EXPECT_EQ(lesson.boxes.factor, QStringLiteral("1,75"));
    EXPECT_EQ(lesson.boxes.angle, QStringLiteral("15"));
}

// The kept lesson and its journal: whatever line the whole lesson was last
// written at, and however a kill cut the journal's last line, the lesson
// comes back as the last whole line left it.
TEST(KeptLesson, TheJournalOnTheKeptLessonIsTheLessonOfItsLastWholeLine)
{
    // A lesson as the steps of a class leave it: commands added, two undone
    // and replaced by another (the redo tail cut), boxes changed.
    const LessonFile full = Sample();
    std::vector<LessonFile> states;
    for (std::size_t n = 1; n <= full.commands.size(); ++n) {
        LessonFile state = full;
        state.commands.resize(n);
        state.done = static_cast<int>(n);
        states.push_back(state);
    }
    LessonFile undone = states.back();
    undone.done -= 2;
    states.push_back(undone);
    LessonFile replaced = undone;
    replaced.commands.resize(static_cast<std::size_t>(replaced.done));
    replaced.commands.push_back(command::MenuMap{MapKind::RotateXAxis, 0.0, 90, Edges({3})});
    replaced.done = static_cast<int>(replaced.commands.size());
    replaced.boxes.angle = QStringLiteral("90");
    states.push_back(replaced);

    QByteArray journal;
    LessonFile before;
    for (std::size_t line = 1; line <= states.size(); ++line) {
        const LessonFile& state = states[line - 1];
        std::size_t first = 0;
        while (first < before.commands.size() && first < state.commands.size() &&
               before.commands[first] == state.commands[first])
            ++first;
        journal += JournalLine(static_cast<qint64>(line), state, first);
        before = state;
    }
    // No whole lesson written yet, and written at every line since.
    for (std::size_t kept = 0; kept <= states.size(); ++kept) {
        SCOPED_TRACE("the whole lesson written at line " + std::to_string(kept));
        const QByteArray file = kept == 0 ? QByteArray() : LessonJson(states[kept - 1], static_cast<qint64>(kept));
        const std::optional<LessonFile> back = RecoveredLesson(file, journal);
        ASSERT_TRUE(back);
        EXPECT_TRUE(*back == states.back());
        // The last line cut anywhere by a kill: the line before it holds.
        for (const qsizetype cut : {qsizetype{2}, qsizetype{20}, qsizetype{60}}) {
            const QByteArray torn = journal.left(journal.size() - cut);
            const std::optional<LessonFile> earlier = RecoveredLesson(file, torn);
            if (kept == states.size()) {
                ASSERT_TRUE(earlier);
                EXPECT_TRUE(*earlier == states.back()) << "the whole lesson holds the last line";
            } else {
                ASSERT_TRUE(earlier);
                EXPECT_TRUE(*earlier == states[states.size() - 2]) << cut;
            }
        }
    }
    EXPECT_FALSE(RecoveredLesson({}, {})) << "nothing kept, nothing journaled";
}

TEST(KeptLesson, AJournalThatDoesNotFitItsLessonIsRefused)
{
    const LessonFile lesson = Sample();
    // A line missing between the kept lesson and the next.
    EXPECT_THROW(RecoveredLesson(LessonJson(lesson, 3), JournalLine(5, lesson, 0)), LessonFileError);
    // Commands kept from beyond the end of the lesson.
    EXPECT_THROW(RecoveredLesson(LessonJson(lesson, 3), JournalLine(4, lesson, lesson.commands.size()).replace(
                                                             "\"first\":" + QByteArray::number(qulonglong(lesson.commands.size())),
                                                             "\"first\":999")),
                 LessonFileError);
    // No kept lesson, and a journal that does not start at its beginning.
    EXPECT_THROW(RecoveredLesson({}, JournalLine(1, lesson, 2)), LessonFileError);
}
