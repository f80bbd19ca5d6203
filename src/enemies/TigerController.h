// A walker that patrols between two turning points; its art faces left, so it is mirrored while walking right.
#pragma once
#include "platform/core/GameComponent.h"

namespace eng {
class Body;
}

class TigerController : public eng::Component {
public:
    eng::Handle<eng::Node> leftPoint, rightPoint;  // the patrol's turning x
    float moveSpeed = 0;       // units per second
    bool movingRight = false;  // the current direction

    void onStart() override;
    void onFrame() override;

private:
    eng::Handle<eng::Body> myRigidbody;
    bool reported_ = false;
};
