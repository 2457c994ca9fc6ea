// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// What a class reads in the boxes: every number of the school range whole,
// the sign and the first digit always; a longer text cut visibly, whole in
// its tooltip. Read from the pixels the boxes paint.

#include <QFontInfo>
#include <QImage>
#include <QLineEdit>
#include <QPainter>

#include "window/widgets/number_edit.h"

#include "window_fixture.h"

namespace {

// The columns of a box's picture that hold ink (dark pixels of its text),
// grouped into runs: one run per glyph where glyphs do not touch.
struct Ink {
    int runs = 0;
    int first = -1; // first and last column with ink
    int last = -1;
    int lastRunWidth = 0;
    int Width() const { return last - first + 1; }
};

Ink InkOf(const QImage& picture, const QRect& inside)
{
    Ink ink;
    bool inRun = false;
    for (int x = inside.left(); x <= inside.right(); ++x) {
        bool dark = false;
        for (int y = inside.top(); y <= inside.bottom() && !dark; ++y)
            dark = qGray(picture.pixel(x, y)) < 110;
        if (dark && !inRun) {
            ++ink.runs;
            if (ink.first < 0)
                ink.first = x;
        }
        if (dark) {
            ink.last = x;
            ink.lastRunWidth = inRun ? ink.lastRunWidth + 1 : 1;
        }
        inRun = dark;
    }
    return ink;
}

// How wide the ink of a text is, drawn whole in a font on a large white
// sheet: what a box must show of it.
int WholeInkWidth(const QString& text, const QFont& font)
{
    QImage sheet(600, 80, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(20, 50, text);
    painter.end();
    return InkOf(sheet, sheet.rect()).Width();
}

class LegibleBoxes : public ShownWindowTest {
protected:
    // The box's picture as painted on the screen, without the focus.
    QImage Painted(QLineEdit* box)
    {
        QApplication::processEvents();
        return box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

// The faces the boxes and labels are measured for are the ones drawn: on
// Linux from fonts-liberation, on Windows and in the browser from inside the
// program. A stand-in face (Wine's, a Windows without Arial Narrow) is wider
// and cuts "-999" in the start boxes.
TEST_F(LegibleBoxes, TheBoxesAndLabelsAreDrawnInTheFacesTheyAreMeasuredFor)
{
    EXPECT_EQ(QFontInfo(window->font()).family().toStdString(), "Liberation Sans");
    EXPECT_EQ(QFontInfo(window->StartEdits[0]->font()).family().toStdString(), "Liberation Sans");
    // Texts too wide for the regular face: the narrow one takes them.
    const struct { const char* name; QLineEdit* box; const char* text; } narrow[] = {
        {"start A x", window->StartEdits[0], "-999"},
        {"Streckfaktor", window->FactorEdit, "-0,3333"},
        {"lower grid J", window->CurrentEdits[29], "-999,0"},
    };
    for (const auto& n : narrow) {
        n.box->setText(QString::fromUtf8(n.text));
        EXPECT_EQ(QFontInfo(n.box->font()).family().toStdString(), "Liberation Sans Narrow") << n.name << ": " << n.text;
    }
}

TEST_F(LegibleBoxes, SchoolNumbersShowWholeInEveryBox)
{
    window->setFocus(); // no box has the focus, as when a class looks on
    struct Box { const char* name; QLineEdit* box; std::vector<const char*> texts; };
    const Box boxes[] = {
        {"start A x", window->StartEdits[0], {"-999", "9999", "-10", "100", "-12", "0", "5"}},
        {"start J z", window->StartEdits[29], {"-999", "9999", "-10", "100"}},
        {"vx", window->VxEdit, {"-12", "-999", "9999", "100"}},
        {"vy", window->VyEdit, {"4E15", "$FF"}},
        {"vz", window->VzEdit, {"-3", "-999"}},
        {"Streckfaktor", window->FactorEdit, {"-0,3333", "1,75", "-12,5", "0,001"}},
        {"Drehwinkel", window->AngleEdit, {"-135", "-360", "1080"}},
        {"lower grid", window->CurrentEdits[0], {"-10,5", "123,4", "-7,0", "-99,9", "0,0"}},
        {"lower grid J", window->CurrentEdits[29], {"-10,5", "123,4", "-999,0"}},
    };
    for (const Box& b : boxes)
        for (const char* text : b.texts) {
            SCOPED_TRACE(std::string(b.name) + ": " + text);
            b.box->setText(QString::fromUtf8(text));
            const auto* edit = qobject_cast<NumberEdit*>(b.box);
            ASSERT_NE(edit, nullptr);
            EXPECT_FALSE(edit->IsCut());
            EXPECT_GE(edit->font().pixelSize(), NumberEdit::LegibleFloor);
            EXPECT_TRUE(edit->toolTip().isEmpty());
            const QImage picture = Painted(b.box);
            // Inside the frame, as wide as the whole text: nothing lost at
            // either end, nothing scrolled away.
            const Ink ink = InkOf(picture, picture.rect().adjusted(1, 3, -1, -3));
            EXPECT_GE(ink.first, 2) << "ink in the frame";
            EXPECT_LE(ink.last, picture.width() - 3) << "ink in the frame";
            EXPECT_NEAR(ink.Width(), WholeInkWidth(b.box->text(), b.box->font()), 1);
        }
}

TEST_F(LegibleBoxes, ALongerTextIsCutVisiblyAndWholeInTheTooltip)
{
    window->setFocus();
    struct Case { QLineEdit* box; const char* text; };
    const Case cases[] = {
        {window->StartEdits[0], "2147483647"},
        {window->StartEdits[0], "-2147483648"},
        {window->VyEdit, "-4E150"},
        {window->CurrentEdits[3], "-1,23E-15"},
        {window->CurrentEdits[3], "1,23E3"},
        {window->FactorEdit, "-0,333333333333"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        c.box->setText(QString::fromUtf8(c.text));
        const auto* edit = qobject_cast<NumberEdit*>(c.box);
        EXPECT_TRUE(edit->IsCut());
        EXPECT_EQ(edit->font().pixelSize(), NumberEdit::LegibleFloor);
        EXPECT_EQ(edit->toolTip(), QString::fromUtf8(c.text));
        EXPECT_EQ(QAccessible::queryAccessibleInterface(c.box)->text(QAccessible::Value), QString::fromUtf8(c.text))
            << "a screen reader gets the whole value";
        const QImage picture = Painted(c.box);
        const Ink ink = InkOf(picture, picture.rect().adjusted(1, 3, -1, -3));
        // Starts as the whole text starts; ends in "…", whose last dot is
        // a mark of its own, one or two pixels wide.
        EXPECT_GE(ink.first, 2);
        EXPECT_LE(ink.last, picture.width() - 3);
        EXPECT_GE(ink.runs, 4);
        EXPECT_LE(ink.lastRunWidth, 2);
        const int firstCharacter = WholeInkWidth(c.box->text().left(1), c.box->font());
        EXPECT_GE(ink.Width(), firstCharacter + 6) << "more than the first character shows";

        // Typed in, the box shows the text as any box does, and back.
        c.box->setText(QStringLiteral("5"));
        EXPECT_FALSE(edit->IsCut());
        EXPECT_TRUE(edit->toolTip().isEmpty());
        EXPECT_EQ(edit->font().pixelSize(), c.box == window->CurrentEdits[3] ? 12 : 16);
    }
}

} // namespace
