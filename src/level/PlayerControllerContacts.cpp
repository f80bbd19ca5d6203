// The hero's contact handling: pickups, checkpoints, finishes, kill planes, grass, bushes,
// pushers, glow balls, platforms and the ground that frames the camera.
#include <algorithm>
#include <cctype>

#include "enemies/FireBall.h"
#include "level/PhysicsLayers.h"
#include "flow/LevelClear.h"
#include "level/CameraController.h"
#include "level/CheckpointController.h"
#include "level/CircularMovement.h"
#include "level/HurtPlayer.h"
#include "level/LevelManager.h"
#include "level/MovingObject.h"
#include "level/PlayerController.h"
#include "level/Timer.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "level/Visuals.h"
#include "settings/BackgroundMusic.h"
#include "story/CollectionPaper.h"
#include "story/PaperCollected.h"
#include "state/PreferenceStore.h"
#include "state/SavedKeys.h"

using namespace eng;

namespace {

// Lifetime handed to the delayed destroy in spawnPickupEffect.
constexpr float kPickupEffectLife = 3;  // seconds
constexpr float kGrassSlowdown = -3;
constexpr float kGrassEnterJumpLoss = 2;

// Switches the whole hero/enemy layer pair rather than one enemy, so while the hero is hidden no
// body on the enemies layer collides with it. Without a physics world the call does nothing.
void setBushPassThrough(bool hidden) {
    if (PhysicsWorld* w = Engine::current().service<PhysicsWorld>()) w->setLayerCollision(layers::kHero, layers::kEnemies, !hidden);
}

// Matches the word anywhere in the name and in any case, so "Ground 0 StaticCam" counts. TileGrid
// appends " staticcam" to its collider names to be recognised here.
bool isStaticCam(const Node& n) {
    std::string lower = n.name;
    // Goes through unsigned char because std::tolower is undefined for negative char values.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
    return lower.find("staticcam") != std::string::npos;
}

void enableMasks(Node& n, bool on) { visuals::enableInChildren(n, "SpriteMask", on); }

void contentError(const Node& at, const std::string& what) {
    log::error("content error: object '" + at.path() + "': " + what);
}

// The object of the body that was touched (the collider's own object for static scenery).
Node* otherObject(const Contact& c) {
    if (c.otherBody) return &c.otherBody->node();
    return c.other;
}

}  // namespace

// Rejects a contact when the first collider in the trigger's touching list sits on the object
// named "Kick", so a kick reaching a checkpoint or finish does not set it off. Only that first
// entry is looked at; a non-trigger, an empty list or a null first entry also fails.
bool PlayerController::finishContactPasses(const Contact& c) const {
    Collider* entered = c.otherCollider;
    if (!entered || !entered->isTrigger()) return false;
    std::vector<Collider*> touching = entered->touching();
    if (touching.empty() || !touching.front()) return false;
    return touching.front()->node().name != "Kick";
}

void PlayerController::spawnPickupEffect(const std::string& path, const Node& at) {
    if (Node* fx = engine().spawn(path, at.position(), at.rotation())) engine().destroy(fx, kPickupEffectLife);
}

// Reached only when a health pickup brings health to the maximum. The music's sound source is
// disabled, not stopped, so it stays silent until something enables it again.
void PlayerController::shieldFromHealth() {
    if (shieldAudio_ && shieldDrumSound) shieldAudio_->playOneShot(shieldDrumSound);
    if (auto* music = engine().findFirst<BackgroundMusic>())
        if (auto* src = music->get<SoundSource>()) src->setEnabled(false);
    waitBGM = true;
}

// The tag comes from the collider's own object, while effects, deactivation and component lookups
// use c.other. The tests are independent ifs on a reference, so a tag changed in one branch is
// what the later tests see.
void PlayerController::onTriggerEnter(const Contact& c) {
    if (!c.other || !c.otherCollider) return;
    Node& other = *c.other;
    const std::string& tag = c.otherCollider->node().tag;

    if (tag == "KillPlane") {
        if (hurtSound) hurtSound->play();
        if (theLevelManager_) theLevelManager_->Respawn();
    }
    if (tag == "TimeFreeze") {
        spawnPickupEffect("TimeFreezeEffect", other);
        other.setActive(false);
        Timer::froze = true;
    }
    if (tag == "Checkpoint" && finishContactPasses(c)) {
        if (auto* cp = other.get<CheckpointController>()) cp->Passed();
        else contentError(other, "field 'CheckpointController': a \"Checkpoint\" needs a CheckpointController");
        // Retagging keeps this object from matching "Checkpoint" on a later entry. The respawn
        // position below moves here even when the CheckpointController is missing.
        other.tag = "CheckpointPassed";
        respawnPosition_ = other.position();
    }
    // Jump speed is always derived from startJumpSpeed_, never from its current value, so repeated
    // calls do not add up: a start value of 12 gives 10 on entry. onTriggerStay then replaces the
    // entry loss with bushLowJump.
    if (tag == "GrassPrototype") {
        playGrassSound_ = true;
        if (!shieldUp()) {
            moveFactor_ = kGrassSlowdown;
            jumpSpeed = startJumpSpeed_ - kGrassEnterJumpLoss;
        }
    }
    if (tag == "HiddingBush") setBushPassThrough(true);
    if (tag == "HealthUP") {
        spawnPickupEffect("HealthCircle", other);
        // Only the pickup that raises health from one below the maximum to the maximum triggers
        // shieldFromHealth. At full health the pickup is still used up, with its effect but no
        // gain.
        if (theLevelManager_ && theLevelManager_->healthCount < LevelManager::kMaxHealth) {
            theLevelManager_->healthCount += 1;
            if (theLevelManager_->healthCount == LevelManager::kMaxHealth) shieldFromHealth();
        }
        other.setActive(false);
    }
    if (tag == "Finish" && finishContactPasses(c)) {
        if (LevelClear::instance) LevelClear::instance->Cleared();
        else contentError(other, "field 'LevelClear': a \"Finish\" needs a LevelClear in the level");
    }
    if (tag == "BlueStarFinish" && finishContactPasses(c)) {
        if (LevelClear::instance) LevelClear::instance->ClearedBlueStar();
        else contentError(other, "field 'LevelClear': a \"BlueStarFinish\" needs a LevelClear in the level");
    }
    if (tag == "VarooStone") {
        using state::PreferenceStore, state::SavedKeys;
        // This key is a flag that stays 1 however often it is set, while kVarooStones below grows
        // by one with each stone.
        PreferenceStore::SetInt(SavedKeys::kLevelStone, 1);
        spawnPickupEffect("StoneCollect", other);
        PreferenceStore::AddInt(SavedKeys::kVarooStones, 1);
        engine().destroy(&other);
    }
    if (tag == "PaperLevel") {
        // The paper disappears and shows its effect even when its component or key is missing; in
        // those cases an error is logged and nothing is saved.
        other.setActive(false);
        auto* paper = other.get<CollectionPaper>();
        if (!paper) contentError(other, "field 'CollectionPaper': a \"PaperLevel\" needs a CollectionPaper");
        else if (paper->prefsKey.empty()) contentError(other, "field 'CollectionPaper.prefsKey': a story paper needs the key it saves");
        else {
            // Saved before the flight into the interface, so the paper counts even in a level
            // without a PaperCollected.
            state::PreferenceStore::SetInt(paper->prefsKey, 1);
            // Players like to see where the paper went: it flies into the interface.
            if (PaperCollected::instance) PaperCollected::instance->Collected(other.position(), paper->prefsKey);
        }
        spawnPickupEffect("PaperCollect", other);
    }
    if (tag == "GlowBall") {
        if (FireBall::instance) FireBall::instance->StartIt();
        else contentError(other, "field 'FireBall': a \"GlowBall\" needs a FireBall in the level");
        // Runs even when no FireBall was found, so the hero is frozen in either case.
        freezeInGlowBall();
    }
}

// Stops the hero at once and takes input away; fireBalled_ distinguishes this hold from the
// "RobotPush" one, which also sets ignoreInput and remaininigdistance_.
void PlayerController::freezeInGlowBall() {
    setVelocity({0, 0});
    ignoreInput = true;
    fireBalled_ = true;
    remaininigdistance_ = 100;
}

// Repeats the entry effects for as long as the overlap lasts. This matters when two grass or bush
// triggers overlap: leaving one restores the normal state, and the next stay event of the other
// applies it again. A shield that drops while the hero stands in grass also lets the slowdown
// start here.
void PlayerController::onTriggerStay(const Contact& c) {
    if (!c.otherCollider) return;
    const std::string& tag = c.otherCollider->node().tag;
    if (tag == "GrassPrototype") {
        playGrassSound_ = true;
        if (!shieldUp()) {
            moveFactor_ = kGrassSlowdown;
            jumpSpeed = startJumpSpeed_ - bushLowJump;
        }
    }
    if (tag == "HiddingBush") setBushPassThrough(true);
}

// Restores the values without asking for the shield, which is harmless when the grass never
// changed them.
void PlayerController::onTriggerExit(const Contact& c) {
    if (!c.otherCollider) return;
    const std::string& tag = c.otherCollider->node().tag;
    if (tag == "GrassPrototype") {
        playGrassSound_ = false;
        moveFactor_ = 0;
        jumpSpeed = startJumpSpeed_;
    }
    if (tag == "HiddingBush") setBushPassThrough(false);
}

// Reads the collider's own tag, not the body's as the platform tests do, so one part of a larger
// body can be a slide.
void PlayerController::onContactStay(const Contact& c) {
    if (c.otherCollider && c.otherCollider->node().tag == "Slide") slide_ = true;
}

void PlayerController::onContactBegin(const Contact& c) {
    if (!c.otherCollider) return;
    Collider& touched = *c.otherCollider;
    Node* other = otherObject(c);
    if (!other) return;
    if (touched.oneWay()) shouldIgnore_ = true;

    // With the shield up the enemy is destroyed through the HurtPlayer found on the touched object
    // or its parents; otherwise the hero loses input and remaininigdistance_ restarts from
    // distance.
    if (other->tag == "RobotPush") {
        if (shieldUp()) {
            if (auto* hp = touched.node().getInParent<::HurtPlayer>()) hp->DestroyEnemy();
        } else {
            ignoreInput = true;
            remaininigdistance_ = distance;
        }
    }
    // As a child of the platform the hero is carried along by its movement; onContactEnd undoes
    // this.
    if (other->tag == "MovingPlatform") node().setParent(other);
    if (other->tag == "CircularPlatform") node().setParent(other);

    // Everything below concerns ground only: first the camera framing, then the sprite masks.
    if (other->layer() != layers::kGround) return;
    if (isStaticCam(*other)) {
        auto* circle = other->get<CircularMovement>();
        // The MovingObject is looked for on the parent, whereas CircularMovement must be on the
        // touched object itself. When both exist, the circle wins.
        auto* mover = other->parent() ? other->parent()->get<MovingObject>() : nullptr;
        CameraController* cam = CameraController::instance;
        if (!circle && !mover) {
            if (cam) {
                cam->staticP = true;
                cam->movingP = false;
            }
            CameraController::groundMin = false;
            // Fixed ground frames the camera at the hero's own height at the moment of contact.
            CameraController::staticY = node().position().y;
        } else if (circle) {
            if (cam) {
                cam->staticP = false;
                cam->movingP = true;
            }
            CameraController::groundMin = false;
            float cy = circle->rotationCenter ? circle->rotationCenter->position().y : 0;
            // The top of the circular path: a centre at y 4 with radius 2.5 gives 6.5. Without a
            // centre object the height is just the radius.
            CameraController::staticY = cy + circle->rotationRadius;
        } else {
            if (cam) {
                cam->staticP = false;
                cam->movingP = true;
            }
            // Uses the middle of the mover's path, so the framing height does not follow the
            // platform up and down.
            CameraController::staticY = mover->center.y;
            CameraController::groundMin = true;
        }
    } else if (CameraController::staticY != CameraController::kNoStaticY) {
        // Ordinary ground clears the fixed height so that an earlier staticcam surface stops
        // framing the camera.
        CameraController::staticY = CameraController::kNoStaticY;
    }
    // One-way ground gets its masks only when its centre is below the hero: with the centre at y
    // 3, a hero at 4 enables them and a hero at 2, coming from beneath, does not.
    if (touched.oneWay() && !(touched.bounds().center.y < node().position().y)) return;
    enableMasks(*other, true);
}

// The one-way and slide flags are cleared before the null check, so they are released even if the
// touched object can no longer be found.
void PlayerController::onContactEnd(const Contact& c) {
    if (!c.otherCollider) return;
    Collider& touched = *c.otherCollider;
    Node* other = otherObject(c);
    if (touched.oneWay()) shouldIgnore_ = false;
    if (touched.node().tag == "Slide") slide_ = false;
    if (!other) return;
    if (other->tag == "MovingPlatform") {
        node().setParent(nullptr);
        moveFactor_ = 0;
    }
    if (other->tag == "CircularPlatform") {
        node().setParent(nullptr);
        moveFactor_ = 0;
        shouldBeZero_ = true;
    }
    if (other->layer() != layers::kGround) return;
    // Reverses the groundMin = false that landing on circular ground set.
    if (isStaticCam(*other) && other->get<CircularMovement>()) CameraController::groundMin = true;
    enableMasks(*other, false);
}
