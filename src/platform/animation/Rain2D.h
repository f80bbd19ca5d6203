// A 2D rain effect: drives the particle system on its object from an intensity. The intensity
// is applied whenever it differs from the remembered one, so a level reset that sets
// lastIntensity to -1 makes the rain re-apply itself on the next frame.
//
// Content: {"type": "Rain2D", "intensity": 0.6, "fullRate": 400}, beside a ParticleSystem.
#pragma once
#include "platform/core/Component.h"

namespace eng {

class ParticleSystem;

class Rain2D : public Component {
public:
    // 0 (dry) .. 1 (downpour); values outside are clamped when applied.
    float intensity = 1;
    // The intensity last applied; -1: none yet, apply on the next frame.
    float lastIntensity = -1;
    // Drops per second at intensity 1.
    float fullRate = 400;

    // Forgets the applied intensity (level resets call it).
    void forgetIntensity() { lastIntensity = -1; }

    void onFrame() override;

private:
    void apply(ParticleSystem& particles);
};

}  // namespace eng
