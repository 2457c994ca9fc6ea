// SPDX-FileCopyrightText: 2026 Raumabbildungen contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "geometry/fixed_elements.h"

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
    const auto axis = [&](Kind kind) {
        FixedElement e;
        e.kind = kind;
        e.line = type.axis;
        e.angle = type.angle;
        shown.push_back(e);
    };
    const auto plane = [&](Kind kind, const Plane& p) {
        FixedElement e;
        e.kind = kind;
        e.plane = p;
        shown.push_back(e);
    };
    switch (analysis.fixed.kind) {
    case FixedPointSet::Kind::Point: {
        FixedElement e;
        e.kind = Kind::FixedPoint;
        e.point = analysis.fixed.point;
        shown.push_back(e);
        break;
    }
    case FixedPointSet::Kind::Line:
        if (type.type == MapType::Rotation || type.type == MapType::HalfTurn) {
            axis(Kind::RotationAxis);
        } else {
            FixedElement e;
            e.kind = Kind::FixedPointLine;
            e.line = analysis.fixed.line;
            shown.push_back(e);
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
        for (const Vector& v : e.vectors) {
            FixedElement d;
            d.kind = Kind::EigenDirection;
            d.direction = v;
            d.eigenvalue = e.value;
            shown.push_back(d);
        }
    }
    return shown;
}
