// A walker that patrols between two turning points; its art faces right, so it is mirrored while walking left.
#pragma once
#include "platform/core/GameComponent.h"

namespace eng {
class Body;
}

class RhinoController : public eng::Component {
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
