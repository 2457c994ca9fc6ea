// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAccessible>
#include <QClipboard>
#include <QPixmap>
#include <QPushButton>

#include "window/picture_widget.h"
#include "support/pixels.h"
#include "window_fixture.h"

namespace {

// Checks the main window from the outside: the names and texts that assistive software gets from
// its controls, the pixels it paints at different screen scales, and the image it hands to the
// clipboard. The tests reach the widgets through the fixture's window pointer and compare with
// texts and pixels written down here or read from the picture. Order matters most in the copying
// test, where the commands run first, the clipboard is emptied next, and only then is the copy
// triggered and read back.
QString AccessibleName(QWidget* widget)
{
    // A widget without an accessible interface yields a readable "(none)", so the comparison fails
    // with a message instead of dereferencing null.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString("(none)");
}

} // namespace

using Desktop = WindowTest;

TEST_F(Desktop, EveryControlHasAGermanAccessibleName)
{
    struct Row { const char* what; QWidget* widget; const char* name; };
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
    for (QCheckBox* box : window->EdgeBoxes)
        names.insert(AccessibleName(box));
    // A set keeps equal names once, so two boxes sharing a name would leave fewer entries than
    // EdgeCount.
    EXPECT_EQ(names.size(), EdgeCount);
}

TEST_F(Desktop, PictureStaysSharpOnScaledScreens)
{
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        // The pixmap gets 600, 900 or 1200 device pixels a side; with the ratio set on it,
        // painting still sees 600 logical units.
        const int side = qRound(600 * ratio);
        QPixmap screen(side, side);
        screen.setDevicePixelRatio(ratio);
        // Black is not among the colours accepted below, so a sampled spot that render() leaves
        // unpainted fails the test.
        screen.fill(Qt::black);
        window->Image1->render(&screen);
        const QImage shown = screen.toImage();
        // The axes' pixel of the origin and a grid dot become solid blocks
        // of exactly their colours: no blending with the white around them.
        // The device pixel under the centre of a picture pixel.
        const auto block = [&](int x, int y) {
            // Adding 0.5 aims at the middle of the picture pixel before scaling. At ratio 1.5 the
            // origin (260, 360) gives 390.75 and 540.75, hence device pixel (390, 540); at 2.0 it
            // gives (521, 721).
            return std::pair{qFloor((x + 0.5) * ratio), qFloor((y + 0.5) * ratio)};
        };
        const auto [ox, oy] = block(260, 360);
        EXPECT_EQ(PixelAt(shown, ox, oy), MedGray);
        const QImage picture = window->Canvas().Image();
        // The dot's row is looked up in the unscaled picture, so the test does not depend on a
        // written-down grid position.
        int dotY = 1;
        while (PixelAt(picture, 20, dotY) != Silver)
            ++dotY;
        const auto [gx, gy] = block(20, dotY);
        EXPECT_EQ(PixelAt(shown, gx, gy), Silver);
        // At ratio 2 picture column 20 fills device columns 40 and 41 exactly, so 42 already
        // belongs to column 21. At 1.5 blocks have no whole width, so this exact check is left to
        // 2.0.
        if (ratio == 2.0) {
            // The whole 2 × 2 block, and not its right neighbour.
            EXPECT_EQ(PixelAt(shown, 40, 2 * dotY), Silver);
            EXPECT_EQ(PixelAt(shown, 41, 2 * dotY + 1), Silver);
            EXPECT_EQ(PixelAt(shown, 42, 2 * dotY), White);
        }
        // Samples every fifth column of every seventh row; the assertion stops at the first wrong
        // pixel rather than reporting thousands.
        for (int y = 0; y < side; y += 7)
            for (int x = 0; x < side; x += 5) {
                const Colour c = PixelAt(shown, x, y);
                ASSERT_TRUE(c == White || c == Silver || c == MedGray)
                    << "a blended pixel at " << x << ", " << y;
            }
    }
}

TEST_F(Desktop, CopyingThePicturePutsItOnTheClipboard)
{
    const QList<QAction*> items = window->Image1->actions();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0]->text(), "Bild kopieren");
    EXPECT_TRUE(items[0]->shortcut().isEmpty());
    EXPECT_EQ(window->Image1->contextMenuPolicy(), Qt::ActionsContextMenu);

    Do("Wertebernehmen1");
    Do("Punkteeinzeichnen1");
    // Emptied first, so that an image left from earlier cannot pass for the new copy.
    QGuiApplication::clipboard()->clear();
    items[0]->trigger();
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_EQ(copied.size(), QSize(600, 600));
    // QImage's comparison treats different formats as unequal, so the copy is converted before its
    // pixels are compared.
    EXPECT_TRUE(copied.convertToFormat(QImage::Format_RGB32) == Picture());
}

TEST_F(Desktop, ScreenReadersGetWholeNumbersFromTheBoxes)
{
    // A screen reader reads a box by the runs of text attributes: the run
    // at every offset must cover the whole text, or the number is cut.
    struct Row { const char* what; QLineEdit* edit; const char* text; };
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
        const int length = static_cast<int>(QString::fromUtf8(row.text).size());
        EXPECT_EQ(text->characterCount(), length);
        EXPECT_EQ(text->text(0, length), QString::fromUtf8(row.text));
        EXPECT_EQ(face->text(QAccessible::Value), QString::fromUtf8(row.text));
        EXPECT_EQ(face->role(), QAccessible::EditableText);
        EXPECT_TRUE(face->state().editable);
        ASSERT_NE(face->editableTextInterface(), nullptr);
        // "-12,3" is asked at offsets 0 to 4. The empty box is still asked once, at offset 0,
        // where the run must be 0 to 0.
        for (int offset = 0; offset <= std::max(length - 1, 0); ++offset) {
            // Starting at -1 makes a call that leaves the outputs untouched fail.
            int start = -1, end = -1;
            text->attributes(offset, &start, &end);
            EXPECT_EQ(start, 0) << "offset " << offset;
            EXPECT_EQ(end, length) << "offset " << offset;
        }
    }
}
