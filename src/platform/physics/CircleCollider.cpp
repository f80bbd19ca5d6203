/*
 * Describes a circle by its offset and radius, and asks the base collider for a rebuild when the
 * radius changes.
 */
#include "platform/physics/CircleCollider.h"

#include "platform/core/Registry.h"

namespace eng {

void CircleCollider::describe(TypeBuilder<CircleCollider>& t) {
    t.base<Collider>();
    t.field("radius", &CircleCollider::radius_).range(0, kMaxColliderExtent);
}

void CircleCollider::setRadius(float r) {
    if (r == radius_) return;
    radius_ = r;
    shapeChanged();
}

ColliderShape CircleCollider::localShape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Circle;
    s.center = offset_;
    // Still the local radius; the object's scale is not applied here.
    s.radius = radius_;
    return s;
}

}  // namespace eng
