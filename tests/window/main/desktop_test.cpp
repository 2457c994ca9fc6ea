// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAccessible>
#include <QClipboard>
#include <QPixmap>
#include <QPushButton>
#include <QMenuBar>
#include <QRegularExpression>

#include "window/widgets/picture_widget.h"
#include "support/pixels.h"
#include "window_fixture.h"

namespace {

// Asks the interface a screen reader uses, not the widget's property. A widget without one gives
// "(none)", which fails a comparison with a readable text.
QString AccessibleName(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString("(none)");
}

} // namespace

using Desktop = WindowTest;

TEST_F(Desktop, EveryControlHasAGermanAccessibleName)
{
    struct Row { const char* what; QWidget* widget; const char* name; };
    // Samples from the start, middle and end of the numbering, so that a shift by one or a swap of
    // point and coordinate shows. Index 7 is C y: 3 · 2 + 1.
    const Row rows[] = {
        {"start A x", window->StartEdits[0], "Startwert A x"},
        {"start C y", window->StartEdits[7], "Startwert C y"},
        {"start J z", window->StartEdits[29], "Startwert J z"},
        {"current A x", window->CurrentEdits[0], "Aktuelle Koordinate A x"},
        {"current J z", window->CurrentEdits[29], "Aktuelle Koordinate J z"},
        {"vx", window->VxEdit, "Verschiebevektor x"},
        {"vz", window->VzEdit, "Verschiebevektor z"},
        {"factor", window->FactorEdit, "Streckfaktor"},
        {"angle", window->AngleEdit, "Drehwinkel"},
        {"box 1", window->EdgeBoxes[0], "Kante A–J"},
        {"box 9", window->EdgeBoxes[8], "Kante A–B"},
        {"box 44", window->EdgeBoxes[43], "Kante H–I"},
        {"box 45", window->EdgeBoxes[44], "Kante I–J"},
        {"reset", window->BitBtn1, "Kanten löschen und Bild erneuern"},
        {"picture", window->Image1, "Zeichnung"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(AccessibleName(row.widget), QString::fromUtf8(row.name));
    }
    // Each edge box names its own pair: the names are all different.
    QSet<QString> names;
    // The set drops equal names, so its size reaches EdgeCount only if no two boxes share a name.
    for (QCheckBox* box : window->EdgeBoxes)
        names.insert(AccessibleName(box));
    EXPECT_EQ(names.size(), EdgeCount);
}

// Draws the picture widget at three screen scales and checks that picture pixels are repeated and
// not interpolated, also at 1.5, where they cannot all become equally large.
TEST_F(Desktop, PictureStaysSharpOnScaledScreens)
{
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        const int side = qRound(600 * ratio);
        QPixmap screen(side, side);
        // Has to be set before rendering, so that the widget paints in its own units and fills all
        // the device pixels, 900 a side at 1.5.
        screen.setDevicePixelRatio(ratio);
        // Black is none of the three colours allowed below, so a place the widget left unpainted
        // fails too.
        screen.fill(Qt::black);
        window->Image1->render(&screen);
        const QImage shown = screen.toImage();
        // The axes' pixel of the origin and a grid dot become solid blocks
        // of exactly their colours: no blending with the white around them.
        // The device pixel under the centre of a picture pixel.
        const auto block = [&](int x, int y) {
            // The half moves to the pixel's centre before scaling. At 1.5 the origin (260, 360)
            // gives 390.75 and 540.75, so device pixel (390, 540).
            return std::pair{qFloor((x + 0.5) * ratio), qFloor((y + 0.5) * ratio)};
        };
        const auto [ox, oy] = block(260, 360);
        EXPECT_EQ(PixelAt(shown, ox, oy), MedGray);
        const QImage picture = window->Canvas().Image();
        int dotY = 1;
        // Searches the unscaled picture for the first grid dot in column 20, so the test does not
        // fix the row. It relies on the grid having a dot in that column.
        while (PixelAt(picture, 20, dotY) != Silver)
            ++dotY;
        const auto [gx, gy] = block(20, dotY);
        EXPECT_EQ(PixelAt(shown, gx, gy), Silver);
        // Only at a whole ratio is each block equally large: column 20 becomes the device columns
        // 40 and 41, and 42 already belongs to column 21.
        if (ratio == 2.0) {
            // The whole 2 × 2 block, and not its right neighbour.
            EXPECT_EQ(PixelAt(shown, 40, 2 * dotY), Silver);
            EXPECT_EQ(PixelAt(shown, 41, 2 * dotY + 1), Silver);
            EXPECT_EQ(PixelAt(shown, 42, 2 * dotY), White);
        }
        // A sample of the pixels is enough here; steps of 7 and 5 meet the blocks at changing
        // places.
        for (int y = 0; y < side; y += 7)
            for (int x = 0; x < side; x += 5) {
                const Colour c = PixelAt(shown, x, y);
                // An ASSERT, so that one blended pixel ends the test and does not print a message
                // for each further one.
                ASSERT_TRUE(c == White || c == Silver || c == MedGray)
                    << "a blended pixel at " << x << ", " << y;
            }
    }
}

TEST_F(Desktop, CopyingThePicturePutsItOnTheClipboard)
{
    // The history first, then the picture itself.
    QList<QAction*> items;
    for (QAction* action : window->Image1->actions())
        if (!action->isSeparator())
            items << action;
    // Stops on a wrong number, because the items are read by index below. The order is part of
    // what is tested.
    ASSERT_EQ(items.size(), 10);
    EXPECT_EQ(items[0]->text(), "Rückgängig");
    EXPECT_EQ(items[1]->text(), "Wiederholen");
    EXPECT_EQ(items[2]->text(), QString::fromUtf8("Verlauf …"));
    EXPECT_EQ(items[2]->shortcut(), QKeySequence(Qt::Key_F9));
    EXPECT_EQ(items[3]->text(), QString::fromUtf8("Eigene Abbildung …"));
    EXPECT_EQ(items[3]->shortcut(), QKeySequence("Ctrl+M"));
    EXPECT_EQ(items[4]->text(), "Fixelemente zeigen");
    EXPECT_EQ(items[4]->shortcut(), QKeySequence("Ctrl+Shift+F"));
    EXPECT_EQ(items[5]->text(), "Namen zeigen");
    EXPECT_EQ(items[5]->shortcut(), QKeySequence("Ctrl+Shift+N"));
    EXPECT_EQ(items[6]->text(), "Bewegung zeigen");
    EXPECT_EQ(items[6]->shortcut(), QKeySequence("Ctrl+Shift+B"));
    EXPECT_EQ(items[7]->text(), "Bewegung der ganzen Lektion zeigen");
    EXPECT_EQ(items[7]->shortcut(), QKeySequence("Ctrl+Shift+L"));
    EXPECT_EQ(items[8]->text(), "Bild kopieren");
    EXPECT_EQ(items[8]->shortcut(), QKeySequence("Ctrl+Shift+C"));
    EXPECT_EQ(items[9]->text(), QString::fromUtf8("Bild speichern …"));
    EXPECT_EQ(items[9]->shortcut(), QKeySequence("Ctrl+E")) << "Strg+S saves the lesson";
    // With this policy Qt builds the context menu from the widget's actions, so the list checked
    // above is what a right click shows.
    EXPECT_EQ(window->Image1->contextMenuPolicy(), Qt::ActionsContextMenu);

    Do("Wertebernehmen1");
    Do("Punkteeinzeichnen1");
    // Emptied first, so that a picture copied earlier cannot pass for the result.
    QGuiApplication::clipboard()->clear();
    window->show();
    window->activateWindow();
    // Shortcuts reach only an active window, so the key has to wait for this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Sent to the window handle, so the key takes the way through Qt's shortcut handling as a real
    // one does.
    QTest::keyClick(window->windowHandle(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_EQ(copied.size(), QSize(600, 600));
    // The clipboard may return another pixel format, and images of different formats do not
    // compare equal even with the same colours.
    EXPECT_TRUE(copied.convertToFormat(QImage::Format_RGB32) == Picture());
}

TEST_F(Desktop, ScreenReadersGetWholeNumbersFromTheBoxes)
{
    // A screen reader reads a box by the runs of text attributes: the run
    // at every offset must cover the whole text, or the number is cut.
    struct Row { const char* what; QLineEdit* edit; const char* text; };
    // The texts cover a sign, a comma, a single digit, a box of the lower grid and an empty box.
    const Row rows[] = {
        {"start A y", window->StartEdits[1], "-2"},
        {"angle", window->AngleEdit, "15"},
        {"factor", window->FactorEdit, "1,75"},
        {"start E z", window->StartEdits[14], "5"},
        {"current A x", window->CurrentEdits[0], "-12,3"},
        {"empty vz", window->VzEdit, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.edit->setText(QString::fromUtf8(row.text));
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(row.edit);
        ASSERT_NE(face, nullptr);
        QAccessibleTextInterface* text = face->textInterface();
        ASSERT_NE(text, nullptr);
        // The length in characters of the QString, not in bytes of the literal.
        const int length = static_cast<int>(QString::fromUtf8(row.text).size());
        EXPECT_EQ(text->characterCount(), length);
        EXPECT_EQ(text->text(0, length), QString::fromUtf8(row.text));
        EXPECT_EQ(face->text(QAccessible::Value), QString::fromUtf8(row.text));
        EXPECT_EQ(face->role(), QAccessible::EditableText);
        EXPECT_TRUE(face->state().editable);
        ASSERT_NE(face->editableTextInterface(), nullptr);
        // For "1,75" the offsets 0 to 3 must each report the run 0 to 4. The max gives an empty
        // text one round, with the run 0 to 0.
        for (int offset = 0; offset <= std::max(length - 1, 0); ++offset) {
            // Neither −1 is a valid result, so a call that leaves them unset fails.
            int start = -1, end = -1;
            text->attributes(offset, &start, &end);
            EXPECT_EQ(start, 0) << "offset " << offset;
            EXPECT_EQ(end, length) << "offset " << offset;
        }
    }
}

namespace {

// Reads the description through the accessibility interface, as a screen reader would receive it.
QString Description(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description);
}

} // namespace

// The description names the last command, the number of images since the last clearing and the ten
// points. The test follows it through drawing, mapping, clearing and a failed command.
TEST_F(Desktop, PictureSaysWhatItShowsAfterEveryCommand)
{
    EXPECT_TRUE(Description(window->Image1).startsWith("Gitter und Achsen. 0 Bilder der Figur"));
    Do("xyPyramide1");
    Do("Wertebernehmen1");
    Do("Punkteeinzeichnen1");
    Do("Randvektorenzeichnen1");
    Do("zAchse1");
    // The points as the lower grid shows them, with the minus sign read as one.
    QString points;
    // Built from the lower grid, so the description and the visible numbers cannot differ
    // unnoticed.
    for (int n = 1; n <= PointCount; ++n) {
        QStringList xyz;
        for (int c = 0; c < 3; ++c)
            xyz << window->CurrentEdits[PointIndex(n, c)]->text().replace('-', QChar(0x2212));
        // Gives " A (x; y; z)," for each point and a full stop after J. Semicolons part the
        // coordinates because the comma is the decimal sign.
        points += QString(" %1 (%2)%3").arg(QChar('A' + n - 1)).arg(xyz.join("; ")).arg(n < 10 ? "," : ".");
    }
    // Two images: the points drawn first and their rotation. The edges belong to the first image
    // and are not counted separately.
    EXPECT_EQ(Description(window->Image1),
              QString::fromUtf8("Drehung um die z-Achse um 15°, von der x- zur y-Achse, Kanten blaugrün. 2 Bilder der Figur seit dem "
                                "letzten Löschen. Punkte:") + points);

    Type(window->FactorEdit, "0,5");
    Do("ZentrumUrsprung1");
    EXPECT_TRUE(Description(window->Image1)
                    .startsWith(QString::fromUtf8("zentrische Streckung am Ursprung mit dem Faktor 0,5, Kanten blaugrün. "
                                                  "3 Bilder der Figur")));
    Do("Neu1");
    EXPECT_TRUE(Description(window->Image1).startsWith(QString::fromUtf8("Bild gelöscht, nur Gitter und Achsen. 0 Bilder")));
    // A command that fails says nothing new.
    Type(window->VxEdit, "x");
    // Read after the bad text is typed, so the comparison covers the failed command alone.
    const QString before = Description(window->Image1);
    EXPECT_TRUE(Choose("Veschieben1").has_value());
    EXPECT_EQ(Description(window->Image1), before);
}

// Each map's tooltip holds its wording and its matrix, with the numbers now in the boxes, or with
// letters where a box cannot be read. The same wording must reach a screen reader without markup.
TEST_F(Desktop, EachMapShowsItsMatrixWithTheCurrentNumbers)
{
    struct Row { const char* what; const char* item; const char* box; QString text; QStringList shown; };
    const QChar minus(0x2212);
    // Multiples of 15° are written exactly, cos 15° as (√6 + √2)/4. Around y the program turns
    // from x to z, which is against the right-hand rule, so 60° is also given as −60°.
    const Row rows[] = {
        {"reflection", "ans1", nullptr, "", {"Spiegelung an der x-Achse", "<td align=\"right\">" + QString(minus) + "1</td>"}},
        {"stretch", "ZentrumxAchse1", "factor", "1,75", {"Streckung an der x-Achse mit dem Faktor 1,75", "<td align=\"right\">1,75</td>"}},
        {"stretch, unreadable factor", "ZentrumxAchse1", "factor", "abc", {"mit dem Faktor k", "<td align=\"right\">k</td>"}},
        // cos 15° and sin 15° as a textbook writes them; the sense of the
        // turn in words.
        {"rotation", "zAchse1", "angle", "15",
         {"Drehung um die z-Achse um 15°, von der x- zur y-Achse", "<td align=\"right\">(√6 + √2)/4</td>",
          "<td align=\"right\">(√6 − √2)/4</td>", "<td align=\"right\">" + QString(minus) + "(√6 − √2)/4</td>"}},
        // Not a multiple of 15°: four decimals, said to be rounded (with
        // one they would read 1,0 and 0,2: no rotation).
        {"rotation by 10°", "zAchse1", "angle", "10",
         {"Drehung um die z-Achse um 10°", "<td align=\"right\">≈ 0,9848</td>", "<td align=\"right\">≈ 0,1736</td>"}},
        {"rotation about y", "yAchse1", "angle", "60",
         {"Drehung um die y-Achse um 60°, von der x- zur z-Achse; nach der rechten Hand " + QString(minus) + "60°",
          "<td align=\"right\">0,5</td>", "<td align=\"right\">√3/2</td>"}},
        {"rotation, unreadable angle", "xAchse1", "angle", "15,5", {"um den Drehwinkel α", "cos α", QString(minus) + "sin α"}},
        {"translation", "Veschieben1", "vz", "-3", {"Verschiebung um den Vektor (1; 2; " + QString(minus) + "3)"}},
        {"translation, unreadable", "Veschieben1", "vz", "drei", {"(vx; vy; vz)"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The reflection depends on no box and leaves this empty. The window is kept between rows,
        // so a row that needs a number types it itself.
        if (row.box) {
            QLineEdit* edit = QString(row.box) == "factor" ? window->FactorEdit
                              : QString(row.box) == "angle" ? window->AngleEdit : window->VzEdit;
            Type(edit, row.text);
        }
        // Fetched after typing, since the tooltip has to follow the text without a command being
        // run.
        const QString tip = window->MenuItem(row.item)->toolTip();
        for (const QString& part : row.shown)
            EXPECT_TRUE(tip.contains(part)) << tip.toStdString() << "\nlacks " << part.toStdString();
        // A screen reader finds the same as the item's description, in plain
        // words, through the menu that shows the item.
        QAction* action = window->MenuItem(row.item);
        // value(0) gives null for an empty list, and so does the cast if the first object is no
        // widget; the check below catches both.
        auto* menu = qobject_cast<QWidget*>(action->associatedObjects().value(0));
        ASSERT_NE(menu, nullptr);
        QAccessibleInterface* menuFace = QAccessible::queryAccessibleInterface(menu);
        QAccessibleInterface* item = nullptr;
        // Looks for the entry by its action and not by its place, so the order of the menu does
        // not matter.
        for (int i = 0; i < menuFace->childCount(); ++i)
            if (menuFace->child(i)->object() == action)
                item = menuFace->child(i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->role(), QAccessible::MenuItem);
        EXPECT_EQ(item->text(QAccessible::Name), action->text());
        const QString description = item->text(QAccessible::Description);
        // Only the first part, the wording, is looked for here; the matrix cells were checked in
        // the tooltip with their tags.
        EXPECT_TRUE(description.contains(QString(row.shown[0]).remove(QRegularExpression("<[^>]*>"))))
            << description.toStdString();
        EXPECT_FALSE(description.contains('<')) << "plain words, no markup";
    }
}
