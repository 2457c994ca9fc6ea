// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// A lesson prepared at home and opened in class: what was saved comes back
// exactly, in a window that never saw it; and the lesson of every step is
// kept for the next run.

#include <QCheckBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QUrl>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

#include "drawing/svg_picture.h"
#include "window/views/custom_map_dialog.h"

#include "window_fixture.h"

namespace {

// Everything a person can see of a lesson, and what undo and redo would do.
struct Seen {
    // Kept as numbers beside the texts of the lower grid, so a difference too small to appear in a
    // text is still found.
    PointArray points;
    ScreenPointArray screenPoints;
    QImage picture;
    QStringList lowerGrid;
    QStringList boxes;
    std::vector<bool> ticks;
    QStringList steps; // the history's names, done and undone
    // The history's index: steps before it are done, those from it on can be redone.
    int done = 0;
    QString description;
};

// Fixture for saving and opening lessons. Prepare builds a varied lesson in the fixture's window,
// Now takes a snapshot of a given window, and ExpectSame compares two snapshots, so a test can
// hold one window against another or against its own earlier state.
class Lesson : public WindowTest {
protected:
    Seen Now(const THauptseite& w) const
    {
        Seen seen;
        seen.points = w.Lesson().Points();
        seen.screenPoints = w.Lesson().ScreenPoints();
        // A deep copy, so the snapshot keeps its pixels when the canvas is drawn on later.
        seen.picture = w.Canvas().Image().copy();
        for (const QLineEdit* edit : w.CurrentEdits)
            seen.lowerGrid << edit->text();
        for (const QLineEdit* edit : w.StartEdits)
            seen.boxes << edit->text();
        // These five follow the start edits in boxes, so the position in the list tells which edit
        // differs.
        for (const QLineEdit* edit : {w.VxEdit, w.VyEdit, w.VzEdit, w.FactorEdit, w.AngleEdit})
            seen.boxes << edit->text();
        for (const QCheckBox* box : w.EdgeBoxes)
            seen.ticks.push_back(box->isChecked());
        // The cast reaches the history through the non-const accessor; the history is only read
        // here.
        const QUndoStack& history = const_cast<THauptseite&>(w).Lesson().History();
        for (int i = 0; i < history.count(); ++i)
            seen.steps << history.text(i);
        seen.done = history.index();
        seen.description = w.LastDrawn();
        return seen;
    }

    // The checks are non-fatal, so one run reports each part that differs.
    static void ExpectSame(const Seen& a, const Seen& b)
    {
        // Comparing bytes is stricter than ==: it tells -0.0 from 0.0, which a round trip through
        // text could lose. It needs an array that stores its values in itself, or sizeof would not
        // cover them.
        EXPECT_EQ(std::memcmp(a.points.data(), b.points.data(), sizeof a.points), 0) << "the points, bit for bit";
        EXPECT_EQ(a.screenPoints, b.screenPoints);
        EXPECT_TRUE(a.picture == b.picture) << "the picture, pixel for pixel";
        EXPECT_EQ(a.lowerGrid, b.lowerGrid);
        EXPECT_EQ(a.boxes, b.boxes);
        EXPECT_EQ(a.ticks, b.ticks);
        EXPECT_EQ(a.steps, b.steps);
        EXPECT_EQ(a.done, b.done);
        EXPECT_EQ(a.description, b.description);
    }

    // A lesson with every kind of command, the last step undone.
    void Prepare()
    {
        Do("WrfelEckeab1");
        Do("Wertebernehmen1");
        Do("Punkteeinzeichnen1");
        Do("Randvektorenzeichnen1");
        // Typed before the command that uses it; the angle and the vector below follow the same
        // order.
        Type(window->FactorEdit, "-0,3333");
        Do("ZentrumxyEbene1");
        Type(window->AngleEdit, "-135");
        Do("yAchse1");
        Do("anderxzEbene1");
        Type(window->VxEdit, "-12");
        Do("Veschieben1");
        window->ShowCustomMap();
        CustomMapDialog* dialog = window->CustomMap();
        // The first nine go to the matrix, the last three to the vector: typed[1], "0,5", lands in
        // MatrixEdits[1] and typed[11], "0,1", in VectorEdits[2].
        const std::array<const char*, 12> typed{"1", "0,5", "0", "0", "1", "0", "0", "0", "1", "0", "0", "0,1"};
        for (int e = 0; e < 12; ++e)
            Type(e < 9 ? dialog->MatrixEdits[e] : dialog->VectorEdits[e - 9], typed[e]);
        ASSERT_FALSE(WithErrorBox([&] { dialog->accept(); }).has_value());
        Do("xyPyramide1");
        Do("Wertebernehmen1");
        Do("Punkteeinzeichnen1");
        Do("Randvektorenzeichnen1");
        // Leaves one step to redo, so a saved lesson has to carry undone steps as well as done
        // ones.
        window->UndoAction()->trigger();
        Type(window->AngleEdit, "30"); // typed, not yet used
    }

    // A fresh folder for each test, deleted together with the fixture.
    QTemporaryDir folder;
};

} // namespace

TEST_F(Lesson, OpenedItIsAsItWasSaved)
{
    Prepare();
    const Seen saved = Now(*window);
    const QString path = folder.filePath("stunde.raum");
    ASSERT_TRUE(window->SaveLessonAs(path));
    // value(0) gives an empty string for an empty list, so a missing entry fails the check instead
    // of reading out of range.
    EXPECT_EQ(window->RecentLessons().value(0), path);

    THauptseite other;
    ASSERT_TRUE(other.OpenLesson(path));
    ExpectSame(Now(other), saved);
    EXPECT_EQ(other.LessonPath(), path);

    // What could be redone can be redone, to the same picture.
    window->RedoAction()->trigger();
    // Both windows redo the step that Prepare undid, one from its own history and one from the
    // file.
    other.RedoAction()->trigger();
    ExpectSame(Now(other), Now(*window));
    // And the whole lesson can be taken back to its start.
    while (other.Lesson().History().canUndo())
        other.UndoAction()->trigger();
    // A new window supplies the start picture to compare with.
    THauptseite fresh;
    EXPECT_TRUE(other.Canvas().Image() == fresh.Canvas().Image());
}

TEST_F(Lesson, OpenedOverAnotherLessonReplacesIt)
{
    Do("Wertebernehmen1");
    Do("Punkteeinzeichnen1");
    const QString path = folder.filePath("a.raum");
    ASSERT_TRUE(window->SaveLessonAs(path));
    const Seen saved = Now(*window);
    // These steps come after the save. ExpectSame also compares the history, so neither may
    // survive the opening below.
    Do("zAchse1");
    Do("Neu1");
    ASSERT_TRUE(window->OpenLesson(path));
    ExpectSame(Now(*window), saved);
}

// The title names the open lesson and marks steps that no file holds yet.
TEST_F(Lesson, TheTitleNamesTheLessonAndMarksWhatIsNotSaved)
{
    // windowTitle() returns the text with Qt's placeholder "[*]" still in it. The lambda shows
    // what a user would read: "stunde[*] – Raumabbildungen" becomes "stunde* – Raumabbildungen"
    // when modified and loses the placeholder otherwise.
    const auto title = [](const THauptseite& w) { return w.isWindowModified() ? w.windowTitle().replace("[*]", "*") : w.windowTitle().remove("[*]"); };
    EXPECT_EQ(title(*window), QStringLiteral("Raumabbildungen"));
    Do("Wertebernehmen1");
    EXPECT_EQ(title(*window), QStringLiteral("Raumabbildungen*"));
    const QString path = folder.filePath("stunde.raum");
    ASSERT_TRUE(window->SaveLessonAs(path));
    EXPECT_EQ(title(*window), QStringLiteral("stunde – Raumabbildungen"));
    Do("Punkteeinzeichnen1");
    EXPECT_EQ(title(*window), QStringLiteral("stunde* – Raumabbildungen"));
    // Taking the step back is the saved lesson again.
    window->UndoAction()->trigger();
    EXPECT_EQ(title(*window), QStringLiteral("stunde – Raumabbildungen"));

    THauptseite other;
    ASSERT_TRUE(other.OpenLesson(path));
    EXPECT_EQ(title(other), QStringLiteral("stunde – Raumabbildungen"));
}

TEST_F(Lesson, AFileThatIsNoLessonLeavesTheLessonAsItWas)
{
    Prepare();
    const Seen before = Now(*window);
    // A null message marks the case for which no file is written.
    struct Case { const char* name; QByteArray content; const char* message; };
    // A lesson whose third command throws the points beyond what the
    // picture can hold: read well, it cannot be done.
    LessonFile overflowing;
    // The point (1, 2, 3) becomes (1e300, 2e300, 3e300). These values still fit a double, whose
    // limit is about 1.8e308, so the numbers themselves can be stored and read.
    overflowing.commands = {command::TakeStartValues{{1, 2, 3}}, command::DrawPoints{},
                            command::TypedMap{{{1e300, 0, 0, 0, 1e300, 0, 0, 0, 1e300}, {0, 0, 0}}, {}}};
    // Counts all three commands as done, so opening has to play the third.
    overflowing.done = 3;
    // The size case is one byte over the limit: 16 * 1024 * 1024 + 1 = 16777217 bytes.
    const Case cases[] = {
        {"a picture", "\x89PNG\r\n", "Die Datei ist keine Lektion von Raumabbildungen."},
        {"missing", {}, nullptr},
        {"too large", QByteArray(16 * 1024 * 1024 + 1, ' '),
         "Die Datei ist größer als 16 MiB und damit keine Lektion von Raumabbildungen."},
        {"a command that cannot be done", LessonJson(overflowing),
         "Die Lektion lässt sich nicht abspielen: Befehl 3 (Eigene Abbildung: zentrische Streckung am Ursprung "
         "mit dem Faktor ≈ 1·10³⁰⁰): Ungültige Gleitkommaoperation."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.filePath(QString::fromUtf8(c.name) + ".raum");
        if (c.message) {
            // The file object ends with this block, which flushes and closes it before the window
            // opens the path.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content);
        }
        const auto box = WithErrorBox([&] { EXPECT_FALSE(window->OpenLesson(path)); });
        ASSERT_TRUE(box.has_value());
        if (c.message)
            EXPECT_EQ(box->text, QString::fromUtf8(c.message));
        else
            EXPECT_EQ(box->text, QStringLiteral("Die Datei „missing.raum“ lässt sich nicht lesen."));
        // Checked after each case against the same snapshot, so a failed opening may not change
        // even the undone step or the typed angle.
        ExpectSame(Now(*window), before);
    }
}

TEST_F(Lesson, EveryStepIsKeptForTheNextRun)
{
    // Set before Prepare, so the steps have a folder to be kept in.
    window->KeepLessonsIn(folder.path());
    Prepare();
    window->WaitForKeptLesson(); // written once the command has returned, beside the window
    // Includes the angle 30 that was typed after the last command, so the kept lesson must hold
    // the texts of the boxes too.
    const Seen lastRun = Now(*window);
    ASSERT_TRUE(QFile::exists(folder.filePath("sitzung.raum")));

    // The next run, however the last one ended.
    window.reset();
    THauptseite next;
    // The lesson of the run before is now expected under the name vorige-sitzung.raum.
    next.KeepLessonsIn(folder.path());
    EXPECT_TRUE(QFile::exists(folder.filePath("vorige-sitzung.raum")));
    EXPECT_TRUE(next.MenuItem("LetzteSitzung")->isEnabled());
    next.MenuItem("LetzteSitzung")->trigger();
    ExpectSame(Now(next), lastRun);
    EXPECT_TRUE(next.LessonPath().isEmpty()) << "Speichern asks where: the kept lesson is no file of the user's";
    EXPECT_TRUE(next.RecentLessons().isEmpty()) << "nor is it among the files opened last";
}

TEST_F(Lesson, TheLastFiveFilesAreRemembered)
{
    window->KeepLessonsIn(folder.path());
    for (int i = 1; i <= 7; ++i)
        ASSERT_TRUE(window->SaveLessonAs(folder.filePath(QStringLiteral("l%1.raum").arg(i))));
    ASSERT_TRUE(window->OpenLesson(folder.filePath("l3.raum")));
    // Newest first. After the seven saves the five latest are l7, l6, l5, l4, l3; opening l3 moves
    // it to the front without listing it twice.
    const QStringList expected{folder.filePath("l3.raum"), folder.filePath("l7.raum"), folder.filePath("l6.raum"),
                               folder.filePath("l5.raum"), folder.filePath("l4.raum")};
    EXPECT_EQ(window->RecentLessons(), expected);
    // The first window still exists here, so the list must have been stored before that window
    // closes.
    THauptseite next;
    next.KeepLessonsIn(folder.path());
    EXPECT_EQ(next.RecentLessons(), expected) << "also in the next run";
}

TEST_F(Lesson, TheSampleLessonOfTheReadmeOpens)
{
    ASSERT_TRUE(window->OpenLesson(QStringLiteral(RAUM_SOURCE_DIR "/docs/beispiel.raum")));
    // Worked by hand: the pyramid turned about the z-axis by 15°
    // (cos 15° = (√6 + √2)/4, sin 15° = (√6 − √2)/4), reflected in the
    // xy-plane and stretched from the origin by 1,75.
    const double c = (std::sqrt(6.0) + std::sqrt(2.0)) / 4, s = (std::sqrt(6.0) - std::sqrt(2.0)) / 4;
    // Five distinct corners; the points from F on repeat the apex, E.
    const double pyramid[10][3] = {{0, 0, 1}, {3, 0, 1}, {3, 4, 1}, {0, 4, 1}, {1, 2, 5},
                                   {1, 2, 5}, {1, 2, 5}, {1, 2, 5}, {1, 2, 5}, {1, 2, 5}};
    for (int n = 0; n < PointCount; ++n) {
        const auto [x, y, z] = pyramid[n];
        // Point B, (3, 0, 1), gives 1.75 * 3 * c ≈ 5.071, 1.75 * 3 * s ≈ 1.359 and -1.75.
        const double expected[3] = {1.75 * (x * c - y * s), 1.75 * (x * s + y * c), -1.75 * z};
        // PointIndex takes the point counted from 1 and the axis from 0. The tolerance of 1e-13
        // leaves room for rounding, as the program reaches the values in separate steps.
        for (int r = 0; r < 3; ++r)
            EXPECT_NEAR(window->Lesson().Points()[PointIndex(n + 1, r)], expected[r], 1e-13) << "point " << n + 1;
    }
    EXPECT_EQ(window->Lesson().History().count(), 7);
    EXPECT_EQ(window->Lesson().History().text(6), QString::fromUtf8("zentrische Streckung am Ursprung mit dem Faktor 1,75"));
}

TEST_F(Lesson, AFileDroppedOnTheWindowIsOpened)
{
    Prepare();
    const Seen saved = Now(*window);
    const QString path = folder.filePath("gezogen.raum");
    ASSERT_TRUE(window->SaveLessonAs(path));
    THauptseite other;
    other.show();

    // Only a single lesson file is taken; a picture is not.
    const auto offered = [&](const QString& file) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers at once, so the answer can be read on return and the event may live
        // on the stack.
        QCoreApplication::sendEvent(&other, &enter);
        return enter.isAccepted();
    };
    // No such file exists in the folder, so the refusal cannot come from reading its content.
    EXPECT_FALSE(offered(folder.filePath("bild.png")));
    ASSERT_TRUE(offered(path));

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&other, &drop);
    QCoreApplication::processEvents(); // opened once the drop has ended
    ExpectSame(Now(other), saved);
    EXPECT_EQ(other.LessonPath(), path);
}

namespace {

// Every command a lesson is made of, as a person gives it: the menu's
// commands and sample figures, typed factors, angles and vectors, ticked
// edges, the red cross, typed maps, undo and redo.
void RandomLesson(THauptseite& w, std::uint64_t seed)
{
    std::mt19937_64 random(seed);
    // Gives 0 to n - 1, for n above zero. The remainder is used because the standard leaves the
    // results of its distributions to each library, while the engine's numbers are fixed.
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<std::uint64_t>(n)); };
    const char* items[] = {"Neu1", "Wertebernehmen1", "Punkteeinzeichnen1", "Randvektorenzeichnen1", "Veschieben1",
                           "amUrsprung1", "ans1", "anderyzEbene1", "ZentrumUrsprung1", "ZentrumxAchse1",
                           "ZentrumxzEbene1", "xAchse1", "yAchse1", "zAchse1", "xyPyramide1", "Dreiecksprisma1",
                           "WrfelEckeab1"};
    const char* factors[] = {"0,5", "-1,25", "2", "1,75", "-0,3333", "0"};
    for (int step = 0; step < 80; ++step) {
        // Cases 0 to 6 take one draw in twelve each; the other five draws run a menu command,
        // about 33 of the 80 steps.
        switch (pick(12)) {
        case 0: w.FactorEdit->setText(factors[pick(6)]); break;
        // From -360 to 360 degrees.
        case 1: w.AngleEdit->setText(QString::number(pick(721) - 360)); break;
        case 2: w.VxEdit->setText(QString::number(pick(21) - 10)); break;
        case 3: w.EdgeBoxes[pick(EdgeCount)]->toggle(); break;
        case 4: w.StartEdits[pick(CoordinateCount)]->setText(QString::number(pick(19) - 9)); break;
        case 5:
            if (pick(2))
                w.UndoAction()->trigger();
            else
                w.RedoAction()->trigger();
            break;
        case 6: {
            w.ShowCustomMap();
            // Each entry is a whole number from -2 to 2, and about one in three gets ",5"
            // appended, so -2 may become "-2,5".
            for (int e = 0; e < 12; ++e)
                (e < 9 ? w.CustomMap()->MatrixEdits[e] : w.CustomMap()->VectorEdits[e - 9])
                    ->setText(QString::number(pick(5) - 2) + (pick(3) ? "" : ",5"));
            // The result is ignored: a map that is refused with a message is a valid step here,
            // and the run goes on.
            WithErrorBox([&] { w.CustomMap()->accept(); });
            w.CustomMap()->hide();
            break;
        }
        // The number 17 must match the length of items.
        default: WithErrorBox([&] { w.MenuItem(items[pick(17)])->trigger(); }); break;
        }
    }
}

} // namespace

TEST_F(Lesson, RandomLessonsOpenAsTheyWereSaved)
{
    // Seeded: a failing seed is the lesson to look at.
    for (const std::uint64_t seed : {1U, 2U, 3U, 4U, 5U}) {
        SCOPED_TRACE(seed);
        THauptseite prepared;
        RandomLesson(prepared, seed);
        // Guards against a seed whose lesson is nearly empty and would pass without proving much.
        ASSERT_GT(prepared.Lesson().History().count(), 10) << "a lesson with something to compare";
        const QString path = folder.filePath(QStringLiteral("zufall-%1.raum").arg(seed));
        ASSERT_TRUE(prepared.SaveLessonAs(path));

        THauptseite opened;
        ASSERT_TRUE(opened.OpenLesson(path));
        ExpectSame(Now(opened), Now(prepared));
        // The operations are compared as well, since different lists can paint the same pixels,
        // for instance when a later line covers an earlier one.
        const DisplayList& a = prepared.Canvas().Operations();
        const DisplayList& b = opened.Canvas().Operations();
        ASSERT_EQ(a.size(), b.size()) << "the display list";
        for (std::size_t i = 0; i < a.size(); ++i) {
            const DrawOp x = a[i], y = b[i];
            // Fatal, so the first operation that differs is reported rather than a long run of
            // them.
            ASSERT_TRUE(x.kind == y.kind && x.pen == y.pen && x.x1 == y.x1 && x.y1 == y.y1 && x.x2 == y.x2 &&
                        x.y2 == y.y2)
                << "operation " << i;
        }
        EXPECT_EQ(PictureAsSvg(opened.Canvas()), PictureAsSvg(prepared.Canvas()));
    }
}
