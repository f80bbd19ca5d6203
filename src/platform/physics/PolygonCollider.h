// A closed polygon collider: at least 3 points in local units, in either winding. Concave
// outlines (a sprite's traced outline) are split into convex pieces; the pieces act as one
// collider in events and queries.
#pragma once
#include <vector>

#include "platform/physics/Collider.h"

namespace eng {

class PolygonCollider final : public Collider {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);

    static void describe(TypeBuilder<PolygonCollider>& t);

protected:
    ColliderShape localShape() const override;

private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace eng
