/*
 * Hands its points, shifted by the offset, to the base collider as an open path.
 */
#include "platform/physics/EdgeCollider.h"

#include "platform/core/Registry.h"

namespace eng {

void EdgeCollider::describe(TypeBuilder<EdgeCollider>& t) {
    t.base<Collider>();
    t.field("points", &EdgeCollider::points_);
}

void EdgeCollider::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    shapeChanged();
}

ColliderShape EdgeCollider::localShape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Path;
    s.points.reserve(points_.size());
    // With offset (0, 2), the default ends (-0.5, 0) and (0.5, 0) become (-0.5, 2) and (0.5, 2).
    for (Vec2 p : points_) s.points.push_back(p + offset_);
    return s;
}

}  // namespace eng
