// A volume that lets a flock of bats fly out once per life when the hero walks in; the
// flock is put away again a few seconds later.
#pragma once
#include "platform/core/GameComponent.h"

class BatTriggerScript : public eng::Component {
public:
    eng::Handle<eng::Node> bats;      // the flock, inactive until released
    // Released since the level began or since the last respawn (the level manager clears it).
    bool firstBatAppearance = false;

    static constexpr float kFlightSeconds = 3;  // scaled seconds the flock stays out
    static constexpr const char* kHeroName = "Player";

    // Puts the flock away.
    void deactivateBats();

    void onStart() override;
    void onTriggerEnter(const eng::Contact& c) override;
};
