// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The worksheet as a teacher hands it out: its text read back from the PDF
// by Poppler's pdftotext, its picture rendered by pdftoppm.

#include <QImage>
#include <QPainter>
#include <QListWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "drawing/picture_painter.h"
#include "window/views/history_window.h"
#include "window/views/presentation_view.h"

#include "support/tools.h"
#include "window_fixture.h"

namespace {

class WorksheetFile : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        if (!ToolRuns("pdftotext", "-v") || !ToolRuns("pdftoppm", "-v"))
            GTEST_SKIP() << "Poppler's pdftotext and pdftoppm read the PDF; this program cannot start them";
    }

    // The lesson of the worksheet: the pyramid, its edges, turned about the
    // z-axis by 15° (teal) and reflected in the xy-plane (green).
    void Lesson()
    {
        Do("xyPyramide1");
        Do("Wertebernehmen1");
        Do("Punkteeinzeichnen1");
        Do("Randvektorenzeichnen1");
        Do("zAchse1");
        Do("anderxyEbene1");
    }

    static QString Run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    // Blanks and line ends as one blank: the layout of the page is not what
    // is compared.
    static QString Words(QString text) { return text.replace(QRegularExpression("\\s+"), " "); }

    QTemporaryDir folder;
};

int Near(const QImage& image, QColor colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            n += std::abs(p.red() - colour.red()) < 40 && std::abs(p.green() - colour.green()) < 40 &&
                 std::abs(p.blue() - colour.blue()) < 40;
        }
    return n;
}

} // namespace

TEST_F(WorksheetFile, HoldsTheTablesTheMatricesTheComposedMapAndTheNames)
{
    Lesson();
    const QString pdf = folder.filePath("blatt.pdf");
    ASSERT_TRUE(window->SaveWorksheetAs(pdf));
    const QString text = Words(Run("pdftotext", {"-enc", "UTF-8", pdf, "-"}));

    EXPECT_TRUE(text.contains("Raumabbildungen – Arbeitsblatt"));
    // The tables: the start values and the current coordinates as the
    // window shows them.
    EXPECT_TRUE(text.contains("Anfangswerte A B C D E F G H I J x 0 3 3 0 1 1 1 1 1 1")) << text.toStdString();
    const QString current = QStringLiteral("Aktuelle Koordinaten A B C D E F G H I J x ") + window->CurrentEdits[0]->text();
    EXPECT_TRUE(text.contains(current)) << current.toStdString();
    // Each map with its matrix, worked by hand: cos 15° = (√6 + √2)/4 and
    // sin 15° = (√6 − √2)/4; the reflection's −1.
    EXPECT_TRUE(text.contains(QString::fromUtf8("Drehung um die z-Achse um 15°, von der x- zur y-Achse"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("[ (√6 + √2)/4 −(√6 − √2)/4 0 ] [ (√6 − √2)/4 (√6 + √2)/4 0 ]"))) << text.toStdString();
    EXPECT_TRUE(text.contains("Spiegelung an der xy-Ebene"));
    // Every row of the composed map and what it leaves fixed, as the
    // history window has it.
    HistoryWindow history(window->Lesson(), nullptr);
    history.Refresh(",");
    ASSERT_GT(history.Composed()->count(), 3);
    for (int i = 0; i < history.Composed()->count(); ++i)
        EXPECT_TRUE(text.contains(Words(history.Composed()->item(i)->text()))) << history.Composed()->item(i)->text().toStdString();
    // The names in the picture and the legend of the steps.
    for (const char* name : {"E, F, G, H, I, J", "E′, F′, G′, H′, I′, J′", "D″", "xy Pyramide"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(name))) << name;
}

TEST_F(WorksheetFile, ItsPictureShowsTheEdgesInTheirColours)
{
    Lesson();
    const QString pdf = folder.filePath("blatt.pdf");
    ASSERT_TRUE(window->SaveWorksheetAs(pdf));
    Run("pdftoppm", {"-r", "100", "-png", "-f", "1", "-l", "1", "-singlefile", pdf, folder.filePath("seite")});
    const QImage page(folder.filePath("seite.png"));
    ASSERT_FALSE(page.isNull());
    // 100 dpi: an A4 page of 827 × 1169 pixels; the figure's blue edges, the
    // turn's teal and the reflection's green each in more than a few pixels.
    EXPECT_NEAR(page.width(), 827, 2);
    EXPECT_GT(Near(page, QColor(0, 0, 255)), 150);
    EXPECT_GT(Near(page, QColor(0, 128, 128)), 150);
    EXPECT_GT(Near(page, QColor(0, 255, 0)), 150);
}

TEST_F(WorksheetFile, AFolderThatCannotBeWrittenIsNamed)
{
    const QString pdf = folder.filePath("fehlt/blatt.pdf");
    const auto box = WithErrorBox([&] { EXPECT_FALSE(window->SaveWorksheetAs(pdf)); });
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->text, QStringLiteral("Das Arbeitsblatt konnte nicht als „blatt.pdf“ gespeichert werden."));
}

// Read back page by page: every row of the history once in the whole
// file (no copy of a row hidden beyond a page's edge), and each heading on
// the page of the rows it heads.
TEST_F(WorksheetFile, EachRowOnceAndEachHeadingWithItsRows)
{
    // Long enough to run over the first page, in two lengths, so that the
    // break falls at different rows.
    for (int extra : {0, 1, 2, 3}) {
        SCOPED_TRACE(extra);
        window = std::make_unique<THauptseite>();
        Lesson();
        for (int i = 0; i < extra; ++i)
            Do("xAchse1");
        const QString pdf = folder.filePath("blatt.pdf");
        ASSERT_TRUE(window->SaveWorksheetAs(pdf));
        const int pages = Run("pdfinfo", {pdf}).section("Pages:", 1).section('\n', 0, 0).trimmed().toInt();
        ASSERT_GE(pages, 2);
        QStringList onPage;
        for (int k = 1; k <= pages; ++k)
            onPage << Run("pdftotext", {"-enc", "UTF-8", "-f", QString::number(k), "-l", QString::number(k), pdf, "-"});
        const QString whole = Words(onPage.join(' '));
        HistoryWindow history(window->Lesson(), nullptr);
        history.Refresh(",");
        // The composed map's rows, after its heading (a step's matrix may
        // have a row like one of A's).
        const QString composed = whole.section(QStringLiteral("Alle zusammen als eine Abbildung"), 1);
        for (int i = 0; i < history.Composed()->count(); ++i) {
            const QString row = Words(history.Composed()->item(i)->text()).trimmed();
            EXPECT_EQ(composed.count(row), 1) << row.toStdString();
        }
        const auto pageOf = [&](const QString& text) {
            for (int k = 0; k < onPage.size(); ++k)
                if (Words(onPage[k]).contains(text))
                    return k;
            return -1;
        };
        const int heading = pageOf(QStringLiteral("Alle zusammen als eine Abbildung"));
        ASSERT_GE(heading, 0);
        EXPECT_EQ(pageOf(QString::fromUtf8("x⃗′ = A · x⃗ + b⃗")), heading);
        EXPECT_EQ(pageOf(Words(history.Composed()->item(1)->text()).trimmed()), heading) << "A's first row";
        const int steps = pageOf(QString::fromUtf8("Abbildungen seit „Anfangswerte übernehmen“"));
        EXPECT_EQ(pageOf(QString::fromUtf8("1. Drehung um die z-Achse")), steps);
    }
}

// Copied in grey, the steps are told apart by their dashes: the figure's
// edges stay solid, the images' lines have gaps.
TEST_F(WorksheetFile, StepsAreToldApartWithoutColour)
{
    Lesson();
    const Surface& picture = window->Canvas();
    const std::vector<ViewStep> steps = window->ViewSteps();
    const auto paint = [&](bool dashed) {
        QImage image(SurfaceSize, SurfaceSize, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        PaintPicture(painter, picture, QRectF(0, 0, SurfaceSize, SurfaceSize), nullptr, nullptr,
                     dashed ? StepDashing(picture, steps) : std::function<int(std::size_t)>{});
        return image;
    };
    const QImage solid = paint(false), dashed = paint(true);
    // Where an image's line has a gap, the figure shows through.
    EXPECT_GE(Near(dashed, QColor(0, 0, 255)), Near(solid, QColor(0, 0, 255))) << "the figure solid";
    for (const QColor image : {QColor(0, 128, 128), QColor(0, 255, 0)}) {
        SCOPED_TRACE(image.name().toStdString());
        EXPECT_LT(Near(dashed, image), Near(solid, image) * 85 / 100) << "gaps in each image's lines";
        EXPECT_GT(Near(dashed, image), Near(solid, image) / 4) << "yet drawn";
    }
    // And two images by different dashes.
    const std::vector<LegendEntry> legend = LegendOf(picture, steps, false, true);
    ASSERT_EQ(legend.size(), 3u);
    EXPECT_EQ(legend[0].dash, 0);
    EXPECT_NE(DashPattern(legend[1].dash), DashPattern(legend[2].dash));
}

// As the lesson met it: a legend long enough to reach the page's edge, a
// matrix at a page's foot, vectors at a line's end. Each lesson longer by
// one step, so that the page breaks and the line ends fall elsewhere.
TEST_F(WorksheetFile, NothingRunsOffThePageOrBreaksWhereAClassCannotReadIt)
{
    for (int extra = 0; extra <= 5; ++extra) {
        SCOPED_TRACE(extra);
        window = std::make_unique<THauptseite>();
        Lesson();
        Type(window->AngleEdit, "-90");
        for (int i = 0; i < extra; ++i)
            Do(i % 2 ? "xAchse1" : "anderyzEbene1");
        Type(window->VxEdit, "2");
        Do("Veschieben1");
        window->FixedElementsAction()->setChecked(true);
        const QString pdf = folder.filePath("blatt.pdf");
        ASSERT_TRUE(window->SaveWorksheetAs(pdf));
        const int pages = Run("pdfinfo", {pdf}).section("Pages:", 1).section('\n', 0, 0).trimmed().toInt();

        // Every word within the page's margins of 15 mm (A4: 595 pt wide).
        const QString boxes = Run("pdftotext", {"-bbox", pdf, "-"});
        static const QRegularExpression word(QStringLiteral("xMin=\"([0-9.]+)\"[^>]*xMax=\"([0-9.]+)\"[^>]*>([^<]*)<"));
        const double margin = 15 / 25.4 * 72;
        for (auto m = word.globalMatch(boxes); m.hasNext();) {
            const auto match = m.next();
            EXPECT_GE(match.captured(1).toDouble(), margin - 0.5) << match.captured(3).toStdString();
            EXPECT_LE(match.captured(2).toDouble(), 595.28 - margin + 0.5) << match.captured(3).toStdString();
        }
        // The legend beside the picture names each element whole (a long
        // one on two lines).
        const QString legend = Words(Run("pdftotext", {"-enc", "UTF-8", "-f", "1", "-l", "1", "-x", "360", "-y", "0", "-W",
                                                        "236", "-H", "420", "-r", "72", pdf, "-"}));
        // (Compared without blanks: Poppler joins "x-" to the next line's
        // word and drops a blank beside "=".)
        const auto solid = [](QString text) { return text.remove(QRegularExpression("\\s")).remove(u'-'); };
        for (const QString& name : window->FixedElementsNow().names)
            EXPECT_TRUE(solid(legend).contains(solid(name))) << name.toStdString() << "\n" << legend.toStdString();

        // Line by line: no line ends in a minus or an opening bracket, and
        // a vector stands on one line.
        QStringList lines;
        for (int k = 1; k <= pages; ++k)
            lines << Run("pdftotext", {"-enc", "UTF-8", "-layout", "-f", QString::number(k), "-l", QString::number(k), pdf, "-"})
                         .split('\n');
        static const QRegularExpression openVector(QString::fromUtf8("\\([^()]*;[^()]*$"));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString trimmed = lines[i].trimmed();
            if (trimmed.isEmpty())
                continue;
            EXPECT_FALSE(trimmed.endsWith(QString::fromUtf8("−")) || trimmed.endsWith(QString::fromUtf8("≈")) ||
                         trimmed.endsWith(u'('))
                << trimmed.toStdString();
            // A vector left open at the line's end: it was longer than a
            // line can hold, or it is broken where it need not be.
            const QRegularExpressionMatch open = openVector.match(trimmed);
            if (open.hasMatch() && i + 1 < lines.size()) {
                const QString rest = lines[i + 1].trimmed();
                const QString vector = open.captured() + ' ' + rest.left(rest.indexOf(u')') + 1);
                EXPECT_GT(vector.size(), 60) << "a vector broken: " << vector.toStdString();
            }
        }
        // A matrix with the line before it on one page: no page begins with
        // a row of a matrix.
        for (int k = 1; k <= pages; ++k) {
            const QStringList page =
                Run("pdftotext", {"-enc", "UTF-8", "-layout", "-f", QString::number(k), "-l", QString::number(k), pdf, "-"})
                    .split('\n', Qt::SkipEmptyParts);
            const auto row = [](const QString& line) { return line.trimmed().startsWith(u'[') || line.trimmed().startsWith("A = ["); };
            if (!page.isEmpty()) {
                EXPECT_FALSE(row(page.front())) << "page " << k << " begins inside a matrix";
            }
        }
    }
}
