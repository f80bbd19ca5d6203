// A crusher block that runs between two points for ever: fast back toward its start, slower
// on every later trip toward its end (its very first trip runs at the fast speed).
#pragma once
#include "platform/core/GameComponent.h"

class Crush : public eng::Component {
public:
    eng::Handle<eng::Node> objectToMove;         // the crusher block
    eng::Handle<eng::Node> startPoint, endPoint;
    float moveSpeed = 0;       // the current speed, units per second
    float moveSpeedUp = 20;    // toward startPoint, and the first trip
    float moveSpeedDown = 10;  // every later trip toward endPoint

    void onStart() override;
    void onFrame() override;

    eng::Vec3 target() const { return currentTarget; }

private:
    bool ready();

    eng::Vec3 currentTarget;
    bool reported_ = false;
};
