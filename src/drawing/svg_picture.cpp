// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/svg_picture.h"


#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "drawing/clipping.h"

namespace {

// A pixel's centre lies half a unit in from its top left corner: the
// picture's pixel (x, y) is the SVG square from (x, y) to (x + 1, y + 1).
constexpr long double Centre = 0.5L;

std::string Number(long double v)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.4Lf", v);
    std::string text = buffer;
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text == "-0" ? "0" : text;
}

std::string Colour(const QColor& colour)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", colour.red(), colour.green(), colour.blue());
    return buffer;
}

// The stroke of a pen: its colour and width, and for a dotted pen one dot
// of the pen's width to two gaps.
std::string Stroke(const Pen& pen, const std::string& colour)
{
    std::string text = " stroke=\"" + colour + "\" stroke-width=\"" + std::to_string(pen.width) + "\"";
    if (pen.style == PenStyle::Dot)
        text += " stroke-dasharray=\"" + std::to_string(pen.width) + " " + std::to_string(2 * pen.width) + "\"";
    return text;
}

void Line(std::string& svg, const DrawOp& op)
{
    const Pen& pen = op.pen;
    if (op.x1 == op.x2 && op.y1 == op.y2) { // a point: the pen's square
        const std::int64_t low = -(pen.width / 2);
        svg += "<rect x=\"" + Number(op.x1 + low) + "\" y=\"" + Number(op.y1 + low) + "\" width=\"" +
               std::to_string(pen.width) + "\" height=\"" + std::to_string(pen.width) + "\" fill=\"" +
               Colour(pen.colour) + "\"/>\n";
        return;
    }
    // Only the part within a margin around the picture, its direction kept,
    // so that far ends do not become numbers a reader cannot take.
    const auto segment = ClipToSquare(op.x1, op.y1, op.x2, op.y2, -64, SurfaceSize + 64);
    if (!segment)
        return;
    const std::string ends = "x1=\"" + Number(segment->x1 + Centre) + "\" y1=\"" + Number(segment->y1 + Centre) +
                             "\" x2=\"" + Number(segment->x2 + Centre) + "\" y2=\"" + Number(segment->y2 + Centre) +
                             "\"";
    if (pen.style == PenStyle::Dot) { // the gaps are painted white
        Pen under = pen;
        under.style = PenStyle::Solid;
        svg += "<line " + ends + Stroke(under, "#ffffff") + "/>\n";
        // Where the visible part starts later, the pattern keeps its phase.
        const long double skipped =
            std::hypot(segment->x1 - static_cast<long double>(op.x1), segment->y1 - static_cast<long double>(op.y1));
        svg += "<line " + ends + Stroke(pen, Colour(pen.colour));
        if (skipped > 0)
            svg += " stroke-dashoffset=\"" + Number(std::fmod(skipped, 3.0L * pen.width)) + "\"";
        svg += "/>\n";
        return;
    }
    svg += "<line " + ends + Stroke(pen, Colour(pen.colour)) + "/>\n";
}

// A box covers x1 … x2−1 and y1 … y2−1: its outline runs through the centres
// of its outermost pixels.
void Shape(std::string& svg, const DrawOp& op)
{
    const auto cut = [](std::int64_t v) { return static_cast<long double>(std::clamp<std::int64_t>(v, -1024, SurfaceSize + 1024)); };
    const long double x1 = cut(op.x1), y1 = cut(op.y1), x2 = cut(op.x2), y2 = cut(op.y2);
    if (x2 <= x1 || y2 <= y1)
        return;
    const std::string stroke = Stroke(op.pen, Colour(op.pen.colour)) + " fill=\"#ffffff\"";
    if (op.kind == DrawOp::Kind::Rectangle) {
        svg += "<rect x=\"" + Number(x1 + Centre) + "\" y=\"" + Number(y1 + Centre) + "\" width=\"" +
               Number(x2 - x1 - 1) + "\" height=\"" + Number(y2 - y1 - 1) + "\"" + stroke + "/>\n";
    } else {
        svg += "<ellipse cx=\"" + Number((x1 + x2) / 2) + "\" cy=\"" + Number((y1 + y2) / 2) + "\" rx=\"" +
               Number((x2 - x1 - 1) / 2) + "\" ry=\"" + Number((y2 - y1 - 1) / 2) + "\"" + stroke + "/>\n";
    }
}

} // namespace

QByteArray PictureAsSvg(const Surface& surface)
{
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"600\" height=\"600\" "
        "viewBox=\"0 0 600 600\" shape-rendering=\"crispEdges\">\n"
        "<title>Raumabbildungen</title>\n"
        "<rect x=\"0\" y=\"0\" width=\"600\" height=\"600\" fill=\"#ffffff\"/>\n"
        "<g fill=\"none\" stroke-linecap=\"butt\" stroke-linejoin=\"miter\">\n";
    for (const DrawOp& op : surface.Recording()) {
        if (op.kind == DrawOp::Kind::Line)
            Line(svg, op);
        else
            Shape(svg, op);
    }
    svg += "</g>\n</svg>\n";
    return QByteArray::fromStdString(svg);
}
