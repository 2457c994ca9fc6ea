// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Any bytes as a lesson file: the reader refuses them with its German
// message, or reads a lesson that writes out and reads back to the same
// file, byte for byte, and keeps within what a lesson can be.

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

#include "session/lesson_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    LessonFile lesson;
    try {
        lesson = ReadLessonJson(bytes);
    } catch (const LessonFileError& error) {
        const std::string message = error.what();
        if (message.rfind("Die ", 0) != 0 || message.back() != '.')
            std::abort();
        return 0;
    }
    if (lesson.done < 0 || lesson.done > static_cast<int>(lesson.commands.size()))
        std::abort();
    const QByteArray written = LessonJson(lesson);
    const LessonFile again = ReadLessonJson(written);
    if (!(again == lesson) || LessonJson(again) != written)
        std::abort();
    return 0;
}
