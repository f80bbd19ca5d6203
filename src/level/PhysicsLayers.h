// The physics layers the game's code names. The content uses the same numbers; these are the
// only place the code writes them.
#pragma once

namespace layers {
constexpr int kDefault = 0;   // untagged hazards and props
constexpr int kGround = 8;    // ground, planks and platforms the hero stands on
constexpr int kHero = 9;      // the hero and its kick and stomp volumes
constexpr int kEnemies = 11;
constexpr int kIcicles = 12;
}  // namespace layers
