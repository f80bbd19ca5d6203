#pragma once
#include <string>

#include "platform/core/Engine.h"

// Only what other components call today; its own work comes with the feature that needs it.
class FireBall : public eng::Component {
public:
    static FireBall* instance;
    eng::Handle<eng::Node> glowBall;
    bool cleared = false;

    void StartIt() {}
    void Respawned() {}
    // An extinguishing object reached the fireball.
    void Extinguish() {}
};
