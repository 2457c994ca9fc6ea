// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session/lesson_file.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <cmath>
#include <tuple>
#include <utility>

namespace {

// Turns a lesson into JSON and back, and rebuilds one from a kept lesson and its journal. The
// writers build Qt JSON values without checking them, while the readers test type, length and
// range before a value enters a LessonFile. Low-level readers throw a Fault that says what is
// wrong. ReadBoxes and ReadCommands catch it, add the place and raise the LessonFileError that
// callers see. Whole lessons and journal lines share the helpers for boxes and commands, so a
// change to one of these changes both formats.
constexpr const char* FormatName = "raumabbildungen-lektion";
// Compared for equality on reading, so a file with a lower number is refused just as one with a
// higher number is.
constexpr int Version = 1;

// A lesson of a school year stays far below these; a file beyond them is
// refused before it can keep the program busy for minutes.
constexpr qsizetype MaxCommands = 20000;
constexpr int MaxBoxText = 100;

// What is wrong in an entry; the reader puts the entry's place before it.
struct Fault {
    QString what;
};

// Must run inside the try of ReadBoxes or ReadCommands: Fault derives from no exception class, so
// a handler for LessonFileError would not catch it.
[[noreturn]] void Broken(const QString& what)
{
    throw Fault{what};
}

// With the place "Befehl 3" and the fault "Streckfaktor" the message ends in "Befehl 3,
// Streckfaktor."; an empty place leaves out the comma too.
[[noreturn]] void Refuse(const QString& where, const QString& what)
{
    const QString place = where.isEmpty() ? where : where + QStringLiteral(", ");
    // Both texts go in by one call of arg: with two chained calls, a "%2" inside the first text
    // would be taken for a placeholder.
    throw LessonFileError(QStringLiteral("Die Lektion ist beschädigt: %1%2.").arg(place, what).toStdString());
}

// A text of the file in a message: short, on one line.
QString Shortened(const QString& text)
{
    // Control characters (a NUL would end the message) shown as "�".
    QString shown = text.left(40);
    // Runs before simplified(), which would turn tabs and line feeds into plain spaces and so hide
    // them from the reader of the message.
    for (QChar& c : shown)
        if (c.category() == QChar::Other_Control)
            c = QChar::ReplacementCharacter;
    shown = shown.simplified();
    // Measures the text as it came, not what is shown: 41 characters get the ellipsis even if
    // simplified() has shortened the rest.
    if (text.size() > 40)
        shown += QStringLiteral("…");
    return shown;
}

QString Quoted(const QString& text)
{
    return QStringLiteral("„%1“").arg(Shortened(text));
}

// A box's text as the boxes could hold it: a line of a few dozen characters.
QString ReadBoxText(const QJsonValue& value, const QString& what)
{
    // toString() gives an empty text for a missing key or a number, and an empty box is valid;
    // only this test tells them apart.
    if (!value.isString())
        Broken(what);
    const QString text = value.toString();
    if (text.size() > MaxBoxText)
        Broken(what + QStringLiteral(" (länger als %1 Zeichen)").arg(MaxBoxText));
    // Tabs and line feeds count as control characters and are refused as well.
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
            c.category() == QChar::Separator_Paragraph)
            Broken(what + QStringLiteral(" (Steuerzeichen)"));
    return text;
}

// Edges as the list of the ticked ones' numbers, 1 to 45.
QJsonArray EdgesJson(const EdgeChecks& edges)
{
    QJsonArray ticked;
    // Index 0 is written as 1 and index 44 as 45; with no edge ticked the array is empty, which
    // ReadEdges accepts.
    for (int k = 0; k < EdgeCount; ++k)
        if (edges[k])
            ticked.append(k + 1);
    return ticked;
}

// The order of the numbers does not matter, and a number given twice ticks its edge once. The list
// may still hold no more than 45 entries, repeats included.
EdgeChecks ReadEdges(const QJsonValue& value)
{
    if (!value.isArray())
        Broken(QStringLiteral("Kanten fehlen"));
    if (value.toArray().size() > EdgeCount)
        Broken(QStringLiteral("mehr als %1 Kanten").arg(EdgeCount));
    EdgeChecks edges{};
    for (const QJsonValue& k : value.toArray()) {
        // Text, null and fractions such as 2.5 come back as the default 0, which the range test
        // below refuses.
        const int number = k.toInt(0);
        if (number < 1 || number > EdgeCount)
            Broken(QStringLiteral("Kante %1").arg(Quoted(k.toVariant().toString())));
        edges[number - 1] = true;
    }
    return edges;
}

// JSON has no negative zero that survives: it is written as the text "-0".
QJsonValue DoubleJson(double value)
{
    // -0.0 == 0.0 holds, so the sign bit has to tell the two zeros apart.
    if (value == 0.0 && std::signbit(value))
        return QStringLiteral("-0");
    return value;
}

// The counterpart of DoubleJson: the text "-0" is the one string taken as a number. Anything else
// that is not a finite number gives nullopt, and the caller names the fault.
std::optional<double> ReadDouble(const QJsonValue& value)
{
    if (value.isString() && value.toString() == QLatin1String("-0"))
        return -0.0;
    if (!value.isDouble() || !std::isfinite(value.toDouble()))
        return std::nullopt;
    return value.toDouble();
}

template <std::size_t N>
QJsonArray NumbersJson(const std::array<double, N>& numbers)
{
    QJsonArray array;
    for (const double n : numbers)
        array.append(DoubleJson(n));
    return array;
}

template <std::size_t N>
std::array<double, N> ReadNumbers(const QJsonValue& value, const QString& what)
{
    // toArray() gives an empty array for a missing key or another type, so the size test refuses
    // these too.
    const QJsonArray array = value.toArray();
    if (array.size() != static_cast<qsizetype>(N))
        Broken(what);
    std::array<double, N> numbers{};
    for (std::size_t i = 0; i < N; ++i) {
        const std::optional<double> number = ReadDouble(array[static_cast<qsizetype>(i)]);
        if (!number)
            Broken(what);
        numbers[i] = *number;
    }
    return numbers;
}

std::int32_t ReadWhole(const QJsonValue& value, const QString& what)
{
    // A value that is not a number becomes NaN, for which both comparisons are false; hence the
    // negated form of the range test. The range must hold before the cast, since converting
    // 2147483648.0 to 32 bits is undefined.
    const double number = value.toDouble(NAN);
    if (!(number >= -2147483648.0 && number <= 2147483647.0) || number != std::trunc(number))
        Broken(what);
    return static_cast<std::int32_t>(number);
}

// Null stands for boxes the command leaves alone, which is different from an array of thirty empty
// texts that would clear them.
QJsonValue StartTextsJson(const std::optional<std::array<QString, CoordinateCount>>& texts)
{
    if (!texts)
        return QJsonValue::Null;
    QJsonArray array;
    for (const QString& text : *texts)
        array.append(text);
    return array;
}

std::optional<std::array<QString, CoordinateCount>> ReadStartTexts(const QJsonValue& value)
{
    // A missing key reads like null. ReadCommand keeps that as "not set", whereas ReadBoxes
    // replaces it with thirty empty texts.
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    const QJsonArray array = value.toArray();
    if (array.size() != CoordinateCount)
        Broken(QStringLiteral("Startwerte"));
    std::array<QString, CoordinateCount> texts;
    for (int i = 0; i < CoordinateCount; ++i)
        texts[i] = ReadBoxText(array[i], QStringLiteral("Startwert %1").arg(i + 1));
    return texts;
}

// The command names and keys are the file format, and ReadCommand looks for the same strings, so
// both must change together. A new kind of command without a lambda here does not compile; a
// missing branch in ReadCommand shows only when such a file is read.
QJsonObject CommandJson(const Command& command)
{
    return std::visit(
        Overloaded{
            [](const command::Neu&) { return QJsonObject{{"command", "Neu"}}; },
            [](const command::TakeStartValues& c) {
                return QJsonObject{{"command", "TakeStartValues"}, {"values", NumbersJson(c.values)}};
            },
            [](const command::DrawPoints&) { return QJsonObject{{"command", "DrawPoints"}}; },
            [](const command::DrawEdges& c) { return QJsonObject{{"command", "DrawEdges"}, {"edges", EdgesJson(c.edges)}}; },
            [](const command::Translate& c) {
                return QJsonObject{{"command", "Translate"},
                                   {"vector", QJsonArray{c.vector[0], c.vector[1], c.vector[2]}},
                                   {"edges", EdgesJson(c.edges)}};
            },
            [](const command::MenuMap& c) {
                QJsonObject object{{"command", "MenuMap"}, {"factor", DoubleJson(c.factor)}, {"edges", EdgesJson(c.edges)}};
                // The recipe's key is stored, not the number of the enum value, so reordering
                // MapKind leaves written files readable.
                object["kind"] = RecipeOf(c.kind).key;
                // Left out where the map read no angle; ReadCommand takes the missing key as "no
                // degrees", not as 0.
                if (c.degrees)
                    object["degrees"] = *c.degrees;
                return object;
            },
            [](const command::TypedMap& c) {
                return QJsonObject{{"command", "TypedMap"},
                                   {"A", NumbersJson(c.map.A)},
                                   {"b", NumbersJson(c.map.b)},
                                   {"edges", EdgesJson(c.edges)}};
            },
            [](const command::FillBoxes& c) {
                return QJsonObject{{"command", "FillBoxes"},
                                   {"sample", QString::fromStdString(c.sample)},
                                   {"startTextsBefore", StartTextsJson(c.before.startTexts)},
                                   {"edgesBefore", EdgesJson(c.before.edges)},
                                   {"startTextsAfter", StartTextsJson(c.after.startTexts)},
                                   {"edgesAfter", EdgesJson(c.after.edges)}};
            },
            [](const command::Reset& c) { return QJsonObject{{"command", "Reset"}, {"ticked", EdgesJson(c.ticked)}}; },
        },
        command);
}

// Picks the kind by its name and throws a Fault at the first entry that does not fit. A missing
// name reads as empty and ends at the last line as an unknown command.
Command ReadCommand(const QJsonObject& object)
{
    const QString name = object["command"].toString();
    if (name == "Neu")
        return command::Neu{};
    if (name == "TakeStartValues") {
        // The start boxes take whole numbers of 32 bits, and nothing else.
        const auto values = ReadNumbers<CoordinateCount>(object["values"], QStringLiteral("Startwerte"));
        // ReadNumbers has admitted any finite double, so 2.5 or 3000000000 gets this far and is
        // refused here, with its box counted from 1.
        for (int i = 0; i < CoordinateCount; ++i)
            if (!(values[i] >= -2147483648.0 && values[i] <= 2147483647.0) || values[i] != std::trunc(values[i]))
                Broken(QStringLiteral("Startwert %1 ist keine ganze Zahl von −2147483648 bis 2147483647").arg(i + 1));
        return command::TakeStartValues{values};
    }
    if (name == "DrawPoints")
        return command::DrawPoints{};
    if (name == "DrawEdges")
        return command::DrawEdges{ReadEdges(object["edges"])};
    if (name == "Translate") {
        const QJsonArray v = object["vector"].toArray();
        if (v.size() != 3)
            Broken(QStringLiteral("Verschiebevektor"));
        return command::Translate{{ReadWhole(v[0], QStringLiteral("Verschiebevektor")),
                                   ReadWhole(v[1], QStringLiteral("Verschiebevektor")),
                                   ReadWhole(v[2], QStringLiteral("Verschiebevektor"))},
                                  ReadEdges(object["edges"])};
    }
    if (name == "MenuMap") {
        command::MenuMap c;
        // c.kind already holds a valid default, so an unknown key would pass as that map without
        // this flag.
        bool known = false;
        for (const MapRecipe& recipe : MapRecipes())
            if (object["kind"].toString() == QLatin1String(recipe.key)) {
                c.kind = recipe.kind;
                known = true;
            }
        if (!known)
            Broken(QStringLiteral("Abbildung %1").arg(Quoted(object["kind"].toString())));
        const std::optional<double> factor = ReadDouble(object["factor"]);
        if (!factor)
            Broken(QStringLiteral("Streckfaktor"));
        c.factor = *factor;
        // Asks for the key, not for its value: without it the angle stays empty, but a null under
        // it is refused by ReadWhole.
        if (object.contains("degrees"))
            c.degrees = ReadWhole(object["degrees"], QStringLiteral("Drehwinkel"));
        c.edges = ReadEdges(object["edges"]);
        return c;
    }
    if (name == "TypedMap")
        return command::TypedMap{{ReadNumbers<9>(object["A"], QStringLiteral("Matrix")),
                                  ReadNumbers<3>(object["b"], QStringLiteral("Vektor"))},
                                 ReadEdges(object["edges"])};
    if (name == "FillBoxes") {
        // The name of a sample figure's menu item: letters and digits.
        const QString sample = object["sample"].toString();
        static const QRegularExpression itemName(QStringLiteral("^[A-Za-z0-9]{1,40}$"));
        if (!itemName.match(sample).hasMatch())
            Broken(QStringLiteral("Musterfigur %1").arg(Quoted(sample)));
        return command::FillBoxes{sample.toStdString(),
                                  {ReadStartTexts(object["startTextsBefore"]), ReadEdges(object["edgesBefore"])},
                                  {ReadStartTexts(object["startTextsAfter"]), ReadEdges(object["edgesAfter"])}};
    }
    if (name == "Reset")
        return command::Reset{ReadEdges(object["ticked"])};
    // Needs no return after it, because Broken is declared [[noreturn]].
    Broken(QStringLiteral("unbekannter Befehl %1").arg(Quoted(name)));
}

QJsonObject BoxesJson(const LessonBoxes& boxes)
{
    QJsonArray start;
    for (const QString& text : boxes.startTexts)
        start.append(text);
    return {{"start", start},         {"vx", boxes.vx},
            {"vy", boxes.vy},         {"vz", boxes.vz},
            {"factor", boxes.factor}, {"angle", boxes.angle},
            {"edges", EdgesJson(boxes.edges)}};
}

// An empty object, as a missing "boxes" gives, passes the start texts as thirty empty ones and is
// then refused at the first of the single boxes: "Eingabefelder, Vektor x".
LessonBoxes ReadBoxes(const QJsonObject& object)
{
    LessonBoxes boxes;
    try {
        boxes.startTexts = ReadStartTexts(object["start"]).value_or(std::array<QString, CoordinateCount>{});
        // Each tuple ties a member to its key and to the name shown in a refusal. The keys must
        // match those BoxesJson writes.
        for (auto [field, key, name] :
             {std::tuple{&LessonBoxes::vx, "vx", "Vektor x"}, std::tuple{&LessonBoxes::vy, "vy", "Vektor y"},
              std::tuple{&LessonBoxes::vz, "vz", "Vektor z"}, std::tuple{&LessonBoxes::factor, "factor", "Streckfaktor"},
              std::tuple{&LessonBoxes::angle, "angle", "Drehwinkel"}})
            boxes.*field = ReadBoxText(object[key], QString::fromUtf8(name));
        boxes.edges = ReadEdges(object["edges"]);
    } catch (const Fault& fault) {
        Refuse(QStringLiteral("Eingabefelder"), fault.what);
    }
    return boxes;
}

// Takes a range so that JournalLine can write just the commands from `first` on, while LessonJson
// passes the whole list.
QJsonArray CommandsJson(std::vector<Command>::const_iterator from, std::vector<Command>::const_iterator to)
{
    QJsonArray commands;
    for (; from != to; ++from)
        commands.append(CommandJson(*from));
    return commands;
}

// The commands of the array, appended; `before` commands stand before them,
// for the places named in a refusal.
void ReadCommands(const QJsonValue& value, std::vector<Command>& commands, std::size_t before = 0)
{
    if (!value.isArray())
        Refuse({}, QStringLiteral("Liste der Befehle fehlt"));
    const QJsonArray array = value.toArray();
    // The limit covers the commands already held: 19990 before and 11 in the array make 20001 and
    // are refused. The message is thrown directly, because Refuse would call the lesson damaged.
    if (static_cast<qsizetype>(before) + array.size() > MaxCommands)
        throw LessonFileError(QStringLiteral("Die Lektion hat %1 Befehle; dieses Programm öffnet höchstens %2.")
                                  .arg(static_cast<qsizetype>(before) + array.size())
                                  .arg(MaxCommands)
                                  .toStdString());
    commands.reserve(before + static_cast<std::size_t>(array.size()));
    for (qsizetype i = 0; i < array.size(); ++i) {
        try {
            if (!array[i].isObject())
                Broken(QStringLiteral("kein Befehl"));
            commands.push_back(ReadCommand(array[i].toObject()));
        } catch (const Fault& fault) {
            // With 5 commands before, the second entry of the array (i = 1) is named "Befehl 7",
            // its place in the whole lesson.
            Refuse(QStringLiteral("Befehl %1").arg(static_cast<qsizetype>(before) + i + 1), fault.what);
        }
    }
}

int ReadDone(const QJsonValue& value, std::size_t commands)
{
    // A missing, fractional or non-numeric count becomes -1 and is refused. For 3 commands, 0 to 3
    // are valid, 3 meaning that nothing is left to redo.
    const int done = value.toInt(-1);
    if (done < 0 || done > static_cast<int>(commands))
        Refuse({}, QStringLiteral("Zahl der getanen Schritte"));
    return done;
}

} // namespace

QByteArray LessonJson(const LessonFile& lesson, qint64 journalLine)
{
    QJsonObject root{{"format", FormatName},
                     {"version", Version},
                     {"boxes", BoxesJson(lesson.boxes)},
                     {"commands", CommandsJson(lesson.commands.begin(), lesson.commands.end())},
                     {"done", lesson.done}};
    // Without a journal line the key is left out, and ReadLessonJson reads its absence as 0 again.
    if (journalLine > 0)
        root["journal"] = journalLine;
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

LessonFile ReadLessonJson(const QByteArray& json)
{
    return ReadLessonJson(json, nullptr);
}

LessonFile ReadLessonJson(const QByteArray& json, qint64* journalLine)
{
    if (json.size() > MaxLessonBytes)
        throw LessonFileError("Die Datei ist größer als 16 MiB und damit keine Lektion von Raumabbildungen.");
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // One message covers broken JSON, JSON that is no object and a foreign format name.
    if (error.error != QJsonParseError::NoError || !document.isObject() ||
        document.object()["format"].toString() != QLatin1String(FormatName))
        throw LessonFileError("Die Datei ist keine Lektion von Raumabbildungen.");
    const QJsonObject root = document.object();
    // Tested before the contents, so that a file of another version is reported as such and not as
    // damaged.
    if (root["version"].toInt(0) != Version)
        throw LessonFileError(QStringLiteral("Die Lektion hat die Fassung %1; dieses Programm liest Fassung %2.")
                                  .arg(Shortened(root["version"].toVariant().toString()))
                                  .arg(Version)
                                  .toStdString());
    LessonFile lesson;
    lesson.boxes = ReadBoxes(root["boxes"].toObject());
    ReadCommands(root["commands"], lesson.commands);
    // Comes after the commands, since their number is the upper bound for `done`.
    lesson.done = ReadDone(root["done"], lesson.commands.size());
    // Reached only when everything else was read; if reading throws, the caller's number stays as
    // it was.
    if (journalLine)
        *journalLine = root["journal"].toInteger(0);
    return lesson;
}

QByteArray JournalLine(qint64 number, const LessonFile& lesson, std::size_t first)
{
    // Keeps the iterator below within the vector. With first = 5 and 3 commands, the line says
    // first 3 and carries no commands.
    first = std::min(first, lesson.commands.size());
    const QJsonObject line{{"line", number},
                           {"first", static_cast<qint64>(first)},
                           {"commands", CommandsJson(lesson.commands.begin() + static_cast<std::ptrdiff_t>(first),
                                                     lesson.commands.end())},
                           {"done", lesson.done},
                           {"boxes", BoxesJson(lesson.boxes)}};
    // Compact output holds no line breaks, and JSON escapes those inside texts, so the one added
    // here ends the entry. RecoveredLesson relies on this when it splits the journal.
    return QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<LessonFile> RecoveredLesson(const QByteArray& kept, const QByteArray& journal)
{
    std::optional<LessonFile> lesson;
    qint64 last = 0; // the last line the lesson holds
    if (!kept.isEmpty()) {
        // Also sets `last` to the journal line the kept lesson names, so that the loop goes on
        // right after it.
        lesson = ReadLessonJson(kept, &last);
    }
    for (const QByteArray& text : journal.split('\n')) {
        if (text.isEmpty())
            continue;
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(text, &error);
        // A line cut short by the kill: the step it began was never
        // reported done, and nothing follows it.
        if (error.error != QJsonParseError::NoError || !document.isObject())
            break;
        const QJsonObject line = document.object();
        const qint64 number = line["line"].toInteger(0);
        if (number <= last)
            continue; // the kept lesson holds it already
        if (number != last + 1 || (!lesson && line["first"].toInteger(-1) != 0))
            throw LessonFileError("Die Lektion ist beschädigt: im Protokoll fehlt ein Schritt.");
        LessonFile next = lesson.value_or(LessonFile{});
        const qint64 first = line["first"].toInteger(-1);
        // Must precede resize(), which would fill a gap with default commands, that is with Neu,
        // if `first` lay beyond the end.
        if (first < 0 || first > static_cast<qint64>(next.commands.size()))
            Refuse(QStringLiteral("Protokoll, Zeile %1").arg(number), QStringLiteral("erster geänderter Befehl"));
        // Drops what the step replaced: with 5 commands, first 3 and one command in the line, the
        // lesson then has 4.
        next.commands.resize(static_cast<std::size_t>(first));
        ReadCommands(line["commands"], next.commands, next.commands.size());
        next.done = ReadDone(line["done"], next.commands.size());
        next.boxes = ReadBoxes(line["boxes"].toObject());
        lesson = std::move(next);
        last = number;
    }
    return lesson;
}
