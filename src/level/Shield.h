// Switches the fireflies around the hero's shield on and off with the shield.
#pragma once
#include <vector>

#include "platform/core/GameComponent.h"
#include "platform/animation/ParticleSystem.h"

class Shield : public eng::Component {
public:
    eng::Handle<eng::Node> fireFlies;                       // the firefly effect
    std::vector<eng::Handle<eng::ParticleSystem>> particleSystems;

    void onStart() override;
    void onEnable() override;
    void onDisable() override;

private:
    void collect();
    void setEmission(bool on);
    bool collected_ = false;
};
