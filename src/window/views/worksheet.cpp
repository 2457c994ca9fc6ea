// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/views/worksheet.h"

#include <QAbstractTextDocumentLayout>
#include <QSaveFile>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <vector>

#include "drawing/fixed_element_drawing.h"
#include "drawing/picture_painter.h"
#include "drawing/surface.h"
#include "window/views/maths_layout.h"

namespace {

// The row in lines of at most `columns` characters of the fixed-pitch face.
QString WrappedRow(const QString& row, int columns)
{
    return BrokenLines(row, [columns](const QString& line) { return line.size() <= columns; }).join(u'\n');
}

// The tables and the history as a document the width of the page.
QString SheetHtml(const Worksheet& sheet, int columns)
{
    const auto table = [&](const std::array<QString, CoordinateCount>& texts) {
        QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr><th></th>");
        for (int n = 1; n <= PointCount; ++n)
            html += QStringLiteral("<th>%1</th>").arg(QChar('A' + n - 1));
        html += QStringLiteral("</tr>");
        for (int r = 0; r < 3; ++r) {
            html += QStringLiteral("<tr><th>%1</th>").arg(sheet.axisNames[static_cast<std::size_t>(r)]);
            for (int n = 1; n <= PointCount; ++n)
                html += QStringLiteral("<td align=\"right\">%1</td>").arg(texts[PointIndex(n, r)].toHtmlEscaped());
            html += QStringLiteral("</tr>");
        }
        return html + QStringLiteral("</table>");
    };
    const auto rows = [columns](const QStringList& lines) {
        QString html;
        for (const QString& line : lines)
            html += QStringLiteral("<p class=\"row\">%1</p>").arg(WrappedRow(line, columns).toHtmlEscaped());
        return html;
    };
    return QStringLiteral("<h3>Anfangswerte</h3>") + table(sheet.startTexts) +
           QStringLiteral("<h3>Aktuelle Koordinaten</h3>") + table(sheet.currentTexts) +
           QStringLiteral("<h3>Abbildungen seit „Anfangswerte übernehmen“</h3>") + rows(sheet.maps) +
           QStringLiteral("<h3>Alle zusammen als eine Abbildung</h3>") + rows(sheet.composed);
}

// A block format changed by a cursor is laid out again only in part: the
// places of the blocks after it, and the number of pages, are taken anew.
void LayOutAgain(QTextDocument& document)
{
    document.markContentsDirty(0, document.characterCount());
    document.documentLayout()->documentSize();
}

// The page a block's first line is on.
int PageOf(const QTextDocument& document, const QTextBlock& block, double pageHeight)
{
    const QRectF box = document.documentLayout()->blockBoundingRect(block);
    const double top = box.top() + (block.layout() && block.layout()->lineCount() > 0 ? block.layout()->lineAt(0).y() : 0);
    return static_cast<int>(std::floor(top / pageHeight));
}

// A heading begins a new page where the rows it heads would begin on the
// next: a heading alone at the foot of a page, its matrix over the page,
// is what a class cannot read.
void KeepHeadingsWithWhatFollows(QTextDocument& document, double pageHeight)
{
    constexpr int Kept = 4; // the rows of a heading's formula or matrix
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 0)
            continue;
        QTextBlock last = block;
        for (int i = 0; i < Kept && last.next().isValid(); ++i)
            last = last.next();
        if (PageOf(document, block, pageHeight) == PageOf(document, last, pageHeight))
            continue;
        QTextBlockFormat format = block.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(block).setBlockFormat(format);
        LayOutAgain(document);
    }
}

// Whether the block is a row of a matrix as the rows set it: "A = [ … ]"
// and the rows under it, "    [ … ]" (each line of a row is a block).
bool IsMatrixRow(const QTextBlock& block)
{
    return block.text().trimmed().startsWith(u'[') || block.text().startsWith(QStringLiteral("A = ["));
}

// A matrix whose rows would stand on two pages begins on the next, with
// the line before it: a matrix over a page break is what a class cannot
// read. Only what fits on a page is moved.
void KeepBlocksAndMatricesWhole(QTextDocument& document, double pageHeight)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (QTextCursor(block).currentTable())
            continue; // a cell of the tables, which break by their rows
        // A matrix's rows go with the line before them (its step's heading,
        // "x⃗′ = A · x⃗ + b⃗").
        if (IsMatrixRow(block))
            continue;
        QTextBlock last = block;
        while (last.next().isValid() && IsMatrixRow(last.next()))
            last = last.next();
        const QRectF first = document.documentLayout()->blockBoundingRect(block);
        const QRectF end = document.documentLayout()->blockBoundingRect(last);
        if (end.bottom() - first.top() > pageHeight)
            continue;
        const int top = static_cast<int>(std::floor(first.top() / pageHeight));
        const int bottom = static_cast<int>(std::floor((end.bottom() - 1) / pageHeight));
        if (top == bottom || block.blockFormat().pageBreakPolicy() == QTextFormat::PageBreak_AlwaysBefore)
            continue;
        QTextBlockFormat format = block.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(block).setBlockFormat(format);
        LayOutAgain(document);
    }
}

} // namespace

void PaintWorksheet(QPagedPaintDevice& device, const Worksheet& sheet)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                     QPageLayout::Millimeter));
    QPainter painter(&device);
    const QRect page = painter.viewport();
    const double millimetre = device.logicalDpiX() / 25.4;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(static_cast<int>(4 * millimetre)); // 11 pt

    // The heading.
    QFont heading = font;
    heading.setBold(true);
    heading.setPixelSize(static_cast<int>(5.5 * millimetre));
    painter.setFont(heading);
    painter.drawText(QRectF(0, 0, page.width(), 8 * millimetre), Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("Raumabbildungen – Arbeitsblatt"));

    // The picture, 110 mm square, as shapes; the names and axes over it.
    const double side = 110 * millimetre;
    const QRectF box(0, 9 * millimetre, side, side);
    painter.save();
    painter.setClipRect(box);
    painter.fillRect(box, Qt::white);
    QTransform transform;
    transform.translate(box.left(), box.top());
    transform.scale(side / SurfaceSize, side / SurfaceSize);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setTransform(transform);
    // Each step with its own dashes too: a worksheet is often copied in grey.
    PaintPicture(painter, *sheet.picture, QRectF(0, 0, SurfaceSize, SurfaceSize), nullptr, nullptr,
                 StepDashing(*sheet.picture, sheet.steps));
    painter.resetTransform();
    PaintFixedElements(painter, sheet.fixed.elements, Oblique, transform, QRectF(0, 0, SurfaceSize, SurfaceSize),
                       0.5 * millimetre);
    QFont names = font;
    names.setPixelSize(static_cast<int>(3.5 * millimetre));
    PaintAxes(painter, transform, names, sheet.axisNames, std::nullopt, box);
    PaintNames(painter, transform, NamesOf(*sheet.picture, sheet.steps, false), names, {},
               DeviceLines(*sheet.picture, transform, box));
    painter.restore();
    painter.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 0));
    painter.drawRect(box);
    // The legend beside it.
    std::vector<LegendEntry> legend = LegendOf(*sheet.picture, sheet.steps, false, true);
    for (const LegendEntry& entry : FixedLegend(sheet.fixed))
        legend.push_back(entry);
    // Within the page's margin: a long entry wraps.
    const int legendLeft = static_cast<int>(box.right() + 4 * millimetre);
    PaintLegend(painter, legend, font, QPoint(legendLeft, static_cast<int>(box.top())), page.width() - legendLeft);

    // The tables and the history below, page after page: the document
    // lays itself out in pages, so that no line is cut, and begins on the
    // first below the picture.
    QTextDocument document;
    document.documentLayout()->setPaintDevice(&device);
    document.setDefaultFont(font);
    // The rows in fixed pitch, so that a matrix's columns stand one below
    // the other; a long row wrapped where a class reads it whole.
    document.setDefaultStyleSheet(
        QStringLiteral("p.row { font-family: 'Liberation Mono'; white-space: pre; margin: 0; }"));
    document.setDocumentMargin(0);
    QFont mono(QStringLiteral("Liberation Mono"));
    mono.setPixelSize(font.pixelSize());
    const int columns = static_cast<int>(page.width() / QFontMetricsF(mono, &device).horizontalAdvance(u'0'));
    document.setHtml(SheetHtml(sheet, columns));
    // The room of the heading and the picture: an empty frame of their
    // height before the first line.
    QTextCursor start(&document);
    QTextFrameFormat room;
    room.setHeight(box.bottom() + 2 * millimetre);
    room.setMargin(0);
    room.setPadding(0);
    room.setBorder(0);
    start.insertFrame(room);
    document.setPageSize(QSizeF(page.width(), page.height()));
    KeepHeadingsWithWhatFollows(document, page.height());
    KeepBlocksAndMatricesWhole(document, page.height());
    for (int k = 0; k < document.pageCount(); ++k) {
        if (k > 0)
            device.newPage();
        painter.save();
        painter.translate(0, -k * page.height());
        // A line that ends where the page ends, or begins where the next
        // begins, touches both pages' rectangles: drawn only on its own,
        // so that the file holds each line once.
        document.drawContents(&painter, QRectF(0, k * page.height() + 0.5, page.width(), page.height() - 1));
        painter.restore();
    }
}

bool WriteWorksheetPdf(const QString& path, const Worksheet& sheet)
{
    // Written whole or not at all.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    {
        QPdfWriter writer(&file);
        writer.setResolution(300);
        writer.setTitle(QStringLiteral("Raumabbildungen – Arbeitsblatt"));
        writer.setCreator(QStringLiteral("Raumabbildungen"));
        PaintWorksheet(writer, sheet);
    }
    return file.commit();
}
