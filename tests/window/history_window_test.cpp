// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// "Verlauf": the maps since the start values and the one map they make
// together, against maps worked out by hand.

#include <QClipboard>
#include <QListWidget>
#include <QMimeData>

#include "window/composed_texts.h"
#include "window/history_window.h"
#include "window_fixture.h"

namespace {

// The row that starts so.
QString RowOf(const QListWidget* list, const QString& start)
{
    // The first match wins, so the prefix must be long enough to tell rows apart: "Fixpunkt" also
    // fits rows starting with "Fixpunkte" or "Fixpunktgerade". A miss returns a text naming the
    // prefix, which then appears in the failed comparison.
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().startsWith(start))
            return list->item(i)->text();
    return QStringLiteral("(no row \"%1\")").arg(start);
}

QStringList Rows(const QListWidget* list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

// What a screen reader reads of a list, row by row.
QStringList Heard(QListWidget* list)
{
    QStringList rows;
    // Goes through the accessible children instead of the list items, so comparing the result with
    // Rows() checks what is read aloud against what is displayed.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(list);
    for (int i = 0; i < table->childCount(); ++i)
        rows << table->child(i)->text(QAccessible::Name);
    return rows;
}

class Verlauf : public ShownWindowTest {
protected:
    // Sends the key to the native window, so the history has to open through the window's own key
    // handling and not by a direct call. windowHandle() is null until that native window exists.
    void PressF9() { QTest::keyClick(window->windowHandle(), Qt::Key_F9); }
};

} // namespace

// The sign depends on the rounded value: -0.00004 rounds to zero and loses its minus, while
// -0.00005001 rounds to −0,0001 and keeps it. The expected minus is the typographic sign, not the
// ASCII hyphen.
TEST(FourDecimals, RoundsAndNeverShowsMinusZero)
{
    struct Case { double value; const char* shown; };
    const Case cases[] = {
        {0.0, "0,0000"}, {-0.0, "0,0000"}, {6.123233995736766e-17, "0,0000"}, {-6.123233995736766e-17, "0,0000"},
        {-0.00004, "0,0000"}, {-0.00005001, "−0,0001"}, {0.9659258262890683, "0,9659"},
        {-0.25881904510252074, "−0,2588"}, {1.75, "1,7500"}, {-12.5, "−12,5000"}, {100, "100,0000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FourDecimals(c.value, ","), QString::fromUtf8(c.shown)) << c.value;
    // The second argument is the decimal separator; changing it leaves the rounding and the minus
    // sign alone.
    EXPECT_EQ(FourDecimals(-0.25881904510252074, "."), QString::fromUtf8("−0.2588"));
}

TEST_F(Verlauf, TwoReflectionsMakeAHalfTurn)
{
    Do("Wertebernehmen1");
    // The first reflection negates y, the second x. Their product has the diagonal −1, −1, 1 and
    // determinant 1, so orientation is kept although each reflection alone reverses it.
    Do("anderxzEbene1");
    Do("anderyzEbene1");
    PressF9();
    HistoryWindow* history = window->History();
    ASSERT_NE(history, nullptr);
    EXPECT_TRUE(history->isVisible());
    const QStringList maps = Rows(history->Maps());
    // Asserted, not just expected, because the rows are indexed next.
    ASSERT_EQ(maps.size(), 2);
    EXPECT_EQ(maps[0], QString::fromUtf8("1. Spiegelung an der xz-Ebene. Matrix, Zeile 1: 1; 0; 0, Zeile 2: 0; −1; 0, "
                                         "Zeile 3: 0; 0; 1."));
    EXPECT_TRUE(maps[1].startsWith(QString::fromUtf8("2. Spiegelung an der yz-Ebene")));
    // The rotation by 180° about the z axis.
    EXPECT_EQ(Rows(history->Composed()),
              (QStringList{QString::fromUtf8("x′ = A · x + b"), QString::fromUtf8("A, Zeile 1: −1,0000; 0,0000; 0,0000"),
                           QString::fromUtf8("A, Zeile 2: 0,0000; −1,0000; 0,0000"),
                           QString::fromUtf8("A, Zeile 3: 0,0000; 0,0000; 1,0000"), "b = (0,0000; 0,0000; 0,0000)",
                           QString::fromUtf8("det A = 1: Volumen × 1, Orientierung bleibt"),
                           QString::fromUtf8("Art: Achsenspiegelung an der z-Achse (Drehung um 180°)"),
                           QString::fromUtf8("Fixpunktgerade: die z-Achse"),
                           QString::fromUtf8("Fixgeraden: alle Geraden, die die z-Achse senkrecht schneiden"),
                           QString::fromUtf8("Fixgeraden: die z-Achse"),
                           QString::fromUtf8("Fixebenen: alle Ebenen durch die z-Achse"),
                           QString::fromUtf8("Fixebenen: alle Ebenen z = c (c beliebig)"),
                           QString::fromUtf8("Eigenwert von A: −1, Eigenvektoren: die Vektoren ≠ 0 der Ebene durch den Ursprung, "
                                             "aufgespannt von (1; 0; 0) und (0; 1; 0)"),
                           QString::fromUtf8("Eigenwert von A: 1, Eigenvektor (0; 0; 1)")}));
    EXPECT_EQ(Heard(history->Maps()), maps) << "a screen reader reads the rows as they stand";
    EXPECT_EQ(Heard(history->Composed()), Rows(history->Composed()));
}

TEST_F(Verlauf, FollowsCommandsUndoAndTheStartValues)
{
    Do("Wertebernehmen1");
    // Opened once and kept open: the same pointer is read after each later command, so the window
    // has to refresh its lists by itself.
    window->ShowHistory();
    HistoryWindow* history = window->History();
    // The placeholder is itself a row, so a count of 1 can mean either no map or one map. After
    // the undo below, the check of b is what tells them apart.
    EXPECT_EQ(Rows(history->Maps()), QStringList{QString::fromUtf8("Noch keine Abbildung.")});

    // Translation by (1, 2, −3), then the stretch from the origin by 1,75:
    // b is stretched with everything else, the volume grows by 1,75³.
    Do("Veschieben1");
    Do("ZentrumUrsprung1");
    EXPECT_EQ(history->Maps()->count(), 2);
    // A snapshot of the rows: 0 is the equation, 1 to 3 the lines of A, 4 is b and 5 the
    // determinant. It does not follow later commands, so the rows are read again after undo.
    QStringList composed = Rows(history->Composed());
    EXPECT_EQ(composed[1], QString::fromUtf8("A, Zeile 1: 1,7500; 0,0000; 0,0000"));
    EXPECT_EQ(composed[4], QString::fromUtf8("b = (1,7500; 3,5000; −5,2500)"));
    // 1,75³ exactly, and x ↦ 1,75 · x + (1,75; 3,5; −5,25) leaves the one
    // point x = b / (1 − 1,75) = −b / 0,75 = (−7/3; −14/3; 7).
    EXPECT_EQ(composed[5], QString::fromUtf8("det A = 5,359375: Volumen × 5,359375, Orientierung bleibt"));
    EXPECT_EQ(RowOf(history->Composed(), "Fixpunkt"), QString::fromUtf8("Fixpunkt: (−7/3; −14/3; 7)"));
    EXPECT_EQ(RowOf(history->Composed(), "Art"),
              QString::fromUtf8("Art: zentrische Streckung mit dem Zentrum (−7/3; −14/3; 7) und dem Faktor 1,75"));

    window->UndoAction()->trigger();
    EXPECT_EQ(history->Maps()->count(), 1) << "the history window follows undo at once";
    EXPECT_EQ(Rows(history->Composed())[4], QString::fromUtf8("b = (1,0000; 2,0000; −3,0000)"));
    window->RedoAction()->trigger();
    EXPECT_EQ(history->Maps()->count(), 2);

    // Negating all three coordinates multiplies the determinant by (−1)³ = −1. The volume factor
    // is its absolute value and stays 5,359375; only the orientation changes.
    Do("amUrsprung1");
    EXPECT_EQ(RowOf(history->Composed(), "det A"),
              QString::fromUtf8("det A = −5,359375: Volumen × 5,359375, Orientierung kehrt sich um"));

    // Taking over the start values again begins a new history: the composed map is back to the
    // identity, with determinant 1 and every point fixed.
    Do("Wertebernehmen1");
    EXPECT_EQ(Rows(history->Maps()), QStringList{QString::fromUtf8("Noch keine Abbildung.")});
    EXPECT_EQ(RowOf(history->Composed(), "det A"), QString::fromUtf8("det A = 1: Volumen × 1, Orientierung bleibt"));
    EXPECT_EQ(RowOf(history->Composed(), "Fixpunkte"), QString::fromUtf8("Fixpunkte: jeder Punkt"));
}

TEST_F(Verlauf, CopiesTextAndLatex)
{
    Do("Wertebernehmen1");
    Do("Veschieben1");
    // The order shows in b: reflecting after the translation by (1, 2, −3) turns it into (−1, −2,
    // 3), while reflecting first would leave it as it was.
    Do("amUrsprung1");
    window->ShowHistory();
    window->History()->Copy();
    // One clipboard entry carries both forms, plain text and LaTeX, under separate MIME types.
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->text().contains(QString::fromUtf8("b = (−1,0000; −2,0000; 3,0000)"))) << copied->text().toStdString();
    const QString latex = QString::fromUtf8(copied->data("text/x-tex"));
    // LaTeX takes the ASCII hyphen as its minus, unlike the plain text. The braces around the
    // comma stop math mode from setting a space after it, as it does after punctuation.
    EXPECT_TRUE(latex.contains("x' = \\begin{pmatrix} -1{,}0000 & 0{,}0000 & 0{,}0000 \\\\")) << latex.toStdString();
    EXPECT_TRUE(latex.contains("\\cdot x + \\begin{pmatrix} -1{,}0000 \\\\ -2{,}0000 \\\\ 3{,}0000 \\end{pmatrix}"))
        << latex.toStdString();
}
