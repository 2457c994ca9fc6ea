// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/views/history_window.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "geometry/affine_map.h"
#include "geometry/map_analysis.h"
#include "geometry/rational.h"
#include "session/lesson_map.h"
#include "session/session.h"
#include "window/views/descriptions.h"
#include "window/views/maths_layout.h"
#include "words/coordinate_words.h"
#include "words/statements.h"
#include "words/step_words.h"
#include "words/text.h"

namespace {

// What a row shows, set as mathematics; what a screen reader reads and the
// copy holds is its linear text (Qt::AccessibleTextRole).
enum Role {
    KindRole = Qt::UserRole + 1, // a RowKind
    EntriesRole,                 // a matrix's nine entries, row by row
    VectorRole,                  // a vector's three entries
    MatrixRowRole,               // which row of the matrix the row is
    HeadingRole,                 // a step's heading, numbered
};
enum RowKind { Sentence, Step, MatrixRow, Column };

// The rows set as mathematics, in a font that grows with the window, so
// that a class reads it from the back when the window fills the board.
class MathsDelegate : public QStyledItemDelegate {
public:
    explicit MathsDelegate(QListWidget* list) : QStyledItemDelegate(list), list_(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem panel = option;
        initStyleOption(&panel, index);
        panel.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &panel, painter, widget);
        const auto box = ShownMaths(index, MathsFont(list_), Width());
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        const bool selected = option.state & QStyle::State_Selected;
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        box->Paint(*painter, QPointF(option.rect.left() + Margin, option.rect.top() + VerticalMargin(index)));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        const auto box = ShownMaths(index, MathsFont(list_), Width());
        return QSize(static_cast<int>(std::ceil(box->size.width())) + 2 * Margin,
                     static_cast<int>(std::ceil(box->size.height())) + 2 * VerticalMargin(index));
    }

private:
    static constexpr int Margin = 4;
    // The rows of a matrix touch, so that its brackets join.
    static int VerticalMargin(const QModelIndex& index)
    {
        return index.data(KindRole).toInt() == MatrixRow ? 0 : 3;
    }
    double Width() const { return std::max(80, list_->viewport()->width() - 2 * Margin - 2); }

    QListWidget* list_;
};

QListWidget* RowList(const QString& name, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setAccessibleName(name);
    list->setWordWrap(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Laid out anew at every width: the rows wrap and the font follows it.
    list->setResizeMode(QListView::Adjust);
    list->setUniformItemSizes(false);
    list->setItemDelegate(new MathsDelegate(list));
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    return list;
}

// A row as a screen reader reads it and the copy holds it; shown as the
// sentence it is unless set otherwise.
QListWidgetItem* AddRow(QListWidget* list, const QString& text, const QString& tooltip = {}, const QString& shown = {})
{
    auto* item = new QListWidgetItem(shown.isEmpty() ? text : shown, list);
    item->setData(Qt::AccessibleTextRole, text);
    item->setData(KindRole, Sentence);
    item->setToolTip(tooltip);
    return item;
}

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

// The map with its matrix laid out below its heading, for the worksheet's
// fixed-pitch rows.
std::string Shown(int number, const StepText& text)
{
    if (!text.matrix)
        return {};
    std::string shown = Arg("%1. %2\n", {std::to_string(number), text.heading}) + Joined(MatrixLayout(*text.matrix, "   "), "\n");
    if (text.vector)
        shown += "\n   Vektor " + VectorText(*text.vector);
    return shown;
}

QStringList ListOf(const auto& entries)
{
    QStringList list;
    for (const std::string& entry : entries)
        list << Q(entry);
    return list;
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
    layout->addWidget(maps_, 2);
    layout->addWidget(composedLabel);
    layout->addWidget(composed_, 3);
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
    FitMapsToRows();
    if (mapRow >= 0)
        maps_->setCurrentRow(std::min(mapRow, maps_->count() - 1));
    if (composedRow >= 0)
        composed_->setCurrentRow(std::min(composedRow, composed_->count() - 1));
}

void HistoryWindow::SetCoordinateNames(CoordinateNames names)
{
    names_ = names;
}

void HistoryWindow::Fill(const QString& separator)
{
    maps_->clear();
    composed_->clear();
    const std::string point = separator.toStdString();
    // Every text with the coordinates named as the class names them.
    const auto named = [this](const std::string& text) { return WithCoordinateNames(text, names_); };
    const auto shown = [&](const std::string& text) { return Q(named(text)); };
    std::string latex;
    // The maps as one, exactly where every step is exact.
    LessonMap lesson;
    // And as meant where typed decimals round thirds or roots (0,3333).
    std::optional<RootMap> meant = RootIdentity();
    std::vector<std::pair<double, Surd>> taken;
    int number = 0;
    for (const AppliedMap& map : session_.AppliedMapsInOrder()) {
        ++number;
        const StepText text = map.typed ? DescribeTypedStep(*map.typed, point)
                              : map.kind ? DescribeMenuStep(*map.kind, map.factor, map.degrees, point)
                                         : DescribeTranslationStep(map.vector);
        const MapText tip = ShownStep(text);
        latex += LatexStep(number, named(text.heading), text.matrix, text.vector);
        const std::string numbered = Arg("%1. ", {std::to_string(number)});
        QListWidgetItem* row = AddRow(maps_, shown(numbered + text.plain), Q(named(tip.tooltip.toStdString())), shown(Shown(number, text)));
        row->setData(KindRole, Step);
        row->setData(HeadingRole, shown(numbered + text.heading));
        if (text.matrix)
            row->setData(EntriesRole, ListOf(*text.matrix));
        if (text.vector)
            row->setData(VectorRole, ListOf(*text.vector));
        Compose(lesson, map);
        if (meant) {
            try {
                std::optional<RootMap> step;
                if (map.typed) {
                    const std::optional<RoundedInput> rounded = MeantByRoundedInput(*map.typed);
                    for (const auto& t : rounded ? rounded->taken : decltype(taken){})
                        if (std::none_of(taken.begin(), taken.end(), [&](const auto& u) { return u.first == t.first; }))
                            taken.push_back(t);
                    step = rounded ? rounded->meant : TypedRootMap(*map.typed);
                } else {
                    step = map.kind ? RootMenuMap(*map.kind, map.factor, map.degrees) : std::optional(RootOf(ExactTranslation(map.vector)));
                }
                meant = step ? std::optional(ThenRoot(*meant, *step)) : std::nullopt;
            } catch (const RootFieldTooLarge&) {
                meant.reset();
            }
        }
    }
    if (number == 0)
        AddRow(maps_, QStringLiteral("Noch keine Abbildung."));
    if (lesson.overflow) {
        const std::string row = "Die Einträge übersteigen den Zahlenbereich (Gleitkommaüberlauf).";
        AddRow(composed_, Q(row));
        latex_ = Q(latex + "\\noindent " + LatexText(row) + "\\par");
        return;
    }
    const MapAnalysis analysis = *Analysed(lesson);
    const AffineMap& composed = lesson.doubles;
    const std::optional<RationalMap>& exact = lesson.exact;
    const std::optional<RootMap>& root = lesson.root;
    // A's three rows laid out as one matrix; each stays a row of its own
    // for the arrow keys and the screen reader.
    const std::array<std::string, 12> stated = ComposedEntries(composed, exact, analysis.intended ? root : std::nullopt, point);
    std::array<std::string, 9> entries;
    std::copy_n(stated.begin(), 9, entries.begin());
    const std::array<std::string, 3> b{stated[9], stated[10], stated[11]};
    const std::vector<std::string> shownA = MatrixLayout(entries, "A = ");
    const std::vector<std::string> rows = ComposedRows(stated, analysis, point);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        QListWidgetItem* row = AddRow(composed_, Q(rows[i]), {}, i >= 1 && i <= 3 ? Q(shownA[i - 1]) : QString());
        if (i >= 1 && i <= 3) {
            row->setData(KindRole, MatrixRow);
            row->setData(EntriesRole, ListOf(entries));
            row->setData(MatrixRowRole, static_cast<int>(i) - 1);
        } else if (i == 4) {
            row->setData(KindRole, Column);
            row->setData(VectorRole, ListOf(b));
        }
    }
    std::vector<std::string> words = AnalysisRows(analysis, point);
    // What the lesson means where its typed decimals only round: after the
    // type, as a row of its own.
    if (!taken.empty() && meant && !words.empty())
        if (std::string row = RoundedInputText(analysis, {*meant, taken}, point); !row.empty()) {
            row[0] = 'B'; // "Bis auf die Rundung …", a sentence of its own
            words.insert(words.begin() + 1, row);
        }
    for (const std::string& row : words)
        AddRow(composed_, shown(row));
    // The composed map displayed, the words below it as paragraphs, which
    // wrap on the page.
    latex += "\\medskip\n\\noindent Alle zusammen als eine Abbildung:\\par\n" + LatexAffineMap(entries, b) + '\n';
    std::vector<std::string> paragraphs{LatexText(DeterminantRow(analysis, point))};
    for (const std::string& row : words)
        paragraphs.push_back(LatexText(named(row)));
    latex_ = Q(latex + "\\noindent " + Joined(paragraphs, "\\par\n\\noindent ") + "\\par");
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

QFont MathsFont(const QWidget* list)
{
    QFont font = QApplication::font();
    const int base = std::max(13, QFontInfo(font).pixelSize());
    // About forty characters to a line: 13 px in the window beside the
    // picture, large when the window fills the board.
    const auto* area = qobject_cast<const QAbstractScrollArea*>(list);
    const int width = area ? area->viewport()->width() : list ? list->width() : 0;
    font.setPixelSize(std::max(base, width / 36));
    return font;
}

std::unique_ptr<MathsBox> ShownMaths(const QModelIndex& index, const QFont& font, double width)
{
    const QStringList entries = index.data(EntriesRole).toStringList();
    const QStringList vector = index.data(VectorRole).toStringList();
    switch (index.data(KindRole).toInt()) {
    case Step: {
        std::vector<std::unique_ptr<MathsBox>> lines;
        lines.push_back(SetSentence(index.data(HeadingRole).toString(), font, width));
        if (entries.size() == 9 && vector.size() == 3) {
            std::vector<std::unique_ptr<MathsBox>> map;
            map.push_back(SetMatrix(entries, font, -1, QStringLiteral("x⃗′ = ")));
            map.push_back(SetSentence(QStringLiteral(" · x⃗ + "), font, width));
            map.push_back(SetColumn(vector, font));
            lines.push_back(SideBySide(std::move(map)));
        } else if (entries.size() == 9) {
            lines.push_back(SetMatrix(entries, font, -1, QStringLiteral("A = ")));
        }
        return Stacked(std::move(lines), QFontMetricsF(font).height() / 4);
    }
    case MatrixRow:
        if (entries.size() == 9)
            return SetMatrix(entries, font, index.data(MatrixRowRole).toInt(), QStringLiteral("A = "));
        break;
    case Column:
        if (vector.size() == 3)
            return SetColumn(vector, font, QStringLiteral("b⃗ = "));
        break;
    default:
        break;
    }
    return SetSentence(index.data(Qt::DisplayRole).toString(), font, width);
}

void HistoryWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void HistoryWindow::FitMapsToRows()
{
    // The steps take no more room than their rows, so that what they make
    // together stands in view below them.
    int rows = 2 * maps_->frameWidth();
    for (int i = 0; i < maps_->count(); ++i)
        rows += maps_->sizeHintForRow(i);
    maps_->setMaximumHeight(std::max(rows, maps_->fontMetrics().height() * 3));
}

void HistoryWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The rows wrap anew at the new width.
    FitMapsToRows();
}
