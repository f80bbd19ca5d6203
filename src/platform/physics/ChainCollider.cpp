/*
 * Hands its points, shifted by the offset, to the base collider as a closed loop or an open path.
 */
#include "platform/physics/ChainCollider.h"

#include "platform/core/Registry.h"

namespace eng {

void ChainCollider::describe(TypeBuilder<ChainCollider>& t) {
    t.base<Collider>();
    t.field("points", &ChainCollider::points_);
    t.field("loop", &ChainCollider::loop_);
}

void ChainCollider::setPoints(std::vector<Vec2> points, bool loop) {
    points_ = std::move(points);
    loop_ = loop;
    // No equality test as in the other shape setters: equal points rebuild too.
    shapeChanged();
}

ColliderShape ChainCollider::localShape() const {
    ColliderShape s;
    s.kind = loop_ ? ColliderShape::Kind::Loop : ColliderShape::Kind::Path;
    s.points.reserve(points_.size());
    for (Vec2 p : points_) s.points.push_back(p + offset_);
    return s;
}

}  // namespace eng
