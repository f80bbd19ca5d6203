/*
 * On start it finds the level manager, loads the collect effect and shifts its animation to a
 * random phase. When an object tagged "Player" enters its trigger, it pays the coins, switches its
 * node off and spawns the effect. The node is deactivated rather than destroyed, so it can be
 * switched on again.
 */
#include "level/Fruit.h"

#include <random>

#include "platform/core/Engine.h"
#include "level/LevelManager.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"

namespace {
constexpr float kEffectLife = 1;  // seconds
}

void Fruit::onStart() {
    theLevelManager = engine().findFirst<LevelManager>();
    std::string err;
    collectEffect = engine().resources().load<eng::Template>("CoinCollect", &err);
    if (!collectEffect) eng::log::error("content error: object '" + node().path() + "': field 'Fruit.collectEffect': " + err);
    // Fruits bob out of step with each other. A fixed seed keeps replays repeatable.
    static std::mt19937 phases(12345);
    if (auto* anim = get<eng::Animator>()) {
        std::string state(anim->currentStateName());
        // The generator is shared, so each fruit with a named state takes the next number from 0
        // up to 1.
        if (!state.empty()) anim->play(state, std::uniform_real_distribution<float>(0, 1)(phases));
    }
}

void Fruit::onTriggerEnter(const eng::Contact& c) {
    if (!c.otherCollider || c.otherCollider->node().tag != "Player") return;
    if (theLevelManager) theLevelManager->AddCoins(coinValue);
    node().setActive(false);
    if (!collectEffect) return;
    eng::Vec3 at = node().position();
    // Depth comes from the hero, not the fruit: a hero at z 0 puts the effect at z 1.
    at.z = c.otherCollider->node().position().z + 1;
    if (eng::Node* fx = engine().spawn(collectEffect, at, node().rotation())) engine().destroy(fx, kEffectLife);
}

namespace {
const eng::Registrar<Fruit> kRegister("Fruit", [](eng::TypeBuilder<Fruit>& t) {
    t.field("coinValue", &Fruit::coinValue);
});
}  // namespace
