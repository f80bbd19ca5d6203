/*
 * Carries an icicle from hanging weightless, through its drop, to one of three ends: it breaks,
 * sticks in the floor or is kicked away. Nothing here sets `shouldFall`; the code that picks the
 * icicle must do so before `Fall` is called, or the call does nothing. After that the physics
 * callbacks decide, by the tag of what was touched, by `purple` and by whether the hero is
 * kicking. The static `anotherExists` is shared by all icicles and tells the rest of the game that
 * a purple one is in play.
 */
#include "bosses/PurpleIcicleSript.h"

#include "bosses/Boss3Controller.h"
#include "bosses/IcicleBossController.h"
#include "level/LevelManager.h"
#include "level/PhysicsLayers.h"
#include "level/PlayerController.h"
#include "platform/animation/Animator.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

using namespace eng;

// Belongs to the class, so it outlives the icicle that set it: destroying the node does not clear
// it by itself.
bool PurpleIcicleSript::anotherExists = false;

namespace {
constexpr int kHurtsBelowHealth = 3;  // a hero at full health of 3 is not hurt by an icicle
const char* const kReboundName = "ReboundStone";
}  // namespace

void PurpleIcicleSript::onStart() {
    rigidbody = get<Body>();
    sound = get<SoundSource>();
    theLevelManager = engine().findFirst<LevelManager>();
    if (Body* b = rigidbody.get()) b->setGravityScale(0);
    // Switches off the whole layer pair, so neighbouring icicles cannot knock each other about.
    if (auto* world = engine().service<PhysicsWorld>()) world->setLayerCollision(layers::kIcicles, layers::kIcicles, false);
    bossFound = Boss3Controller::instance != nullptr;
    // A copy taken once: a later kick aims at this point even if the boss has moved since.
    if (bossFound) boss = Boss3Controller::instance->node().position();
    fall = engine().resources().load<SoundClip>("Sounds/Icicle/before-fall");
    stuck = engine().resources().load<SoundClip>("Sounds/Icicle/icicle-stuck");
}

void PurpleIcicleSript::makePurple() {
    purple = true;
    // `purple` is already set here, so an icicle without the special sprite is still kickable.
    if (!purpleSprite) return;
    if (auto* sr = get<SpriteRenderer>()) sr->sprite = purpleSprite;
}

int PurpleIcicleSript::heroHealth() const {
    if (LevelManager* lm = theLevelManager.get()) return lm->healthCount;
    // With no level manager the hero counts as alive, so `onFrame` does not clear the icicles
    // away.
    return 1;
}

bool PurpleIcicleSript::heroKicking() const { return PlayerController::instance && PlayerController::instance->kicking(); }

void PurpleIcicleSript::Fall() {
    if (!shouldFall) return;
    if (purple) anotherExists = true;
    if (SoundSource* s = sound.get(); s && fall) s->playOneShot(fall);
    if (Body* b = rigidbody.get()) b->setGravityScale(kFallGravity);
    // Leaves the row, so a falling icicle is no longer among the children that the row picks from.
    node().setParent(nullptr);
}

void PurpleIcicleSript::onFrame() {
    // When the hero dies only picked icicles are removed; the hanging ones stay in the row.
    if (!shouldFall || heroHealth() != 0) return;
    anotherExists = false;
    engine().destroy(&node());
}

void PurpleIcicleSript::shatter() {
    if (!iceSplatter) return;
    Vec3 at = node().position() - Vec3{0, downOffset, 0};
    // The effect lies on its back, as the splash fans up from the floor.
    if (Node* fx = engine().spawn(iceSplatter, at, Quat::euler({-90, 0, 0}))) engine().destroy(fx, kSplatterSeconds);
}

// The hero ran into it (or it into the hero): it breaks, hurts, and a hanging one grows back.
void PurpleIcicleSript::breakOnHero() {
    shatter();
    // One that was already picked has no slot to refill here; only a hanging one asks the row for
    // a successor at its own local x.
    if (!shouldFall)
        if (auto* row = node().getInParent<IcicleBossController>()) row->makeNew(node().localPosition().x);
    // A purple icicle broken on the hero is gone from the field, or the boss would wait for it
    // for ever; one kicked at the boss stays counted until it breaks there.
    if (purple && !kicked_) anotherExists = false;
    engine().destroy(&node());
    // At health 2 the hero is hurt, at 3 the icicle just breaks.
    if (heroHealth() < kHurtsBelowHealth)
        if (LevelManager* lm = theLevelManager.get()) lm->HurtPlayer(1);
}

void PurpleIcicleSript::kick() {
    if (auto* a = get<Animator>()) a->setEnabled(false);
    Body* b = rigidbody.get();
    if (b) {
        b->setGravityScale(0);
        // Frees the rotation too, or the spin given below would have no effect.
        b->setConstraints(BodyConstraints::None);
    }
    // As a trigger it passes through the floor and reports the boss through `onTriggerEnter`
    // instead of bouncing off.
    for (Collider* col : node().getAll<Collider>()) col->setIsTrigger(true);
    PlayerController* p = PlayerController::instance;
    // Without a hero the two x values are equal, which selects the kick up and to the left.
    float heroX = p ? p->node().position().x : node().position().x;
    Vec3 at = node().position();
    if (bossFound && heroX < at.x) {
        if (b) {
            // The whole offset is used as a speed per second, and gravity is off, so it arrives
            // after one second: from (3, -1) to a boss at (8, 1) the velocity is (5, 2).
            b->setVelocity({boss.x - at.x, boss.y - at.y});
            b->setAngularVelocity(kKickSpin);
        }
        // `kicked_` is still false on the first kick, so a second one does not schedule another
        // removal. `anotherExists` stays set while the icicle flies at the boss.
        if (!kicked_) engine().destroy(&node(), kKickedAtBossLife);
    } else {
        if (heroX < at.x) {
            Vec3 r = node().right() * kKickedSpeed;
            if (b) b->setVelocity({r.x, r.y});
        } else {
            if (Boss3Controller::isDead && Boss3Controller::instance) Boss3Controller::instance->JumpNow();
            if (b) b->setVelocity({kKickAwaySpeedX, kKickAwaySpeedY});
            engine().destroy(&node(), kKickAwayLife);
        }
        if (b) b->setAngularVelocity(kKickSpin);
        // This icicle is not heading for the boss, so it stops counting as the one in play.
        anotherExists = false;
    }
    node().name = kReboundName;
    kicked_ = true;
}

void PurpleIcicleSript::onTriggerEnter(const Contact& c) {
    if (!c.other || node().destroyed()) return;
    if (c.other->tag == "Player" && c.other->activeInHierarchy()) {
        if (!purple || !heroKicking()) breakOnHero();
        else kick();
        return;
    }
    if (c.other->tag == "Enemy") BreakOnEnemy();
}

void PurpleIcicleSript::BreakOnEnemy() {
    if (node().destroyed()) return;
    shatter();
    engine().destroy(&node());
}

void PurpleIcicleSript::onTriggerStay(const Contact& c) {
    // Acts at most once per icicle. It can follow a kick made in `onTriggerEnter` and kick again,
    // which is why `kick` checks `kicked_`.
    if (notOnce || !c.other || node().destroyed()) return;
    if (c.other->tag != "Player" || !c.other->activeInHierarchy()) return;
    notOnce = true;
    if (purple && heroKicking()) kick();
    else breakOnHero();
}

void PurpleIcicleSript::onContactBegin(const Contact& c) {
    if (!c.other || node().destroyed()) return;
    if (c.other->tag == "Player" && c.other->activeInHierarchy()) {
        if (shouldFall && purple) anotherExists = false;
        breakOnHero();
        return;
    }
    if (c.other->tag != "Ground" || !isActiveAndEnabled()) return;
    if (!purple) {
        shatter();
        engine().destroy(&node());
        return;
    }
    if (SoundSource* s = sound.get(); s && stuck) s->playOneShot(stuck);
    // Stops a purple icicle where it landed; it is not destroyed, and `anotherExists` stays true
    // while it waits for the hero.
    if (Body* b = rigidbody.get()) {
        b->setGravityScale(0);
        b->setVelocity({0, 0});
    }
}

namespace {
const eng::Registrar<PurpleIcicleSript> kRegister("PurpleIcicleSript", [](eng::TypeBuilder<PurpleIcicleSript>& t) {
    using P = PurpleIcicleSript;
    t.field("iceSplatter", &P::iceSplatter);
    t.field("downOffset", &P::downOffset).range(-100, 100);
    t.field("purpleSprite", &P::purpleSprite);
    t.op("Fall", &P::Fall);
    t.op("BreakOnEnemy", &P::BreakOnEnemy);
});
}  // namespace
