// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// "Verlauf": the maps since the start values and the one map they make
// together, against maps worked out by hand.

#include <QClipboard>
#include <QDir>
#include <QListWidget>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <cmath>
#include <optional>

#include "support/composed_maps.h"
#include "geometry/map_analysis.h"
#include "geometry/rational.h"
#include "window/views/history_window.h"
#include "support/tools.h"
#include "window_fixture.h"

namespace {

// The row that starts so.
QString RowOf(const QListWidget* list, const QString& start)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::AccessibleTextRole).toString().startsWith(start))
            return list->item(i)->data(Qt::AccessibleTextRole).toString();
    return QStringLiteral("(no row \"%1\")").arg(start);
}

// The rows as the window holds them for a screen reader and the copy.
QStringList Rows(const QListWidget* list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->data(Qt::AccessibleTextRole).toString();
    return rows;
}

// The rows as they are shown.
QStringList Shown(const QListWidget* list)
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
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(list);
    for (int i = 0; i < table->childCount(); ++i)
        rows << table->child(i)->text(QAccessible::Name);
    return rows;
}

class Verlauf : public ShownWindowTest {
protected:
    void PressF9() { QTest::keyClick(window->windowHandle(), Qt::Key_F9); }
};

} // namespace

TEST_F(Verlauf, TwoReflectionsMakeAHalfTurn)
{
    Do("Wertebernehmen1");
    Do("anderxzEbene1");
    Do("anderyzEbene1");
    PressF9();
    HistoryWindow* history = window->History();
    ASSERT_NE(history, nullptr);
    EXPECT_TRUE(history->isVisible());
    const QStringList maps = Rows(history->Maps());
    ASSERT_EQ(maps.size(), 2);
    EXPECT_EQ(maps[0], QString::fromUtf8("1. Spiegelung an der xz-Ebene. Matrix, Zeile 1: 1; 0; 0, Zeile 2: 0; −1; 0, "
                                         "Zeile 3: 0; 0; 1."));
    EXPECT_TRUE(maps[1].startsWith(QString::fromUtf8("2. Spiegelung an der yz-Ebene")));
    // The rotation by 180° about the z axis.
    EXPECT_EQ(Rows(history->Composed()),
              (QStringList{QString::fromUtf8("x⃗′ = A · x⃗ + b⃗"), QString::fromUtf8("A, Zeile 1: −1; 0; 0"),
                           QString::fromUtf8("A, Zeile 2: 0; −1; 0"), QString::fromUtf8("A, Zeile 3: 0; 0; 1"), "b⃗ = (0; 0; 0)",
                           QString::fromUtf8("det A = 1: Volumen × 1, Orientierung bleibt"),
                           QString::fromUtf8("Art: Achsenspiegelung an der z-Achse (Drehung um 180°)"),
                           QString::fromUtf8("Fixpunktgerade: die z-Achse"),
                           QString::fromUtf8("Fixgeraden: alle Geraden, die die z-Achse senkrecht schneiden"),
                           QString::fromUtf8("Fixgeraden: die z-Achse"),
                           QString::fromUtf8("Fixebenen: alle Ebenen durch die z-Achse"),
                           QString::fromUtf8("Fixebenen: alle Ebenen z = c (c beliebig)"),
                           QString::fromUtf8("Eigenwert von A: −1 (doppelt), Eigenvektoren: die Vektoren ≠ 0 der Ebene durch den Ursprung, "
                                             "aufgespannt von (1; 0; 0) und (0; 1; 0)"),
                           QString::fromUtf8("Eigenwert von A: 1, Eigenvektor (0; 0; 1)")}));
    EXPECT_EQ(Heard(history->Maps()), maps) << "a screen reader reads the rows as they stand";
    EXPECT_EQ(Heard(history->Composed()), Rows(history->Composed()));
}

TEST_F(Verlauf, ShowsEachMatrixAsAMatrix)
{
    Do("Wertebernehmen1");
    Do("zAchse1"); // 15°
    Do("ans1");
    window->ShowHistory();
    const HistoryWindow* history = window->History();
    // The heading, then three lines in brackets whose columns stand one
    // below the other, right-aligned; a screen reader still hears the rows.
    const QStringList rotation = Shown(history->Maps())[0].split('\n');
    EXPECT_EQ(rotation, (QStringList{QString::fromUtf8("1. Drehung um die z-Achse um 15°, von der x- zur y-Achse"),
                                     QString::fromUtf8("   [ (√6 + √2)/4  −(√6 − √2)/4  0 ]"),
                                     QString::fromUtf8("   [ (√6 − √2)/4   (√6 + √2)/4  0 ]"),
                                     QString::fromUtf8("   [           0             0  1 ]")}));
    EXPECT_TRUE(Rows(history->Maps())[0].startsWith(
        QString::fromUtf8("1. Drehung um die z-Achse um 15°, von der x- zur y-Achse. Matrix, Zeile 1: (√6 + √2)/4; −(√6 − √2)/4; 0,")));
    // The composed map as the turn and the reflection mean it, by hand:
    // the second row of the turn negated.
    const QStringList composed = Shown(history->Composed()).mid(1, 3);
    EXPECT_EQ(composed, (QStringList{QString::fromUtf8("A = [  (√6 + √2)/4  −(√6 − √2)/4   0 ]"),
                                     QString::fromUtf8("    [ −(√6 − √2)/4  −(√6 + √2)/4   0 ]"),
                                     QString::fromUtf8("    [            0             0  −1 ]")}));
    // Not a multiple of 15°: rounded, each entry with its own ≈.
    Do("Wertebernehmen1");
    Type(window->AngleEdit, "10");
    Do("zAchse1");
    EXPECT_EQ(Shown(history->Composed()).mid(1, 3),
              (QStringList{QString::fromUtf8("A = [ ≈ 0,9848  ≈ −0,1736  0 ]"), QString::fromUtf8("    [ ≈ 0,1736   ≈ 0,9848  0 ]"),
                           QString::fromUtf8("    [        0          0  1 ]")}));
    EXPECT_EQ(Heard(history->Composed()), Rows(history->Composed()));
}

TEST_F(Verlauf, FollowsCommandsUndoAndTheStartValues)
{
    Do("Wertebernehmen1");
    window->ShowHistory();
    HistoryWindow* history = window->History();
    EXPECT_EQ(Rows(history->Maps()), QStringList{QString::fromUtf8("Noch keine Abbildung.")});

    // Translation by (1, 2, −3), then the stretch from the origin by 1,75:
    // b is stretched with everything else, the volume grows by 1,75³.
    Do("Veschieben1");
    Do("ZentrumUrsprung1");
    EXPECT_EQ(history->Maps()->count(), 2);
    QStringList composed = Rows(history->Composed());
    EXPECT_EQ(composed[1], QString::fromUtf8("A, Zeile 1: 1,75; 0; 0"));
    EXPECT_EQ(composed[4], QString::fromUtf8("b⃗ = (1,75; 3,5; −5,25)"));
    // 1,75³ exactly, and x ↦ 1,75 · x + (1,75; 3,5; −5,25) leaves the one
    // point x = b / (1 − 1,75) = −b / 0,75 = (−7/3; −14/3; 7).
    EXPECT_EQ(composed[5], QString::fromUtf8("det A = 5,359375: Volumen × 5,359375, Orientierung bleibt"));
    EXPECT_EQ(RowOf(history->Composed(), "Fixpunkt"), QString::fromUtf8("Fixpunkt: (−7/3; −14/3; 7)"));
    EXPECT_EQ(RowOf(history->Composed(), "Art"),
              QString::fromUtf8("Art: zentrische Streckung mit dem Zentrum (−7/3; −14/3; 7) und dem Faktor 1,75"));

    window->UndoAction()->trigger();
    EXPECT_EQ(history->Maps()->count(), 1) << "the history window follows undo at once";
    EXPECT_EQ(Rows(history->Composed())[4], QString::fromUtf8("b⃗ = (1; 2; −3)"));
    window->RedoAction()->trigger();
    EXPECT_EQ(history->Maps()->count(), 2);

    Do("amUrsprung1");
    EXPECT_EQ(RowOf(history->Composed(), "det A"),
              QString::fromUtf8("det A = −5,359375: Volumen × 5,359375, Orientierung kehrt sich um"));

    Do("Wertebernehmen1");
    EXPECT_EQ(Rows(history->Maps()), QStringList{QString::fromUtf8("Noch keine Abbildung.")});
    EXPECT_EQ(RowOf(history->Composed(), "det A"), QString::fromUtf8("det A = 1: Volumen × 1, Orientierung bleibt"));
    EXPECT_EQ(RowOf(history->Composed(), "Fixpunkte"), QString::fromUtf8("Fixpunkte: jeder Punkt"));
}

TEST_F(Verlauf, CopiesTextAndLatex)
{
    Do("Wertebernehmen1");
    Do("Veschieben1");
    Do("amUrsprung1");
    window->ShowHistory();
    window->History()->Copy();
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->text().contains(QString::fromUtf8("b⃗ = (−1; −2; 3)"))) << copied->text().toStdString();
    const QString latex = QString::fromUtf8(copied->data("text/x-tex"));
    EXPECT_TRUE(latex.contains("\\vec{x}\\,' = \\begin{pmatrix} -1 & 0 & 0 \\\\")) << latex.toStdString();
    EXPECT_TRUE(latex.contains("\\cdot \\vec{x} + \\begin{pmatrix} -1 \\\\ -2 \\\\ 3 \\end{pmatrix}")) << latex.toStdString();
}

namespace {

// Runs a program in dir to its end; its exit code, or −1 if it did not run.
int RunIn(const QString& program, const QStringList& arguments, const QString& dir)
{
    QProcess process;
    process.setWorkingDirectory(dir);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(-1))
        return -1;
    process.closeWriteChannel();
    process.waitForFinished(-1);
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace

TEST_F(Verlauf, LatexCopyCompilesAsPastedAndShowsTheMatricesAsTheyAre)
{
    // A Windows program (the Windows build's tests under Wine) reaches no
    // TeX; the copy is compiled where one is installed (scripts/test does).
    if (!LatexToolsRun())
        GTEST_SKIP() << "pdflatex and Poppler's pdftotext compile and read the copy; this program cannot start them";
    Do("Wertebernehmen1");
    Do("zAchse1"); // 15°: entries with roots
    Type(window->AngleEdit, "10");
    Do("zAchse1"); // 10°: the composed map with signs and decimals
    Do("Veschieben1");
    window->ShowHistory();
    window->History()->Copy();
    const QString latex = QString::fromUtf8(QGuiApplication::clipboard()->mimeData()->data("text/x-tex"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath("verlauf.tex"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\\documentclass{article}\n\\usepackage{amsmath}\n\\begin{document}\n");
    file.write(latex.toUtf8());
    file.write("\n\\end{document}\n");
    file.close();
    ASSERT_EQ(RunIn("pdflatex", {"-interaction=nonstopmode", "-halt-on-error", "verlauf.tex"}, dir.path()), 0)
        << "pdfLaTeX refuses the copy:\n" << latex.toStdString();
    ASSERT_EQ(RunIn("pdftotext", {"-layout", "verlauf.pdf", "verlauf.txt"}, dir.path()), 0);
    QFile text(dir.filePath("verlauf.txt"));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QString read = QString::fromUtf8(text.readAll());
    // Each row of the rotation and of the composed A as the page shows it,
    // row by row: a matrix written transposed reads 0,2588 where −0,2588
    // stands.
    QStringList lines = read.split('\n');
    for (QString& line : lines)
        line = line.simplified();
    // The composed A, a turn by 25°, carries the sine's rounding: cos 25° ≈
    // 0,9063 and sin 25° ≈ 0,4226, each entry with its own ≈, and 0 and 1
    // whole.
    const QString approx = QString::fromUtf8("≈");
    for (QString& line : lines)
        line.replace(approx + " ", approx);
    const char* const rows[] = {"≈0,9063 ≈−0,4226 0", "≈0,4226 ≈0,9063 0", "0 0 1"};
    for (int r = 0; r < 3; ++r) {
        const QString row = QString::fromUtf8(rows[r]);
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.contains(row); }))
            << "row " << r + 1 << " of A, " << row.toStdString() << ", not on the page:\n" << read.toStdString();
    }
    for (const char* words : {"Schraubung", "Fixpunkte: keine", "Fixgeraden: die Gerade", "det A = 1"})
        EXPECT_TRUE(read.contains(QString::fromUtf8(words))) << words << "\n" << read.toStdString();
}

TEST_F(Verlauf, TheCopyOfALongLessonFitsTheA4PageAsDisplayedMaths)
{
    if (!LatexToolsRun())
        GTEST_SKIP() << "pdflatex and Poppler's pdftotext compile and read the copy; this program cannot start them";
    // The widest steps a lesson has: turns with roots and with rounding, a
    // stretch by a long factor, a shear and a screw typed in, and a map
    // typed with sixteen-digit decimals in every entry.
    Do("Wertebernehmen1");
    Do("zAchse1");
    Type(window->AngleEdit, "10");
    Do("yAchse1");
    Type(window->FactorEdit, "-0,0001234567891234");
    Do("ZentrumxyEbene1");
    const auto typed = [&](const MatrixArray& A, const std::array<double, 3>& b) { window->Execute(command::TypedMap{{A, b}, {}}); };
    typed({1, 0, 2, 0, 1, 0, 0, 0, 1}, {-6, 0, 0});
    typed({0, -1, 0, 1, 0, 0, 0, 0, 1}, {1, 1, 3});
    const double third = 1.0 / 3, seventh = -1.0 / 7;
    typed({third, seventh, third, seventh, third, seventh, third, seventh, 2.0 / 3}, {seventh, third, seventh});
    const double pi = 3.141592653589793, e = -2.718281828459045, g = 0.5772156649015329;
    typed({pi, e, g, e, g, pi, g, pi, e}, {e, pi, g});
    Do("Veschieben1");
    window->ShowHistory();
    window->History()->Copy();
    const QString latex = QString::fromUtf8(QGuiApplication::clipboard()->mimeData()->data("text/x-tex"));
    // Displayed maths, fractions and roots as LaTeX sets them.
    for (const char* piece : {"\\[", "\\begin{pmatrix}", "\\frac{\\sqrt{6} + \\sqrt{2}}{4}", "\\vec{x}"})
        EXPECT_TRUE(latex.contains(QLatin1String(piece))) << piece;

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath("verlauf.tex"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\\documentclass[a4paper]{article}\n\\usepackage{amsmath}\n\\begin{document}\n");
    file.write(latex.toUtf8());
    file.write("\n\\end{document}\n");
    file.close();
    ASSERT_EQ(RunIn("pdflatex", {"-interaction=nonstopmode", "-halt-on-error", "verlauf.tex"}, dir.path()), 0)
        << "pdfLaTeX refuses the copy:\n" << latex.toStdString();
    // TeX says where a line is wider than the text: none is.
    QFile log(dir.filePath("verlauf.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromLatin1(log.readAll());
    EXPECT_FALSE(logged.contains("Overfull \\hbox")) << logged.toStdString() << "\n" << latex.toStdString();
    // And on the page: every word within the A4 page's 595 pt, right margin
    // included.
    ASSERT_EQ(RunIn("pdftotext", {"-bbox", "verlauf.pdf", "verlauf.html"}, dir.path()), 0);
    QFile boxes(dir.filePath("verlauf.html"));
    ASSERT_TRUE(boxes.open(QIODevice::ReadOnly));
    static const QRegularExpression word(QStringLiteral("xMax=\"([0-9.]+)\"[^>]*>([^<]*)<"));
    double right = 0;
    QString widest;
    int words = 0;
    for (auto m = word.globalMatch(QString::fromUtf8(boxes.readAll())); m.hasNext();) {
        const auto match = m.next();
        ++words;
        if (match.captured(1).toDouble() > right) {
            right = match.captured(1).toDouble();
            widest = match.captured(2);
        }
    }
    EXPECT_GT(words, 100) << "the page holds the lesson";
    EXPECT_LE(right, 595 - 72) << "\"" << widest.toStdString() << "\" reaches " << right << " pt";
}

// Where the copy's words end on the page: the rightmost word with its right
// edge, and the right edge of the text (a word set flush right after it).
struct PageWidth {
    double right = 0;
    QString widest;
    double textEdge = 0;
};
std::optional<PageWidth> SetOnA4(const QString& latex, const QString& dir)
{
    QFile file(QDir(dir).filePath("verlauf.tex"));
    if (!file.open(QIODevice::WriteOnly))
        return std::nullopt;
    file.write("\\documentclass[a4paper]{article}\n\\usepackage{amsmath}\n\\begin{document}\n");
    file.write(latex.toUtf8());
    file.write("\n\\noindent\\hfill Textrand\n\\end{document}\n");
    file.close();
    if (RunIn("pdflatex", {"-interaction=nonstopmode", "-halt-on-error", "verlauf.tex"}, dir) != 0 ||
        RunIn("pdftotext", {"-bbox", "verlauf.pdf", "verlauf.html"}, dir) != 0)
        return std::nullopt;
    QFile boxes(QDir(dir).filePath("verlauf.html"));
    if (!boxes.open(QIODevice::ReadOnly))
        return std::nullopt;
    static const QRegularExpression word(QStringLiteral("xMax=\"([0-9.]+)\"[^>]*>([^<]*)<"));
    PageWidth page;
    for (auto m = word.globalMatch(QString::fromUtf8(boxes.readAll())); m.hasNext();) {
        const auto match = m.next();
        const double x = match.captured(1).toDouble();
        if (match.captured(2) == QLatin1String("Textrand")) {
            page.textEdge = x;
        } else if (x > page.right) {
            page.right = x;
            page.widest = match.captured(2);
        }
    }
    return page;
}

TEST_F(Verlauf, EveryLineOfTheLatexCopyStaysWithinTheTextWidth)
{
    if (!LatexToolsRun())
        GTEST_SKIP() << "pdflatex and Poppler's pdftotext compile and read the copy; this program cannot start them";
    // Typed maps whose entries grow digit by digit, from four decimals to
    // sixteen, in A and b⃗ apart and together: somewhere the matrix and
    // the vector stop fitting on one line, somewhere side by side.
    Do("Wertebernehmen1");
    const auto digits = [](int decimals, double of) {
        return std::round(of * std::pow(10.0, decimals)) / std::pow(10.0, decimals);
    };
    for (int a = 4; a <= 16; a += 2)
        for (const int b : {0, 4, 10, 16}) {
            const double p = digits(a, -0.314159265358979323), q = digits(a, 0.271828182845904523);
            const double v = b == 0 ? 1 : digits(b, -0.577215664901532860);
            window->Execute(command::TypedMap{{{p, q, p, q, p, q, p, q, p}, {v, v, v}}, {}});
        }
    window->ShowHistory();
    window->History()->Copy();
    const QString latex = QString::fromUtf8(QGuiApplication::clipboard()->mimeData()->data("text/x-tex"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::optional<PageWidth> page = SetOnA4(latex, dir.path());
    ASSERT_TRUE(page) << "pdfLaTeX refuses the copy:\n" << latex.toStdString();
    ASSERT_GT(page->textEdge, 400);
    EXPECT_LE(page->right, page->textEdge + 0.5)
        << "\"" << page->widest.toStdString() << "\" reaches " << page->right << " pt, the text ends at " << page->textEdge;
}

TEST_F(Verlauf, DecimalsThatRoundThirdsNameTheComposedMapTheyMean)
{
    // The orthogonal projection onto x − y + z = 3 typed with 0,3333 and
    // 0,6667, worked by hand: A = I − n·nᵀ/3 with n = (1; −1; 1), b = n.
    const AffineMap projection{{0.6667, 0.3333, -0.3333, 0.3333, 0.6667, 0.3333, -0.3333, 0.3333, 0.6667}, {1, -1, 1}};
    // In the composed map too, after the type: a translation along the
    // plane's normal after it moves the plane to x − y + z = 6.
    Do("Wertebernehmen1");
    window->Execute(command::TypedMap{projection, {}});
    Type(window->VxEdit, "1");
    Type(window->VyEdit, "-1");
    Type(window->VzEdit, "1");
    Do("Veschieben1");
    window->ShowHistory();
    const QStringList rows = Rows(window->History()->Composed());
    const auto art = std::find_if(rows.begin(), rows.end(), [](const QString& r) { return r.startsWith("Art: "); });
    ASSERT_NE(art, rows.end());
    ASSERT_NE(art + 1, rows.end());
    EXPECT_EQ(*(art + 1), QString::fromUtf8("Bis auf die Rundung der Eingabe (2/3 für 0,6667, 1/3 für 0,3333, −1/3 für −0,3333): "
                                            "senkrechte Parallelprojektion auf die Ebene x − y + z = 6"))
        << rows.join('\n').toStdString();
}

TEST_F(Verlauf, TheOberstufesCoordinatesX1X2X3AreUsedEverywhereAndKept)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    window->KeepLessonsIn(folder.path());
    Do("Wertebernehmen1");
    Do("anderxyEbene1");
    Type(window->AngleEdit, "60");
    Do("yAchse1");
    window->Execute(command::TypedMap{{{1, 0, 2, 0, 1, 0, 0, 0, 1}, {-6, 0, 0}}, {}});
    window->ShowHistory();
    const HistoryWindow* history = window->History();
    const QStringList before = Rows(history->Maps()) + Rows(history->Composed());
    ASSERT_TRUE(before.join('\n').contains(QString::fromUtf8("xy-Ebene"))) << before.join('\n').toStdString();

    QTest::keyClick(window->windowHandle(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(window->CoordinateNaming(), CoordinateNames::Numbered);
    EXPECT_TRUE(window->MenuItem("KoordinatenNummeriert")->isChecked());
    // No coordinate is left as x, y or z, neither in a row as it is read
    // nor as it is shown.
    static const QRegularExpression lone(QString::fromUtf8("(?<![\\p{L}])[xyz](?![\\p{L}\u20D7\u2081\u2082\u2083])"));
    const QStringList rows = Rows(history->Maps()) + Rows(history->Composed()) + Shown(history->Maps()) + Shown(history->Composed());
    for (const QString& row : rows)
        EXPECT_FALSE(row.contains(lone)) << row.toStdString();
    const QString all = rows.join('\n');
    for (const char* named : {"1. Spiegelung an der x₁x₂-Ebene", "Drehung um die x₂-Achse um 60°, von der x₁- zur x₃-Achse",
                              "P′ = P + (x₃ − 3) · (2; 0; 0)"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(named))) << named << "\n" << all.toStdString();
    EXPECT_TRUE(history->Latex().contains("x$_{1}$x$_{2}$-Ebene")) << history->Latex().toStdString();
    // The names of the steps: undo, Vorführen's line, the presentation.
    EXPECT_TRUE(window->UndoAction()->text().contains(QString::fromUtf8("Scherung an der Ebene x₃ = 3")))
        << window->UndoAction()->text().toStdString();
    window->UndoAction()->trigger();
    EXPECT_TRUE(window->UndoAction()->text().contains(QString::fromUtf8("x₂-Achse"))) << window->UndoAction()->text().toStdString();
    EXPECT_TRUE(window->StepText().contains(QString::fromUtf8("x₂-Achse"))) << window->StepText().toStdString();
    const std::vector<ViewStep> steps = window->ViewSteps();
    EXPECT_TRUE(std::any_of(steps.begin(), steps.end(), [](const ViewStep& s) { return s.name.contains(QString::fromUtf8("x₁x₂-Ebene")); }));
    EXPECT_EQ(window->CurrentWorksheet().axisNames[2], QString::fromUtf8("x₃"));
    // The map commands' descriptions too.
    EXPECT_TRUE(window->MenuItem("anderxyEbene1")->whatsThis().startsWith(QString::fromUtf8("Spiegelung an der x₁x₂-Ebene")))
        << window->MenuItem("anderxyEbene1")->whatsThis().toStdString();

    // Kept for the next run; and back to x, y, z.
    THauptseite next;
    next.KeepLessonsIn(folder.path());
    EXPECT_EQ(next.CoordinateNaming(), CoordinateNames::Numbered);
    EXPECT_TRUE(next.MenuItem("KoordinatenNummeriert")->isChecked());
    next.MenuItem("KoordinatenNummeriert")->trigger();
    EXPECT_EQ(next.CoordinateNaming(), CoordinateNames::Letters);
    THauptseite third;
    third.KeepLessonsIn(folder.path());
    EXPECT_EQ(third.CoordinateNaming(), CoordinateNames::Letters);
}

TEST_F(Verlauf, AnExactMapIsWrittenAsMeantAndOneLineOrPlaneOneWayThroughout)
{
    // A turn by 60° and one by 30° about z: the quarter turn, its A as the
    // book writes it, the doubles' residue said in the note alone.
    Do("Wertebernehmen1");
    Type(window->AngleEdit, "60");
    Do("zAchse1");
    Type(window->AngleEdit, "30");
    Do("zAchse1");
    window->ShowHistory();
    QStringList rows = Rows(window->History()->Composed());
    EXPECT_EQ(rows.mid(1, 3), (QStringList{QString::fromUtf8("A, Zeile 1: 0; −1; 0"), QString::fromUtf8("A, Zeile 2: 1; 0; 0"),
                                           QString::fromUtf8("A, Zeile 3: 0; 0; 1")}))
        << rows.join('\n').toStdString();
    EXPECT_TRUE(rows.filter(QString::fromUtf8("gerundeten Werten")).size() == 1) << "the residue said once, in the note";

    // A turn by 30° about x, then the reflection in the xy-plane: the
    // reflection in the plane through the x-axis at −15°, whose normal is
    // (0; sin 15°; cos 15°) ∥ (0; 1; 2 + √3) ∥ (0; 2 − √3; 1). Each row
    // that names the plane or its normal names it the same way.
    Do("Wertebernehmen1");
    Type(window->AngleEdit, "30");
    Do("xAchse1");
    Do("anderxyEbene1");
    window->ShowHistory();
    rows = Rows(window->History()->Composed());
    static const QRegularExpression plane(QString::fromUtf8("Ebene ([^,;]*= 0)"));
    QSet<QString> planes;
    for (const QString& row : rows)
        for (auto m = plane.globalMatch(row); m.hasNext();)
            planes.insert(m.next().captured(1));
    EXPECT_EQ(planes.size(), 1) << rows.join('\n').toStdString();
    const QString art = rows.filter(QStringLiteral("Art: ")).value(0);
    const QString eigen = rows.filter(QString::fromUtf8("Eigenwert von A: −1")).value(0);
    ASSERT_FALSE(eigen.isEmpty()) << rows.join('\n').toStdString();
    const QString normal = eigen.mid(eigen.indexOf('('));
    EXPECT_TRUE(rows.filter(QString::fromUtf8("parallel zu ") + normal).size() == 2) << rows.join('\n').toStdString();
    // The halves beside √3/2 written as fractions, not 0,5.
    EXPECT_EQ(rows[2], QString::fromUtf8("A, Zeile 2: 0; √3/2; −1/2"));
    EXPECT_EQ(rows[3], QString::fromUtf8("A, Zeile 3: 0; −1/2; −√3/2"));
    EXPECT_FALSE(art.isEmpty());
}

TEST_F(Verlauf, ATypedHalfBesideARootIsAFraction)
{
    Do("Wertebernehmen1");
    const double h = std::sqrt(3.0) / 2;
    window->Execute(command::TypedMap{AffineMap{{1, 0, 0, 0, h, -0.5, 0, 0.5, h}, {0.5, 0, 0}}, {}});
    window->ShowHistory();
    const QString step = Rows(window->History()->Maps()).value(0);
    EXPECT_TRUE(step.contains(QString::fromUtf8("Zeile 2: 0; √3/2; −1/2, Zeile 3: 0; 1/2; √3/2."))) << step.toStdString();
    EXPECT_TRUE(step.contains(QString::fromUtf8("Vektor (0,5; 0; 0)."))) << "no root in b⃗: its half a decimal";
}

TEST_F(Verlauf, EscClosesIt)
{
    Do("Wertebernehmen1");
    Do("anderxzEbene1");
    PressF9();
    HistoryWindow* history = window->History();
    ASSERT_TRUE(history->isVisible());
    history->Maps()->setFocus();
    QTest::keyClick(history->Maps(), Qt::Key_Escape);
    EXPECT_FALSE(history->isVisible());
}

TEST_F(Verlauf, ATinySlideAlongTheAxisIsStillAScrew)
{
    // A turn by 10° about z, then a slide by 10⁻⁵ along z: a Schraubung,
    // however small the slide, with its slide stated.
    Do("Wertebernehmen1");
    Type(window->AngleEdit, "10");
    Do("zAchse1");
    window->Execute(command::TypedMap{{{1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 0.00001}}, {}});
    window->ShowHistory();
    const QStringList rows = Rows(window->History()->Composed());
    const QString art = rows.filter(QStringLiteral("Art: ")).value(0);
    EXPECT_TRUE(art.startsWith(QString::fromUtf8("Art: Schraubung"))) << rows.join('\n').toStdString();
    EXPECT_TRUE(art.contains(QString::fromUtf8("um 10°"))) << art.toStdString();
    EXPECT_TRUE(art.contains(QString::fromUtf8("0,00001")) || art.contains(QString::fromUtf8("1·10⁻⁵")))
        << art.toStdString();
}

TEST_F(Verlauf, WhatTheMapsMakeTogetherStandsInView)
{
    // One step: its list takes the room of its row, and the composed map's
    // type and fixed elements are in view without scrolling.
    Do("Wertebernehmen1");
    Type(window->AngleEdit, "90");
    Do("zAchse1");
    PressF9();
    HistoryWindow* history = window->History();
    for (const QSize size : {QSize(520, 560), QSize(1300, 1150)}) {
        SCOPED_TRACE(size.width());
        history->resize(size);
        QApplication::processEvents();
        QListWidget* composed = history->Composed();
        int art = -1, fixed = -1;
        for (int i = 0; i < composed->count(); ++i) {
            const QString row = composed->item(i)->data(Qt::AccessibleTextRole).toString();
            if (row.startsWith("Art: "))
                art = i;
            if (row.startsWith("Fixpunktgerade"))
                fixed = i;
        }
        ASSERT_GE(art, 0);
        ASSERT_GE(fixed, 0);
        const QRect viewport = composed->viewport()->rect();
        EXPECT_TRUE(viewport.contains(composed->visualItemRect(composed->item(art))));
        EXPECT_TRUE(viewport.contains(composed->visualItemRect(composed->item(fixed))));
        EXPECT_LT(history->Maps()->height(), composed->height()) << "the one step's list is the smaller";
    }
}
