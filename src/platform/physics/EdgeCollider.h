// An open line of connected segments (at least 2 points, local units), solid from both sides.
// Cheap to move: changing the offset every frame reshapes it in place and keeps its contacts.
#pragma once
#include <vector>

#include "platform/physics/Collider.h"

namespace eng {

class EdgeCollider final : public Collider {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);

    static void describe(TypeBuilder<EdgeCollider>& t);

protected:
    ColliderShape localShape() const override;

private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace eng
