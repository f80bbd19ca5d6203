// The snow peaks' weather: four particle systems (front snow, large flakes, two background
// layers) whose emission rates follow three multipliers every frame, so the content can
// animate a blizzard up and down. The background layers share the first layer's rate.
#pragma once
#include "platform/core/GameComponent.h"

namespace eng {
class ParticleSystem;
}

class SnowParticles : public eng::Component {
public:
    eng::Handle<eng::ParticleSystem> SnowPS, SnowFlakePS, BackSnowPS1, BackSnowPS2;
    float snowIntensity = 1;        // multiplies SnowPS's start rate
    float snowFlakeInstensiy = 1;   // ... SnowFlakePS's
    float backSnowIntensity = 1;    // ... both background layers'

    // The start rates, particles per second.
    float snowinitialIntensity = 0, snowflakeinitialIntensity = 0, backsnowinitialIntensity = 0;

    void onStart() override;
    void onFrame() override;
};
