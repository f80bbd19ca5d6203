// A checkpoint flag. Once the hero passes it, the hero respawns here and the level clock keeps
// running through deaths. The flag's animator has the bool "Has Passed".
#pragma once
#include "platform/core/GameComponent.h"
#include "platform/audio/SoundSource.h"

class CheckpointController : public eng::Component {
public:
    // The checkpoint that started last; empty when none or after it was disabled.
    static CheckpointController* instance;

    eng::Handle<eng::SoundSource> checkSound;  // played the first time the flag is passed
    bool soundHasPlayed = false;
    bool clearedFireball = false;              // passing marks the fire chase as cleared
    bool passed = false;

    // The hero entered the flag's trigger.
    void Passed();

    void onStart() override;
    void onDisable() override;
    void onDestroy() override;
};
