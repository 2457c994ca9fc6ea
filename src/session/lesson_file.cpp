// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session/lesson_file.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <utility>

namespace {

constexpr const char* FormatName = "raumabbildungen-lektion";
constexpr int Version = 1;

constexpr std::pair<MapKind, const char*> KindNames[] = {
    {MapKind::ReflectOrigin, "ReflectOrigin"},   {MapKind::ReflectXAxis, "ReflectXAxis"},
    {MapKind::ReflectYAxis, "ReflectYAxis"},     {MapKind::ReflectZAxis, "ReflectZAxis"},
    {MapKind::ReflectXyPlane, "ReflectXyPlane"}, {MapKind::ReflectYzPlane, "ReflectYzPlane"},
    {MapKind::ReflectXzPlane, "ReflectXzPlane"}, {MapKind::StretchOrigin, "StretchOrigin"},
    {MapKind::StretchXAxis, "StretchXAxis"},     {MapKind::StretchYAxis, "StretchYAxis"},
    {MapKind::StretchZAxis, "StretchZAxis"},     {MapKind::StretchXyPlane, "StretchXyPlane"},
    {MapKind::StretchYzPlane, "StretchYzPlane"}, {MapKind::StretchXzPlane, "StretchXzPlane"},
    {MapKind::RotateXAxis, "RotateXAxis"},       {MapKind::RotateYAxis, "RotateYAxis"},
    {MapKind::RotateZAxis, "RotateZAxis"},
};

[[noreturn]] void Broken(const QString& what)
{
    throw LessonFileError(QStringLiteral("Die Lektion ist beschädigt: %1.").arg(what).toStdString());
}

// Edges as the list of the ticked ones' numbers, 1 to 45.
QJsonArray EdgesJson(const EdgeChecks& edges)
{
    QJsonArray ticked;
    for (int k = 0; k < EdgeCount; ++k)
        if (edges[k])
            ticked.append(k + 1);
    return ticked;
}

EdgeChecks ReadEdges(const QJsonValue& value)
{
    if (!value.isArray())
        Broken(QStringLiteral("Kanten fehlen"));
    EdgeChecks edges{};
    for (const QJsonValue& k : value.toArray()) {
        const int number = k.toInt(0);
        if (number < 1 || number > EdgeCount)
            Broken(QStringLiteral("Kante %1").arg(k.toVariant().toString()));
        edges[number - 1] = true;
    }
    return edges;
}

// JSON has no negative zero that survives: it is written as the text "-0".
QJsonValue DoubleJson(double value)
{
    if (value == 0.0 && std::signbit(value))
        return QStringLiteral("-0");
    return value;
}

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
    const double number = value.toDouble(NAN);
    if (!(number >= -2147483648.0 && number <= 2147483647.0) || number != std::trunc(number))
        Broken(what);
    return static_cast<std::int32_t>(number);
}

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
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    const QJsonArray array = value.toArray();
    if (array.size() != CoordinateCount)
        Broken(QStringLiteral("Startwerte"));
    std::array<QString, CoordinateCount> texts;
    for (int i = 0; i < CoordinateCount; ++i) {
        if (!array[i].isString())
            Broken(QStringLiteral("Startwerte"));
        texts[i] = array[i].toString();
    }
    return texts;
}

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
                for (const auto& [kind, name] : KindNames)
                    if (kind == c.kind)
                        object["kind"] = name;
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

Command ReadCommand(const QJsonObject& object)
{
    const QString name = object["command"].toString();
    if (name == "Neu")
        return command::Neu{};
    if (name == "TakeStartValues")
        return command::TakeStartValues{ReadNumbers<CoordinateCount>(object["values"], QStringLiteral("Startwerte"))};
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
        bool known = false;
        for (const auto& [kind, kindName] : KindNames)
            if (object["kind"].toString() == QLatin1String(kindName)) {
                c.kind = kind;
                known = true;
            }
        if (!known)
            Broken(QStringLiteral("Abbildung „%1“").arg(object["kind"].toString()));
        const std::optional<double> factor = ReadDouble(object["factor"]);
        if (!factor)
            Broken(QStringLiteral("Streckfaktor"));
        c.factor = *factor;
        if (object.contains("degrees"))
            c.degrees = ReadWhole(object["degrees"], QStringLiteral("Drehwinkel"));
        c.edges = ReadEdges(object["edges"]);
        return c;
    }
    if (name == "TypedMap")
        return command::TypedMap{{ReadNumbers<9>(object["A"], QStringLiteral("Matrix")),
                                  ReadNumbers<3>(object["b"], QStringLiteral("Vektor"))},
                                 ReadEdges(object["edges"])};
    if (name == "FillBoxes")
        return command::FillBoxes{object["sample"].toString().toStdString(),
                                  {ReadStartTexts(object["startTextsBefore"]), ReadEdges(object["edgesBefore"])},
                                  {ReadStartTexts(object["startTextsAfter"]), ReadEdges(object["edgesAfter"])}};
    if (name == "Reset")
        return command::Reset{ReadEdges(object["ticked"])};
    Broken(QStringLiteral("unbekannter Befehl „%1“").arg(name));
}

} // namespace

QByteArray LessonJson(const LessonFile& lesson)
{
    QJsonArray start;
    for (const QString& text : lesson.boxes.startTexts)
        start.append(text);
    const QJsonObject boxes{{"start", start},         {"vx", lesson.boxes.vx},
                            {"vy", lesson.boxes.vy},  {"vz", lesson.boxes.vz},
                            {"factor", lesson.boxes.factor}, {"angle", lesson.boxes.angle},
                            {"edges", EdgesJson(lesson.boxes.edges)}};
    QJsonArray commands;
    for (const Command& command : lesson.commands)
        commands.append(CommandJson(command));
    const QJsonObject root{{"format", FormatName}, {"version", Version}, {"boxes", boxes},
                           {"commands", commands}, {"done", lesson.done}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

LessonFile ReadLessonJson(const QByteArray& json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject() ||
        document.object()["format"].toString() != QLatin1String(FormatName))
        throw LessonFileError("Die Datei ist keine Lektion von Raumabbildungen.");
    const QJsonObject root = document.object();
    if (root["version"].toInt(0) != Version)
        throw LessonFileError(QStringLiteral("Die Lektion hat die Fassung %1; dieses Programm liest Fassung %2.")
                                  .arg(root["version"].toVariant().toString())
                                  .arg(Version)
                                  .toStdString());
    LessonFile lesson;
    const QJsonObject boxes = root["boxes"].toObject();
    lesson.boxes.startTexts = ReadStartTexts(boxes["start"]).value_or(std::array<QString, CoordinateCount>{});
    for (auto [field, key] : {std::pair{&LessonBoxes::vx, "vx"}, std::pair{&LessonBoxes::vy, "vy"},
                              std::pair{&LessonBoxes::vz, "vz"}, std::pair{&LessonBoxes::factor, "factor"},
                              std::pair{&LessonBoxes::angle, "angle"}}) {
        if (!boxes[key].isString())
            Broken(QString::fromLatin1(key));
        lesson.boxes.*field = boxes[key].toString();
    }
    lesson.boxes.edges = ReadEdges(boxes["edges"]);
    for (const QJsonValue& command : root["commands"].toArray()) {
        if (!command.isObject())
            Broken(QStringLiteral("Befehl"));
        lesson.commands.push_back(ReadCommand(command.toObject()));
    }
    lesson.done = root["done"].toInt(-1);
    if (lesson.done < 0 || lesson.done > static_cast<int>(lesson.commands.size()))
        Broken(QStringLiteral("Zahl der getanen Schritte"));
    return lesson;
}
