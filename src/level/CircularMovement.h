#pragma once
#include <string>

#include "platform/core/GameComponent.h"

// Carries its object round a circle about a marker, one way or the other.
class CircularMovement : public eng::Component {
public:
    eng::Handle<eng::Node> rotationCenter;  // read every frame: a moving centre moves the circle
    float rotationRadius = 2;               // units
    float angularSpeed = 2;                 // radians per second
    float centerY = 0;                      // the centre's height when created
    float posX = 0, posY = 0;               // where the object was placed this frame
    float angle = 0;                        // radians; back to 0 after a full turn
    bool clockWise = false;

    void onCreate() override;
    void onFrame() override;

private:
    bool reported_ = false;
};
