// What the hero's stomp detectors share: telling a stomped enemy through whichever damage
// component it carries, and the bounce that only the hero's "StompBox" gives.
#pragma once
#include "platform/core/GameComponent.h"

namespace eng {
class Body;
}

namespace stomp {

// The name of the hero's stomp child; only a detector on it bounces the hero.
inline constexpr const char* kStompBoxName = "StompBox";

// The hero's body: the body on the detector's parent object (nullptr when there is none).
eng::Body* heroBody(eng::Node& detector);
// Destroys or tells the enemy through its HurtPlayer, FacingHurtPlayer and SheildHurtEnemy,
// each only when present; `exp` goes to FacingHurtPlayer.jumped.
void tellEnemy(eng::Node& enemy, bool exp);
// Replaces the hero's vertical speed by `speed` (units per second), keeping its horizontal
// speed, when the detector is the "StompBox"; nothing otherwise or without a body.
void bounce(eng::Node& detector, eng::Body* hero, float speed);

}  // namespace stomp
