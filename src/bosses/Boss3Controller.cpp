/*
 * Drives the boss through three routines (jump cycle, health bar, blink) and the contact callbacks
 * that steer them. A ground contact after a jump goes to land, which asks the icicle row for an
 * icicle and, on the landing that brings the purple one, halts the jump cycle. A rebounding purple
 * icicle then reaches takeHit, which either ends the fight or starts a blink, and the end of that
 * blink restarts the cycle through JumpNow. The static isDead is the pause flag they share: the
 * jump routine quits when it finds it set, and onEnable, StartNow and JumpNow clear it.
 */
#include "bosses/Boss3Controller.h"

#include <algorithm>
#include <cstdio>

#include "bosses/IcicleBossController.h"
#include "bosses/PurpleIcicleSript.h"
#include "flow/LevelClear.h"
#include "level/LevelManager.h"
#include "level/PhysicsLayers.h"
#include "level/PlayerController.h"
#include "level/Visuals.h"
#include "platform/animation/Animator.h"
#include "platform/animation/CameraShake.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Body.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/SpriteRenderer.h"

using namespace eng;

Boss3Controller* Boss3Controller::instance = nullptr;
bool Boss3Controller::isDead = false;

namespace {
constexpr float kStartDelay = 1;         // seconds from start or respawn to the jump cycle
constexpr float kClearDelay = 2;         // seconds from the defeat or the kill plane to the clear
constexpr float kSecondFallDelay = 0.5f; // seconds between a third-round landing's two icicles
constexpr float kThrowSideways = 2;      // units per second a touching hero is thrown aside
constexpr float kThrowDown = -2;         // vertical speed of a hero thrown from beside the boss
constexpr float kThrowUp = 12;           // vertical speed of a hero thrown off the boss's top
const char* const kReboundName = "ReboundStone";

void setHeroCollisions(bool on) {
    if (PhysicsWorld* w = Engine::current().service<PhysicsWorld>()) {
        w->setLayerCollision(layers::kHero, layers::kEnemies, on);
        w->setLayerCollision(layers::kHero, layers::kDefault, on);
    }
}

// The number is padded to two digits to match the sprite names: frame 7 gives
// "HealthbarE/Healthbar07".
std::string barSpritePath(int frame) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "HealthbarE/Healthbar%02d", frame);
    return buf;
}
}  // namespace

// ---- lifecycle ------------------------------------------------------------------------------------

void Boss3Controller::onEnable() {
    isDead = false;
    flickerColor1 = {1, 1, 1, 0};
    // The fight's own pace: a beaten boss brought back by the respawn must not keep the speed
    // its hits gave it.
    if (!initialTaken_) {
        initialJumptime = jumpTime;
        initialTaken_ = true;
    }
    instance = this;
    sound = get<SoundSource>();
    levelManager = engine().findFirst<LevelManager>();
    if (LevelManager* lm = levelManager.get()) playerController = lm->thePlayer;
    spriteRenderer = get<SpriteRenderer>();
    if (SpriteRenderer* sr = spriteRenderer.get()) myColor = sr->color;
    otherColors_.clear();
    // The list is rebuilt on every enable, so the clear above keeps a re-enabled boss from holding
    // each sprite twice. The boss's own renderer is left out because myColor already keeps its
    // colour.
    for (SpriteRenderer* sr : node().getAllInChildren<SpriteRenderer>(true))
        if (sr != spriteRenderer.get()) otherColors_.emplace_back(sr, sr->color);
    m_rigidbody = get<Body>();
    m_animator = get<Animator>();
    IcicleBoss = engine().findFirst<IcicleBossController>(true);
}

void Boss3Controller::onStart() {
    healthCount = maxHealth;
    bar_ = startRoutine(barRoutine());
    invoke("StartNow", kStartDelay);
}

void Boss3Controller::onDestroy() {
    // Another boss may have taken over the pointer by now, so it is cleared only while it still
    // names this one.
    if (instance == this) instance = nullptr;
}

// Prefers the hero taken from the level manager at enable and falls back to the global instance
// when that handle is empty. Callers still have to expect null.
PlayerController* Boss3Controller::hero() const {
    if (PlayerController* p = playerController.get()) return p;
    return PlayerController::instance;
}

bool Boss3Controller::heroAlive() const {
    LevelManager* lm = levelManager.get();
    // Without a level manager the hero counts as not alive, so LevelCleared does nothing.
    return lm && lm->healthCount > 0;
}

// ---- the jump cycle -------------------------------------------------------------------------------

void Boss3Controller::StartNow() {
    if (!node().activeInHierarchy()) return;
    isDead = false;
    startJumping();
}

void Boss3Controller::JumpNow() {
    if (!node().activeInHierarchy()) return;
    isDead = false;
    // In the air the jump is skipped, since a second push would restart the rise halfway; the
    // cycle is restarted either way.
    if (!watchGround) jump();
    startJumping();
}

// One cycle at a time: a restart replaces the pending jump instead of adding a second cycle.
void Boss3Controller::startJumping() {
    stopRoutine(jump_);
    jump_ = startRoutine(jumpRoutine());
}

Routine Boss3Controller::jumpRoutine() {
    for (;;) {
        // The limit is applied here, not where damage lowers jumpTime, so it also catches a zero
        // or negative value before the wait.
        jumpTime = std::max(jumpTime, kShortestJumpTime);
        co_await wait(jumpTime);
        // The pause flag may have been set during the wait, for instance by onFrame when the
        // hero's health reached 0. The routine then ends for good, and only startJumping brings a
        // new one.
        if (isDead) co_return;
        if (!watchGround) jump();
        if (isDead) co_return;
    }
}

void Boss3Controller::jump() {
    if (Body* b = m_rigidbody.get()) b->setVelocity({0, JumpSpeed});
    if (Animator* a = m_animator.get()) {
        a->setFloat("normalized", 0);
        a->setBool("jump", true);
    }
    if (SoundSource* s = sound.get(); s && jumpSound) s->playOneShot(jumpSound);
    watchGround = true;
}

// Reached only from onContactBegin while watchGround is set. Clearing that flag makes one jump
// count as one landing, however many ground contacts follow.
void Boss3Controller::land() {
    if (auto* shake = engine().service<CameraShake>()) shake->shakeOnce(shakeMagnitude, shakeRoughness, 0, shakeTime);
    watchGround = false;
    rocks += 1;
    if (SoundSource* s = sound.get(); s && landSound) s->playOneShot(landSound);
    if (Animator* a = m_animator.get()) {
        a->setFloat("normalized", 1);
        a->setBool("jump", false);
    }
    IcicleBossController* row = IcicleBoss.get();
    if (!row) return;
    // With Round1Icicle at 2, the first landing makes rocks 1 and drops a plain icicle; the second
    // makes it 2 and drops the purple one, after which the count restarts at 0. The test is for
    // equality, so a due value of 0 or a fraction is never met by a count that goes up in whole
    // steps from 0.
    float due = round == 1 ? Round1Icicle : round == 2 ? Round2Icicle : Round3Icicle;
    if (round == 3) invoke("ScndFall", kSecondFallDelay);
    if (round < 1 || round > 3 || rocks != due) {
        row->MakeTheFall();
        return;
    }
    // The row has to be marked before MakeTheFall below is called. From here the boss stands still
    // until a hit's blink ends in JumpNow or a respawn calls StartNow.
    row->purple = true;
    isDead = true;
    stopRoutine(jump_);
    rocks = 0;
    row->MakeTheFall();
}

void Boss3Controller::ScndFall() {
    if (IcicleBossController* row = IcicleBoss.get()) row->MakeTheFall();
}

// ---- every frame ------------------------------------------------------------------------------------

void Boss3Controller::onFrame() {
    // The divisor is the constant, not maxHealth: with 2 health left the target is 2 / 3, about
    // 0.67.
    lerpvalue = float(healthCount) / kBarHealth;
    // Frames start at 1, so the initial 0 is raised before a sprite path is built from it.
    if (spritenmber == 0) spritenmber = 1;
    if (Node* bar = enemyHealthBar.get()) visuals::setSprite(*bar, barSpritePath(spritenmber));
    if (watchGround) {
        Body* b = m_rigidbody.get();
        float vy = b ? b->velocity().y : 0;
        // Progress of the rise, from 0 at take-off to 1 at the top: with JumpSpeed 10, a speed of
        // 5 gives 0.5. The whole fall stays at 1, and so does a JumpSpeed of 0, which would
        // otherwise divide by zero.
        normalizedTime = vy > 0 && JumpSpeed != 0 ? 1 - vy / JumpSpeed : 1;
        if (Animator* a = m_animator.get()) a->setFloat("normalized", normalizedTime);
    }
    LevelManager* lm = levelManager.get();
    if (lm && lm->healthCount == 0 && !isDead) isDead = true;
}

// Moves spritenmber toward lerpvalue, while onFrame sets that target and shows the frame. The
// interval is worked out anew on each pass, so a changed healthbarSpeed takes effect at the next
// step.
Routine Boss3Controller::barRoutine() {
    BossBarPace pace(engine().time().time());
    for (;;) {
        float interval = BossBarPace::interval(healthbarSpeed);
        co_await wait(interval);
        pace.advance(engine().time().time(), interval, lerpvalue, spritenmber);
    }
}

// ---- contacts -----------------------------------------------------------------------------------------

void Boss3Controller::onContactBegin(const Contact& c) {
    if (!c.other) return;
    if (c.other->layer() == layers::kGround && watchGround) {
        land();
        return;
    }
    if (c.other->tag != "Player") return;
    PlayerController* p = hero();
    // A hero whose Attack object is active is neither hurt nor thrown by this contact.
    if (p && p->Attack && p->Attack->activeSelf()) return;
    hurtHero();
}

void Boss3Controller::onTriggerEnter(const Contact& c) {
    if (!c.other) return;
    if (c.other->tag == "KillPlane") {
        invoke("LevelCleared", kClearDelay);
        return;
    }
    if (c.other->tag == "Player") {
        if (!dontHurt_) hurtHero();
        return;
    }
    if (c.other->tag != "PurpleStone" || c.other->name != kReboundName) return;
    if (lastHitBy_.get() == c.other) return;
    lastHitBy_ = c.other;
    // It breaks here, also when the hit beats the boss and its object goes before the icicle
    // hears of the touch.
    if (auto* ice = c.other->get<PurpleIcicleSript>()) ice->BreakOnEnemy();
    takeHit();
}

// The throw depends on where the hero stands relative to the boss's centre. A hero to the left and
// below gets (-2, -2), one to the right and above gets (2, 12); equal x counts as right and equal
// y as above.
void Boss3Controller::hurtHero() {
    if (LevelManager* lm = levelManager.get()) lm->HurtPlayer(1);
    PlayerController* p = hero();
    if (!p) return;
    p->setPushed();
    Node& h = p->node();
    if (Body* b = p->body()) {
        Vec3 hp = h.position(), bp = node().position();
        b->setVelocity({hp.x < bp.x ? -kThrowSideways : kThrowSideways, hp.y < bp.y ? kThrowDown : kThrowUp});
    }
}

void Boss3Controller::takeHit() {
    healthCount -= 1;
    if (healthCount <= 0) {
        isDead = true;
        round = 1;
        // MakemeZero is called once per fight; Respawned rearms it. The level manager gets the bar
        // because this boss's own bar routine ends when the object is switched off below.
        if (!onceZeroed) {
            onceZeroed = true;
            if (LevelManager* lm = levelManager.get()) lm->MakemeZero(this, enemyHealthBar.get(), 0, spritenmber, healthbarSpeed);
        }
        invoke("LevelCleared", kClearDelay);
        // The place and rotation are read before the object is switched off and then used for the
        // explosion.
        Vec3 at = node().position();
        Quat turn = node().rotation();
        node().setActive(false);
        if (deathExplosion) engine().spawn(deathExplosion, at, turn);
        return;
    }
    round += 1;
    if (SoundSource* s = sound.get(); s && hurtSound) s->playOneShot(hurtSound);
    if (Animator* a = m_animator.get()) a->setTrigger("hurt");
    dontHurt_ = true;
    // Computed from the fight's first jump time, so hits don't compound. With 5 s, a multiplier of
    // 2 and 3 health, the first hit gives 5 - 2 * (5 * 1/3), about 1.67 s; the second gives about
    // -1.67, which jumpRoutine raises to 0.86.
    jumpTime = initialJumptime - damageSpeedMultiplier * (initialJumptime * float(maxHealth - healthCount) / float(maxHealth));
    startBlink();
}

// ---- the blink after a hit --------------------------------------------------------------------------

void Boss3Controller::startBlink() {
    flicking = FlickerSpeed;
    // An absolute end time on the scaled clock. A blink already running is stopped below, so two
    // never alternate the colours at once.
    flickingTime = float(engine().time().time()) + FlickerTime;
    stopRoutine(flicker_);
    flicker_ = startRoutine(flickerRoutine());
}

Routine Boss3Controller::flickerRoutine() {
    for (;;) {
        co_await wait(flicking);
        // Passes alternate between the boss's own colours (0) and flickerColor1 (1), whose alpha
        // of 0 hides the sprites.
        if (countColor == 0) restoreColors();
        else if (countColor == 1) visuals::setColorInChildren(node(), flickerColor1);
        countColor += 1;
        if (countColor > 1) countColor = 0;
        float now = float(engine().time().time());
        flicking = visuals::blinkInterval(FlickerSpeed, FlickerTime, flickingTime, now);
        if (now > flickingTime || stopFlicker) {
            endBlink();
            co_return;
        }
    }
}

void Boss3Controller::restoreColors() {
    if (SpriteRenderer* own = spriteRenderer.get()) own->color = myColor;
    for (auto& [sr, colour] : otherColors_)
        if (SpriteRenderer* r = sr.get()) r->color = colour;
}

// The colours are restored here because the last pass may have left the sprites hidden.
void Boss3Controller::endBlink() {
    setHeroCollisions(true);
    restoreColors();
    dontHurt_ = false;
    stopFlicker = false;
    // Only a blink that ran its full time leads to a jump; one cut short by stopFlicker leaves the
    // jump cycle as it is.
    if (float(engine().time().time()) > flickingTime) JumpNow();
}

// ---- the clear and the respawn --------------------------------------------------------------------

void Boss3Controller::LevelCleared() {
    // Checked when the delay is over, not when the clear was asked for, so a hero who dies within
    // those two seconds gets no clear.
    if (!heroAlive()) return;
    if (LevelClear::instance) LevelClear::instance->ClearedBossLevel(node().name);
}

void Boss3Controller::Respawned() {
    jumpTime = initialJumptime;
    onceZeroed = false;
    rocks = 0;
    round = 1;
    healthCount = maxHealth;
    lastHitBy_ = nullptr;
    // A clear asked for by a defeat just before the hero died belongs to the fight that is over.
    cancelInvoke("LevelCleared");
    // A start still pending from the scene's beginning or an earlier respawn is dropped, so the
    // full delay counts from this respawn.
    cancelInvoke("StartNow");
    invoke("StartNow", kStartDelay);
    // The defeat switched the object off, which ended the bar's routine.
    if (node().activeInHierarchy() && !isRunning(bar_)) bar_ = startRoutine(barRoutine());
}

namespace {
const eng::Registrar<Boss3Controller> kRegister("Boss3Controller", [](eng::TypeBuilder<Boss3Controller>& t) {
    using B = Boss3Controller;
    // The lower bound of 1 matters because takeHit divides by maxHealth. By contrast jumpTime may
    // be 0, since jumpRoutine raises it.
    t.field("maxHealth", &B::maxHealth).range(1, 1000);
    t.field("enemyHealthBar", &B::enemyHealthBar);
    t.field("healthbarSpeed", &B::healthbarSpeed).range(0.01, 1000);
    t.field("jumpTime", &B::jumpTime).range(0, 1000);
    t.field("damageSpeedMultiplier", &B::damageSpeedMultiplier).range(-100, 100);
    t.field("Round1Icicle", &B::Round1Icicle).range(0, 1000);
    t.field("Round2Icicle", &B::Round2Icicle).range(0, 1000);
    t.field("Round3Icicle", &B::Round3Icicle).range(0, 1000);
    t.field("JumpSpeed", &B::JumpSpeed).range(0, 1000);
    t.field("FlickerSpeed", &B::FlickerSpeed).range(0.001, 100);
    t.field("FlickerTime", &B::FlickerTime).range(0.001, 1000);
    t.field("jumpSound", &B::jumpSound);
    t.field("landSound", &B::landSound);
    t.field("hurtSound", &B::hurtSound);
    t.field("deathExplosion", &B::deathExplosion);
    t.field("shakeMagnitude", &B::shakeMagnitude).range(0, 100);
    t.field("shakeRoughness", &B::shakeRoughness).range(0, 100);
    t.field("shakeTime", &B::shakeTime).range(0, 100);
    // StartNow, ScndFall and LevelCleared are also passed to invoke as strings above, so a rename
    // has to cover both places.
    t.op("JumpNow", &B::JumpNow);
    t.op("StartNow", &B::StartNow);
    t.op("ScndFall", &B::ScndFall);
    t.op("LevelCleared", &B::LevelCleared);
    t.op("Respawned", &B::Respawned);
});
}  // namespace
