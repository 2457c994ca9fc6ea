// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// A kept lesson that no kill loses: the program is killed (SIGKILL) 0 to
// 5 ms after one of its commands has returned, fifty times, and the next
// run finds every step that had returned, in order, and never a damaged
// lesson. The seed is printed with a failure.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "session/lesson_file.h"
#include "window/main/hauptseite.h"

namespace {

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(KeptLesson, NoKillLosesAStepThatHadReturned)
{
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (int round = 1; round <= 50; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(RAUM_STEPS_UNTIL_KILLED), {folder.path()});
        ASSERT_TRUE(program.waitForStarted(60000));
        // Killed after the turn-th turn has returned, plus up to 5 ms.
        const int turns = std::uniform_int_distribution<int>(1, 40)(random);
        int returned = 0;
        while (returned < turns) {
            if (!program.canReadLine()) {
                ASSERT_TRUE(program.waitForReadyRead(60000)) << "the program stopped after " << returned << " turns";
            }
            while (returned < turns && program.canReadLine()) {
                const QByteArray line = program.readLine().trimmed();
                if (line.startsWith("turn "))
                    returned = line.mid(5).toInt();
            }
        }
        QThread::usleep(std::uniform_int_distribution<unsigned>(0, 5000)(random));
        program.kill();
        ASSERT_TRUE(program.waitForFinished(60000));

        // The next run keeps the last run's lesson aside for "Letzte Sitzung
        // wiederherstellen".
        {
            THauptseite next;
            next.KeepLessonsIn(folder.path());
        }
        const LessonFile lesson = ReadLessonJson(ReadFile(QDir(folder.path()).filePath("vorige-sitzung.raum")));
        // The sample, the start values, the edges, then the turns in order.
        ASSERT_GE(lesson.commands.size(), 3u + static_cast<std::size_t>(returned));
        EXPECT_EQ(lesson.done, static_cast<int>(lesson.commands.size()));
        for (std::size_t i = 3; i < lesson.commands.size(); ++i) {
            const auto* turn = std::get_if<command::MenuMap>(&lesson.commands[i]);
            ASSERT_TRUE(turn) << "command " << i + 1;
            EXPECT_EQ(turn->kind, MapKind::RotateZAxis);
            EXPECT_EQ(turn->degrees, std::optional<std::int32_t>(static_cast<std::int32_t>(i - 2)));
        }
        if (HasFailure())
            return;
    }
}
