#include "enemies/Bomb.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/core/Engine.h"
#include "level/DamageRules.h"
#include "level/LevelManager.h"
#include "level/PlayerController.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"

using namespace eng;

namespace {
constexpr float kLeftBehind = 5;          // units behind the hero after which a stone goes
constexpr float kSpinAtBoss = 300;        // degrees per second of a stone kicked at its boss
constexpr float kSpinBack = 500;          // degrees per second of a stone kicked straight back
const char* const kReboundName = "ReboundStone";
}  // namespace

// At creation rather than start: a bomb spawned this frame may land before its start runs.
void Bomb::onCreate() {
    theLevelManager = engine().findFirst<LevelManager>();
    boss = node().parent();
    std::string lower = node().tag;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
    isStone = lower.find("stone") != std::string::npos;
}

void Bomb::onFrame() {
    if (!isStone) return;
    Node* hero = nullptr;
    if (LevelManager* lm = theLevelManager.get(); lm && lm->thePlayer) hero = &lm->thePlayer->node();
    else if (PlayerController::instance) hero = &PlayerController::instance->node();
    if (hero && node().position().x < hero->position().x - kLeftBehind) engine().destroy(&node());
}

void Bomb::onTriggerEnter(const Contact& c) {
    if (!c.other) return;
    if (c.other->tag == "Player") {
        if (node().tag != "PurpleStone" || !damage::heroKicking()) {
            if (deathSplosion) invoke("DestroyEnemy", deathSpeed);
            damage::hurtHero(theLevelManager.get(), damageToGive);
        } else {
            rebound();
        }
    }
    if (c.other->tag == "Ground") burst();
}

void Bomb::rebound() {
    Body* body = get<Body>();
    if (body) {
        Vec2 v = body->velocity();
        float speed = std::sqrt(v.x * v.x + v.y * v.y);
        if (Node* b = boss.get()) {
            Vec3 d = b->position() - node().position();
            float len = std::sqrt(d.x * d.x + d.y * d.y);
            Vec2 dir = len > 0 ? Vec2{d.x / len, d.y / len} : Vec2{0, 0};
            body->setVelocity(dir * speed);
            body->setAngularVelocity(kSpinAtBoss);
        } else {
            body->setVelocity(v * -1.0f);
            body->setAngularVelocity(kSpinBack);
        }
    }
    node().name = kReboundName;
    if (Collider* col = get<Collider>()) col->setIsTrigger(false);
}

void Bomb::onContactBegin(const Contact& c) {
    // Bursts after the physics events of this frame: gone at once, the boss it hit would never
    // hear the hit when its side of the contact is delivered second.
    if (c.other && c.other->tag == "BossEnemy" && node().name == kReboundName) invoke("DestroyEnemy", 0);
}

void Bomb::burst() {
    if (node().destroyed()) return;
    if (deathSplosion) engine().spawn(deathSplosion, node().position(), node().rotation());
    engine().destroy(&node());
}

void Bomb::DestroyEnemy() { burst(); }

namespace {
const eng::Registrar<Bomb> kRegister("Bomb", [](eng::TypeBuilder<Bomb>& t) {
    t.field("damageToGive", &Bomb::damageToGive);
    t.field("deathSplosion", &Bomb::deathSplosion);
    t.field("deathSpeed", &Bomb::deathSpeed);
    t.op("DestroyEnemy", &Bomb::DestroyEnemy);
});
}  // namespace
