// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "geometry/affine_map.h"
#include "geometry/rational.h"
#include "geometry/root_field.h"

// What a map f: x ↦ A · x + b is, in the terms of a German textbook:
//   Fixpunkt        a point P with f(P) = P;
//   Fixpunktgerade  a line of fixed points; Fixpunktebene likewise;
//   Fixgerade       a line that f maps onto itself (its points may move
//                   along it); Fixebene likewise;
//   Eigenwert von A a number λ with A · u = λ · u for some u ≠ 0: a property
//                   of the matrix, not of the map.
// and its type (Drehung, Schraubung, Spiegelung, …) with its parameters.
//
// Two ways to the same answers. Where the entries are known exactly (see
// rational.h), every decision is made on fractions and is exact. Otherwise
// the entries carry rounding (sines and cosines, and compositions of them),
// and the decisions are made from Eigen's singular value decomposition and
// real eigen solver with one tolerance, Tolerance below:
//
//   A matrix M built from A (A − λ·I, A, or A − I beside b) counts as having
//   rank r when exactly r singular values of M · D exceed RoundingLevel
//   (below), where D scales each column j of M to 1 / (|A · e_j| + |λ|):
//   the rounding of a composition is relative to the size of each column,
//   so a stretch by 10^12 along y does not make the other two columns look
//   like zero (no column counts as smaller than RoundingLevel times the
//   largest). b is
//   judged relative to the points' scale: (A − I) · x = −b counts as
//   solvable when the residual is at most Tolerance · max(1, |b|), so that
//   a large translation cannot blind the decision on A − I.
//
// Tolerance is far above the rounding of thousands of composed maps
// (about 10^−16 each) and far below what four decimals show.
inline constexpr double Tolerance = 1e-9;

// What rounding can leave of a thousand composed maps, relative to the
// terms each entry is formed from. A matrix built from A counts as
// singular when a singular value of its scaled form (see above) is at most
// RoundingLevel, and A as invertible when |det A| exceeds RoundingLevel
// times the sum of the sizes of det's six products: below, the doubles
// cannot tell it from a map that flattens space; above, no rounding makes
// it so (a stretch by 10⁻¹² after a turn is invertible). A root of the
// characteristic polynomial counts as the eigenvalue 0, 1 or −1 within
// √RoundingLevel of it: as far as rounding can split a double root.
// Equal, for the values the analysis states, is what differs by less than
// Tolerance; a statement that the tolerance cannot decide is left out
// (claim_check.h).
inline constexpr double RoundingLevel = 1e-13;

// A number of the analysis: its value, and where it is known exactly, the
// fraction ("3", "-7/4"); empty when it carries rounding.
struct Number {
    double value = 0;
    std::string exact;
    // Where it carries rounding and a neighbour would read the same: this
    // many decimals, enough to tell them apart (1 ± 1,4·10⁻¹⁰: eleven). Set
    // by the words that write it (ToldApart); 0 from the analysis.
    int decimals = 0;
    // exact is a number with square roots ("√3/2", "1 + √2"), not a fraction.
    bool root = false;
    bool IsExact() const { return !exact.empty(); }
};
using Vector = std::array<Number, 3>;

struct Line {
    Vector point;     // the point of the line nearest to the origin
    Vector direction; // whole numbers where exact, else largest entry 1
};

// n · x = d.
struct Plane {
    Vector normal;
    Number d;
};

struct FixedPointSet {
    enum class Kind { None, Point, Line, Plane, Everything };
    Kind kind = Kind::None;
    Vector point;         // Point
    Line line;            // Line
    Plane plane;          // Plane
};

// The lines that f maps onto themselves, one family at a time.
struct LineFamily {
    enum class Kind {
        Single,           // line
        ParallelTo,       // all lines parallel to direction
        ParallelInPlane,  // all lines of plane parallel to direction
        InPlane,          // all lines of plane
        Through,          // all lines through point
        ThroughInPlane,   // all lines through point in plane
        MeetingLine,      // all lines that meet line and are parallel to the plane with normal direction
        Joins,            // for every point P of plane (or of space, when plane is empty), the line P P′
        Every,            // every line (the identity)
    };
    Kind kind;
    Line line;
    Vector direction;
    Vector point;
    std::optional<Plane> plane;
};

// The planes that f maps onto themselves.
struct PlaneFamily {
    enum class Kind {
        Single,             // plane
        Parallel,           // all planes with normal direction
        ContainingDirection,// all planes parallel to direction
        ContainingLine,     // all planes through line
        Through,            // all planes through point
        Every,              // every plane (the identity)
    };
    Kind kind;
    Plane plane;
    Vector direction;
    Line line;
    Vector point;
};

// A real eigenvalue of A with the space of its eigenvectors.
struct Eigenvalue {
    Number value;
    std::vector<Vector> vectors; // a basis of the eigenvectors: 1, 2 or 3 of them
    // How often it is a root of the characteristic polynomial: at least
    // the number of vectors, more where A has too few eigenvectors for it
    // (the 1 of a shear is a triple root with a plane of eigenvectors).
    int multiplicity = 1;
};

enum class MapType {
    Identity,             // Identität
    Translation,          // Verschiebung um shift
    Rotation,             // Drehung um axis um angle
    HalfTurn,             // Achsenspiegelung an axis (Drehung um 180°)
    Screw,                // Schraubung: Drehung um axis um angle, Verschiebung um shift längs der Achse
    Reflection,           // Spiegelung an plane
    GlideReflection,      // Gleitspiegelung: Spiegelung an plane, Verschiebung um shift in ihr
    Rotoreflection,       // Drehspiegelung: Drehung um axis um angle, Spiegelung an plane (durch centre, senkrecht zur Achse)
    PointReflection,      // Punktspiegelung an centre
    CentralStretch,       // zentrische Streckung mit centre und factor (≠ 0)
    Constant,             // konstante Abbildung auf den Punkt centre (A = 0)
    PlaneStretch,         // Streckung an plane in Richtung direction mit factor (perpendicular: senkrecht)
    AxisStretch,          // Streckung an axis parallel zur Ebene mit Normale direction, factor (perpendicular: senkrecht)
    Shear,                // Scherung an plane in Richtung direction
    ProjectionOntoPlane,  // Parallelprojektion auf plane in Richtung direction (perpendicular: senkrecht)
    ProjectionOntoLine,   // Parallelprojektion auf axis parallel zur Ebene mit Normale direction (perpendicular: senkrecht)
    Congruence,           // Kongruenzabbildung
    Similarity,           // Ähnlichkeitsabbildung mit factor
    Affine,               // affine Abbildung
};

struct MapClass {
    MapType type = MapType::Affine;
    Line axis;          // Rotation, HalfTurn, Screw, Rotoreflection, AxisStretch, ProjectionOntoLine
    Number angle;       // degrees, −180 < angle ≤ 180, by the right hand about axis.direction
    Vector shift;       // Translation, Screw, GlideReflection
    Plane plane;        // Reflection, GlideReflection, Rotoreflection, PlaneStretch, Shear, ProjectionOntoPlane
    Vector centre;      // PointReflection, CentralStretch, Rotoreflection
    Number factor;      // CentralStretch, PlaneStretch, AxisStretch, Similarity
    Vector direction;   // PlaneStretch, Shear, ProjectionOntoPlane; the plane's normal for AxisStretch, ProjectionOntoLine
    bool perpendicular = false; // PlaneStretch, AxisStretch, the projections: at right angles to the plane or the axis
};

// Beyond this size, or below its inverse, an entry that carries rounding
// leaves the range where the rounded analysis can square and sum (the
// determinant is still given, from the doubles as fractions).
inline constexpr double RoundedRange = 1e150;

// What a rounded analysis leaves out because the tolerance cannot decide
// it (entries of very different sizes, see claim_check.h): the history
// says so instead of stating "keine".
struct Undecided {
    bool fixed = false;       // the Fixpunkte
    bool lines = false;       // some Fixgeraden
    bool planes = false;      // some Fixebenen
    bool eigenvalues = false; // some eigenvalues or their vectors
    bool type = false;        // the type is named more weakly than it may be
    bool Any() const { return fixed || lines || planes || eigenvalues || type; }
};

struct MapAnalysis {
    bool exact = false;  // every decision was made on fractions
    // The map described is the one asked for, whose entries hold square
    // roots (cos 15° = (√6 + √2)/4); the points are mapped with their
    // doubles.
    bool intended = false;
    bool outOfRange = false; // rounded entries beyond RoundedRange: only det A is given
    Undecided undecided;
    Number determinant;
    bool invertible = true;
    MapClass type;
    FixedPointSet fixed;
    std::vector<LineFamily> lines;   // the Fixgeraden
    std::vector<PlaneFamily> planes; // the Fixebenen
    std::vector<Eigenvalue> eigenvalues; // the real eigenvalues of A, from the smallest
};

// The map as the program applies it (doubles), and where all its entries
// are known exactly, as fractions or in the root field (root_field.h);
// then that map is the one described.
MapAnalysis AnalyseMap(const AffineMap& map, const std::optional<RationalMap>& exact = std::nullopt,
                       const std::optional<RootMap>& root = std::nullopt);

// Only the floating analysis, for comparing both ways.
MapAnalysis AnalyseRounded(const AffineMap& map);

