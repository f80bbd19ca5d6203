/*
 * Steers a walker's speed by what a ray ahead of it hits. Each frame ends in one of three ways: no
 * hero in sight restores the starting speed, a distant hero starts the charge, and a near one
 * triggers a single attack. The walking itself belongs to the EnemyController; this code only
 * writes its moveSpeed.
 */
#include "enemies/Sabertooth.h"
#include "level/PhysicsLayers.h"

#include "platform/core/Engine.h"
#include "enemies/EnemyController.h"
#include "platform/animation/Animator.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
constexpr int kHeroLayer = layers::kHero;
constexpr int kEnemyLayer = layers::kEnemies;

// A clip's name is the last piece of its resource path ("roar" for "Sounds/Enemies/roar").
std::string clipName(const eng::SoundClip& clip) {
    const std::string& path = clip.resourcePath();
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

void Sabertooth::onStart() {
    enemyController = get<EnemyController>();
    // Recorded before any charge, as every later speed is computed from this value.
    if (enemyController) iniMoveSpeed = enemyController->moveSpeed;
    m_Anim = get<eng::Animator>();
    for (auto* source : node().getAll<eng::SoundSource>())
        if (source->clip && clipName(*source->clip) == kRoarClip) roar = source;
}

void Sabertooth::onFrame() {
    auto* world = engine().service<eng::PhysicsWorld>();
    if (!enemyController || !world) return;
    // The hero is flickering after a hit: leave it be.
    if (!world->layersCollide(kHeroLayer, kEnemyLayer)) return;
    // The ray follows the walking direction, not the art: right is reversed while movingRight is
    // false.
    eng::Vec3 ahead = node().right() * (enemyController->movingRight ? 1.0f : -1.0f);
    eng::Vec3 from = node().position();
    eng::RaycastHit hit = world->raycast({from.x, from.y}, {ahead.x, ahead.y}, kSightDistance, layerMask);
    // The nearest thing hit decides, so anything else in the mask standing between them hides the
    // hero.
    if (!hit || !hit.collider->node().compareTag("Player")) {
        enemyController->moveSpeed = iniMoveSpeed;
        return;
    }
    if (hit.distance > kAttackDistance) {
        // Only this far branch re-arms the attack; losing sight of the hero does not.
        attacked = false;
        if (m_Anim) m_Anim->speed = kChargeFactor;
        // Scaled from the recorded speed, so repeated frames do not compound: a start of 3 stays
        // at 3.6.
        enemyController->moveSpeed = iniMoveSpeed * kChargeFactor;
        return;
    }
    // A hero exactly 5 units away counts as near. The speed is not touched here, so the walker
    // keeps the pace it had.
    if (attacked) return;
    attacked = true;
    if (roar) roar->play();
    if (m_Anim) {
        m_Anim->speed = 1;
        m_Anim->setTrigger("attack");
    }
}

namespace {
const eng::Registrar<Sabertooth> kRegister("Sabertooth", [](eng::TypeBuilder<Sabertooth>& t) {
    t.field("layerMask", &Sabertooth::layerMask);
});
}  // namespace
