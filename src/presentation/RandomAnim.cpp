/*
 * Replays the animator's current state from a random point between 0 and 1; without an animator or
 * a current state it does nothing.
 */
#include "presentation/RandomAnim.h"

#include <random>
#include <string>

#include "platform/core/Engine.h"
#include "platform/animation/Animator.h"

void RandomAnim::onStart() {
    auto* anim = get<eng::Animator>();
    if (!anim || anim->currentStateName().empty()) return;
    // One generator, seeded once, serves all instances, so each start draws the next number.
    static std::minstd_rand rng(std::random_device{}());
    std::uniform_real_distribution<float> pick(0.0f, 1.0f);
    std::string state(anim->currentStateName());
    anim->play(state, pick(rng));
}

namespace {
const eng::Registrar<RandomAnim> kRegister("RandomAnim", [](eng::TypeBuilder<RandomAnim>& t) { (void)t; });
}  // namespace
