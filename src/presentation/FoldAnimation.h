// An object that folds and unfolds every 3 seconds (scaled time): its animation's bool
// "fold" follows `fold`, and the fold animation calls toggleCollider at the moment the shape
// changes, so that it blocks only while folded. A sound source on the object stays off.
#pragma once
#include "platform/animation/Animator.h"
#include "platform/core/GameComponent.h"

class FoldAnimation : public eng::Component {
public:
    bool fold = false;  // the current fold state (set in the scene)

    // Enables the object's collider while `fold` is set, disables it otherwise (animation event).
    void toggleCollider();

    void onStart() override;

private:
    eng::Routine toggle();
    eng::Handle<eng::Animator> m_Anim;
};
