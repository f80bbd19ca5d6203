// What the damage components share: the hero's kick and shield, hurting through the level
// manager, and leaving a death effect behind.
#pragma once
#include "platform/core/GameComponent.h"
#include "platform/content/Template.h"

class LevelManager;

namespace damage {

// The hero is kicking (K) / the hero's shield is up (S); false without a hero.
bool heroKicking();
bool heroShielded();
// Hurts the hero by `amount` through the level manager, only while its health is at most 2.
void hurtHero(LevelManager* manager, int amount);
// True for a contact with the hero ("Player").
bool isHero(const eng::Contact& c);
// Spawns the effect at a position, keeping the template's own rotation; nothing without one.
void spawnEffect(eng::Template* effect, eng::Vec3 position);
// Trigger rule shared by hazards: an "ExtinguishPoint" puts out the fireball above `self`.
void extinguishRule(const eng::Contact& c, eng::Node& self);

}  // namespace damage
