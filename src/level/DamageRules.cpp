#include "level/DamageRules.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"

#include "enemies/FireBall.h"
#include "level/LevelManager.h"
#include "level/PlayerController.h"

namespace damage {

bool heroKicking() { return PlayerController::instance && PlayerController::instance->kicking(); }
bool heroShielded() { return PlayerController::instance && PlayerController::instance->shieldUp(); }

void hurtHero(LevelManager* manager, int amount) {
    // A hazard spawned or shown this frame can be touched in the physics step before its own
    // start has found the manager.
    if (!manager && PlayerController::instance) manager = PlayerController::instance->levelManager();
    if (manager && manager->healthCount < LevelManager::kMaxHealth) manager->HurtPlayer(amount);
}

bool isHero(const eng::Contact& c) { return c.otherCollider && c.otherCollider->node().tag == "Player"; }

void spawnEffect(eng::Template* effect, eng::Vec3 position) {
    if (!effect) return;
    eng::Engine& e = eng::Engine::current();
    if (eng::Node* n = e.spawn(effect)) n->setPosition(position);
}

void extinguishRule(const eng::Contact& c, eng::Node& self) {
    if (isHero(c) || !c.other || c.other->name != "ExtinguishPoint") return;
    if (auto* fire = self.getInParent<FireBall>()) fire->Extinguish();
}

}  // namespace damage
