/*
 * Counts the villain's boxes out of an attack and hurts the hero along the way. Physics events
 * drive it: a contact is sorted by the tag of the other object, by the controller's stopAttack and
 * by the aura, and the box then either freezes in place or goes inactive. Landings and shatterings
 * both add to the static doneCount, and the box that brings it to the villain's totalBoxes less
 * one runs attackEnd, which sets it back to zero. Respawned puts a single box back to rest and
 * clears the shared count too.
 */
#include "bosses/boxHurtPlayer.h"

#include "bosses/BoxController.h"
#include "bosses/VillainController.h"
#include "level/LevelManager.h"
#include "level/PhysicsLayers.h"
#include "platform/animation/CameraShake.h"
#include "platform/core/Engine.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"

using namespace eng;

int boxHurtPlayer::doneCount = 0;

namespace {
const char* const kGround = "Ground";
const char* const kPlayer = "Player";
}  // namespace

void boxHurtPlayer::onCreate() {
    particleSystem = node().childCount() > 0 ? node().child(0) : nullptr;
    // The count is static and would otherwise carry over from boxes created earlier.
    doneCount = 0;
}

void boxHurtPlayer::onStart() { levelManager = engine().findFirst<LevelManager>(); }

Node* boxHurtPlayer::aura() {
    // Looks again when the handle is empty, so a child added after onCreate is still found.
    if (!particleSystem && node().childCount() > 0) particleSystem = node().child(0);
    return particleSystem.get();
}

bool boxHurtPlayer::auraOn() {
    Node* a = aura();
    return a && a->activeSelf();
}

// The climb starts at the parent, so a BoxController on the box's own node is not considered; the
// nearest one above wins.
BoxController* boxHurtPlayer::controller() const {
    for (Node* n = node().parent(); n; n = n->parent())
        if (BoxController* b = n->get<BoxController>()) return b;
    return nullptr;
}

LevelManager* boxHurtPlayer::manager() {
    if (!levelManager) levelManager = engine().findFirst<LevelManager>();
    return levelManager.get();
}

// Without a LevelManager the answer is false: the box still shatters on the hero, but no health is
// taken.
bool boxHurtPlayer::heroInvulnerable() {
    LevelManager* lm = manager();
    return lm && lm->dontHurt;
}

// ---- contacts -------------------------------------------------------------------------------------

void boxHurtPlayer::onContactBegin(const Contact& c) {
    if (!c.other) return;
    BoxController* boxes = controller();
    // A normal landing: the box lies still on the floor, a platform until the next attack.
    if (c.other->tag == kGround && shouldCount && boxes && !boxes->stopAttack) {
        // The box counts as ground while it rests here; onContactEnd returns it to the default
        // layer once it leaves the floor.
        node().setLayer(layers::kGround);
        if (groundDustEffect) {
            Vec3 at = node().position();
            // The dust goes to the first contact point, but keeps the box's own z because contact
            // points are two-dimensional.
            if (c.pointCount > 0) at = {c.points[0].point.x, c.points[0].point.y, at.z};
            engine().spawn(groundDustEffect, at, node().rotation());
        }
        dissappeard = false;
        doneCount += 1;
        // Stopped and frozen, the box can't be pushed or tipped while it serves as a platform.
        if (Body* b = get<Body>()) {
            b->setVelocity({0, 0});
            b->setAngularVelocity(0);
            b->setConstraints(BodyConstraints::FreezeAll);
        }
        VillainController* v = VillainController::instance;
        // With totalBoxes at 5 the fourth box down ends the attack. Only that box plays the
        // landing sound, so the others land with dust alone.
        if (v && doneCount == v->totalBoxes - 1) {
            if (boxes) boxes->PlayLandSound();
            attackEnd();
        }
    }
    // On the hero: it shatters, and the hero loses one health.
    if (c.other->tag == kPlayer && auraOn() && !heroInvulnerable() && node().activeSelf()) {
        if (playerDustEffect) engine().spawn(playerDustEffect, node().position());
        if (boxes) {
            boxes->PlayBreakSound();
            // The controller has to drop this body from its floating ones before the box goes
            // inactive below.
            boxes->removeFloating(get<Body>());
        }
        dissappeard = true;
        doneCount += 1;
        VillainController* v = VillainController::instance;
        if (v && doneCount == v->totalBoxes - 1) attackEnd();
        if (LevelManager* lm = manager()) lm->HurtPlayer(1);
        node().setActive(false);
    }
    // The round's last attack: the boxes shatter on the floor.
    boxes = controller();
    // The activeSelf test keeps a box that is already shattered from being counted a second time.
    if (c.other->tag == kGround && boxes && boxes->stopAttack && node().activeSelf()) shatterOnFloor();
}

void boxHurtPlayer::onContactStay(const Contact& c) {
    if (!c.other || !node().activeSelf()) return;
    BoxController* boxes = controller();
    // A box that was already lying on the floor when stopAttack was set gets no new begin event,
    // so it shatters from here.
    if (c.other->tag == kGround && boxes && boxes->stopAttack) {
        shatterOnFloor();
        return;
    }
    if (c.other->tag == kPlayer && auraOn())
        if (LevelManager* lm = manager()) lm->HurtPlayer(1);
}

void boxHurtPlayer::onContactEnd(const Contact& c) {
    if (c.other && c.other->tag == kGround) node().setLayer(layers::kDefault);
}

void boxHurtPlayer::onTriggerEnter(const Contact& c) {
    // A rising or hovering box hurts the hero it passes through, and stays whole.
    if (!c.other || c.other->tag != kPlayer || !auraOn() || heroInvulnerable()) return;
    if (LevelManager* lm = manager()) lm->HurtPlayer(1);
}

void boxHurtPlayer::shatterOnFloor() {
    if (playerDustEffect) engine().spawn(playerDustEffect, node().position());
    dissappeard = true;
    doneCount += 1;
    VillainController* v = VillainController::instance;
    // As with landings, only the box that completes the count makes the sound.
    if (v && doneCount == v->totalBoxes - 1) {
        if (BoxController* boxes = controller()) boxes->PlayBreakSound();
        attackEnd();
    }
    node().setActive(false);
}

// Called by whichever box completes the count. With no villain it returns early and leaves
// doneCount as it is; otherwise the reset lets the next attack count from zero.
void boxHurtPlayer::attackEnd() {
    VillainController* v = VillainController::instance;
    if (!v) return;
    if (CameraShake* shake = engine().service<CameraShake>()) shake->shakeOnce(v->shakeMagnitude, v->shakeRoughness, 0, v->shakeTime);
    v->StopAttack();
    doneCount = 0;
}

// ---- respawn --------------------------------------------------------------------------------------

void boxHurtPlayer::Respawned() {
    // Until this is set again, touching the floor neither counts nor freezes the box.
    shouldCount = false;
    doneCount = 0;
    dissappeard = false;
    if (Collider* c = get<Collider>()) {
        c->setEnabled(true);
        // Back at its start place the box is a crate to stand on, whatever the lost life left it as.
        c->setIsTrigger(false);
    }
    // With the aura off, none of the contact handlers hurts the hero.
    if (Node* a = aura()) a->setActive(false);
    if (Body* b = get<Body>()) {
        b->setVelocity({0, 0});
        b->setAngularVelocity(0);
        // Gravity is off as well as the constraints being on, so the box won't drop merely because
        // it is unfrozen.
        b->setGravityScale(0);
        b->setConstraints(BodyConstraints::FreezeAll);
    }
}

namespace {
const eng::Registrar<boxHurtPlayer> kRegister("boxHurtPlayer", [](eng::TypeBuilder<boxHurtPlayer>& t) {
    t.field("groundDustEffect", &boxHurtPlayer::groundDustEffect);
    t.field("playerDustEffect", &boxHurtPlayer::playerDustEffect);
    t.op("Respawned", &boxHurtPlayer::Respawned);
});
}  // namespace
