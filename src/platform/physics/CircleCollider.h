// A circle collider centred on its object (plus offset). The radius grows with the larger of
// the object's x and y scale, so the circle stays round.
#pragma once
#include "platform/physics/Collider.h"

namespace eng {

class CircleCollider final : public Collider {
public:
    float radius() const { return radius_; }
    // Metres in local units; must be above 0.
    void setRadius(float r);

    static void describe(TypeBuilder<CircleCollider>& t);

protected:
    ColliderShape localShape() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace eng
