/*
 * Drives a boss fight from engine callbacks and routines that share a few flags. onStart saves the
 * start values and schedules StartNow. For a bomb carrier that begins a chain in which GetBomb,
 * LoadBomb and DropBomb start one another until dead is set or the bomb is gone; a stone thrower
 * relies on calls to GetStone and DropStone. A hit stops the throw, then either ends the fight or
 * starts the blink, and endBlink makes the boss vulnerable and restarts the throw. onFrame updates
 * bar, shield and arm, onPhysicsStep moves the boss, and Respawned restores the saved values.
 */
#include "bosses/BossController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bosses/SplineWalker.h"
#include "flow/LevelClear.h"
#include "level/LevelManager.h"
#include "level/PhysicsLayers.h"
#include "level/PlayerController.h"
#include "level/Visuals.h"
#include "platform/animation/Animator.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/SpriteRenderer.h"

using namespace eng;

namespace {
constexpr float kClearDelay = 2;          // seconds from an explosion or kill plane to the clear
constexpr float kTumbleClearDelay = 4;    // seconds from the start of a tumble to the clear
constexpr float kBobReach = 0.4f;         // units the bomb carrier bobs either side of its height
constexpr float kPushBackTime = 2;        // seconds of push-back after a hit
constexpr float kPushEarlyEnd = 1.5f;     // push-back seconds left below which it may end early
constexpr float kPushToMinus = 2.5f;      // push-back target toward -x, units
constexpr float kPushToPlus = 1;          // push-back target toward +x, units
constexpr float kFirstHitHold = 1;        // seconds the first hit holds the shield cycle
constexpr float kShieldBlinkFrom = 0.7f;  // share of ShieldOnTime after which the shield blinks
constexpr float kBombLift = 0.2f;         // units a new bomb is held above the hold point
constexpr float kBombLower = 0.1f;        // units per loading step
constexpr float kLoadStepTime = 0.05f;    // seconds per loading step
constexpr float kFastFire = 0.05f;        // fireTime below which bombs are neither lifted nor lowered
constexpr float kSlowLoad = 0.5f;         // fireTime from which loading steps take kLoadStepTime
constexpr float kBombFree = 1.5f;         // units below the hold point where a bomb is let go
constexpr float kReleasePush = 2;         // impulse on a projectile a hit shakes loose, N s
constexpr float kArmWindShare = 0.67f;    // share of a throw spent winding the arm back
constexpr float kTumbleReach = 2;         // units above and below the boss the tumble pushes at
constexpr float kTumblePush = 4;          // newtons of each tumble force
constexpr float kTumbleSpin = -500;       // degrees per second
constexpr float kTumbleGravity = 3;
constexpr float kSamePlace = 0.00001f;    // positions this close are the same, units
const char* const kReboundName = "ReboundStone";

// Tells which patrol end currentTarget was copied from; the small tolerance absorbs rounding in
// the positions.
bool samePlace(Vec3 a, Vec3 b) {
    Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) < kSamePlace;
}

// Drops the whole loops from an animation time: 2.25 gives 0.25.
float fraction(float t) { return t - std::floor(t); }

void setLayerCollisions(bool on) {
    if (PhysicsWorld* w = Engine::current().service<PhysicsWorld>()) {
        w->setLayerCollision(layers::kHero, layers::kEnemies, on);
        w->setLayerCollision(layers::kHero, layers::kDefault, on);
    }
}
}  // namespace

std::string BossController::barSpritePath(int frame) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "HealthbarE/Healthbar%02d", frame);
    return buf;
}

// ---- start ------------------------------------------------------------------------------------

void BossController::onStart() {
    if (Node* cam = engine().findWithTag("MainCamera")) sounds = cam->get<SoundSource>();
    flickerColor1 = {1, 1, 1, 0};
    // Callbacks and operations test ready_ before they use these three handles, which are then
    // dereferenced without a further check.
    ready_ = Shield && startPoint && endPoint;
    if (!ready_) {
        log::error("BossController '" + node().path() + "': fields 'Shield', 'startPoint' and 'endPoint' must all be set; the boss stays idle");
        return;
    }
    currentTarget = startPoint->position();
    // The bobbing centre is taken once, here, so later push-backs and bobbing do not shift it.
    myY = node().position().y;
    objectToMove = &node();
    levelManager = engine().findFirst<LevelManager>();
    if (LevelManager* lm = levelManager.get()) playerController = lm->thePlayer;
    if (!playerController) playerController = PlayerController::instance;
    shieldtime = 0;
    spriteRenderer = get<SpriteRenderer>();
    if (SpriteRenderer* sr = spriteRenderer.get()) myColor = sr->color;
    if (ShieldOnTime > 0) Shield->setActive(true);
    // speedUp works from these three saved values and Respawned restores them, so they must be
    // taken before the first hit changes the speeds.
    initialFiretime = fireTime;
    initialMoveSpeed = moveSpeed;
    initialUpSpeed = upDownSpeed;
    healthCount = maxHealth;
    if (yetiArm) yetiArm->setActive(false);
    bar_ = startRoutine(barRoutine());
    if (Animator* a = anim()) a->setTrigger("idle");
    invoke("StartNow", startDelay);
}

// ---- helpers ----------------------------------------------------------------------------------

Animator* BossController::anim() const { return get<Animator>(); }

// The parameter is looked up first because the boss and its children may carry different animator
// controllers.
void BossController::setOnAllAnimators(const char* parameter, bool value) {
    for (Animator* a : node().getAllInChildren<Animator>(true))
        if (a->hasParameter(parameter)) a->setBool(parameter, value);
}

void BossController::setOnAllAnimators(const char* parameter, float value) {
    for (Animator* a : node().getAllInChildren<Animator>(true))
        if (a->hasParameter(parameter)) a->setFloat(parameter, value);
}

// Progress through the current throw loop, from 0 up to 1; without an animator it is 0.
float BossController::throwPhase() const {
    Animator* a = anim();
    return a ? fraction(a->normalizedTime()) : 0;
}

Node* BossController::hero() const {
    if (PlayerController* p = playerController.get()) return &p->node();
    return PlayerController::instance ? &PlayerController::instance->node() : nullptr;
}

// Without a level manager the hero counts as not alive, which also holds back the level clear and
// the stones.
bool BossController::heroAlive() const {
    LevelManager* lm = levelManager.get();
    return lm && lm->healthCount > 0;
}

// ---- every frame --------------------------------------------------------------------------------

void BossController::onFrame() {
    if (!ready_) return;
    if (Input* in = engine().service<Input>(); in && in->getKeyDown(Key::H)) HurtBoss();
    // The H key may just have beaten the boss and deactivated its node, so the activity test comes
    // after it and the rest of the frame is skipped.
    if (node().destroyed() || !node().activeInHierarchy()) return;

    // While the throw is stopped the pose is held at its first frame. A living boss also shows the
    // hurt picture, but one at health 0 does not, so a tumbling boss keeps its own sprite.
    if (stopedAnim && anim()) {
        if (healthCount != 0 && dontHurt) {
            hurtStateTransition(true);
            setOnAllAnimators("time", 0.0f);
            restArm();
        } else if (healthCount == 0) {
            setOnAllAnimators("time", 0.0f);
            restArm();
        }
    }
    swingArm();

    // The hero's death is polled here as well as on contact, because other things than this boss
    // can kill the hero. The pending drop is stopped, and dead ends the load routine at its next
    // turn.
    if (LevelManager* lm = levelManager.get(); lm && lm->healthCount <= 0) {
        dead = true;
        cancelDrop();
    }
    // Health 2 gives 0.667 and a target of frame 28; health 5 gives 1.67, which the pace caps at
    // frame 42.
    lerpvalue = float(healthCount) / kBarHealth;
    // The pace walks to frame 0 when health is gone, but the pictures are numbered from 01, so the
    // first one stands in.
    if (spritenmber == 0) spritenmber = 1;
    if (Node* bar = enemyHealthBar.get()) visuals::setSprite(*bar, barSpritePath(spritenmber));
    shieldCycle();
}

void BossController::shieldCycle() {
    float dt = engine().time().deltaTime();
    // With 20 s on and 5 s off, the shield is up until shieldtime passes 20, down until it reaches
    // 25, and then the count starts again at 0. The count runs on while attacked is set, but the
    // shield itself is left as it is.
    shieldtime += dt;
    if (!attacked && ShieldOnTime > 0) {
        if (shieldtime <= ShieldOnTime) {
            Shield->setActive(true);
            SoundSource* hum = Shield->get<SoundSource>();
            // The full volume is read once, while the marker is still -1; read later, it would
            // pick up an already faded value.
            if (hum && initailvalue == -1) initailvalue = hum->volume;
            if (hum) {
                // The fade is a share of the whole on-time. With a start of 7 s, an on-time of 20
                // s and speed 1, the hum goes to about 65 percent just after 7 s, is at half by 10
                // s and reaches 0 at 20 s.
                hum->volume = shieldtime > soundFadeStartTime
                                  ? initailvalue - initailvalue * (shieldtime / ShieldOnTime) * soundFadeSpeed
                                  : initailvalue;
                // A soundFadeSpeed above 1 takes the formula below zero before the shield's time
                // is up.
                if (hum->volume < 0) hum->volume = 0;
            }
            // With 20 s of shield the blink begins at 14 s. The shielding flag keeps later frames
            // from starting a second routine while the first still runs.
            if (shieldtime >= kShieldBlinkFrom * ShieldOnTime && !shielding) {
                shielding = true;
                startRoutine(shieldFlickerRoutine());
            }
        } else if (shieldtime >= ShieldOnTime + shieldOfftime) {
            shieldtime = 0;
        } else {
            Shield->setActive(false);
        }
    }
    if (!attacked) return;
    if (ShieldOnTime > 0) {
        // attackTime adds up over the whole fight and is not cleared, so the first hit holds the
        // cycle for 1 s, while later hits pass this test at once.
        attackTime += dt;
        if (attackTime < kFirstHitHold) return;
        Shield->setActive(true);
        // The shield comes back with its full on-time ahead of it, whatever point of the cycle the
        // hit fell in.
        shieldtime = 0;
    }
    attacked = false;
}

Routine BossController::shieldFlickerRoutine() {
    for (;;) {
        // The handle is read again after each wait, since the shield node may have gone in the
        // meantime.
        Node* sh = Shield.get();
        if (!sh) co_return;
        visuals::setColorInChildren(*sh, Color::white());
        // Each half of the blink lasts a hundredth of shieldtime: 0.14 s at 14 s, growing to 0.2 s
        // at 20 s.
        co_await wait(shieldtime * 0.1f / 10);
        if ((sh = Shield.get())) visuals::setColorInChildren(*sh, {1, 1, 1, 0});
        co_await wait(shieldtime * 0.1f / 10);
        // The blink ends when the on-time runs out or when a hit or the end of a hurt blink sets
        // shieldtime back to 0.
        bool blinking = shieldtime >= kShieldBlinkFrom * ShieldOnTime && shieldtime <= ShieldOnTime;
        if (blinking) continue;
        // The shield is left visible, or its next on-time could begin with a transparent sprite.
        if ((sh = Shield.get())) visuals::setColorInChildren(*sh, Color::white());
        shielding = false;
        co_return;
    }
}

Routine BossController::barRoutine() {
    // The pace lives inside the routine, so time owed survives from one wait to the next. The
    // speed is read again every turn, which lets a change to healthbarSpeed take effect during the
    // fight.
    BossBarPace pace(engine().time().time());
    for (;;) {
        float interval = BossBarPace::interval(healthbarSpeed);
        co_await wait(interval);
        pace.advance(engine().time().time(), interval, lerpvalue, spritenmber);
    }
}

void BossController::hurtStateTransition(bool hurt) {
    Node* dummy = hurtDummy.get();
    // Without a hurt picture nothing is hidden, and the boss itself stays visible for the blink.
    if (!dummy) return;
    dummy->setActive(hurt);
    // The renderer is switched off rather than the node: HurtBoss, StartNow and onFrame do nothing
    // on an inactive boss.
    if (SpriteRenderer* sr = spriteRenderer.get()) sr->setEnabled(!hurt);
    if (Node* arm = yetiArm.get()) arm->setActive(!hurt);
}

void BossController::swingArm() {
    Node* arm = yetiArm.get();
    if (!arm || !anim() || stopedAnim) return;
    float t = throwPhase();
    // Winds from 0 to targetRot over the first 67 percent of the throw, then swings back to 0 over
    // the rest. With -145.431 the arm is at about -72.7 degrees at phase 0.335, at -145.431 at
    // 0.67, and at about -72.7 again at 0.835.
    float z = t < kArmWindShare ? targetRot * (t / kArmWindShare)
                                : targetRot + targetRot * ((t - kArmWindShare) / -(1 - kArmWindShare));
    Vec3 e = arm->eulerAngles();
    arm->setEulerAngles({e.x, e.y, z});
}

void BossController::restArm() {
    Node* arm = yetiArm.get();
    if (!arm) return;
    Vec3 e = arm->eulerAngles();
    arm->setLocalEulerAngles({e.x, e.y, 0});
}

// ---- every physics step: patrol, bobbing and push-back ------------------------------------------

void BossController::onPhysicsStep() {
    if (!ready_ || !shouldMove) return;
    float dt = engine().time().fixedDeltaTime();
    float x = node().position().x;
    // Patrol runs while no push-back time is left. The boss turns only at the end that
    // currentTarget names, so overshooting an end does not flip it again on the next step. With
    // start at -5 and end at 5 it goes toward -x until x <= -5, then takes the end as target and
    // goes toward +x.
    if (waitPushed <= 0) {
        float sx = startPoint->position().x, ex = endPoint->position().x;
        Vec3 sp = startPoint->position(), ep = endPoint->position();
        if (sx < ex) {
            if (x >= ex && samePlace(currentTarget, ep)) {
                currentTarget = sp;
                left = false;
            }
            if (node().position().x <= sx && samePlace(currentTarget, sp)) {
                currentTarget = ep;
                left = true;
            }
        } else {
            // The same turns with the signs swapped, for a startPoint that lies on the +x side of
            // endPoint.
            if (x <= ex && samePlace(currentTarget, ep)) {
                currentTarget = sp;
                left = true;
            }
            if (node().position().x >= sx && samePlace(currentTarget, sp)) {
                currentTarget = ep;
                left = false;
            }
        }
        bob(left ? moveSpeed * dt : -moveSpeed * dt, dt);
        return;
    }
    waitPushed -= dt;
    bob(pushedBack ? -BounceSpeed * dt : BounceSpeed * dt, dt);
    // The limit is the target's x coordinate times Bounce, not a share of the distance. From x = 2
    // toward -x the target is -0.5 and the limit -0.35, which BounceSpeed 2 reaches after about
    // 1.2 s.
    float bx = node().position().x, limit = pushedTo.x * Bounce;
    // An early end needs less than 1.5 of the 2 s left, so a push lasts at least half a second;
    // setting 0 hands the next step back to the patrol.
    if (waitPushed < kPushEarlyEnd && (pushedBack ? bx <= limit : bx >= limit)) waitPushed = 0;
}

void BossController::bob(float dx, float dt) {
    // The flag is tested against the height after the move. With a centre of 3 the direction
    // changes just below 2.6 and just above 3.4, overshooting by at most one step.
    if (up) {
        node().translate({dx, -upDownSpeed * dt, 0});
        if (node().position().y < myY - kBobReach) up = false;
    } else {
        node().translate({dx, upDownSpeed * dt, 0});
        if (node().position().y > myY + kBobReach) up = true;
    }
}

void BossController::pushBackFrom(const Node& heroNode) {
    if (!shouldMove) return;
    Vec3 p = node().position();
    // The boss moves away from the hero, farther toward -x than toward +x: from x = 4 the target
    // is 1.5 with the hero on the +x side, else 5. A new hit restarts the full push-back time.
    if (p.x < heroNode.position().x) {
        pushedTo = {p.x - kPushToMinus, p.y + 1};
        pushedBack = true;
    } else {
        pushedTo = {p.x + kPushToPlus, p.y + 1};
        pushedBack = false;
    }
    waitPushed = kPushBackTime;
}

// ---- contacts -------------------------------------------------------------------------------------

void BossController::onTriggerEnter(const Contact& c) {
    if (!ready_ || !c.other) return;
    // LevelCleared checks the hero again when the delay is over, so falling out together with the
    // hero clears nothing.
    if (c.other->tag == "KillPlane") invoke("LevelCleared", kClearDelay);
    // A touch counts only with the shield down, no hit still being held and no blink running;
    // otherwise one long overlap could cost several health points.
    if (Shield->activeSelf() || attacked || c.other->tag != "Player" || dontHurt) return;
    dontHurt = true;
    HurtBoss();
}

void BossController::onContactBegin(const Contact& c) {
    if (!ready_ || !c.other) return;
    if (!attacked && c.other->tag == "Player") {
        PlayerController* p = playerController.get();
        // While the hero's Attack object is active, a bump neither hurts the hero nor pushes
        // anyone.
        if (p && p->Attack && p->Attack->activeSelf()) return;
        Node* h = c.other;
        if (p) h = &p->node();
        pushBackFrom(*h);
        LevelManager* lm = levelManager.get();
        if (lm) lm->HurtPlayer(1);
        // The health is read after HurtPlayer so that a fatal bump stops the bombs at once instead
        // of on the next frame.
        if (lm && lm->healthCount == 0) {
            dead = true;
            cancelDrop();
            shieldtime = 0;
        }
        if (p) {
            p->setPushed();
            if (Body* b = p->body()) {
                Vec3 hp = h->position(), bp = node().position();
                // Sideways the hero gets a fifth of bounceForce, upward the whole of it: with 10,
                // a hero at the upper right of the boss leaves at (2, 10), one at the lower left
                // at (-2, -2).
                float vx = hp.x < bp.x ? -bounceForce / 5 : bounceForce / 5;
                float vy = hp.y < bp.y ? -bounceForce / 5 : bounceForce;
                b->setVelocity({vx, vy});
            }
        }
        // This comes after the hero's bounce, so when the boss is hurt too, HurtBoss replaces the
        // vertical speed set above with bounceForce.
        if (Bomb && !Shield->activeSelf() && !dontHurt) HurtBoss();
        return;
    }
    // Tag and name must both match, so a blue stone still on its way to the hero does not count as
    // a kicked-back one.
    if (c.other->tag == "PurpleStone" && c.other->name == kReboundName) {
        healthCount -= 1;
        StopThrow();
        if (healthCount <= 0) {
            round = 1;
            if (fallOnDeath) {
                startRoutine(fallOff());
                return;
            }
            invoke("LevelCleared", kClearDelay);
            if (deathExplosion) engine().spawn(deathExplosion, node().position(), node().rotation());
            node().setActive(false);
            // onFrame no longer sets the bar picture once the node is inactive, so the level
            // manager is handed the bar, the frame reached and the speed.
            if (LevelManager* lm = levelManager.get()) lm->MakemeZero(this, enemyHealthBar.get(), 0, spritenmber, healthbarSpeed);
            return;
        }
        if (sounds && hurtSound) sounds->playOneShot(hurtSound);
        // round counts these stone hits alone, and GetStone chooses its blue-stone threshold by
        // it.
        round += 1;
        speedUp();
        // Unlike HurtBoss, this path leaves attacked alone and pushes nobody, so the shield cycle
        // runs on until endBlink restarts it.
        dontHurt = true;
        startBlink();
    }
}

// ---- hits ---------------------------------------------------------------------------------------

void BossController::HurtBoss() {
    // A beaten boss (exploded, or tumbling off the stage) takes no further hits.
    if (!ready_ || !node().activeInHierarchy() || healthCount <= 0) return;
    // Blocks further touches until endBlink clears it, or until Respawned does.
    dontHurt = true;
    if (Node* h = hero()) pushBackFrom(*h);
    if (sounds && hurtSound) sounds->playOneShot(hurtSound);
    healthCount -= 1;
    // The throw is stopped before the outcome is decided, so the held projectile is let go on a
    // defeat as well.
    StopThrow();
    if (healthCount <= 0) {
        if (fallOnDeath) startRoutine(fallOff());
        else defeat(true);
    } else {
        speedUp();
        startBlink();
    }
    // Runs after either outcome: the hold in shieldCycle begins, and the hero bounces up off a
    // beaten boss too, keeping the sideways speed.
    attacked = true;
    if (PlayerController* p = playerController.get()) {
        if (Body* b = p->body()) b->setVelocity({b->velocity().x, bounceForce});
    }
}

void BossController::defeat(bool drainOnce) {
    // onceZeroed stops a second drain of the same bar; Respawned clears it for the next attempt.
    if (!drainOnce || !onceZeroed) {
        onceZeroed = true;
        if (LevelManager* lm = levelManager.get()) lm->MakemeZero(this, enemyHealthBar.get(), 0, spritenmber, healthbarSpeed);
    }
    invoke("LevelCleared", kClearDelay);
    // The place is noted first because the explosion is spawned after the boss has been hidden.
    Vec3 at = node().position();
    Quat turn = node().rotation();
    node().setActive(false);
    if (deathExplosion) engine().spawn(deathExplosion, at, turn);
}

void BossController::speedUp() {
    float a = float(maxHealth - healthCount) / float(maxHealth);
    // Works from the start value, so hits do not compound. With 3 health, fireTime 5 and
    // multiplier 2, the first hit gives about 1.67 s and the second about -1.67; the bomb routines
    // take zero or less as the next frame.
    fireTime = initialFiretime - damageSpeedMultiplier * (initialFiretime * a);
    // Movement speeds up at the last health point alone: with 3 health and multiplier 2, speed 4
    // becomes about 6.67.
    if (healthCount != 1) return;
    moveSpeed = initialMoveSpeed + moveSpeedMultiplier * (initialMoveSpeed * a) * 0.5f;
    upDownSpeed = initialUpSpeed + upDwnSpeedMultiplier * (initialUpSpeed * a) * 0.5f;
}

// ---- the blink after a hit --------------------------------------------------------------------------

void BossController::startBlink() {
    flicking = FlickerSpeed;
    // The end is an absolute time, so a hit during a blink moves it out to a full FlickerTime from
    // now.
    flickingTime = float(engine().time().time()) + FlickerTime;
    // Two routines would both advance countColor and upset the alternation, so the old one is
    // stopped first.
    stopRoutine(flicker_);
    flicker_ = startRoutine(flickerRoutine());
}

Routine BossController::flickerRoutine() {
    for (;;) {
        co_await wait(flicking);
        // countColor alternates between 0, the normal colours, and 1, the transparent one, with
        // one change per wait.
        if (countColor == 0) {
            restoreColors();
        } else if (countColor == 1) {
            visuals::setColorInChildren(node(), flickerColor1);
        }
        countColor += 1;
        if (countColor > 1) countColor = 0;
        float now = float(engine().time().time());
        flicking = visuals::blinkInterval(FlickerSpeed, FlickerTime, flickingTime, now);
        // Tested after the wait, so the blink ends on the first turn past its time rather than
        // exactly on it.
        if (now > flickingTime || stopFlicker) {
            endBlink();
            co_return;
        }
    }
}

void BossController::restoreColors() {
    SpriteRenderer* own = spriteRenderer.get();
    // The boss's own sprite has its colour from onStart; the other sprites below it, a held
    // projectile included, take retainColor.
    for (SpriteRenderer* sr : node().getAllInChildren<SpriteRenderer>(true)) sr->color = sr == own ? myColor : retainColor;
}

void BossController::endBlink() {
    hurtStateTransition(false);
    LevelManager* lm = levelManager.get();
    // While the level manager's dontHurt is set, the hero's collisions with enemies are left as
    // they are.
    if (!lm || !lm->dontHurt) setLayerCollisions(true);
    restoreColors();
    dontHurt = false;
    if (ShieldOnTime > 0) Shield->setActive(true);
    shieldtime = 0;
    stopFlicker = false;
    // StopThrow does not end the load and drop routines, so taking a bomb here could start a
    // second chain beside the first; false restarts the animation alone.
    StartNow(false);
}

// ---- defeat by tumble, and the clear ------------------------------------------------------------

Routine BossController::fallOff() {
    // Waiting for the end of the frame keeps the body's type from changing inside the contact
    // callback that may have started this.
    co_await endOfFrame();
    if (Body* b = get<Body>()) {
        b->setBodyType(BodyType::Dynamic);
        // The body must be free to rotate, or the spin below would have no effect.
        b->setConstraints(BodyConstraints::None);
        b->setGravityScale(kTumbleGravity);
        Vec3 p = node().position();
        // The sideways parts of the two forces cancel, leaving 4 N upward and a turn in the same
        // sense as the negative kTumbleSpin.
        b->addForceAtPosition({-kTumblePush, 0}, {p.x, p.y - kTumbleReach});
        b->addForceAtPosition({kTumblePush, kTumblePush}, {p.x, p.y + kTumbleReach});
        b->setAngularVelocity(kTumbleSpin);
    }
    if (heroAlive()) invoke("LevelCleared", kTumbleClearDelay);
}

void BossController::LevelCleared() {
    // The hero may have died during the delay, so the check is made when the call fires, not just
    // when it was scheduled.
    if (!heroAlive()) return;
    if (LevelClear::instance) LevelClear::instance->ClearedBossLevel(node().name);
}

// ---- respawn --------------------------------------------------------------------------------------

void BossController::Respawned() {
    if (!ready_) return;
    // Must be false before the delayed StartNow runs, because GetBomb starts no loading while dead
    // is set.
    dead = false;
    rocks = 0;
    round = 1;
    // A clear still pending from the last attempt would otherwise go through, since the hero is
    // alive again.
    cancelInvoke("LevelCleared");
    if (Animator* a = anim()) a->setTrigger("idle");
    if (yetiArm) yetiArm->setActive(false);
    // A start still pending is dropped first, so that quick respawns do not add up to several
    // starts.
    cancelInvoke("StartNow");
    invoke("StartNow", startDelay);
    waitPushed = 0;
    fireTime = initialFiretime;
    moveSpeed = initialMoveSpeed;
    if (Body* b = get<Body>()) {
        // Undoes the Dynamic type that fallOff gave the body.
        b->setBodyType(BodyType::Static);
        b->setAngularVelocity(0);
    }
    // Direction and target must agree, as the patrol turns only at its target: with start at -5
    // and end at 5 this gives false, toward -x and the start.
    left = !(startPoint->position().x < endPoint->position().x);
    upDownSpeed = initialUpSpeed;
    if (shouldMove) currentTarget = startPoint->position();
    shieldtime = 0;
    healthCount = maxHealth;
    // Restarted only if it has ended; a second routine would walk the same frame number at double
    // speed.
    if (!isRunning(bar_)) bar_ = startRoutine(barRoutine());
    onceZeroed = false;
    dontHurt = false;
}

// ---- the throw cycle ------------------------------------------------------------------------------

void BossController::StartNow() {
    if (!ready_ || !node().activeInHierarchy()) return;
    // The bomb is taken before the animator test, so a carrier without an animator still drops
    // bombs.
    if (Bomb) GetBomb();
    if (!anim()) return;
    stopedAnim = false;
    setOnAllAnimators("start", true);
    if (Animator* a = anim(); a && a->hasParameter("time")) a->setFloat("time", 0);
    if (yetiArm) yetiArm->setActive(true);
}

void BossController::StartNow(bool check) {
    if (!ready_ || !node().activeInHierarchy()) return;
    // With check false a bomb already loading or waiting to drop is left to its own routines.
    if (Bomb && check) GetBomb();
    if (!anim()) return;
    if (Animator* a = anim(); a->hasParameter("time")) a->setFloat("time", 0);
    stopedAnim = false;
    setOnAllAnimators("start", true);
    if (yetiArm) yetiArm->setActive(true);
}

void BossController::StopThrow() {
    if (!anim()) return;
    // The phase is stored while the animation still runs; on later frames onFrame holds it at 0
    // during the blink.
    setOnAllAnimators("time", throwPhase());
    if (Body* r = rocket.get()) {
        // The projectile leaves the boss with a small push against its right axis, then falls
        // under normal gravity and can collide.
        r->node().setParent(nullptr);
        Vec3 push = node().right() * -kReleasePush;
        r->addForce({push.x, push.y}, ForceMode::Impulse);
        r->setGravityScale(1);
        if (Collider* col = rocketCollder.get()) col->setEnabled(true);
        visuals::setColor(r->node(), retainColor);
    }
    // The walker lets go only if it holds this very projectile.
    if (SplineWalker* w = get<SplineWalker>(); w && rocket && w->moveObject.get() == &rocket->node()) w->moveObject = nullptr;
    setOnAllAnimators("start", false);
    stopedAnim = true;
    if (yetiArm) yetiArm->setActive(false);
}

// Bombs: held below the carrier, lowered while it leans, dropped fireTime seconds later.
void BossController::GetBomb() {
    // At most one bomb is held. DropBomb clears rocket before it calls here, so a bomb already
    // falling is not destroyed.
    if (Body* old = rocket.get()) engine().destroy(&old->node());
    rocket = nullptr;
    Node* b = engine().spawn(Bomb, &node());
    if (!b) return;
    retainColor = Color::white();
    rocket = b->get<Body>();
    rocketCollder = b->get<Collider>();
    audioSource = b->get<SoundSource>();
    b->setParent(&node(), false);
    // The lift is what LoadBomb lowers again; at very short fire times both are left out.
    b->setLocalPosition(startPosition + node().up() * (fireTime < kFastFire ? 0.0f : kBombLift));
    b->setRotation(Quat::euler(0, 0, 90));  // its right axis along the world's up
    if (Body* body = rocket.get()) body->setVelocity({0, 0});
    b->setActive(true);
    if (!dead) load_ = startRoutine(LoadBomb());
}

Routine BossController::LoadBomb() {
    for (;;) {
        // fireTime is read every turn, so a hit that lowers it also speeds up the bomb being
        // loaded.
        if (fireTime >= kSlowLoad) co_await wait(kLoadStepTime);
        else co_await nextFrame();
        if (dead) co_return;
        Body* r = rocket.get();
        if (!r) co_return;  // shaken loose by a hit and gone: the cycle waits for the respawn
        // The lift runs along the carrier's up axis, so it shifts the bomb in x only while the
        // carrier leans. With an up.x of 0.5 the bomb starts 0.1 off and needs about two steps of
        // 0.05; upright, the drop starts at once.
        if (r->node().localPosition().x > startPosition.x && fireTime > kFastFire) {
            r->node().setLocalPosition(r->node().localPosition() - node().up() * kBombLower);
            continue;
        }
        drop_ = startRoutine(DropBomb());
        co_return;
    }
}

Routine BossController::DropBomb() {
    // speedUp can take fireTime to zero or below, in which case the bomb goes on the next frame.
    if (fireTime > 0) co_await wait(fireTime);
    else co_await nextFrame();
    if (dead) co_return;
    if (Body* r = rocket.get()) {
        r->addForce({0, -fireSpeed}, ForceMode::Impulse);
        if (SoundSource* s = audioSource.get()) s->play();
        if (r->node().childCount() > 0) r->node().child(0)->setActive(true);
        // The routine gets a handle of its own, because rocket is cleared below and then names the
        // next bomb.
        startRoutine(moveToPoint(r));
        visuals::setColor(r->node(), retainColor);
        rocket = nullptr;
    }
    if (!dead) GetBomb();
}

Routine BossController::moveToPoint(Handle<Body> watchMe) {
    // The bomb stays a child of the boss until it is 1.5 units below the hold point in the boss's
    // space, and has its collider enabled once it is clear.
    co_await waitUntil([this, watchMe] {
        Body* b = watchMe.get();
        if (!b) return true;
        if (b->node().parent() != &node()) return true;  // already let go by a hit
        return node().inverseTransformPoint(b->node().position()).y < startPosition.y - kBombFree;
    });
    Body* b = watchMe.get();
    if (!b) co_return;
    b->node().setParent(nullptr);
    visuals::setColor(b->node(), Color::white());
    if (Collider* c = b->node().get<Collider>()) c->setEnabled(true);
    co_await endOfFrame();
    // Read again after the wait, as the bomb may have been destroyed by then.
    if ((b = watchMe.get())) visuals::setColor(b->node(), Color::white());
}

void BossController::cancelDrop() {
    // Only the wait for the drop is ended; a bomb already held stays with the boss.
    stopRoutine(drop_);
    drop_ = {};
}

// Stones: the throw animation's pick-up and release.
void BossController::GetStone() {
    if (!ready_) return;
    if (!heroAlive()) {
        if (!stopedAnim) StopThrow();
        return;
    }
    if (stopedAnim) return;
    Template* chosen = RedStone;
    // Round 1 needs an exact match, so its threshold must be a whole number. With Round1Stone 3
    // the fourth stone is blue and then every third, because DropStone counts the blue one too.
    // Beyond round 3 the stones are red.
    bool blue = round == 3 ? rocks > Round3Stone : round == 2 ? rocks > Round2Stone : round == 1 ? rocks == Round1Stone : false;
    if (blue) {
        chosen = BlueStone;
        rocks = 0;
    }
    if (!chosen) return;
    Vec3 at = bombPosition ? bombPosition->position() : node().position();
    Node* s = engine().spawn(chosen, at, Quat{}, &node());
    if (!s) return;
    // Saved so that restoreColors and the release can give the stone its own colour back after a
    // blink.
    retainColor = visuals::color(*s);
    rocket = s->get<Body>();
    rocketCollder = s->get<Collider>();
    audioSource = s->get<SoundSource>();
    s->setParent(&node());
    if (Body* body = rocket.get()) body->setVelocity({0, 0});
    s->setActive(true);
    if (SplineWalker* w = get<SplineWalker>()) w->moveObject = s;
}

void BossController::DropStone() {
    // The walker lets go first, even when there is no hero or stone to throw at.
    if (SplineWalker* w = get<SplineWalker>()) w->moveObject = nullptr;
    Node* h = hero();
    Body* r = rocket.get();
    if (!h || !r) return;
    Vec3 d = r->node().position() - h->position();
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    // A stone exactly on the hero has no direction; it gets no impulse instead of a division by
    // zero.
    Vec2 dir = len > 0 ? Vec2{d.x / len, d.y / len} : Vec2{0, 0};
    // dir points from the hero to the stone, so the minus sign sends it at the hero: a stone at
    // (3, 4) from the hero with fireSpeed 30 gets (-18, -24).
    r->addForce(dir * -fireSpeed, ForceMode::Impulse);
    if (SoundSource* s = audioSource.get()) s->play();
    if (r->node().childCount() > 0) r->node().child(0)->setActive(true);
    r->node().setParent(nullptr);
    if (Collider* c = rocketCollder.get()) c->setEnabled(true);
    visuals::setColor(r->node(), retainColor);
    // Cleared so that a later StopThrow does not push a stone already in flight.
    rocket = nullptr;
    rocks += 1;
}

namespace {
// Content and the delayed calls above refer to these names as text, so renaming one means changing
// its users too.
const eng::Registrar<BossController> kRegister("BossController", [](eng::TypeBuilder<BossController>& t) {
    using B = BossController;
    t.field("moveSpeedMultiplier", &B::moveSpeedMultiplier);
    t.field("upDwnSpeedMultiplier", &B::upDwnSpeedMultiplier);
    t.field("moveSpeed", &B::moveSpeed).range(0, 1000);
    t.field("upDownSpeed", &B::upDownSpeed).range(0, 1000);
    t.field("BounceSpeed", &B::BounceSpeed).range(0, 1000);
    t.field("Bounce", &B::Bounce);
    // The range starts at 1 because speedUp divides by maxHealth.
    t.field("maxHealth", &B::maxHealth).range(1, 1000);
    t.field("Shield", &B::Shield);
    t.field("enemyHealthBar", &B::enemyHealthBar);
    t.field("healthbarSpeed", &B::healthbarSpeed).range(0.01, 1000);
    t.field("fireSpeed", &B::fireSpeed).range(-1000, 1000);
    t.field("fireTime", &B::fireTime).range(-1000, 1000);
    t.field("damageSpeedMultiplier", &B::damageSpeedMultiplier);
    t.field("soundFadeStartTime", &B::soundFadeStartTime);
    t.field("soundFadeSpeed", &B::soundFadeSpeed);
    t.field("FlickerSpeed", &B::FlickerSpeed).range(0.001, 100);
    t.field("FlickerTime", &B::FlickerTime).range(0.001, 1000);
    t.field("fallOnDeath", &B::fallOnDeath);
    t.field("hurtDummy", &B::hurtDummy);
    t.field("Round1Stone", &B::Round1Stone);
    t.field("Round2Stone", &B::Round2Stone);
    t.field("Round3Stone", &B::Round3Stone);
    t.field("ShieldOnTime", &B::ShieldOnTime);
    t.field("shieldOfftime", &B::shieldOfftime);
    t.field("Bomb", &B::Bomb);
    t.field("hurtSound", &B::hurtSound);
    t.field("RedStone", &B::RedStone);
    t.field("BlueStone", &B::BlueStone);
    t.field("bombPosition", &B::bombPosition);
    t.field("deathExplosion", &B::deathExplosion);
    t.field("bounceForce", &B::bounceForce).range(-1000, 1000);
    t.field("targetRot", &B::targetRot);
    t.field("startPosition", &B::startPosition).range(-100, 100);
    t.field("yetiArm", &B::yetiArm);
    t.field("startDelay", &B::startDelay).range(0, 1000);
    t.field("shouldMove", &B::shouldMove);
    t.field("startPoint", &B::startPoint);
    t.field("endPoint", &B::endPoint);
    t.op("HurtBoss", &B::HurtBoss);
    t.op("Respawned", &B::Respawned);
    t.op("LevelCleared", &B::LevelCleared);
    // Without an argument the whole start (a bomb taken); with a bool, StartNow(check).
    t.opFn("StartNow", [](B& b, const eng::OpArg& a) {
        if (auto* p = std::get_if<bool>(&a)) b.StartNow(*p);
        else b.StartNow();
    });
    t.op("StopThrow", &B::StopThrow);
    t.op("GetStone", &B::GetStone);
    t.op("DropStone", &B::DropStone);
});
}  // namespace
