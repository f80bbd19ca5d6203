/*
 * Keeps the lists of joined animators and particle systems and steps them once per `animate` call,
 * animators first. Adding a listed item or removing an unlisted one does nothing. While a walk
 * runs, removal only blanks a slot, which keeps the walk's indices valid; `compact` closes the
 * gaps afterwards.
 */
#include "platform/animation/Animation.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/animation/ParticleSystem.h"

namespace eng {

namespace {
const SystemRegistrar<Animation> kRegister(40);
}

Animation::Animation(Engine& engine) { engine.provide<Animation>(this); }

void Animation::animate(float scaledSeconds, float realSeconds) {
    walking_ = true;
    // Components that join during the walk wait for the next frame.
    size_t count = animators_.size();
    // Uses indices, not iterators, because an add during the walk may reallocate the vector.
    for (size_t i = 0; i < count; ++i) {
        Animator* a = animators_[i];
        if (!a) continue;
        a->advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? realSeconds : scaledSeconds);
    }
    // Counted after the animators have run, so a particle system that one of them enabled is
    // simulated in this same frame.
    count = particles_.size();
    for (size_t i = 0; i < count; ++i) {
        ParticleSystem* p = particles_[i];
        if (!p) continue;
        p->simulate(p->useUnscaledTime ? realSeconds : scaledSeconds);
    }
    walking_ = false;
    compact(animators_, animatorHoles_);
    compact(particles_, particleHoles_);
}

template <class T> void Animation::removeFrom(std::vector<T*>& list, T* item, bool walking, bool& holes) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    if (walking) {
        *it = nullptr;  // the walk holds indices; close the gap afterwards
        holes = true;
    } else {
        list.erase(it);
    }
}

template <class T> void Animation::compact(std::vector<T*>& list, bool& holes) {
    if (!holes) return;
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    holes = false;
}

void Animation::add(Animator* a) {
    // An animator removed and added again during the walk no longer finds its blanked slot, so it
    // goes to the end, past `count`, and isn't advanced twice.
    if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) animators_.push_back(a);
}
void Animation::remove(Animator* a) { removeFrom(animators_, a, walking_, animatorHoles_); }
void Animation::add(ParticleSystem* p) {
    if (std::find(particles_.begin(), particles_.end(), p) == particles_.end()) particles_.push_back(p);
}
void Animation::remove(ParticleSystem* p) { removeFrom(particles_, p, walking_, particleHoles_); }

int Animation::animatorCount() const {
    // Slots blanked during a walk are not counted.
    return int(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a != nullptr; }));
}
int Animation::particleSystemCount() const {
    return int(std::count_if(particles_.begin(), particles_.end(), [](ParticleSystem* p) { return p != nullptr; }));
}

}  // namespace eng
