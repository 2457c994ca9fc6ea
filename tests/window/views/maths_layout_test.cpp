// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The history set as mathematics: where each part of a fraction, a root and
// a matrix lands, as a class sees it on the board.

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QPainter>

#include <algorithm>

#include "window/views/history_window.h"
#include "window/views/maths_layout.h"
#include "window_fixture.h"

namespace {

using Parts = std::vector<MathsBox::Part>;

Parts PartsOf(const MathsBox& box)
{
    Parts parts;
    box.Parts(QPointF(0, 0), parts);
    return parts;
}

std::vector<QRectF> All(const Parts& parts, const QString& what)
{
    std::vector<QRectF> rects;
    for (const MathsBox::Part& part : parts)
        if (part.what == what)
            rects.push_back(part.rect);
    return rects;
}

// The rectangle of the text part that reads so, inside `within`.
std::optional<QRectF> TextIn(const Parts& parts, const QString& text, const QRectF& within)
{
    for (const MathsBox::Part& part : parts)
        if (part.what == QStringLiteral("Text ") + text && within.contains(part.rect.center()))
            return part.rect;
    return std::nullopt;
}

QFont Font()
{
    QFont font = QApplication::font();
    font.setPixelSize(20);
    return font;
}

} // namespace

TEST(MathsLayout, AFractionStandsStackedAndARootUnderItsSign)
{
    struct Case {
        const char* number;
        const char* numerator;   // its text parts, split by |; nullptr: no fraction
        const char* denominator;
        int roots;
    };
    const Case cases[] = {
        {"2/3", "2", "3", 0},
        {"−7/3", "7", "3", 0},
        {"√3/2", "3", "2", 1},
        {"3√2/4", "3|2", "4", 1},
        {"−(√6 − √2)/4", "6| − |2", "4", 2},
        {"(√6 + √2)/4", "6| + |2", "4", 2},
        {"1 + √2", nullptr, nullptr, 1},
        {"2√3", nullptr, nullptr, 1},
        {"≈ 0,9848", nullptr, nullptr, 0},
        {"−1,75", nullptr, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const auto box = SetNumber(QString::fromUtf8(c.number), Font());
        const Parts parts = PartsOf(*box);
        const auto fractions = All(parts, "Bruch");
        const auto roots = All(parts, "Wurzel");
        EXPECT_EQ(static_cast<int>(roots.size()), c.roots);
        // Every root's radicand lies under its sign: right of where the
        // sign starts and below its top line.
        for (const QRectF& root : roots) {
            const auto radicands = All(parts, "Radikand");
            EXPECT_TRUE(std::any_of(radicands.begin(), radicands.end(), [&](const QRectF& r) {
                return r.left() > root.left() + 2 && r.top() > root.top() && r.right() <= root.right() + 0.01;
            }));
        }
        if (!c.numerator) {
            EXPECT_TRUE(fractions.empty());
            continue;
        }
        ASSERT_EQ(fractions.size(), 1u);
        const QRectF numerator = All(parts, "Zähler").front(), bar = All(parts, "Bruchstrich").front(),
                     denominator = All(parts, "Nenner").front();
        // One above the other, the bar between and as wide as the wider.
        EXPECT_LE(numerator.bottom(), bar.top() + 0.01);
        EXPECT_LE(bar.bottom(), denominator.top() + 0.01);
        EXPECT_GE(bar.width(), std::max(numerator.width(), denominator.width()));
        EXPECT_NEAR(numerator.center().x(), denominator.center().x(), 0.5);
        for (const QString& digits : QString::fromUtf8(c.numerator).split('|'))
            EXPECT_TRUE(TextIn(parts, digits, numerator)) << digits.toStdString();
        EXPECT_TRUE(TextIn(parts, QString::fromUtf8(c.denominator), denominator));
        // The bar at the middle of a minus sign, above the baseline.
        EXPECT_LT(bar.center().y(), box->baseline);
    }
}

TEST(MathsLayout, AMatrixSetRowByRowLinesUpAsOne)
{
    const QStringList entries{"(√6 + √2)/4", "−(√6 − √2)/4", "0", "(√6 − √2)/4", "(√6 + √2)/4", "0", "0", "0", "1"};
    const auto whole = SetMatrix(entries, Font(), -1, "A = ");
    const Parts wholeParts = PartsOf(*whole);
    double height = 0;
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        const auto slice = SetMatrix(entries, Font(), row, "A = ");
        EXPECT_DOUBLE_EQ(slice->size.width(), whole->size.width());
        const Parts parts = PartsOf(*slice);
        for (int column = 1; column <= 3; ++column) {
            const QString name = QStringLiteral("Eintrag %1,%2").arg(row + 1).arg(column);
            const auto cell = All(parts, name), same = All(wholeParts, name);
            ASSERT_EQ(cell.size(), 1u);
            ASSERT_EQ(same.size(), 1u);
            // In the same place across as in the whole matrix, and
            // right-aligned with the column's other entries.
            EXPECT_NEAR(cell.front().right(), same.front().right(), 0.01);
            const auto first = All(wholeParts, QStringLiteral("Eintrag 1,%1").arg(column));
            EXPECT_NEAR(cell.front().right(), first.front().right(), 0.01);
        }
        height += slice->size.height();
    }
    EXPECT_NEAR(height, whole->size.height(), 0.01) << "the three rows make the whole";
}

TEST(MathsLayout, ASentenceBreaksBetweenWordsAndKeepsItsNumbersWhole)
{
    const QString sentence = QString::fromUtf8(
        "Art: Drehung um die Gerade x⃗ = (1; 2; 0) + t · (0; 0; 1) um −30° nach der rechten Hand; Fixpunkt: (−7/3; −14/3; 7)");
    for (const double width : {150.0, 260.0, 2000.0}) {
        SCOPED_TRACE(width);
        const auto box = SetSentence(sentence, Font(), width);
        EXPECT_LE(box->size.width(), width);
        const Parts parts = PartsOf(*box);
        EXPECT_EQ(All(parts, "Bruch").size(), 2u) << "−7/3 and −14/3 stacked";
        QString read;
        for (const MathsBox::Part& part : parts)
            if (part.what.startsWith("Text "))
                read += part.what.mid(5);
        EXPECT_TRUE(read.contains(QString::fromUtf8("Drehung um die Gerade x⃗ = (1; 2; 0)"))) << read.toStdString();
    }
    EXPECT_GT(SetSentence(sentence, Font(), 150)->size.height(), 3 * SetSentence(sentence, Font(), 2000)->size.height() / 2)
        << "a narrow column takes more lines";
}

TEST(MathsLayout, NoLineEndsWithAMinusAnApproximatelyOrABracket)
{
    // A minus and a "≈" stay with their number and a bracket with what it
    // opens, at every width a window may give the row.
    const QString sentence = QString::fromUtf8(
        "Eigenwert von A: 1, Eigenvektor (√2/3; √2/3; −2√2/3) und (−1/3; (2 + √3)/4; −√3), um ≈ 10,5914° nach "
        "der rechten Hand (≈ −17,9653; ≈ 10,2783)");
    for (double width = 60; width <= 500; width += 7) {
        SCOPED_TRACE(width);
        const Parts parts = PartsOf(*SetSentence(sentence, Font(), width));
        for (const MathsBox::Part& part : parts) {
            const QString text = part.what.startsWith("Text ") ? part.what.mid(5).trimmed() : QString();
            if (!text.endsWith(QString::fromUtf8("−")) && !text.endsWith(QString::fromUtf8("≈")) && !text.endsWith(u'('))
                continue;
            const bool followed = std::any_of(parts.begin(), parts.end(), [&](const MathsBox::Part& next) {
                return &next != &part && next.rect.left() >= part.rect.right() - 1 &&
                       next.rect.top() < part.rect.bottom() && next.rect.bottom() > part.rect.top();
            });
            EXPECT_TRUE(followed) << "\"" << text.toStdString() << "\" ends a line";
        }
    }
}

class MathsInTheHistory : public WindowTest {};

TEST_F(MathsInTheHistory, TheRowsAreSetAsMathematicsAndReadAsBefore)
{
    Do("Wertebernehmen1");
    Do("zAchse1"); // 15°
    window->ShowHistory();
    HistoryWindow* history = window->History();
    history->resize(520, 560);
    QApplication::processEvents();
    QListWidget* composed = history->Composed();
    const QFont font = MathsFont(composed);
    // A's rows are set as one matrix; each is read as a row of its own.
    double top = -1;
    for (int row = 1; row <= 3; ++row) {
        const QModelIndex index = composed->model()->index(row, 0);
        EXPECT_TRUE(index.data(Qt::AccessibleTextRole).toString().startsWith(QStringLiteral("A, Zeile %1: ").arg(row)));
        const auto box = ShownMaths(index, font, 400);
        EXPECT_FALSE(All(PartsOf(*box), "Matrix").empty());
        // The rows touch, so that the brackets join.
        const QRect rect = composed->visualRect(index);
        if (top >= 0) {
            EXPECT_EQ(rect.top(), top);
        }
        top = rect.bottom() + 1;
    }
    const QModelIndex b = composed->model()->index(4, 0);
    EXPECT_FALSE(All(PartsOf(*ShownMaths(b, font, 400)), "Spalte").empty()) << "b⃗ as a column";
    // The step: its heading, and its matrix with cos 15° stacked.
    const auto step = ShownMaths(history->Maps()->model()->index(0, 0), font, 400);
    EXPECT_FALSE(All(PartsOf(*step), "Bruch").empty());

    // Larger with the window, for the back of the classroom.
    const int small = font.pixelSize();
    history->resize(1500, 900);
    QApplication::processEvents();
    EXPECT_GE(MathsFont(composed).pixelSize(), 2 * small);
    // And painted: the list shows ink where the rows are.
    const QImage shown = composed->viewport()->grab().toImage();
    int ink = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            ink += qGray(shown.pixel(x, y)) < 100;
    EXPECT_GT(ink, 500);
}
