// A snail that glides back and forth between two points, turning to face its way at each
// end. Its collider sits on a separate object that follows the moving one.
#pragma once
#include "platform/core/GameComponent.h"

class MovingSnale : public eng::Component {
public:
    eng::Handle<eng::Node> objectToMove;        // the moving body, with the sprite
    eng::Handle<eng::Node> startPoint, endPoint;
    eng::Handle<eng::Node> collider;            // the object with the collider; follows the snail
    float moveSpeed = 0;                        // units per second

    void onCreate() override;
    void onFrame() override;

    eng::Vec3 target() const { return currentTarget; }

private:
    bool ready();
    void turnAtEnds();

    eng::Vec3 currentTarget;
    bool reported_ = false;
};
