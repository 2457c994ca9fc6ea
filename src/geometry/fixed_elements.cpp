// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "geometry/fixed_elements.h"

// Turns a map's analysis into the flat list of elements a picture draws. The list grows in three
// steps: the set of fixed points, then the axis or mirror plane that the map's type adds, then one
// entry per eigenvector. An analysis out of range stops before the first step, the identity before
// the last. ValueOf separately reduces a vector to its plain doubles, leaving out any exact text
// its numbers carry.
SpacePoint ValueOf(const Vector& v)
{
    return {v[0].value, v[1].value, v[2].value};
}

std::vector<FixedElement> FixedElementsOf(const MapAnalysis& analysis)
{
    using Kind = FixedElement::Kind;
    std::vector<FixedElement> shown;
    if (analysis.outOfRange)
        return shown;
    const MapClass& type = analysis.type;
    const auto axis = [&](Kind kind) { shown.push_back({.kind = kind, .line = type.axis, .angle = type.angle}); };
    const auto plane = [&](Kind kind, const Plane& p) { shown.push_back({.kind = kind, .plane = p}); };
    switch (analysis.fixed.kind) {
    case FixedPointSet::Kind::Point:
        shown.push_back({.kind = Kind::FixedPoint, .point = analysis.fixed.point});
        break;
    case FixedPointSet::Kind::Line:
        // A turn's fixed line carries the sense and size of the turning, so it is taken from the
        // type's axis and not from the fixed set.
        if (type.type == MapType::Rotation || type.type == MapType::HalfTurn) {
            axis(Kind::RotationAxis);
        } else {
            shown.push_back({.kind = Kind::FixedPointLine, .line = analysis.fixed.line});
        }
        break;
    case FixedPointSet::Kind::Plane:
        plane(type.type == MapType::Reflection ? Kind::MirrorPlane : Kind::FixedPointPlane, analysis.fixed.plane);
        break;
    case FixedPointSet::Kind::None:
    case FixedPointSet::Kind::Everything:
        break;
    }
    // What the type turns about or reflects at, beyond its fixed points.
    switch (type.type) {
    case MapType::Screw:
        axis(Kind::ScrewAxis);
        // Relies on axis() having just appended the screw axis; an element pushed in between would
        // receive the slide instead.
        shown.back().shift = type.shift;
        break;
    case MapType::Rotoreflection:
        axis(Kind::RotationAxis);
        plane(Kind::MirrorPlane, type.plane);
        break;
    case MapType::GlideReflection:
        plane(Kind::MirrorPlane, type.plane);
        break;
    default:
        break;
    }
    if (analysis.fixed.kind == FixedPointSet::Kind::Everything)
        return shown;
    for (const Eigenvalue& e : analysis.eigenvalues) {
        if (e.vectors.size() >= 3)
            continue;
        // An eigenvalue with two independent vectors gives two entries, both with the same value.
        for (const Vector& v : e.vectors)
            shown.push_back({.kind = Kind::EigenDirection, .direction = v, .eigenvalue = e.value});
    }
    return shown;
}
