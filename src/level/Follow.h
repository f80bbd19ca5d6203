#pragma once
#include <string>

#include "platform/core/GameComponent.h"

// Chases the hero in a straight line at a steady speed.
class Follow : public eng::Component {
public:
    float speed = 0;                // units per second
    eng::Handle<eng::Node> target;  // the hero, found by its tag when created

    void onCreate() override;
    void onFrame() override;
};
