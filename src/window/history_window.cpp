// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/history_window.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "geometry/affine_map.h"
#include "geometry/map_analysis.h"
#include "geometry/rational.h"
#include "session/session.h"
#include "window/composed_texts.h"
#include "window/descriptions.h"
#include "window/menu_table.h"

namespace {

QListWidget* RowList(const QString& name, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setAccessibleName(name);
    list->setWordWrap(true);
    // Fixed pitch, so that the columns of a matrix stand one below the other.
    list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

// A row as a screen reader reads it and the copy holds it; shown laid out
// where that is given (a matrix as a matrix).
void AddRow(QListWidget* list, const QString& text, const QString& tooltip = {}, const QString& shown = {})
{
    auto* item = new QListWidgetItem(shown.isEmpty() ? text : shown, list);
    item->setData(Qt::AccessibleTextRole, text);
    item->setToolTip(tooltip);
}

// The map with its matrix laid out below its heading.
QString Shown(int number, const MapText& text)
{
    if (!text.matrix)
        return {};
    QString shown = QStringLiteral("%1. %2\n").arg(number).arg(text.heading) + MatrixLayout(*text.matrix, QStringLiteral("   ")).join('\n');
    if (text.vector)
        shown += QStringLiteral("\n   Vektor ") + VectorText(*text.vector);
    return shown;
}

} // namespace

HistoryWindow::HistoryWindow(const Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), session_(session)
{
    setObjectName("Verlauf");
    setWindowTitle(QStringLiteral("Verlauf"));
    auto* layout = new QVBoxLayout(this);
    auto* mapsLabel = new QLabel(QStringLiteral("Abbildungen seit „Anfangswerte übernehmen“:"), this);
    maps_ = RowList(QStringLiteral("Abbildungen"), this);
    mapsLabel->setBuddy(maps_);
    auto* composedLabel = new QLabel(QStringLiteral("Alle zusammen als eine Abbildung:"), this);
    composed_ = RowList(QStringLiteral("Zusammengesetzte Abbildung"), this);
    composedLabel->setBuddy(composed_);
    copy_ = new QPushButton(QStringLiteral("Verlauf &kopieren"), this);
    connect(copy_, &QPushButton::clicked, this, &HistoryWindow::Copy);
    layout->addWidget(mapsLabel);
    layout->addWidget(maps_, 3);
    layout->addWidget(composedLabel);
    layout->addWidget(composed_, 2);
    layout->addWidget(copy_, 0, Qt::AlignRight);
    resize(520, 560);
}

void HistoryWindow::Refresh(const QString& separator)
{
    // A screen reader reads the row the arrow keys move to; that place in
    // each list stays where it can.
    const int mapRow = maps_->currentRow();
    const int composedRow = composed_->currentRow();
    Fill(separator);
    if (mapRow >= 0)
        maps_->setCurrentRow(std::min(mapRow, maps_->count() - 1));
    if (composedRow >= 0)
        composed_->setCurrentRow(std::min(composedRow, composed_->count() - 1));
}

void HistoryWindow::Fill(const QString& separator)
{
    maps_->clear();
    composed_->clear();
    QStringList latex;
    AffineMap composed = IdentityMap();
    // The same maps as fractions, as long as every one of them is exact.
    std::optional<RationalMap> exact = RationalIdentity();
    // And in the root field while every step lies in it (turns by
    // multiples of 15°).
    std::optional<RootMap> root = RootIdentity();
    int number = 0;
    bool overflow = false;
    for (const AppliedMap& map : session_.AppliedMapsInOrder()) {
        ++number;
        MapText text;
        if (map.typed) {
            text = DescribeTypedMap(*map.typed, separator);
            latex << QStringLiteral("%1.\\ \\text{%2}: x \\mapsto %3 \\cdot x + %4")
                         .arg(number)
                         .arg(LatexText(text.heading), LatexMatrix(*text.matrix), LatexVector(*text.vector));
        } else if (map.kind) {
            text = DescribeMap(MapActionFor(*map.kind), map.factor, map.degrees, separator);
            latex << QStringLiteral("%1.\\ \\text{%2}: %3")
                         .arg(number)
                         .arg(LatexText(MapHeading(MapActionFor(*map.kind), map.factor, map.degrees, separator)),
                              LatexMatrix(*text.matrix));
        } else {
            text = DescribeTranslation(map.vector);
            latex << QStringLiteral("%1.\\ \\text{%2}").arg(number).arg(LatexText(TranslationHeading(map.vector)));
        }
        AddRow(maps_, QStringLiteral("%1. %2").arg(number).arg(text.plain), text.tooltip, Shown(number, text));
        try {
            composed = map.typed  ? ThenAffine(composed, *map.typed)
                       : map.kind ? ThenMatrix(composed, map.matrix)
                                  : ThenTranslation(composed, map.vector);
        } catch (const EOverflow&) {
            overflow = true;
        }
        // A typed map's entries as typed, once for both ways.
        const std::optional<RootMap> typed = map.typed ? std::optional(TypedRootMap(*map.typed)) : std::nullopt;
        if (exact) {
            const std::optional<RationalMap> step = typed      ? RationalOf(*typed)
                                                    : map.kind ? ExactMenuMap(*map.kind, map.factor, map.degrees)
                                                               : ExactTranslation(map.vector);
            exact = step ? std::optional(Then(*exact, *step)) : std::nullopt;
        }
        if (root) {
            try {
                const std::optional<RootMap> step = typed      ? typed
                                                    : map.kind ? RootMenuMap(*map.kind, map.factor, map.degrees)
                                                               : std::optional(RootOf(ExactTranslation(map.vector)));
                root = step ? std::optional(ThenRoot(*root, *step)) : std::nullopt;
            } catch (const RootFieldTooLarge&) {
                root.reset();
            }
        }
    }
    if (number == 0)
        AddRow(maps_, QStringLiteral("Noch keine Abbildung."));
    if (overflow) {
        AddRow(composed_, QStringLiteral("Die Einträge übersteigen den Zahlenbereich (Gleitkommaüberlauf)."));
        latex_ = LatexBlock(latex);
        return;
    }
    const MapAnalysis analysis = AnalyseMap(composed, exact, exact ? std::nullopt : root);
    // A's three rows laid out as one matrix; each stays a row of its own
    // for the arrow keys and the screen reader.
    const std::array<QString, 12> stated = ComposedEntries(composed, exact, analysis.intended ? root : std::nullopt, separator);
    std::array<QString, 9> entries;
    std::copy_n(stated.begin(), 9, entries.begin());
    const QStringList shownA = MatrixLayout(entries, QStringLiteral("A = "));
    const QStringList rows = ComposedRows(stated, analysis, separator);
    for (int i = 0; i < rows.size(); ++i)
        AddRow(composed_, rows[i], {}, i >= 1 && i <= 3 ? shownA[i - 1] : QString());
    for (const QString& row : AnalysisRows(analysis, separator))
        AddRow(composed_, row);
    latex << ComposedLatex(stated);
    // The words below the formulas as paragraphs, which wrap on the page.
    QStringList words{LatexText(DeterminantRow(analysis, separator))};
    for (const QString& row : AnalysisRows(analysis, separator))
        words << LatexText(row);
    latex_ = LatexBlock(latex) + QStringLiteral("\n\\noindent ") + words.join(QStringLiteral("\\par\n\\noindent ")) +
             QStringLiteral("\\par");
}

QString HistoryWindow::PlainText() const
{
    QStringList lines;
    for (int i = 0; i < maps_->count(); ++i)
        lines << maps_->item(i)->data(Qt::AccessibleTextRole).toString();
    lines << QString();
    for (int i = 0; i < composed_->count(); ++i)
        lines << composed_->item(i)->data(Qt::AccessibleTextRole).toString();
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void HistoryWindow::Copy() const
{
    // Pasted as text where text is taken; the LaTeX for editors that ask for it.
    auto* data = new QMimeData;
    data->setText(PlainText());
    data->setData(QStringLiteral("text/x-tex"), (latex_ + QLatin1Char('\n')).toUtf8());
    QGuiApplication::clipboard()->setMimeData(data);
}
