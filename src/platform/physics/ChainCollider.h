// A chain of points for long ground outlines (the tile grid's merged ground). Closed (`loop`):
// an outline solid from outside, in either winding, with smooth seams so bodies slide along
// it without catching on inner corners. Open: segments solid from both sides, like EdgeCollider.
#pragma once
#include <vector>

#include "platform/physics/Collider.h"

namespace eng {

class ChainCollider final : public Collider {
public:
    const std::vector<Vec2>& points() const { return points_; }
    bool loop() const { return loop_; }
    // At least 3 points for a loop, 2 for an open chain; neighbours closer than 1 cm merge.
    void setPoints(std::vector<Vec2> points, bool loop);

    static void describe(TypeBuilder<ChainCollider>& t);

protected:
    ColliderShape localShape() const override;

private:
    std::vector<Vec2> points_;
    bool loop_ = true;
};

}  // namespace eng
