/*
 * Walks an enemy between two points with the shared patrol helpers, then adds its own vertical
 * bobbing on top. Nothing moves until both patrol points are there, bobbing included.
 */
#include "enemies/EnemyController.h"

#include "platform/core/Engine.h"
#include "enemies/PatrolRules.h"
#include "platform/physics/Body.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

void EnemyController::onStart() {
    // Fetched before the early return because every walker needs it, not just the hedgehog.
    myRigidbody = get<eng::Body>();
    if (node().name != kHedgehogName) return;
    // The hedgehog's spines stick out past a box: its collider takes the sprite's outline.
    auto* renderer = get<eng::SpriteRenderer>();
    if (!renderer || !renderer->sprite) return;
    eng::Rect r = renderer->localRect();
    float inset = 0.2f * std::min(r.w, r.h);
    // Five corners make a narrow base, wide flanks and a peak. A sprite 2 wide and 1 high gets an
    // inset of 0.2: the base runs from 0.2 to 1.8, the flanks stand at 0.45 and the peak is at 1
    // on height 1.
    auto* poly = node().add<eng::PolygonCollider>();
    poly->setPoints({{r.x + inset, r.y},
                     {r.x + r.w - inset, r.y},
                     {r.x + r.w, r.y + r.h * 0.45f},
                     {r.x + r.w * 0.5f, r.y + r.h},
                     {r.x, r.y + r.h * 0.45f}});
}

void EnemyController::onFrame() {
    if (!patrol::hasPoints(*this, leftPoint, rightPoint, reported_)) return;
    patrol::walk(node(), *leftPoint, *rightPoint, movingRight, myRigidbody.get(), moveSpeed);
    if (shouldTurn) patrol::face(node(), movingRight, -1);
    if (upDown) bob();
}

// The direction flips only after a limit is passed, so the enemy overshoots by up to one step. A
// missing limit means no turn on that side.
void EnemyController::bob() {
    float dy = upMoveSpeed * engine().time().deltaTime();
    node().translate({0, up ? dy : -dy, 0});
    float y = node().position().y;
    if (up && upLimit && y > upLimit->position().y) up = false;
    else if (downLimit && y < downLimit->position().y) up = true;
}

namespace {
const eng::Registrar<EnemyController> kRegister("EnemyController", [](eng::TypeBuilder<EnemyController>& t) {
    t.field("leftPoint", &EnemyController::leftPoint);
    t.field("rightPoint", &EnemyController::rightPoint);
    t.field("upLimit", &EnemyController::upLimit);
    t.field("downLimit", &EnemyController::downLimit);
    t.field("moveSpeed", &EnemyController::moveSpeed);
    t.field("upDown", &EnemyController::upDown);
    t.field("upMoveSpeed", &EnemyController::upMoveSpeed);
    t.field("movingRight", &EnemyController::movingRight);
    t.field("shouldTurn", &EnemyController::shouldTurn);
});
}  // namespace
