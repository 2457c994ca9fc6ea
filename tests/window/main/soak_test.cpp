// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// A long random session through the real window: menu commands, hostile
// texts in every box, clicks on the edge boxes and the reset button. After
// every step the figure, the lower grid and the picture must be as the
// rules say. RAUM_SOAK_SEED and RAUM_SOAK_STEPS replay or lengthen a run.

#include <QPushButton>

#include <random>
#include <string>
#include <vector>

#include "words/number_text.h"
#include "window_fixture.h"

namespace {

// What each command may do when it succeeds, stated here on its own: which
// ones may move the figure, and which ones then show it in the lower grid
// (all others leave the grid as it was).
struct Expected {
    const char* item;
    bool movesPoints;
    bool showsCoordinates;
};

const Expected Commands[] = {
    {"Neu1", false, false},
    {"Wertebernehmen1", true, false},
    {"Punkteeinzeichnen1", false, true},
    {"Randvektorenzeichnen1", false, false},
    {"Veschieben1", true, true},
    {"amUrsprung1", true, true},
    {"ans1", true, true},
    {"anderyAchse1", true, true},
    {"anderzAchse1", true, true},
    {"anderxyEbene1", true, true},
    {"anderyzEbene1", true, true},
    {"anderxzEbene1", true, true},
    {"ZentrumUrsprung1", true, true},
    {"ZentrumxAchse1", true, true},
    {"ZentrumyAchse1", true, true},
    {"ZentrumzAchse1", true, true},
    {"ZentrumxyEbene1", true, true},
    {"ZentrumyzEbene1", true, true},
    {"ZentrumxzEbene1", true, true},
    {"xAchse1", true, true},
    {"yAchse1", true, true},
    {"zAchse1", true, true},
    {"xyPyramide1", false, false},
    {"Dreiecksprisma1", false, false},
    {"WrfelEckeab1", false, false},
};

class Texts {
public:
    explicit Texts(std::mt19937_64& random) : random_(random) {}

    QString Next()
    {
        static const char* const hostile[] = {
            "", " ", "  ", "7", "  -12", "7 ", "+5", "007", "$1F", "x1F", "0x1f", "$FFFFFFFF", "0X",
            "$", "-$10", "- 5", "2147483647", "-2147483648", "2147483648", "1,75", "1.75", ",", ",5",
            "5,", "1e2", "1E+2", "2,5e-1", "1e", "1e400", "-1e400", "1e5000", "1e-400", "0,001",
            "1e308", "1e17", "-0", "100000", "99999999", "0,5", "2", "-1", "3", "360", "-90", "15",
            "1 000", "e5", "inf", "NaN", "٣", "äöü", "1٫5", "\t1", "\n",
        };
        switch (Pick(4)) {
        case 0: { // digits, sometimes very many
            std::string digits = Pick(2) ? "-" : "";
            const int length = Pick(8) == 0 ? 200 + Pick(400) : 1 + Pick(12);
            for (int i = 0; i < length; ++i)
                digits += static_cast<char>('0' + Pick(10));
            if (Pick(3) == 0)
                digits += ",5";
            return QString::fromStdString(digits);
        }
        case 1: { // any printable characters and some others
            QString text;
            const int length = Pick(10);
            for (int i = 0; i < length; ++i)
                text += QChar(Pick(5) == 0 ? 0x80 + Pick(0x700) : 0x20 + Pick(0x5F));
            return text;
        }
        default:
            return QString::fromUtf8(hostile[Pick(std::size(hostile))]);
        }
    }

    int Pick(std::size_t n) { return static_cast<int>(random_() % n); }

private:
    std::mt19937_64& random_;
};

QStringList Shown(const THauptseite& window)
{
    QStringList texts;
    for (const QLineEdit* edit : window.CurrentEdits)
        texts << edit->text();
    return texts;
}

QStringList Formatted(const THauptseite& window)
{
    QStringList texts;
    const std::string separator = window.DecimalSeparator().toStdString();
    for (const double coordinate : window.Lesson().Points())
        texts << QString::fromStdString(FormatCoordinate(coordinate, separator));
    return texts;
}

} // namespace

TEST(Soak, RandomSessionKeepsEveryRule)
{
    const std::uint64_t seed = qEnvironmentVariableIsSet("RAUM_SOAK_SEED")
                                   ? qEnvironmentVariable("RAUM_SOAK_SEED").toULongLong()
                                   : 20261215;
    const int steps = qEnvironmentVariableIntValue("RAUM_SOAK_STEPS") > 0
                          ? qEnvironmentVariableIntValue("RAUM_SOAK_STEPS")
                          : 100000;
    THauptseite window;
    std::mt19937_64 random(seed);
    Texts texts(random);
    std::vector<QLineEdit*> boxes(window.StartEdits.begin(), window.StartEdits.end());
    boxes.insert(boxes.end(), {window.VxEdit, window.VyEdit, window.VzEdit, window.FactorEdit, window.AngleEdit});
    boxes.insert(boxes.end(), window.CurrentEdits.begin(), window.CurrentEdits.end());
    int failed = 0;

    for (int step = 0; step < steps; ++step) {
        const std::string where = "seed " + std::to_string(seed) + ", step " + std::to_string(step);
        const int kind = texts.Pick(20);
        if (kind < 7) { // a hostile or ordinary text in some box
            QLineEdit* box = boxes[texts.Pick(boxes.size())];
            // Mostly in the boxes that commands read, so that they fail often.
            if (texts.Pick(3) != 0)
                box = boxes[30 + texts.Pick(5)];
            box->setText(texts.Next());
            continue;
        }
        if (kind < 10) {
            window.EdgeBoxes[texts.Pick(EdgeCount)]->click();
            continue;
        }
        const PointArray points = window.Lesson().Points();
        const ScreenPointArray positions = window.Lesson().ScreenPoints();
        const QStringList shown = Shown(window);
        // The reset button clears the picture and redraws the markers; the
        // figure and the lower grid stay.
        Expected command{"reset", false, false};
        std::optional<ErrorBox> box;
        if (kind == 10) {
            box = WithErrorBox([&] { window.BitBtn1->click(); });
        } else {
            command = Commands[texts.Pick(std::size(Commands))];
            box = WithErrorBox([&] { window.MenuItem(command.item)->trigger(); });
        }
        const std::string item = command.item;

        ASSERT_EQ(window.Canvas().Image().size(), QSize(600, 600)) << where;
        if (box) {
            ++failed;
            ASSERT_FALSE(box->text.isEmpty()) << where;
            ASSERT_EQ(window.Lesson().Points(), points) << where << ": " << item << " failed but moved the figure";
            ASSERT_EQ(window.Lesson().ScreenPoints(), positions) << where << ": " << item;
            ASSERT_EQ(Shown(window), shown) << where << ": " << item;
            continue;
        }
        if (!command.movesPoints) {
            ASSERT_EQ(window.Lesson().Points(), points) << where << ": " << item;
        }
        if (command.showsCoordinates) {
            ASSERT_EQ(Shown(window), Formatted(window)) << where << ": " << item;
        } else {
            ASSERT_EQ(Shown(window), shown) << where << ": " << item;
        }
    }
    // A session that never failed would not have tested the failure rules.
    RecordProperty("failed_commands", failed);
    EXPECT_GT(failed, steps / 50) << "seed " << seed;
}
