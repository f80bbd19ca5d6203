// A spawned effect (an explosion) that lives until its particles are all gone, never before
// it has shown any. Its damaging collider goes off once the part named "Explosion Color" has
// thinned out to 15 particles, so a fading explosion no longer hurts.
#pragma once
#include <vector>

#include "platform/core/GameComponent.h"

namespace eng {
class ParticleSystem;
}

class DestroyWhenDone : public eng::Component {
public:
    std::vector<eng::Handle<eng::ParticleSystem>> particleSystems;  // this object and below
    int parts = 0;          // particles alive this frame
    bool started = false;   // some system has shown particles

    void onStart() override;
    void onFrame() override;
};
