/*
 * Turns a width and height into four polygon corners around the offset, and asks the base collider
 * for a rebuild when the size changes.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/core/Registry.h"

namespace eng {

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
    t.base<Collider>();
    t.field("size", &BoxCollider::size_).range(0, kMaxColliderExtent);
}

void BoxCollider::setSize(Vec2 s) {
    if (s == size_) return;
    size_ = s;
    shapeChanged();
}

ColliderShape BoxCollider::localShape() const {
    // Size (-2, 1) gives hx 1 and hy 0.5, so the corners stay in counter-clockwise order.
    float hx = std::fabs(size_.x) * 0.5f, hy = std::fabs(size_.y) * 0.5f;
    Vec2 o = offset_;
    ColliderShape s;
    s.kind = ColliderShape::Kind::Polygon;
    s.points = {{o.x - hx, o.y - hy}, {o.x + hx, o.y - hy}, {o.x + hx, o.y + hy}, {o.x - hx, o.y + hy}};
    return s;
}

}  // namespace eng
