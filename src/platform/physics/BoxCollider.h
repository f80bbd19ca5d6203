// A rectangle collider centred on its object (plus offset), in local units.
#pragma once
#include "platform/physics/Collider.h"

namespace eng {

class BoxCollider final : public Collider {
public:
    // Width and height in local units (the object's scale applies); negative values count as
    // their size.
    Vec2 size() const { return size_; }
    void setSize(Vec2 s);

    static void describe(TypeBuilder<BoxCollider>& t);

protected:
    ColliderShape localShape() const override;

private:
    Vec2 size_{1, 1};
};

}  // namespace eng
