// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// "Eigene Abbildung …": any affine map, typed in or from a preset, against
// images worked out by hand and against the menu's own maps.

#include <QComboBox>
#include <QListWidget>

#include "support/pixels.h"
#include "window/views/custom_map_dialog.h"
#include "window/views/history_window.h"
#include "window_fixture.h"

namespace {

// Drives the dialog as a user would: open it by its key, fill the entries or pick a preset, then
// apply. An error box comes back as a value, so a test can check success and failure in the same
// way.
class CustomMap : public ShownWindowTest {
protected:
    void SetUp() override
    {
        ShownWindowTest::SetUp();
        // Taking over the start values is an undoable step of its own, so the history is not empty
        // when a test begins.
        Do("Wertebernehmen1"); // A (5, −2, 1), …, J (2, 2, 4)
    }

    CustomMapDialog* Open()
    {
        // Strg+M is pressed in the main window.
        window->activateWindow();
        // An earlier dialog or history window may have been the active one, so the key is sent
        // only after waiting for the main window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window->windowHandle(), Qt::Key_M, Qt::ControlModifier);
        CustomMapDialog* dialog = window->CustomMap();
        // ASSERT macros need a function that returns void, so these checks report and go on. The
        // second one therefore tests the pointer before using it.
        EXPECT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog && dialog->isVisible());
        return dialog;
    }

    static void TypeAll(CustomMapDialog* dialog, const std::array<const char*, 9>& A, const std::array<const char*, 3>& b)
    {
        // The matrix is given row by row: entry e belongs to row e / 3 and column e % 3, so index
        // 5 is the third entry of the second row. All twelve boxes are overwritten, so nothing is
        // left from an earlier opening.
        for (int e = 0; e < 9; ++e)
            Type(dialog->MatrixEdits[e], QString::fromUtf8(A[e]));
        for (int r = 0; r < 3; ++r)
            Type(dialog->VectorEdits[r], QString::fromUtf8(b[r]));
    }

    void Choose(CustomMapDialog* dialog, const QString& preset)
    {
        const int index = dialog->Presets->findText(preset);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_GE(index, 0) << preset.toStdString();
        dialog->Presets->setCurrentIndex(index);
        // Qt sends activated only when a user picks an item, not for setCurrentIndex, so the
        // signal is emitted by hand.
        emit dialog->Presets->activated(index);
    }

    std::optional<ErrorBox> Apply(CustomMapDialog* dialog)
    {
        // An empty result means that no error box appeared, which is how the tests recognise
        // success.
        return WithErrorBox([&] { dialog->accept(); });
    }
};

} // namespace

TEST_F(CustomMap, ATypedShearWithAVector)
{
    CustomMapDialog* dialog = Open();
    // x′ = x + 2y + 0,5, y′ = y, z′ = −z: A (5, −2, 1) goes to (1,5; −2; −1).
    TypeAll(dialog, {"1", "2", "0", "0", "1", "0", "0", "0", "-1"}, {"0,5", "0", "0"});
    EXPECT_FALSE(Apply(dialog).has_value());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(Points()[0], 1.5);
    EXPECT_EQ(Points()[1], -2.0);
    EXPECT_EQ(Points()[2], -1.0);
    // J (2, 2, 4) goes to (6,5; 2; −4).
    EXPECT_EQ(Points()[PointIndex(10, 0)], 6.5);
    EXPECT_EQ(Points()[PointIndex(10, 2)], -4.0);
    EXPECT_EQ(CurrentTexts().mid(0, 3), (QStringList{"1,5", "-2,0", "-1,0"}));
    // Neither a congruence nor a similarity: named as what it is.
    EXPECT_EQ(window->UndoAction()->text(), QString::fromUtf8("Rückgängig: Eigene Abbildung: affine Abbildung"));
}

// The maps are applied one after another without undoing, so later rows act on a figure that is
// already flattened or shrunk to a point. The expected names must therefore follow from the typed
// entries alone, not from the figure.
TEST_F(CustomMap, ATypedMapIsNamedByWhatItIs)
{
    struct Case {
        std::array<const char*, 9> A;
        std::array<const char*, 3> b;
        const char* name;
    };
    // The names can be checked by applying the matrix to a vector. In the second row (1; 0; 1)
    // goes to (1 − 1; 0; 0) = 0, so that is the direction of projection. In the fourth row (0; 0;
    // 1) goes to (1; 0; 0), hence the turn from the z- to the x-axis.
    const Case cases[] = {
        {{"1", "0", "0", "0", "1", "0", "0", "0", "0"}, {"0", "0", "0"},
         "Eigene Abbildung: senkrechte Parallelprojektion auf die xy-Ebene (z = 0)"},
        {{"1", "0", "-1", "0", "1", "0", "0", "0", "0"}, {"0", "0", "0"},
         "Eigene Abbildung: Parallelprojektion auf die xy-Ebene (z = 0) in Richtung (1; 0; 1)"},
        {{"0", "-1", "0", "1", "0", "0", "0", "0", "1"}, {"0", "0", "0"},
         "Eigene Abbildung: Drehung um die z-Achse um 90° nach der rechten Hand, von der x- zur y-Achse"},
        {{"0", "0", "1", "0", "1", "0", "-1", "0", "0"}, {"0", "0", "0"},
         "Eigene Abbildung: Drehung um die y-Achse um 90° nach der rechten Hand, von der z- zur x-Achse"},
        {{"0", "0", "0", "0", "0", "0", "0", "0", "0"}, {"1", "2", "3"},
         "Eigene Abbildung: konstante Abbildung auf den Punkt (1; 2; 3): jeder Punkt wird zu diesem Punkt"},
        {{"1", "0", "0", "0", "1", "0", "0", "0", "1"}, {"0", "0", "0"}, "Eigene Abbildung: Identität"},
        {{"1", "0", "0", "0", "1", "0", "0", "0", "1"}, {"1", "2", "0,5"},
         "Eigene Abbildung: Verschiebung um den Vektor (1; 2; 0,5)"},
        {{"-1", "0", "0", "0", "1", "0", "0", "0", "1"}, {"0", "0", "0"},
         "Eigene Abbildung: Spiegelung an der yz-Ebene (x = 0)"},
        // Typed as a textbook writes it. By hand: the orthogonal projection
        // onto x − y + z = 3 is x ↦ x − (n·x − 3)/3 · n with n = (1; −1; 1).
        {{"2/3", "1/3", "-1/3", "1/3", "2/3", "1/3", "-1/3", "1/3", "2/3"}, {"1", "-1", "1"},
         "Eigene Abbildung: senkrechte Parallelprojektion auf die Ebene x − y + z = 3"},
        // The turn about z by 60°: cos 60° = 1/2, sin 60° = √3/2.
        {{"1/2", "-√3/2", "0", "sqrt(3)/2", "0,5", "0", "0", "0", "1"}, {"0", "0", "0"},
         "Eigene Abbildung: Drehung um die z-Achse um 60° nach der rechten Hand, von der x- zur y-Achse"},
        // Swapping x and y: the reflection in the plane x = y, normal (1; −1; 0).
        {{"0", "1", "0", "1", "0", "0", "0", "0", "1"}, {"0", "0", "0"},
         "Eigene Abbildung: Spiegelung an der Ebene x − y = 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CustomMapDialog* dialog = Open();
        TypeAll(dialog, c.A, c.b);
        ASSERT_FALSE(Apply(dialog).has_value());
        // The history gives the bare name; the word "Rückgängig: " belongs to the action's text.
        EXPECT_EQ(window->Lesson().History().undoText(), QString::fromUtf8(c.name)) << "the step's name";
        window->ShowHistory();
        const QListWidget* maps = window->History()->Maps();
        // The newest map is the last row. The row's text holds more than the name, so it is
        // searched rather than compared.
        EXPECT_TRUE(maps->item(maps->count() - 1)->text().contains(QString::fromUtf8(c.name)))
            << maps->item(maps->count() - 1)->text().toStdString();
        window->History()->close();
    }
}

TEST_F(CustomMap, ThePresetBoxNamesOnlyWhatTheEntriesHold)
{
    CustomMapDialog* dialog = Open();
    EXPECT_EQ(dialog->Presets->currentText(), "Identität");
    Type(dialog->MatrixEdits[1], "2");
    // Index -1 is Qt's "no selection", the state in which a combo box shows its placeholder.
    EXPECT_EQ(dialog->Presets->currentIndex(), -1) << "an entry differs: the box shows its placeholder";
    EXPECT_EQ(dialog->Presets->placeholderText(), QString::fromUtf8("—"));
    Type(dialog->MatrixEdits[1], "0");
    EXPECT_EQ(dialog->Presets->currentText(), "Identität") << "back to the preset's entries";

    const int shear = dialog->Presets->findText(QString::fromUtf8("Scherung: x′ = x + y"));
    ASSERT_GE(shear, 0);
    dialog->Presets->setCurrentIndex(shear);
    emit dialog->Presets->activated(shear);
    EXPECT_EQ(dialog->MatrixEdits[1]->text(), "1");
    // The vector counts as well: the matrix is still that of the shear, yet the preset no longer
    // fits.
    Type(dialog->VectorEdits[2], "4");
    EXPECT_EQ(dialog->Presets->currentIndex(), -1);

    // Opened again over entries that are no preset: still "—", not the first.
    dialog->reject();
    // Rejecting the dialog keeps its entries, so the preset box has to be worked out from them
    // again on opening.
    dialog = Open();
    EXPECT_EQ(dialog->Presets->currentIndex(), -1);
    EXPECT_EQ(dialog->VectorEdits[2]->text(), "4");
}

TEST_F(CustomMap, ABadTextIsNamedAndNothingChanges)
{
    const PointArray before = Points();
    // Taken before the attempt, because the start values already count as a step.
    const int steps = window->Lesson().History().count();
    CustomMapDialog* dialog = Open();
    TypeAll(dialog, {"1", "0", "0", "0", "1", "1.5", "0", "0", "1"}, {"0", "0", "0"});
    const auto box = Apply(dialog);
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->text, "'1.5' ist kein gültiger Gleitkommawert.");
    EXPECT_EQ(box->hint, "Dezimalzeichen ist das Komma: 1,5");
    EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open";
    EXPECT_EQ(dialog->focusWidget(), dialog->MatrixEdits[5]) << "the bad entry has the focus";
    EXPECT_EQ(dialog->MatrixEdits[5]->selectedText(), "1.5");
    EXPECT_EQ(Points(), before);
    EXPECT_EQ(window->Lesson().History().count(), steps);

    // This text is a well-formed number but too large for a double, so the message is the overflow
    // and not the one for an invalid text. Moving the focus to entry 0 first shows that the
    // failure itself brings it back to entry 5.
    Type(dialog->MatrixEdits[5], "1e400");
    dialog->MatrixEdits[0]->setFocus();
    EXPECT_EQ(Apply(dialog)->text, "Gleitkommaüberlauf.");
    EXPECT_EQ(dialog->focusWidget(), dialog->MatrixEdits[5]) << "a number beyond the range is the entry's fault";
    EXPECT_EQ(Points(), before);

    // Every entry read, the points carried beyond the range: no entry is at fault.
    TypeAll(dialog, {"1e308", "0", "0", "0", "1", "0", "0", "0", "1"}, {"0", "0", "0"});
    // 1e308 fits a double, but A's x of 5 would become 5e308, beyond the largest double of about
    // 1.8e308. The focus is put on an entry that is neither the first nor the large one, so any
    // move would be noticed.
    dialog->MatrixEdits[4]->setFocus();
    const auto overflow = Apply(dialog);
    ASSERT_TRUE(overflow.has_value());
    EXPECT_EQ(overflow->text, "Gleitkommaüberlauf.");
    EXPECT_EQ(overflow->hint, "Die Punkte lägen außerhalb des Bereichs, den das Bild fassen kann.");
    EXPECT_EQ(dialog->focusWidget(), dialog->MatrixEdits[4]) << "the focus stays";
    EXPECT_EQ(Points(), before);
}

TEST_F(CustomMap, APresetMapsAsTheMenuDoes)
{
    // The rotation about z by the angle in the box (15°), once from the
    // menu and once from the dialog's preset: the same bits.
    Do("zAchse1");
    const PointArray byMenu = Points();
    // Both maps must start from the same figure, so the menu's rotation is taken back first.
    window->UndoAction()->trigger();
    CustomMapDialog* dialog = Open();
    Choose(dialog, QString::fromUtf8("Drehung um die z-Achse um 15°, von der x- zur y-Achse"));
    // −sin 15° = −(√6 − √2)/4 = −0,25881904510252076…, as the shortest text
    // that gives its double.
    EXPECT_EQ(dialog->MatrixEdits[1]->text(), "-0,2588190451025208");
    EXPECT_FALSE(Apply(dialog).has_value());
    // Exact equality holds only if the entries' text reads back to the very doubles that the menu
    // uses; a shortened text would change the last bits.
    EXPECT_EQ(Points(), byMenu);
}

TEST_F(CustomMap, TheProjectionIsAllowedAndDrawnInPurple)
{
    // The pyramid command only fills in start values and does not move the figure, so they must be
    // taken over again after it.
    Do("xyPyramide1");
    Do("Wertebernehmen1");
    CustomMapDialog* dialog = Open();
    Choose(dialog, "Projektion auf die xy-Ebene");
    EXPECT_FALSE(Apply(dialog).has_value()) << "a singular matrix is allowed";
    for (int n = 1; n <= PointCount; ++n)
        EXPECT_EQ(Points()[PointIndex(n, 2)], 0.0);
    // A (0, 0, 0) at (260, 360), B (3, 0, 0) at (200, 420): the edge A–B
    // between them in purple.
    EXPECT_EQ(PixelAt(Picture(), 230, 390), (Colour{128, 0, 128}));

    window->ShowHistory();
    const QListWidget* maps = window->History()->Maps();
    // Taking over start values, done twice by now, adds no row here: the list holds maps only.
    ASSERT_EQ(maps->count(), 1);
    EXPECT_EQ(maps->item(0)->data(Qt::AccessibleTextRole).toString(), QString::fromUtf8("1. Eigene Abbildung: senkrechte Parallelprojektion auf die xy-Ebene (z = 0). "
                                    "Matrix, Zeile 1: 1; 0; 0, Zeile 2: 0; 1; 0, "
                                                       "Zeile 3: 0; 0; 0. Vektor (0; 0; 0)."));
    const QListWidget* composed = window->History()->Composed();
    QStringList rows;
    // The first five rows are passed over; the comparison starts at the determinant and fixes the
    // number and order of all rows after it.
    for (int i = 5; i < composed->count(); ++i)
        rows << composed->item(i)->data(Qt::AccessibleTextRole).toString();
    // The matrix is diagonal with 1, 1, 0. It keeps every vector of the xy-plane, which gives the
    // double eigenvalue 1 and the plane of fixed points, and sends (0; 0; 1) to zero, which gives
    // the eigenvalue 0.
    EXPECT_EQ(rows, (QStringList{
                        QString::fromUtf8("det A = 0: die Abbildung drückt den Raum flach und ist nicht umkehrbar"),
                        QString::fromUtf8("Art: senkrechte Parallelprojektion auf die xy-Ebene (z = 0)"),
                        QString::fromUtf8("Fixpunktebene: die xy-Ebene (z = 0)"),
                        QString::fromUtf8("Fixgeraden: alle Geraden in der xy-Ebene (z = 0)"),
                        QString::fromUtf8("Fixebenen: die xy-Ebene (z = 0)"),
                        QString::fromUtf8("Eigenwert von A: 0, Eigenvektor (0; 0; 1)"),
                        QString::fromUtf8("Eigenwert von A: 1 (doppelt), Eigenvektoren: die Vektoren ≠ 0 der Ebene durch den Ursprung, "
                                          "aufgespannt von (1; 0; 0) und (0; 1; 0)"),
                    }));

    window->UndoAction()->trigger();
    EXPECT_EQ(Points()[PointIndex(5, 2)], 5.0) << "the apex is back up";
    // The history window is still open and must follow the undo without being shown again. An
    // empty list keeps one row with this text, so item 0 exists.
    EXPECT_EQ(window->History()->Maps()->item(0)->text(), QString::fromUtf8("Noch keine Abbildung."));
}
