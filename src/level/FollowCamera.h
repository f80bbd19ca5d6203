#pragma once
#include <string>

#include "platform/core/GameComponent.h"

// Keeps its object at the main camera's x exactly and lets it trail the camera's height.
class FollowCamera : public eng::Component {
public:
    eng::Handle<eng::Node> camera;  // the main camera's object, found by its tag when created
    float currentY = 0;
    float targetY = 0;

    void onCreate() override;
    void onFrame() override;
};
