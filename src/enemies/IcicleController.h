// The volume over a group of hanging icicles (its children). The first time the hero walks
// in, every icicle starts shaking at its own pace with a warning crackle; each falls at the
// end of its shake. An icicle that is enabled again re-arms the group.
#pragma once
#include "platform/core/GameComponent.h"

namespace eng {
class SoundClip;
class SoundSource;
}  // namespace eng

class IcicleController : public eng::Component {
public:
    bool once = false;  // the group has been set off

    static constexpr const char* kFallSound = "Sounds/Icicle/before-fall";
    static constexpr float kSlowestShake = 0.3f;  // playback speed range of the shakes
    static constexpr float kFastestShake = 1.3f;

    void onStart() override;
    void onTriggerEnter(const eng::Contact& c) override;

private:
    eng::Handle<eng::SoundSource> aSource;
    eng::SoundClip* fallSound = nullptr;
};
