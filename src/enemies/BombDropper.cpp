/*
 * Runs a countdown that spawns one bomb at a time and lights a marker where it should land. Each
 * frame first settles whether the current bomb is still falling, then counts down and perhaps
 * drops, and last sets the marker from the result. That order lets a new bomb fall in the same
 * frame its predecessor is found gone.
 */
#include "enemies/BombDropper.h"

#include <algorithm>
#include <cmath>

#include "level/PhysicsLayers.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/SpriteRenderer.h"

using namespace eng;

namespace {
constexpr float kGroundReach = 40;     // units below the hatch searched for the landing place
constexpr float kLostAfter = 6;        // seconds after which a bomb that never landed is removed
constexpr float kFaintest = 0.35f;     // the warning's opacity when it first shows
constexpr float kFlickerRate = 14;     // radians per second of the warning's flicker
constexpr float kFlicker = 0.12f;      // how far the flicker dims the warning
}  // namespace

void BombDropper::onStart() {
    untilDrop = startTime;
    if (Node* w = warning.get()) {
        glow_ = w->get<SpriteRenderer>();
        if (PhysicsWorld* world = engine().service<PhysicsWorld>()) {
            Vec3 at = node().position();
            RaycastHit hit = world->raycast(at.xy(), {0, -1}, kGroundReach, LayerMask::of({layers::kGround}));
            // Only x and y move to the ground; the marker keeps its z and so its depth in the
            // scene. With no ground in reach it stays where it was placed.
            if (hit) w->setPosition({hit.point.x, hit.point.y, w->position().z});
        }
        w->setActive(false);
    }
}

void BombDropper::onFrame() {
    float dt = engine().time().deltaTime();
    // A bomb marked destroyed counts as gone even if the handle still resolves.
    if (Node* b = current.get(); b && !b->destroyed()) {
        falling_ += dt;
        if (falling_ > kLostAfter) {
            engine().destroy(b);
            current = {};
        }
    } else {
        current = {};
    }

    untilDrop -= dt;
    if (untilDrop <= 0 && !current.get()) {
        drop();
        // Adding the period instead of restarting it keeps the beat: a drop due 0.02 s ago with
        // dropTime 3 sets 2.98. A bomb that falls for longer than a period would leave a debt,
        // which is cut to zero so that drops don't pile up.
        untilDrop = std::max(untilDrop + dropTime, 0.0f);
    }

    if (current.get()) showWarning(1);
    else if (untilDrop <= warningTime) showWarning(warningTime > 0 ? 1 - untilDrop / warningTime : 1);
    else if (Node* w = warning.get()) w->setActive(false);
}

void BombDropper::drop() {
    if (!bomb) {
        if (!reported_) log::error(node().path() + ": BombDropper needs a bomb to drop; it drops nothing");
        reported_ = true;
        return;
    }
    Node* b = engine().spawn(bomb, node().position(), node().rotation());
    if (!b) return;
    if (Node* fuse = b->find("Fuse")) fuse->setActive(true);
    current = b;
    falling_ = 0;
    ++dropped;
    if (SoundSource* s = get<SoundSource>()) s->play();
}

void BombDropper::showWarning(float strength) {
    Node* w = warning.get();
    if (!w) return;
    w->setActive(true);
    if (SpriteRenderer* r = glow_.get()) {
        // The sine swings this factor between 1 and 0.88, so flicker only ever dims the glow.
        float flicker = 1 - kFlicker * 0.5f * (1 + std::sin(float(engine().time().time()) * kFlickerRate));
        r->color.a = (kFaintest + (1 - kFaintest) * std::clamp(strength, 0.0f, 1.0f)) * flicker;
    }
}

namespace {
const eng::Registrar<BombDropper> kRegister("BombDropper", [](eng::TypeBuilder<BombDropper>& t) {
    t.field("bomb", &BombDropper::bomb);
    t.field("startTime", &BombDropper::startTime);
    t.field("dropTime", &BombDropper::dropTime);
    t.field("warningTime", &BombDropper::warningTime);
    t.field("warning", &BombDropper::warning);
});
}  // namespace
