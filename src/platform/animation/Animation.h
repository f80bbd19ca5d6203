// The animation step of the frame: advances every live Animator and ParticleSystem, each on
// scaled or real time as it asks, after routines and before the late-frame hooks.
// Components join and leave as they are enabled and disabled; joining or leaving while the
// step runs (an event that disables an object) is safe.
#pragma once
#include <vector>

#include "platform/core/System.h"

namespace eng {

class Animator;
class Engine;
class ParticleSystem;

class Animation : public System {
public:
    explicit Animation(Engine& engine);

    void animate(float scaledSeconds, float realSeconds) override;

    void add(Animator* a);
    void remove(Animator* a);
    void add(ParticleSystem* p);
    void remove(ParticleSystem* p);

    int animatorCount() const;
    int particleSystemCount() const;

private:
    template <class T> static void removeFrom(std::vector<T*>& list, T* item, bool walking, bool& holes);
    template <class T> static void compact(std::vector<T*>& list, bool& holes);

    std::vector<Animator*> animators_;
    std::vector<ParticleSystem*> particles_;
    bool walking_ = false;
    bool animatorHoles_ = false, particleHoles_ = false;
};

}  // namespace eng
