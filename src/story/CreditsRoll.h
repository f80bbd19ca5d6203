// The credits: one long label inside a vertical scroll view that rolls slowly from the top to
// the bottom and starts again at the top, can be held and let go by the player, and jumps
// back to the top whenever it is hidden. It rolls on real frames, so also while paused.
//
// The roll moves a fixed amount per frame (0.1 x ScrollSpeed x the physics step), not per
// second; at 60 frames a second and the default speed the whole text passes in about 42 s.
#pragma once
#include "platform/core/GameComponent.h"
#include "platform/interface/ScrollRect.h"

class CreditsRoll : public eng::Component {
public:
    eng::Handle<eng::ScrollRect> scrollRect;
    // The roll is running; shared by every credits roll.
    static bool scroll;
    float ScrollSpeed = 0.2f;
    bool firsst = false;

    // Starts the roll from the top (the credits label calls it whenever it has set its words).
    void CallMe();
    // Hold and let go (bound to pressing and releasing the credits).
    void StopScroll();
    void ResumeScroll();

    void onCreate() override;
    void onDisable() override;

private:
    eng::Routine roll();
    void fitContent();
    eng::RoutineId rolling_;
};
