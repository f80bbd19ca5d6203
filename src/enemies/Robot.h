// A pushing robot whose edge collider keeps step with its sprite animation: the frames are
// named word_N, and the collider slides out to the left up to frame 12 and back by frame 24.
#pragma once
#include "platform/core/GameComponent.h"

namespace eng {
class EdgeCollider;
class SpriteRenderer;
}  // namespace eng

class Robot : public eng::Component {
public:
    eng::Handle<eng::EdgeCollider> collider;  // the collider that is shifted

    static constexpr float kFoldFrame = 12;     // the frame where the push is furthest out
    static constexpr float kReach = 0.61f;      // units the collider moves left at kFoldFrame

    void onStart() override;
    // After the animation has picked this frame's sprite, so the collider never lags behind.
    void onLateFrame() override;

    float foldedFrame() const { return current; }

private:
    eng::Handle<eng::SpriteRenderer> sprite;
    float current = 0;
    std::string reportedName_;
};
