// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The statements a class copies from the history, without a window: what
// a composed map is and leaves fixed, against maps worked out by hand.

#include "words/statements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "support/composed_maps.h"
#include "words/text.h"

namespace {

// Folds a copy one byte at a time, so in the default C locale only A to Z change. The bytes of
// multibyte characters such as "Ä" or "√" pass through as they are, which still lets two lowered
// strings be compared with each other.
std::string Lower(std::string text)
{
    // The lambda takes an unsigned char because tolower is undefined for negative values other
    // than EOF, and the UTF-8 bytes in the German rows are negative wherever char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

TEST(FourDecimals, RoundsAndNeverShowsMinusZero)
{
    struct Case { double value; const char* shown; };
    // The cases sit on both sides of the rounding limit: −0.00004 rounds to zero and must lose its
    // sign, while −0.00005001 is just past half of the last place and must keep it as −0,0001. The
    // minus in the expected texts is the typographic U+2212, not the ASCII hyphen, so a plain
    // printf result would not match. 1.75 and 100 show that trailing zeros are filled up to four
    // places.
    const Case cases[] = {
        {0.0, "0,0000"}, {-0.0, "0,0000"}, {6.123233995736766e-17, "0,0000"}, {-6.123233995736766e-17, "0,0000"},
        {-0.00004, "0,0000"}, {-0.00005001, "−0,0001"}, {0.9659258262890683, "0,9659"},
        {-0.25881904510252074, "−0,2588"}, {1.75, "1,7500"}, {-12.5, "−12,5000"}, {100, "100,0000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FourDecimals(c.value, ","), std::string(c.shown)) << c.value;
    // The decimal mark comes from the second argument alone; the minus sign stays typographic with
    // a point as well.
    EXPECT_EQ(FourDecimals(-0.25881904510252074, "."), std::string("−0.2588"));
}

namespace {

// The words for a sequence of maps composed as the history composes it.
struct Steps : ComposedMaps {
    // Hides the base method of the same name in order to return Steps&. With that, a table entry
    // can chain several steps and end in an expression from which its Steps member is initialised.
    // The order of the calls is the order of composition.
    Steps& Menu(MapKind kind, double factor, std::optional<int> degrees = std::nullopt)
    {
        // The qualified name is needed: an unqualified Menu would find this method again and
        // recurse without end.
        ComposedMaps::Menu(kind, factor, degrees);
        return *this;
    }
    Steps& Translate(std::array<std::int32_t, 3> v)
    {
        ComposedMaps::Translate(v);
        return *this;
    }
    // A lists its nine entries row by row: {1, 0, -1, 0, 1, 0, 0, 0, 0} sends (x; y; z) to (x − z;
    // y; 0), so (1; 0; 1) goes to 0 and is the direction of that projection. Leaving out b gives a
    // map that fixes the origin.
    Steps& Typed(const MatrixArray& A, const std::array<double, 3>& b = {0, 0, 0})
    {
        ComposedMaps::Typed({A, b});
        return *this;
    }
    // Turns the composed state into the lines under test. It is const because the test calls it on
    // entries of a const table.
    std::vector<std::string> Rows() const
    {
        // Both the rounded and the exact form go into the analysis, together with the root. The
        // cases rely on this: some expect exact roots such as −√3/2, others a value marked with ≈.
        const MapAnalysis a = AnalyseMap(rounded, exact, Root());
        std::vector<std::string> rows = AnalysisRows(a, ",");
        // The determinant has its own function and is put in front, so the det A expectations are
        // checked in the same list as the rest.
        rows.insert(rows.begin(), DeterminantRow(a, ","));
        return rows;
    }
};

} // namespace

TEST(VerlaufWords, WhatAClassCopiesIsTrue)
{
    struct Case {
        const char* name;
        Steps steps;
        // Matched against the start of a row, so an entry may stop early: "Fixpunkte: keine" also
        // accepts a row that goes on after it. Order and number of rows are not checked.
        std::vector<const char*> rows; // rows that must be there, or begin so
        // Searched for as a substring of all rows together, ignoring ASCII case. Punctuation
        // therefore matters: "Fixpunkt:" with its colon does not hit "Fixpunkte".
        std::vector<const char*> absent; // words that must not
    };
    // Expected values can be checked by hand. For the screw, the quarter turn and the shift give x
    // = −y + 1 and y = x + 2, hence x = −0,5 and y = 1,5. For the far reflection, z = −z +
    // 1000000000 gives z = 500000000. For the oblique mirror, (1; 0; −2) goes to (1 − 2; 0; 2),
    // its own negative. The factor 1e300 is chosen because its cube, 10⁹⁰⁰, lies beyond the
    // largest double of about 1,8·10³⁰⁸, yet the determinant row must still show it; 1e−300 does
    // the same at the small end.
    const Case cases[] = {
        {"a translation moves every point: no fixed point, and the Fixgeraden are parallel to the vector",
         Steps().Translate({1, 2, -3}),
         {"Art: Verschiebung um den Vektor (1; 2; −3)", "Fixpunkte: keine", "Fixgeraden: alle Geraden parallel zu (1; 2; −3)",
          "Fixebenen: alle Ebenen parallel zu (1; 2; −3)", "Eigenwert von A: 1 (dreifach), Eigenvektoren: alle Vektoren ≠ 0"},
         {"durch den Ursprung ist"}},
        {"a quarter turn about z, then (1; 2; −3): a screw about the line through (−0,5; 1,5; z)",
         Steps().Menu(MapKind::RotateZAxis, 0, 90).Translate({1, 2, -3}),
         {"Art: Schraubung: Drehung um die Gerade x⃗ = (−0,5; 1,5; 0) + t · (0; 0; 1) um 90° nach der rechten Hand, von der x- zur y-Achse "
          "und Verschiebung um (0; 0; −3) längs der Achse",
          "Fixpunkte: keine", "Fixgeraden: die Gerade x⃗ = (−0,5; 1,5; 0) + t · (0; 0; 1)", "Fixebenen: keine"},
         {}},
        {"the menu's y rotation turns against the right hand about +y, and the words say that both are one turn",
         Steps().Menu(MapKind::RotateYAxis, 0, 60),
         {"Art: Drehung um die y-Achse um −60° nach der rechten Hand, von der x- zur z-Achse", "Fixpunktgerade: die y-Achse"}, {}},
        {"a stretch by 1,00001 is not 1", Steps().Menu(MapKind::StretchXyPlane, 1.00001),
         {"Art: senkrechte Streckung an der xy-Ebene (z = 0) mit dem Faktor 1,00001", "Eigenwert von A: 1,00001, Eigenvektor (0; 0; 1)"}, {}},
        {"250 is 250", Steps().Menu(MapKind::StretchOrigin, 250),
         {"Art: zentrische Streckung am Ursprung mit dem Faktor 250", "Eigenwert von A: 250 (dreifach), Eigenvektoren: alle Vektoren ≠ 0",
          "det A = 15625000: Volumen × 15625000, Orientierung bleibt"},
         {}},
        {"a big translation does not blind the fixed point", Steps().Menu(MapKind::StretchOrigin, 2).Translate({2000000000, 0, 0}),
         {"Fixpunkt: (−2000000000; 0; 0)"}, {}},
        {"a reflection moved far along its normal", Steps().Menu(MapKind::ReflectXyPlane, 0).Translate({0, 0, 1000000000}),
         {"Art: Spiegelung an der Ebene z = 500000000", "Fixpunktebene: die Ebene z = 500000000"}, {"nan"}},
        {"a y stretch by 10¹² and −47 along y fixes the plane y = 47 / (10¹² − 1)",
         Steps().Menu(MapKind::StretchXzPlane, 1e12).Translate({0, -47, 0}), {"Fixpunktebene: die Ebene y ≈ 4,7·10⁻¹¹"}, {"nan", "Fixpunktgerade"}},
        {"singular after rounding is singular",
         Steps().Menu(MapKind::RotateXAxis, 0, 30).Menu(MapKind::StretchXzPlane, 0).Menu(MapKind::RotateXAxis, 0, 30),
         {"det A = 0: die Abbildung drückt den Raum flach und ist nicht umkehrbar"}, {"Orientierung"}},
        {"a stretch by 0,0001 and a turn by 175° has one real eigenvalue",
         Steps().Menu(MapKind::StretchOrigin, 0.0001).Menu(MapKind::RotateXAxis, 0, 175), {"Eigenwert von A: 0,0001, Eigenvektor (1; 0; 0)"},
         {"Eigenwert von A: −"}},
        {"a turn by 1° about y, a stretch from the y axis by 3 and a quarter turn about x have the eigenvalue near 2,9998",
         Steps().Menu(MapKind::RotateYAxis, 0, 1).Menu(MapKind::StretchYAxis, 3).Menu(MapKind::RotateXAxis, 0, 90), {"Eigenwert von A: ≈ 2,9998"}, {}},
        {"a stretch from the x axis by 0 and a turn by 150° about y keep −0,866",
         Steps().Menu(MapKind::StretchYzPlane, 0).Menu(MapKind::RotateYAxis, 0, 150), {"Eigenwert von A: −√3/2, Eigenvektor (1; 0; √3)"}, {}},
        {"a stretch from the x axis by 0 and a turn by 140° about y keep −0,766",
         Steps().Menu(MapKind::StretchYzPlane, 0).Menu(MapKind::RotateYAxis, 0, 140), {"Eigenwert von A: ≈ −0,76604"}, {}},
        {"a stretch by 0,0001 and a turn by 175°: det 10⁻¹² is not 0",
         Steps().Menu(MapKind::StretchOrigin, 0.0001).Menu(MapKind::RotateXAxis, 0, 175), {"det A = ≈ 1·10⁻¹²: Volumen × ≈ 1·10⁻¹², Orientierung bleibt"}, {}},
        {"signs stay with their numbers", Steps().Menu(MapKind::StretchYzPlane, 0).Menu(MapKind::RotateYAxis, 0, 140),
         {"Fixebenen: die Ebene ≈ x − 0,8391 · z = 0"}, {"− ≈", "+ ≈"}},
        {"roots stay with their numbers", Steps().Menu(MapKind::StretchYzPlane, 0).Menu(MapKind::RotateYAxis, 0, 150),
         {"Fixebenen: die Ebene √3x − z = 0"}, {"≈"}},
        {"rounded entries near the end of the double range: only what can be known",
         Steps().Menu(MapKind::RotateZAxis, 0, 10).Menu(MapKind::StretchOrigin, 1e300),
         {"det A = ≈ 1·10⁹⁰⁰: Volumen × ≈ 1·10⁹⁰⁰, Orientierung bleibt", "Art, Fixpunkte, Fixgeraden, Fixebenen und Eigenwerte: für"},
         {"Fixpunkt:"}},
        {"tiny rounded entries are not 0", Steps().Menu(MapKind::RotateZAxis, 0, 10).Menu(MapKind::StretchOrigin, 1e-300),
         {"det A = ≈ 1·10⁻⁹⁰⁰: Volumen × ≈ 1·10⁻⁹⁰⁰"}, {"nicht umkehrbar"}},
        {"exact entries of any size", Steps().Menu(MapKind::StretchOrigin, 1e300),
         {"det A = ≈ 1·10⁹⁰⁰", "Art: zentrische Streckung am Ursprung mit dem Faktor ≈ 1·10³⁰⁰"}, {}},
        // λ² + 2 cos 40° · λ − 3 = 0: λ = −cos 40° − √(cos² 40° + 3) ≈ −2,65993.
        {"a turn by 40° about x and a z stretch by −3 keep the eigenvalue near −2,6599",
         Steps().Menu(MapKind::RotateXAxis, 0, 40).Menu(MapKind::StretchXyPlane, -3), {"Eigenwert von A: ≈ −2,6599"}, {}},
        // By hand: the yz block [[c, −s], [−3s, −3c]] with c = s = √2/2 has
        // trace −√2 and determinant −3: λ² + √2·λ − 3 = 0, λ = (−√2 ± √14)/2.
        {"a turn by 45° about x and a z stretch by −3 have the eigenvalues (−√2 ± √14)/2",
         Steps().Menu(MapKind::RotateXAxis, 0, 45).Menu(MapKind::StretchXyPlane, -3),
         {"Eigenwert von A: −(√14 + √2)/2", "Eigenwert von A: (√14 − √2)/2", "det A = −3"}, {"≈"}},
        // Names as a textbook gives them.
        {"A = 0 sends everything to b: a constant map, not a stretch by 0",
         Steps().Typed({0, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 2, 3}),
         {"Art: konstante Abbildung auf den Punkt (1; 2; 3)", "Fixpunkt: (1; 2; 3)", "Eigenwert von A: 0 (dreifach), Eigenvektoren: alle Vektoren ≠ 0"},
         {"Streckung", "Faktor 0"}},
        {"factor −1 along an oblique direction mirrors askew",
         Steps().Typed({1, 0, 1, 0, 1, 0, 0, 0, -1}),
         {"Art: Schrägspiegelung an der xy-Ebene (z = 0) in Richtung (1; 0; −2)"}, {"Faktor"}},
        {"a projection along the normal is the orthogonal one",
         Steps().Typed({1, 0, 0, 0, 1, 0, 0, 0, 0}, {0, 0, 3}),
         {"Art: senkrechte Parallelprojektion auf die Ebene z = 3", "Eigenwert von A: 1 (doppelt)"}, {"Richtung"}},
        {"a projection along another direction names it",
         Steps().Typed({1, 0, -1, 0, 1, 0, 0, 0, 0}),
         {"Art: Parallelprojektion auf die xy-Ebene (z = 0) in Richtung (1; 0; 1)"}, {"senkrecht"}},
        {"a projection onto a line at right angles",
         Steps().Typed({0, 0, 0, 0, 0, 0, 0, 0, 1}),
         {"Art: senkrechte Parallelprojektion auf die z-Achse"}, {"parallel zur Ebene"}},
        {"a shear in the plane z = 0 moves by z · s, with no (z − (0))",
         Steps().Typed({1, 0, 2, 0, 1, 0, 0, 0, 1}),
         {"Art: Scherung an der xy-Ebene (z = 0): P′ = P + z · (2; 0; 0)", "Eigenwert von A: 1 (dreifach), Eigenvektoren nur in einer Ebene"},
         {"(0)"}},
        {"a shear in the plane z = 3 moves by (z − 3) · s",
         Steps().Typed({1, 0, 2, 0, 1, 0, 0, 0, 1}, {-6, 0, 0}), {"Art: Scherung an der Ebene z = 3: P′ = P + (z − 3) · (2; 0; 0)"}, {}},
        {"a double root with a single eigenline says so",
         Steps().Typed({1, 1, 0, 0, 1, 0, 0, 0, 2}),
         {"Eigenwert von A: 1 (doppelt), Eigenvektoren nur auf einer Geraden: t · (1; 0; 0) (t ≠ 0)", "Eigenwert von A: 2, Eigenvektor (0; 0; 1)"},
         {}},
    };
    for (const Case& c : cases) {
        // Puts the name of the case into the failure messages below, since the loop shares its
        // assertions between all entries.
        SCOPED_TRACE(c.name);
        const std::vector<std::string> rows = c.steps.Rows();
        // Serves twice: as the listing printed when a row is missing, and as the text searched for
        // the absent words.
        const std::string all = Joined(rows, "\n");
        for (const char* row : c.rows)
            EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const std::string& r) { return r.starts_with(row); }))
                << row << "\nnot in\n" << all;
        // Both sides are lowered, so "Faktor" is also caught inside a longer or differently
        // capitalised word.
        for (const char* word : c.absent)
            EXPECT_FALSE(Contains(Lower(all), Lower(word))) << word;
        // Applies to all cases, whatever they list as absent: no number that is not finite may
        // reach the reader. The check is for bare substrings, so a new wording with "einfach"
        // would fail it through the letters "inf".
        for (const std::string& row : rows)
            EXPECT_FALSE(Contains(Lower(row), "nan") || Contains(Lower(row), "inf") || Contains(row, "∞")) << row;
    }
}


TEST(StatementWords, DecimalsThatRoundThirdsNameTheMapTheyMean)
{
    // The orthogonal projection onto x − y + z = 3, worked by hand:
    // A = I − n·nᵀ/3 with n = (1; −1; 1), b = 3 · n / 3.
    const auto projection = [](double third, double twoThirds) {
        // Off the diagonal, third is positive where the signs of n differ and negative where they
        // agree. The first row times n is twoThirds − 2 · third: 0 for true thirds, but 0,6667 −
        // 0,6666 = 0,0001 for four places, so the typed matrix does not quite send the normal to
        // 0. The shift (1; −1; 1) lies on the plane, as 1 + 1 + 1 = 3.
        return AffineMap{{twoThirds, third, -third, third, twoThirds, third, -third, third, twoThirds}, {1, -1, 1}};
    };
    const std::string meant = std::string("senkrechte Parallelprojektion auf die Ebene x − y + z = 3");
    struct Case {
        const char* name;
        AffineMap map;
        const char* rounded; // how the step says what it rounds; nullptr: nothing rounds
    };
    // The expected text names a rounded value once, however often it occurs, in the order in which
    // the matrix first shows it row by row: 2/3, 1/3, −1/3. The values are quoted with the digits
    // that were typed.
    const Case cases[] = {
        {"four places", projection(0.3333, 0.6667), "bis auf die Rundung der Eingabe (2/3 für 0,6667, 1/3 für 0,3333, −1/3 für −0,3333): "},
        {"fifteen places", projection(0.333333333333333, 0.666666666666667),
         "bis auf die Rundung der Eingabe (2/3 für 0,666666666666667, 1/3 für 0,333333333333333, −1/3 für −0,333333333333333): "},
        {"typed as fractions", projection(1.0 / 3, 2.0 / 3), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = TypedMapName(c.map, ",");
        // Without rounding the whole name is compared, so a stray remark about rounding would fail
        // here.
        if (!c.rounded) {
            EXPECT_EQ(name, "Eigene Abbildung: " + meant);
            // Also keeps the null pointer away from the concatenation below, which would be
            // undefined for it.
            continue;
        }
        // As typed it is no projection; what it rounds is said after it.
        EXPECT_FALSE(name.starts_with("Eigene Abbildung: " + meant)) << name;
        // Only the end is fixed, remark and meant name together; the words for the map as typed,
        // which come before, are left open.
        EXPECT_TRUE(name.ends_with(c.rounded + meant)) << name;
    }
}

TEST(LatexText, EquationsAreSetAsMathematicsTheRestAsText)
{
    // The pairs show where an equation ends: before "(c beliebig)" and before the comma of ",
    // dann", while the comma in 3,5 belongs to the number. That one becomes {,} because TeX would
    // otherwise put a space after it. The typographic minus turns into an ASCII hyphen inside the
    // dollars. In the last two pairs only the single symbol is set as mathematics. Backslashes are
    // doubled for the C++ literal only.
    const struct {
        const char* plain;
        const char* latex;
    } cases[] = {
        {"Art: Spiegelung an der Ebene x − y + z = 3", "Art: Spiegelung an der Ebene $x - y + z = 3$"},
        {"Fixebenen: alle Ebenen z = c (c beliebig)", "Fixebenen: alle Ebenen $z = c$ (c beliebig)"},
        {"die Ebene (2 − √3) · y + z = 0", "die Ebene $(2 - \\sqrt{3}) \\cdot y + z = 0$"},
        {"Ebene x₁ − 2x₃ = 3,5, dann", "Ebene $x_{1} - 2x_{3} = 3{,}5$, dann"},
        {"Ebene x = −1/3", "Ebene $x = -1/3$"},
        // No equation of coordinates: left as text.
        {"det A = 1: Volumen × 1", "det A = 1: Volumen $\\times$ 1"},
        {"die Gerade x⃗ = (1; 2; 0)", "die Gerade $\\vec{x}$ = (1; 2; 0)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LatexText(c.plain), c.latex) << c.plain;
}
