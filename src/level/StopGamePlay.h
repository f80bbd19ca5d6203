// Operations for the level-clear screen's animations: stopping the game once both results
// animations have ended, the star sounds, and the credits roll.
#pragma once
#include "platform/core/GameComponent.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSource.h"

class StopGamePlay : public eng::Component {
public:
    // Set by the first StopGame of a level; read by the level clear.
    static bool ShouldStop;

    // ---- content fields -----------------------------------------------------------------
    eng::SoundClip* yellowStarSound = nullptr;  // "Sounds/star_full", loaded at start
    eng::SoundClip* emptyStarSound = nullptr;   // "Sounds/star-empty", loaded at start
    eng::Handle<eng::SoundSource> audioSource;  // the main camera's; plays while the listener is paused
    eng::Handle<eng::Node> creditsRoll;         // may be empty

    // The first call only marks that one animation has ended; the next call (either
    // animation's) stops the game (time scale 0).
    void StopGame();
    void Stop();
    // Shows / hides the credits roll when there is one.
    void Resume();
    void StopCredits();
    // The full star sound when the level earned at least that many stars, else the empty one.
    void Star1();
    void Star2();
    void Star3();
    void BlueStar();

    void onStart() override;

private:
    void starSound(int needed);
    void playOnce(eng::SoundClip* clip);
};
