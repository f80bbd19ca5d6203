// The hero's movement, animation, sounds and shield. Contacts: PlayerControllerContacts.cpp.
#include "level/PlayerController.h"
#include "level/PhysicsLayers.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "level/CameraController.h"
#include "level/LevelManager.h"
#include "level/ReturningPlatform.h"
#include "level/Timer.h"
#include "enemies/FireBall.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "level/Visuals.h"
#include "settings/BackgroundMusic.h"

using namespace eng;

PlayerController* PlayerController::instance = nullptr;
bool PlayerController::waitBGM = false;

namespace {

// Where the shield sits beside the hero for each facing (local x).
constexpr float kShieldXRight = 0.1699982f;
constexpr float kShieldXLeft = -0.2f;
// Shield life in seconds: blinking from 7, gone at 10 (fixed, not the fade fields).
constexpr float kShieldBlinkAt = 7;
constexpr float kShieldEndsAt = 10;
// A buffered jump press stays valid this long, seconds.
constexpr float kJumpBuffer = 0.1f;
// Landing-sound detector: a fall faster than 2 u/s for over 0.2 s arms it, 0.5 s re-arms.
constexpr float kFallSpeed = -2;
constexpr float kFallArm = 0.2f;
constexpr float kFallRearm = -0.5f;
constexpr float kLandingRay = 2;
constexpr float kMaskRay = 2.5f;
constexpr float kPendingRustle = 0.3f;

void enableMasks(Node& n, bool on) { visuals::enableInChildren(n, "SpriteMask", on); }

}  // namespace

bool PlayerController::shieldUp() const { return Shield && Shield->activeSelf(); }

SoundSource* PlayerController::shieldAudio() const {
    if (shieldAudio_) return shieldAudio_.get();
    return node().get<SoundSource>();
}

Vec2 PlayerController::velocity() const { return myRigidbody_ ? myRigidbody_->velocity() : Vec2{}; }
void PlayerController::setVelocity(Vec2 v) {
    if (myRigidbody_) myRigidbody_->setVelocity(v);
}

// ---- lifecycle ------------------------------------------------------------------------------

void PlayerController::onCreate() { instance = this; }

// Other scenes read the hero through instance: never leave it pointing at a freed hero.
void PlayerController::onDestroy() {
    if (instance == this) instance = nullptr;
}

void PlayerController::onStart() {
    hurtTimeValue_ = hurtTime;
    myRigidbody_ = get<Body>();
    myAnim_ = get<Animator>();
    startJumpSpeed_ = jumpSpeed;
    respawnPosition_ = node().position();
    theLevelManager_ = engine().findFirst<LevelManager>();
    std::string missing;
    if (!myRigidbody_) missing = "a Body on the hero";
    else if (!myAnim_) missing = "an Animator on the hero";
    else if (!theLevelManager_) missing = "a LevelManager in the scene";
    else if (!theLevelManager_->backgroundSoundSource()) missing = "a 'Level Background Sound' child with a SoundSource under the LevelManager";
    if (!missing.empty()) {
        log::error("content error: object '" + node().path() + "': field 'PlayerController': the hero needs " + missing);
        setEnabled(false);
        return;
    }

    SoundSource* grass = node().add<SoundSource>();
    grass->playOnEnable = false;
    grass->loop = false;
    grass->clip = grassSound;
    grassSoundSource_ = grass;

    bgSound_ = theLevelManager_->backgroundSoundSource();
    SoundSource* cave = bgSound_->node().add<SoundSource>();
    cave->playOnEnable = false;
    cave->loop = true;
    cave->clip = theLevelManager_->caveSound;
    caveSound_ = cave;
    startVolume_ = bgSound_->volume;

    instance = this;
    if (SoundSource* own = get<SoundSource>()) shieldAudio_ = own;
    else shieldAudio_ = node().add<SoundSource>();
    moveFactor_ = 0;
    slide_ = false;
    started_ = true;
}

void PlayerController::onEnable() {
    if (startVolume_ != -1 && bgSound_) {
        bgSound_->volume = startVolume_;
        if (caveSound_) caveSound_->volume = 0;
    }
}

void PlayerController::onDisable() {
    waitBGM = false;
    fireBalled_ = false;
    if (auto* music = engine().findFirst<BackgroundMusic>()) {
        if (!FireBall::instance || !FireBall::instance->glowBall || !FireBall::instance->glowBall->activeInHierarchy())
            music->UpdateSounds();
    }
    if (myAnim_) myAnim_->setFloat("Speed", 0);
    playGrassSound_ = false;
    pendingSound_ = false;
    if (Shield) Shield->setActive(false);
    if (Kick) Kick->setActive(false);
    ignoreInput = false;
    pushed_ = false;
    remaininigdistance_ = 0;
    CameraController::staticY = CameraController::kNoStaticY;
    moveFactor_ = 0;
    jumpSpeed = startJumpSpeed_;
    EndKick();
    slide_ = false;
    if (PhysicsWorld* w = engine().service<PhysicsWorld>()) w->setLayerCollision(layers::kHero, layers::kEnemies, true);
    shouldIgnore_ = false;
    shieldTime_ = 0;
    // A blink cut short by a death leaves any part transparent: every part comes back opaque.
    setShieldSpritesColor(Color::white());
    shielding_ = false;
}

// ---- physics step ---------------------------------------------------------------------------

void PlayerController::probeGround() {
    Collider* ground = nullptr;
    if (PhysicsWorld* w = engine().service<PhysicsWorld>()) {
        Vec3 at = groundCheck ? groundCheck->position() : node().position();
        ground = w->overlapCircle(at.xy(), groundCheckRadius, whatIsGround);
    }
    isGrounded_ = ground != nullptr;
    if (ground)
        if (auto* rp = ground->node().get<ReturningPlatform>()) rp->drop();
}

void PlayerController::steer(float dt) {
    float vy = velocity().y;
    if (ignoreInput || pushed_ || slide_) {
        if (remaininigdistance_ <= 0) {
            if (ignoreInput) ignoreInput = false;
            else pushed_ = !isGrounded_;
        } else if (ignoreInput) {
            if (runningSoundSource && runningSoundSource->isPlaying()) runningSoundSource->stop();
            if (fireBalled_) setVelocity({0, vy});
            else setVelocity({(-moveSpeed - moveFactor_) * force, vy});
            remaininigdistance_ += velocity().x * dt;
        } else {
            pushed_ = !isGrounded_;
        }
        return;
    }
    Input* in = engine().service<Input>();
    float h = in ? in->getAxisRaw("Horizontal") : 0;
    if (h == 0) {
        setVelocity({0, vy});
        return;
    }
    if (Timer::stop) Timer::stop = false;
    if (landingSound && landingSound->isPlaying()) landingSound->stop();
    float speed = moveSpeed + (shieldUp() ? 0 : moveFactor_);
    float s = h > 0 ? 1.0f : -1.0f;
    setVelocity({speed * s, vy});
    node().setLocalScale({s, 1, 1});
    if (Shield) {
        Shield->setLocalScale({s, 1, 1});
        Vec3 p = Shield->localPosition();
        Shield->setLocalPosition({h > 0 ? kShieldXRight : kShieldXLeft, p.y, p.z});
    }
}

void PlayerController::updateFlags(float dt) {
    float vy = velocity().y;
    isFalling_ = vy < 0;
    isJumping_ = vy > 0;

    if (vy < kFallSpeed && !soundOnce_) {
        if (checkLegit_ < 0) checkLegit_ = 0;
        checkLegit_ += dt;
        if (checkLegit_ > kFallArm) {
            isJumpingSund_ = true;
            soundOnce_ = true;
        }
    } else {
        if (checkLegit_ > 0) checkLegit_ = 0;
        checkLegit_ -= dt;
        if (checkLegit_ < kFallRearm) soundOnce_ = false;
    }

    if (isGrounded_) isFalling_ = isJumping_ = false;
    if (ignoreGround_) ignoreGround_ = int(vy) != 0;

    if (isHurt_) {
        hurtTime -= dt;
        if (hurtTime <= 0) {
            isHurt_ = false;
            hurtTime = hurtTimeValue_;
        }
    } else if (hurtTime != hurtTimeValue_) {
        hurtTime = hurtTimeValue_;
    }

    if (isJumpingSund_ && vy < 2) {
        PhysicsWorld* w = engine().service<PhysicsWorld>();
        Vec3 down = node().up() * -1.0f;
        if (w && w->raycast(node().position().xy(), down.xy(), kLandingRay, whatIsGround)) {
            isJumpingSund_ = false;
            if (landingSound) landingSound->play();
        }
    }

    if (myAnim_) {
        myAnim_->setFloat("Speed", std::fabs(velocity().x));
        myAnim_->setBool("Ground", isGrounded_ && !ignoreGround_ && !ignoreInput && !isHurt_);
        myAnim_->setBool("Falling", isFalling_ || ignoreInput || isHurt_);
        myAnim_->setBool("Jumping", isJumping_);
    }
    if (stompBox) stompBox->setActive(velocity().y < 0 && !shieldUp());
}

void PlayerController::onPhysicsStep() {
    if (!started_) return;
    float dt = engine().time().deltaTime();
    jumpedBeforeStep_ = false;
    probeGround();
    if (isGrounded_ && fireBalled_) {
        setVelocity({0, 0});
        if (myAnim_) {
            myAnim_->setFloat("Speed", 0);
            myAnim_->setBool("Ground", true);
            myAnim_->setBool("Falling", false);
            myAnim_->setBool("Jumping", false);
        }
        fireBalled_ = false;
        setEnabled(false);
        return;
    }
    steer(dt);
    updateFlags(dt);
}

// ---- frame ----------------------------------------------------------------------------------

void PlayerController::onFrame() {
    if (!started_) return;
    float dt = engine().time().deltaTime();
    caveProbes();

    if (pendingSound_ && grassSoundSource_) {
        if (grassSoundSource_->isPlaying()) {
            if (pendingExpire_ < kPendingRustle) pendingExpire_ += dt;
            else pendingSound_ = false;
        } else {
            grassSoundSource_->play();
            pendingSound_ = false;
        }
    }

    groundMasks();
    handleJump(dt);

    Input* in = engine().service<Input>();
    if (in && in->getKeyDown(Key::A) && Attack) {
        Attack->setActive(true);
        invoke("EndAttack", 0.2f);
    }
    if (in && in->getButtonDown("Kick")) {
        kicking_ = true;
        if (myAnim_) myAnim_->setTrigger("kick");
    }
    updateShield(dt);
    if (shouldBeZero_) {
        moveFactor_ = 0;
        shouldBeZero_ = false;
    }
}

void PlayerController::groundMasks() {
    PhysicsWorld* w = engine().service<PhysicsWorld>();
    if (!w) return;
    Vec3 pos = node().position();
    RaycastHit hit = w->raycast(pos.xy(), {0, -1}, kMaskRay, whatIsGround);
    if (hit) {
        if (hit.collider->oneWay() && !(hit.collider->bounds().center.y < pos.y)) return;
        lastActive_ = hit.collider;
        enableMasks(hit.collider->node(), true);
    } else if (lastActive_) {
        enableMasks(lastActive_->node(), false);
        lastActive_.reset();
    }
}

void PlayerController::handleJump(float dt) {
    Input* in = engine().service<Input>();
    bool pressed = in && in->getButtonDown("Jump");
    // Frames can outrun physics steps: until the next step the hero still reads as grounded, so
    // a jump waits for that step to have run before another may start.
    if ((pressed || shouldJump_) && !jumpedBeforeStep_) {
        if (isGrounded_ && !ignoreInput) {
            shouldJump_ = false;  // the buffered press is used up
            jumpedBeforeStep_ = true;
            setVelocity({velocity().x, shieldUp() ? startJumpSpeed_ : jumpSpeed});
            offtheGround_ = false;
            if (shouldIgnore_) {
                if (runningSoundSource && runningSoundSource->isPlaying()) runningSoundSource->stop();
                ignoreGround_ = true;
            } else {
                LoseJump();
            }
            if (jumpSound) jumpSound->play();
        } else if (!isGrounded_ && !ignoreInput && !shouldJump_) {
            shouldJump_ = true;
            expireJump_ = kJumpBuffer;
        }
    }
    if (shouldJump_) {
        expireJump_ -= dt;
        if (expireJump_ <= 0) shouldJump_ = false;
    }
}

// ---- cave ambience --------------------------------------------------------------------------

void PlayerController::caveRay(Vec2 dir, LayerMask mask, bool approach, bool a) {
    PhysicsWorld* w = engine().service<PhysicsWorld>();
    if (!w || !bgSound_ || !caveSound_) return;
    const float F = soundFadeDistance;
    const float V0 = startVolume_;
    // Cave markers are triggers (the hero walks through them), so the rays must see triggers.
    RaycastHit hit = F > 0 ? w->raycast(node().position().xy(), dir, F, mask, QueryTriggers::Hit) : RaycastHit{};
    if (!hit) {
        if (bgSound_->volume < 0.15f * V0) bgSound_->volume = 0;
        if (caveSound_->volume < 0.1f) caveSound_->volume = 0;
        return;
    }
    float d = hit.distance;
    if (approach) {
        if (!caveSound_->isPlaying()) caveSound_->play();
        if (a) caveSound_->volume = 0.5f * (F - d) / F;
        else bgSound_->volume = 0.5f * V0 * (F - d) / F;
    } else if (a) {
        caveSound_->volume = 0.5f + 0.5f * d / F;
        bgSound_->volume = V0 * (F - d) / F;
    } else {
        caveSound_->volume = 0.5f * (F - d) / F;
        bgSound_->volume = 0.5f * V0 + 0.5f * V0 * d / F;
    }
}

void PlayerController::CaveFall() {
    float s = facingRight() ? 1.0f : -1.0f;
    Vec2 up = node().up().xy();
    bool right = facingRight();
    caveRay(up * -s, caveMaskLeft, true, right);
    caveRay(up * s, caveMaskLeft, false, right);
}

void PlayerController::caveProbes() {
    CaveFall();
    float s = facingRight() ? 1.0f : -1.0f;
    Vec2 ahead = node().right().xy() * s;
    bool right = facingRight();
    caveRay(ahead, caveMaskLeft, true, right);
    caveRay(ahead * -1.0f, caveMaskLeft, false, right);
    caveRay(ahead, caveMaskRight, true, !right);
    caveRay(ahead * -1.0f, caveMaskRight, false, !right);
}

// ---- shield ---------------------------------------------------------------------------------

void PlayerController::updateShield(float dt) {
    if (!Shield || !theLevelManager_) return;
    if (theLevelManager_->healthCount == LevelManager::kMaxHealth || TestShield) {
        Shield->setActive(true);
        if (!TestShield) shieldTime_ += dt;
        if (SoundSource* src = Shield->get<SoundSource>()) {
            if (initailvalue_ == -1) initailvalue_ = src->volume;
            src->volume = shieldTime_ <= soundFadeStartTime
                              ? initailvalue_
                              : initailvalue_ + initailvalue_ * ((shieldTime_ / -kShieldEndsAt) * soundFadeSpeed);
        }
        if (shieldTime_ >= kShieldBlinkAt && !shielding_) {
            shielding_ = true;
            ShieldFlicker();
        }
        if (shieldTime_ >= kShieldEndsAt) {
            waitBGM = false;
            if (auto* music = engine().findFirst<BackgroundMusic>()) music->UpdateSounds();
            Shield->setActive(false);
            theLevelManager_->healthCount -= 1;
            shieldTime_ = 0;
        }
    } else {
        waitBGM = false;
        Shield->setActive(false);
    }
}

void PlayerController::setShieldSpritesColor(Color c) {
    if (Shield) visuals::setColorInChildren(*Shield, c);
}

Routine PlayerController::shieldFlickerRoutine() {
    for (;;) {
        setShieldSpritesColor({1, 1, 1, 1});
        co_await wait(shieldTime_ * 0.1f / kShieldEndsAt);
        setShieldSpritesColor({1, 1, 1, 0});
        co_await wait(shieldTime_ * 0.1f / kShieldEndsAt);
        if (shieldTime_ == 0 || shieldTime_ == kShieldEndsAt) break;
    }
    setShieldSpritesColor({1, 1, 1, 1});
    shielding_ = false;
}

void PlayerController::ShieldFlicker() { startRoutine(shieldFlickerRoutine()); }

// ---- jump follow-up -------------------------------------------------------------------------

Routine PlayerController::loseJumpRoutine() {
    for (;;) {
        co_await endOfFrame();
        if (offtheGround_) {
            float vy = velocity().y;
            if (isGrounded_ && myRigidbody_ && vy != 0) {
                if (vy > 0) setVelocity({velocity().x, 0});
                else ignoreGround_ = true;
                co_return;
            }
        } else if (!isGrounded_) {
            if (runningSoundSource && runningSoundSource->isPlaying()) runningSoundSource->stop();
            offtheGround_ = true;
        }
    }
}

void PlayerController::LoseJump() { startRoutine(loseJumpRoutine()); }

// ---- small operations -----------------------------------------------------------------------

void PlayerController::StepSound() {
    if (runningSoundSource && runningSound) runningSoundSource->playOneShot(runningSound);
    if (playGrassSound_ && grassSoundSource_) {
        if (!grassSoundSource_->isPlaying()) {
            grassSoundSource_->play();
        } else {
            pendingExpire_ = 0;
            pendingSound_ = true;
        }
    }
}

void PlayerController::Jump() {
    isJumping_ = velocity().y > 3;
    if (myAnim_) myAnim_->setBool("Jumping", isJumping_);
}

void PlayerController::EndAttack() {
    if (Attack) Attack->setActive(false);
}

void PlayerController::EndKick() { invoke("ENDDKICK", 0.2f); }

void PlayerController::ShowKick() {
    if (!Kick) return;
    Kick->setActive(true);
    if (auto* col = Kick->get<Collider>()) col->setEnabled(true);
}

void PlayerController::ENDDKICK() {
    if (Kick) {
        Kick->setActive(false);
        if (auto* col = Kick->get<Collider>()) col->setEnabled(false);
    }
    kicking_ = false;
}

// ---- registration ---------------------------------------------------------------------------

namespace {
const Registrar<PlayerController> kRegister("PlayerController", [](TypeBuilder<PlayerController>& t) {
    using P = PlayerController;
    t.field("TestShield", &P::TestShield);
    t.field("soundFadeStartTime", &P::soundFadeStartTime);
    t.field("soundFadeSpeed", &P::soundFadeSpeed);
    t.field("ignoreInput", &P::ignoreInput);
    t.field("hurtTime", &P::hurtTime);
    t.field("force", &P::force);
    t.field("distance", &P::distance);
    t.field("Shield", &P::Shield);
    t.field("moveSpeed", &P::moveSpeed);
    t.field("bushLowJump", &P::bushLowJump);
    t.field("jumpSpeed", &P::jumpSpeed);
    t.field("groundCheck", &P::groundCheck);
    t.field("groundCheckRadius", &P::groundCheckRadius);
    t.field("whatIsGround", &P::whatIsGround);
    t.field("stompBox", &P::stompBox);
    t.field("Attack", &P::Attack);
    t.field("jumpSound", &P::jumpSound);
    t.field("landingSound", &P::landingSound);
    t.field("hurtSound", &P::hurtSound);
    t.field("runningSoundSource", &P::runningSoundSource);
    t.field("runningSound", &P::runningSound);
    t.field("grassSound", &P::grassSound);
    t.field("shieldDrumSound", &P::shieldDrumSound);
    t.field("caveMaskLeft", &P::caveMaskLeft);
    t.field("caveMaskRight", &P::caveMaskRight);
    t.field("soundFadeDistance", &P::soundFadeDistance);
    t.field("Kick", &P::Kick);
    t.op("StepSound", &P::StepSound);
    t.op("Jump", &P::Jump);
    t.op("EndAttack", &P::EndAttack);
    t.op("EndKick", &P::EndKick);
    t.op("ShowKick", &P::ShowKick);
    t.op("ENDDKICK", &P::ENDDKICK);
    t.op("CaveFall", &P::CaveFall);
    t.op("LoseJump", &P::LoseJump);
    t.op("ShieldFlicker", &P::ShieldFlicker);
});
}  // namespace
