// A walker that patrols between two turning points and may also bob up and down between two
// limits. Its art faces left; while `shouldTurn` its x scale follows its direction.
#pragma once
#include "platform/core/GameComponent.h"

namespace eng {
class Body;
}

class EnemyController : public eng::Component {
public:
    eng::Handle<eng::Node> leftPoint, rightPoint;  // the patrol's turning x
    eng::Handle<eng::Node> upLimit, downLimit;     // the bobbing's turning y (with upDown)
    float moveSpeed = 0;      // units per second; the sabertooth changes it while it charges
    bool upDown = false;      // also bob up and down
    float upMoveSpeed = 5;    // bobbing speed, units per second
    bool movingRight = false; // the current direction
    bool shouldTurn = true;   // the x scale follows the direction

    // The name that gets a collider shaped from its sprite at start.
    static constexpr const char* kHedgehogName = "Hedgehog";

    void onStart() override;
    void onFrame() override;

    bool rising() const { return up; }

private:
    void bob();

    eng::Handle<eng::Body> myRigidbody;
    bool up = false;
    bool reported_ = false;
};
