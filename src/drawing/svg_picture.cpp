// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/svg_picture.h"


#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "drawing/clipping.h"
#include "drawing/pen_rules.h"

namespace {

// A pixel's centre lies half a unit in from its top left corner: the
// picture's pixel (x, y) is the SVG square from (x, y) to (x + 1, y + 1).
constexpr long double Centre = 0.5L;

std::string Number(long double v)
{
    // Always with a point: the C library writes the decimal separator of the
    // locale the application sets, "20,5" under German settings, which no
    // SVG reader takes. std::to_chars is no way out: for long double the
    // Windows build's C++ library formats through printf as well. The four
    // decimals are the last four characters.
    const int length = std::snprintf(nullptr, 0, "%.4Lf", v);
    std::string text(static_cast<std::size_t>(std::max(length, 0)), '\0');
    std::snprintf(text.data(), text.size() + 1, "%.4Lf", v);
    const std::size_t whole = text.find_first_not_of("-0123456789");
    if (whole != std::string::npos && text.size() >= whole + 5)
        text = text.substr(0, whole) + "." + text.substr(text.size() - 4);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text == "-0" ? "0" : text;
}

std::string Colour(QRgb colour)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", qRed(colour), qGreen(colour), qBlue(colour));
    return buffer;
}

// The stroke of a pen: its colour and width, and for a dotted pen a dot
// of one piece, then the gaps.
std::string Stroke(const Pen& pen, const std::string& colour)
{
    std::string text = " stroke=\"" + colour + "\" stroke-width=\"" + std::to_string(pen.width) + "\"";
    if (pen.style == PenStyle::Dot)
        text += " stroke-dasharray=\"" + std::to_string(PieceLength(pen)) + " " +
                std::to_string((PiecesPerPeriod - 1) * PieceLength(pen)) + "\"";
    return text;
}

void Line(std::string& svg, const DrawOp& op)
{
    const Pen& pen = op.pen;
    if (op.x1 == op.x2 && op.y1 == op.y2) { // a point: the pen's square
        const PixelSquare square = PointSquare(op.x1, op.y1, pen);
        svg += "<rect x=\"" + Number(square.left) + "\" y=\"" + Number(square.top) + "\" width=\"" +
               std::to_string(square.size) + "\" height=\"" + std::to_string(square.size) + "\" fill=\"" +
               Colour(pen.colour) + "\"/>\n";
        return;
    }
    // Only the part within a margin around the picture, its direction kept,
    // so that far ends do not become numbers a reader cannot take.
    const auto segment = ClipToSquare(op.x1, op.y1, op.x2, op.y2, ClipLow, ClipHigh);
    if (!segment)
        return;
    const std::string ends = "x1=\"" + Number(segment->x1 + Centre) + "\" y1=\"" + Number(segment->y1 + Centre) +
                             "\" x2=\"" + Number(segment->x2 + Centre) + "\" y2=\"" + Number(segment->y2 + Centre) +
                             "\"";
    if (pen.style == PenStyle::Dot) { // the gaps are painted white
        Pen under = pen;
        under.style = PenStyle::Solid;
        svg += "<line " + ends + Stroke(under, Colour(BrushColour)) + "/>\n";
        // Where the visible part starts later, the pattern keeps its phase.
        const long double skipped =
            std::hypot(segment->x1 - static_cast<long double>(op.x1), segment->y1 - static_cast<long double>(op.y1));
        svg += "<line " + ends + Stroke(pen, Colour(pen.colour));
        if (skipped > 0)
            svg += " stroke-dashoffset=\"" +
                   Number(std::fmod(skipped, static_cast<long double>(PiecesPerPeriod * PieceLength(pen)))) + "\"";
        svg += "/>\n";
        return;
    }
    svg += "<line " + ends + Stroke(pen, Colour(pen.colour)) + "/>\n";
}

// A rectangle or an ellipse on its box, filled with the brush.
void Shape(std::string& svg, const DrawOp& op)
{
    const auto box = BoxOutline(op.x1, op.y1, op.x2, op.y2);
    if (!box)
        return;
    const std::string stroke = Stroke(op.pen, Colour(op.pen.colour)) + " fill=\"" + Colour(BrushColour) + "\"";
    if (op.kind == DrawOp::Kind::Rectangle) {
        svg += "<rect x=\"" + Number(box->left()) + "\" y=\"" + Number(box->top()) + "\" width=\"" +
               Number(box->width()) + "\" height=\"" + Number(box->height()) + "\"" + stroke + "/>\n";
    } else {
        svg += "<ellipse cx=\"" + Number(box->center().x()) + "\" cy=\"" + Number(box->center().y()) +
               "\" rx=\"" + Number(box->width() / 2) + "\" ry=\"" + Number(box->height() / 2) + "\"" + stroke +
               "/>\n";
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
        "<rect x=\"0\" y=\"0\" width=\"600\" height=\"600\" fill=\"" + Colour(BrushColour) + "\"/>\n"
        "<g fill=\"none\" stroke-linecap=\"butt\" stroke-linejoin=\"miter\">\n";
    // What the picture shows: the operations since the last clearing, which
    // is the white background above.
    const DisplayList& operations = surface.Operations();
    for (std::size_t i = surface.FirstShown(); i < operations.size(); ++i) {
        const DrawOp op = operations[i];
        if (op.kind == DrawOp::Kind::Line)
            Line(svg, op);
        else if (op.kind != DrawOp::Kind::Clear)
            Shape(svg, op);
    }
    svg += "</g>\n</svg>\n";
    return QByteArray::fromStdString(svg);
}
