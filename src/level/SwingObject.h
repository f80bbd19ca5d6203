#pragma once
#include <string>

#include "platform/physics/Body.h"
#include "platform/core/GameComponent.h"
#include "platform/audio/SoundSource.h"

// A hinged swing that never settles: whenever it swings outward too slowly inside its push
// range on either side it gets a kick back up to full speed, and it creaks as it passes its
// lowest point.
class SwingObject : public eng::Component {
public:
    eng::Handle<eng::Body> body2d;
    // Limits on the z part of the rotation quaternion, sin(θ/2) for a turn θ about z;
    // leftPushRange is negative.
    float leftPushRange = 0;
    float rightPushRange = 0;
    float velocityThreshold = 0;           // degrees per second
    eng::Handle<eng::SoundSource> asource; // the creak; optional

    void onCreate() override;
    void onFrame() override;
};
