// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Saving the picture: what lands in the file, against the picture on screen.

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QShortcut>
#include <QStandardPaths>
#ifdef RAUM_HAVE_QT_SVG
#include <QSvgRenderer>
#endif
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>

#include "support/pixels.h"
#include "window_fixture.h"

namespace {

class PictureFile : public WindowTest {
protected:
    // The session of the README's second screenshot.
    void Session()
    {
        Do("xyPyramide1");
        Do("Wertebernehmen1");
        Do("Punkteeinzeichnen1");
        Do("Randvektorenzeichnen1");
        Do("zAchse1");
    }

    QTemporaryDir folder;
};

// Keeps a saved drawing, named after the test, where RAUM_KEEP_SVG names a
// folder: the drawings of the Windows build are compared with those of the
// Linux build there. Tells whether a renderer is at hand: the Windows build
// has no Qt SVG, and its drawings are rendered by the Linux build's tests
// when the files are the same.
bool KeptAndRenderable(const QString& svgFile)
{
    const QString keep = qEnvironmentVariable("RAUM_KEEP_SVG");
    if (!keep.isEmpty()) {
        const QString name = QString::fromUtf8(testing::UnitTest::GetInstance()->current_test_info()->name());
        const QString copy = QDir(keep).filePath(name + ".svg");
        QFile::remove(copy);
        EXPECT_TRUE(QFile::copy(svgFile, copy)) << copy.toStdString();
    }
#ifdef RAUM_HAVE_QT_SVG
    return true;
#else
    return false;
#endif
}

QImage Rendered(const QString& svgFile)
{
    QImage image(600, 600, QImage::Format_RGB32);
    image.fill(Qt::black); // so that anything left unpainted shows
#ifdef RAUM_HAVE_QT_SVG
    QSvgRenderer renderer(svgFile);
    EXPECT_TRUE(renderer.isValid());
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, 600, 600));
#else
    ADD_FAILURE() << "no renderer for " << svgFile.toStdString();
#endif
    return image;
}

#define RENDER_OR_SKIP(file)                                                                                      \
    if (!KeptAndRenderable(file))                                                                                  \
    GTEST_SKIP() << "no SVG renderer in this build: the drawing is compared with the Linux build's"

} // namespace

TEST_F(PictureFile, PngHoldsExactlyThePicture)
{
    Session();
    const QString file = folder.filePath("bild.png");
    ASSERT_TRUE(window->SavePictureAs(file));
    const QImage saved(file);
    ASSERT_EQ(saved.size(), QSize(600, 600));
    EXPECT_TRUE(saved.convertToFormat(QImage::Format_RGB32) == Picture());
}

TEST_F(PictureFile, SvgShowsThePictureExceptAlongLineEdges)
{
    Session();
    const QString file = folder.filePath("bild.svg");
    ASSERT_TRUE(window->SavePictureAs(file));
    RENDER_OR_SKIP(file);
    const QImage rendered = Rendered(file);
    const QImage picture = Picture();
    // A pixel may differ only where the picture changes colour within two
    // pixels of it, that is along an edge of something drawn: the renderer
    // smooths edges, and pixels cover a slanted band of the pen's width
    // only by and large.
    const auto nearEdge = [&](int x, int y) {
        const QRgb here = picture.pixel(x, y);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const int u = x + dx, v = y + dy;
                if (u >= 0 && v >= 0 && u < 600 && v < 600 && picture.pixel(u, v) != here)
                    return true;
            }
        return false;
    };
    int equal = 0, awayFromEdges = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 600; ++x) {
            if (rendered.pixel(x, y) == picture.pixel(x, y))
                ++equal;
            else if (!nearEdge(x, y) && ++awayFromEdges <= 5)
                ADD_FAILURE() << "pixel " << x << ", " << y << " differs away from any edge: "
                              << testing::PrintToString(PixelAt(rendered, x, y)) << " for "
                              << testing::PrintToString(PixelAt(picture, x, y));
        }
    const double share = equal / 360000.0;
    RecordProperty("equal_pixels_per_mille", static_cast<int>(share * 1000));
    std::printf("equal pixels: %.2f %%\n", 100 * share);
    EXPECT_EQ(awayFromEdges, 0);
    EXPECT_GT(share, 0.97);
}

TEST_F(PictureFile, SvgHoldsOnlyWhatWasDrawnSinceTheLastClearing)
{
    Session();
    Do("Neu1");
    const QString file = folder.filePath("leer.svg");
    ASSERT_TRUE(window->SavePictureAs(file));
    QFile svg(file);
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QByteArray text = svg.readAll();
    // Clearing, 58 grid lines and 3 axes; no marker, no edge.
    EXPECT_EQ(text.count("<line "), 2 * 58 + 3) << "a dotted line is a white line and its dots";
    EXPECT_EQ(text.count("<ellipse "), 0);
    EXPECT_EQ(text.count("stroke=\"#0000ff\""), 0) << "no blue edge";
}

TEST_F(PictureFile, FailedWriteLeavesNoFileAndSaysWhy)
{
    Session();
    const QImage before = Picture();
    const PointArray points = Points();
    struct Case { const char* what; QString file; };
    const Case cases[] = {
        {"missing folder", folder.filePath("fehlt/bild.png")},
        {"a file where the folder should be", folder.filePath("bild.png/unter.svg")},
    };
    QFile blocker(folder.filePath("bild.png"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool saved = true;
        const auto box = WithErrorBox([&] { saved = window->SavePictureAs(c.file); });
        EXPECT_FALSE(saved);
        ASSERT_TRUE(box.has_value());
        EXPECT_TRUE(box->text.startsWith("Das Bild konnte nicht als „" + QDir::toNativeSeparators(c.file) +
                                         "“ gespeichert werden: Die Datei lässt sich dort nicht anlegen"))
            << box->text.toStdString();
        EXPECT_FALSE(QFile::exists(c.file));
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{"bild.png"})
            << "nothing half-written left behind";
    }
    EXPECT_TRUE(Picture() == before);
    EXPECT_EQ(Points(), points);
}

TEST_F(PictureFile, CtrlEAsksForANameAndRemembersTheFolder)
{
    Session();
#ifdef Q_OS_WIN
    // Windows keeps the pictures folder in the user's settings, not below
    // HOME: the user's own, which the suggestion names.
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    ASSERT_TRUE(QDir().mkpath(pictures));
#else
    // A home of the test's own, with a pictures folder.
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", folder.path().toLocal8Bit());
    QDir(folder.path()).mkdir("Pictures");
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    ASSERT_EQ(pictures, folder.filePath("Pictures"));
#endif
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Presses Ctrl+S and answers the file dialog: reads what it suggests,
    // then cancels or types a name.
    const auto saveWith = [&](const QString& typed) {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QString suggested = "(no dialog)";
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            suggested = dialog->selectedFiles().value(0);
            if (typed.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->selectFile(typed);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        QTest::keyClick(window.get(), Qt::Key_E, Qt::ControlModifier);
        return suggested;
    };
    EXPECT_EQ(saveWith(""), QDir(pictures).filePath("raumabbildung.png"));

    saveWith(folder.filePath("zeichnung")); // no ending: PNG, the kind offered first
    EXPECT_TRUE(QImage(folder.filePath("zeichnung.png")).convertToFormat(QImage::Format_RGB32) == Picture());

    EXPECT_EQ(QFileInfo(saveWith("")).absolutePath(), QFileInfo(folder.path()).absoluteFilePath())
        << "the folder used last, while the program runs";
#ifndef Q_OS_WIN
    qputenv("HOME", home);
#endif
}

namespace {

// How far apart two colours are, the largest difference of a channel.
int Distance(Colour a, Colour b)
{
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

} // namespace

TEST_F(PictureFile, SvgShowsEveryPointMarkerInItsColour)
{
    // The start values put the ten points apart from one another, so that
    // each marker shows whole on the picture.
    Do("Wertebernehmen1");
    Do("Punkteeinzeichnen1");
    const QString file = folder.filePath("punkte.svg");
    ASSERT_TRUE(window->SavePictureAs(file));
    RENDER_OR_SKIP(file);
    const QImage rendered = Rendered(file);
    const QImage picture = Picture();
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(testing::Message() << "point " << char('A' + n - 1));
        const Colour colour = ExpectedPointColour(n);
        // Where the picture shows the marker: its pixels in the point's
        // colour, within a few pixels of where the lower grid puts it.
        int markerPixels = 0, shownInSvg = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 600; ++x) {
                if (PixelAt(picture, x, y) != colour)
                    continue;
                ++markerPixels;
                // The renderer smooths the circle: a pixel of the marker
                // may take some of its neighbours' colour.
                if (Distance(PixelAt(rendered, x, y), colour) <= 40)
                    ++shownInSvg;
            }
        ASSERT_GE(markerPixels, 8) << "the picture shows the marker";
        EXPECT_GE(2 * shownInSvg, markerPixels)
            << "the drawing shows the marker in its colour in " << shownInSvg << " of its " << markerPixels
            << " pixels";
    }
}

TEST_F(PictureFile, SvgDottedLinesStartWithADot)
{
    // The grid's first vertical line, above the first horizontal one: in the
    // picture a dot, two gaps, a dot … from the top border down.
    ASSERT_TRUE(window->SavePictureAs(folder.filePath("gitter.svg")));
    RENDER_OR_SKIP(folder.filePath("gitter.svg"));
    const QImage rendered = Rendered(folder.filePath("gitter.svg"));
    const QImage picture = Picture();
    ASSERT_EQ(PixelAt(picture, 20, 0), Silver);
    ASSERT_EQ(PixelAt(picture, 20, 1), White);
    ASSERT_EQ(PixelAt(picture, 20, 2), White);
    // The drawing may smear a dot over two pixels, but the first tinted
    // pixel from the top is the picture's first dot or the one below it,
    // and the pixel after it is the gap's.
    int firstTinted = -1;
    for (int y = 0; y < 18 && firstTinted < 0; ++y)
        if (PixelAt(rendered, 20, y) != White)
            firstTinted = y;
    EXPECT_GE(firstTinted, 0) << "the line shows at all";
    EXPECT_LE(firstTinted, 1) << "the line starts with a dot";
    EXPECT_EQ(PixelAt(rendered, 20, 2), White) << "then a gap";
    for (int y = 3; y < 18; y += 3)
        EXPECT_NE(PixelAt(rendered, 20, y) == White && PixelAt(rendered, 20, y + 1) == White, true)
            << "a dot every three pixels, at " << y;
}
