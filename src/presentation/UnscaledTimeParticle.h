// A particle effect that keeps moving while the game is paused (menus, the results).
#pragma once
#include "platform/core/GameComponent.h"

namespace eng {
class ParticleSystem;
}

class UnscaledTimeParticle : public eng::Component {
public:
    eng::Handle<eng::ParticleSystem> particleSystem;  // the object's own

    void onStart() override;
};
