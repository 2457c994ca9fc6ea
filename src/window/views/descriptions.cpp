// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/views/descriptions.h"

#include "drawing/colours.h"
#include "words/step_words.h"

namespace {

// Passes the window's requests on to the functions that word steps, numbers and the picture,
// converting between QString and std::string on the way. Both kinds of map, from the menu and by
// translation, end in ShownStep, which puts rich text for the tooltip beside the unchanged plain
// text.
QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

// The step's words as the window shows them: the tooltip a table of the
// matrix under the heading.
MapText ShownStep(const StepText& step)
{
    // Each inserted text is escaped, since the tooltip is HTML and a < or & would otherwise be
    // taken as markup; the plain text stays as it is.
    MapText text{QStringLiteral("<p><b>%1</b></p>").arg(Q(step.heading).toHtmlEscaped()), Q(step.plain)};
    if (step.matrix) {
        text.tooltip += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"3\">");
        for (std::size_t r = 0; r < 3; ++r) {
            text.tooltip += QStringLiteral("<tr>");
            // The matrix is stored row by row: r = 2, c = 0 reads entry 6.
            for (std::size_t c = 0; c < 3; ++c)
                text.tooltip += QStringLiteral("<td align=\"right\">%1</td>").arg(Q((*step.matrix)[3 * r + c]).toHtmlEscaped());
            text.tooltip += QStringLiteral("</tr>");
        }
        text.tooltip += QStringLiteral("</table>");
    }
    // Tested apart from the matrix, so a step with only a vector gets its line too.
    if (step.vector)
        text.tooltip += QStringLiteral("<p>Vektor %1</p>").arg(Q(VectorText(*step.vector)).toHtmlEscaped());
    if (!step.formula.empty())
        text.tooltip += QStringLiteral("<p>%1</p>").arg(Q(step.formula).toHtmlEscaped());
    return text;
}

QString ColourName(const QColor& colour)
{
    if (colour == ClLime)
        return QStringLiteral("grün");
    if (colour == ClTeal)
        return QStringLiteral("blaugrün");
    if (colour == ClRed)
        return QStringLiteral("rot");
    if (colour == ClBlue)
        return QStringLiteral("blau");
    if (colour == ClPurple)
        return QStringLiteral("violett");
    // Any other colour is given by its hexadecimal name, in the form #rrggbb.
    return colour.name();
}

QString MapHeading(MapKind kind, std::optional<double> factor, std::optional<std::int32_t> degrees,
                   const QString& separator)
{
    return Q(StepHeading(kind, factor, degrees, separator.toStdString()));
}

QString TranslationHeading(const std::optional<std::array<std::int32_t, 3>>& vector)
{
    return Q(TranslationStepHeading(vector));
}

MapText DescribeMap(MapKind kind, std::optional<double> factor, std::optional<std::int32_t> degrees,
                    const QString& separator)
{
    return ShownStep(DescribeMenuStep(kind, factor, degrees, separator.toStdString()));
}

MapText DescribeTranslation(const std::optional<std::array<std::int32_t, 3>>& vector)
{
    return ShownStep(DescribeTranslationStep(vector));
}

QString ShortestNumber(double value, const QString& separator)
{
    // The std::string separator selects the other overload; with a QString this function would
    // call itself without end.
    return Q(::ShortestNumber(value, separator.toStdString()));
}

QString DescribePicture(const QString& lastDrawn, int images, const PointArray& points, const QString& separator)
{
    return Q(::DescribePicture(lastDrawn.toStdString(), images, points, separator.toStdString()));
}
