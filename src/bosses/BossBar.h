// The boss health bar's frame, walking one frame at a time toward the boss's health: every
// boss fight runs it as a routine of its own for the bar's whole life.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

class BossBar {
public:
    static constexpr int kFrames = 42;  // "Healthbar01".."42"

    // Steps `frame` toward fill * kFrames (fill 0..1; more shows a full bar), framesPerSecond
    // frames a second whatever the frame rate. The fields are the owner's: the routine is the
    // owner's too and ends with it.
    static eng::Routine follow(const eng::Component& owner, const float& framesPerSecond, const float& fill, int& frame);
};
