// A flame jet: particle flames that puff a warning, blaze for a while with a damaging collider,
// and die down, without end. Under a FireGroup the jet waits after each cycle until every jet
// of the group has finished, and they all go again together.
//
// Each particle system's emission rate (per second) is also its target particle count while
// blazing; flame particles must live at least a second, or the blaze never counts as full.
// The collider sits on the jet's own object (it hears the hero's touch) and is on only while
// the flame blazes. Touched with the shield up, the flame dies down at once and does no harm.
#pragma once
#include <vector>

#include "platform/core/GameComponent.h"

namespace eng {
class Collider;
class ParticleSystem;
class SoundClip;
class SoundSource;
}  // namespace eng
class LevelManager;

class FireFlames : public eng::Component {
public:
    // ---- content fields ----------------------------------------------------------------
    float startTime = 1;        // seconds before the first flame
    float interval = 5;         // seconds from the end of one flame to the next
    float delay = 0.5f;         // longest warning puff, seconds
    float secondFlameTime = 1;  // least time the full flame burns, seconds
    int damageToGive = 0;

    // ---- run-time state ----------------------------------------------------------------
    std::vector<eng::Handle<eng::ParticleSystem>> particleSystem;  // this object and below
    std::vector<int> myMaxs;    // each system's rate per second, its target count
    eng::Handle<eng::Collider> collider;
    eng::Handle<LevelManager> theLevelManager;
    eng::Handle<eng::SoundSource> aSource;
    eng::SoundClip* smallFlameSound = nullptr;  // "Sounds/small-flame"
    eng::SoundClip* longFlameSound = nullptr;   // "Sounds/long-flame"
    bool readyToGo = false;     // finished a cycle; waits for its group
    bool isGrouped = false;

    // Begins the first cycle at once.
    void startFire();
    // Begins a cycle after `interval` (for level content).
    void fireUp();
    // One cycle; the first (frst) skips the wait.
    eng::Routine FireChant(bool frst);

    void onStart() override;
    void onContactBegin(const eng::Contact& c) override;
    void onTriggerEnter(const eng::Contact& c) override;

private:
    void touched(const eng::Contact& c);
    // Every system that is below `fraction` of its target has its emission off.
    bool belowTargetsStopped(int divisor) const;
    float elapsed_ = 0;
};
