/*
 * Holds a polygon outline and supplies it to the Collider base as a shape, signalling shapeChanged
 * when the points are replaced.
 */
#include "platform/physics/PolygonCollider.h"

#include "platform/core/Registry.h"

namespace eng {

void PolygonCollider::describe(TypeBuilder<PolygonCollider>& t) {
    t.base<Collider>();
    t.field("points", &PolygonCollider::points_);
}

void PolygonCollider::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    shapeChanged();
}

ColliderShape PolygonCollider::localShape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Polygon;
    s.points.reserve(points_.size());
    // The offset goes into the copy only; points_ stays without it.
    for (Vec2 p : points_) s.points.push_back(p + offset_);
    return s;
}

}  // namespace eng
