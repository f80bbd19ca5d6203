/*
 * Samples the camera and the emitter's start values on enable, then each frame eases the object
 * toward a target near the view and rewrites particle speed and size from those samples. The
 * vertical position and the view height keep their values from the last enable; only the view's
 * upper corner is read again each frame. heroBody supplies the movement that picks the easing
 * speed, and Respawned moves the object without easing.
 */
#include "presentation/ParticaleFollowPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "level/LevelManager.h"
#include "level/PlayerController.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/physics/Body.h"
#include "platform/render/Camera.h"

using namespace eng;

namespace {
constexpr float kAhead = 30;          // units ahead of the view's right edge
constexpr float kRunning = 1;         // hero speed, units/s, from which it counts as running
constexpr float kZoomShare = 0.25f;   // cameraMultiplier per unit of orthographic size
}  // namespace

void ParticaleFollowPlayer::onEnable() {
    Camera* main = Camera::main();
    Camera* sizer = camera ? camera.get() : main;
    // An orthographic size of 4 gives 1 and a size of 6 gives 1.5. Whenever a camera is found,
    // this replaces the value set in content.
    if (sizer) cameraMultiplier = sizer->orthographicSize * kZoomShare;
    if (main) {
        visibleLower = main->viewportToWorldPoint({0, 0, 0});
        visibleUpper = main->viewportToWorldPoint({1, 1, 1});
        yOffset = main->viewportToWorldPoint({0.5f, 0.5f, 0.5f}).y;
        visibleWorldWidth = visibleUpper.y - visibleLower.y;
        // Starts at the view's right edge, and onFrame then eases it the further 30 units ahead.
        node().setPosition({visibleUpper.x, yOffset, node().position().z});
    }
    RainFallParticleSystem = get<ParticleSystem>();
    // Taken once: a second enable must not multiply what the first already scaled.
    if (ParticleSystem* ps = RainFallParticleSystem.get(); ps && !taken_) {
        taken_ = true;
        initialStartSpeed = {ps->startSpeed.low, ps->startSpeed.high};
        initialStartSize = {ps->startSize.low, ps->startSize.high};
        initialRate = ps->rateOverTime;
        // The emission rate is written only here, so changing `intensity` after the first enable
        // has no effect on it.
        ps->rateOverTime = initialRate * intensity;
    }
}

bool ParticaleFollowPlayer::heroAlive() const {
    PlayerController* hero = PlayerController::instance;
    LevelManager* lm = hero ? hero->levelManager() : nullptr;
    // Without a level (a menu with weather) there is no death to wait out.
    return !lm || lm->healthCount > 0;
}

void ParticaleFollowPlayer::onFrame() {
    if (!heroAlive()) return;
    if (Camera* main = Camera::main()) visibleUpper = main->viewportToWorldPoint({1, 1, 1});
    Vec3 here = node().position();
    Vec3 target{visibleUpper.x + kAhead, yOffset, here.z};

    float speed = idleSpeed;
    if (Body* body = heroBody()) {
        Vec2 v = body->velocity();
        // The whole velocity counts, not just its horizontal part: falling at 1 unit/s or running
        // left at 3 both select forwardRunSpeed. Only below that does the sign of x decide.
        if (std::sqrt(v.x * v.x + v.y * v.y) >= kRunning) speed = forwardRunSpeed;
        else speed = v.x >= 0 ? idleSpeed : backRunSpeed;
    }
    // The clamp keeps a long frame from overshooting the target. At speed 0.5 a frame of 0.02 s
    // covers 1% of the remaining distance.
    float f = std::clamp(engine().time().deltaTime() * speed, 0.0f, 1.0f);
    node().setPosition(here + (target - here) * f);
    // A view 10 units high with the default multiplier gives a vertical scale of 4.8.
    node().setLocalScale({1, visibleWorldWidth * HeightMultiplier, 1});

    if (ParticleSystem* ps = RainFallParticleSystem.get()) {
        // Computed from the stored start values and not the current ones, otherwise the multiplier
        // would compound every frame.
        ps->startSpeed = FloatRange(initialStartSpeed.x * cameraMultiplier, initialStartSpeed.y * cameraMultiplier);
        ps->startSize = FloatRange(initialStartSize.x * cameraMultiplier, initialStartSize.y * cameraMultiplier);
    }
}

Body* ParticaleFollowPlayer::heroBody() const {
    if (player) return player.get();
    return PlayerController::instance ? PlayerController::instance->body() : nullptr;
}

void ParticaleFollowPlayer::Respawned() {
    float x = node().position().x;
    // Without a hero body x stays as it is, and only the height is reset.
    if (Body* body = heroBody()) x = body->node().position().x;
    node().setPosition({x, yOffset, node().position().z});
}

namespace {
const eng::Registrar<ParticaleFollowPlayer> kRegister("ParticaleFollowPlayer", [](eng::TypeBuilder<ParticaleFollowPlayer>& t) {
    t.field("idleSpeed", &ParticaleFollowPlayer::idleSpeed);
    t.field("forwardRunSpeed", &ParticaleFollowPlayer::forwardRunSpeed);
    t.field("backRunSpeed", &ParticaleFollowPlayer::backRunSpeed);
    t.field("cameraMultiplier", &ParticaleFollowPlayer::cameraMultiplier);
    t.field("camera", &ParticaleFollowPlayer::camera);
    t.field("HeightMultiplier", &ParticaleFollowPlayer::HeightMultiplier);
    t.field("player", &ParticaleFollowPlayer::player);
    t.field("intensity", &ParticaleFollowPlayer::intensity);
    t.op("Respawned", &ParticaleFollowPlayer::Respawned);
});
}  // namespace
