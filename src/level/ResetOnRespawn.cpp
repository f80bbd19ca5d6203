/*
 * Records an object's pose at start and writes it back when ResetObject is called, clearing
 * velocity and passing the respawn on to the components found beside it. The snapshot from onStart
 * must exist before the first reset.
 */
#include "level/ResetOnRespawn.h"

#include "platform/core/Engine.h"
#include "bosses/Boss3Controller.h"
#include "bosses/BossController.h"
#include "bosses/VillainController.h"
#include "bosses/boxHurtPlayer.h"
#include "presentation/ParticaleFollowPlayer.h"

void ResetOnRespawn::onStart() {
    startPosition = node().position();
    startRotation = node().rotation();
    startLocalScale = node().localScale();
    myRigidbody = get<eng::Body>();
    bossController = get<BossController>();
}

void ResetOnRespawn::ResetObject() {
    if (auto* v = get<VillainController>()) v->ReSpawned();
    if (auto* b = get<boxHurtPlayer>()) b->Respawned();
    // The villain and box hooks have already run, so this pose overrides any they set; the
    // remaining hooks run after it and see the restored pose.
    node().setPosition(startPosition);
    node().setRotation(startRotation);
    node().setLocalScale(startLocalScale);
    if (bossController) bossController->Respawned();
    if (auto* b3 = get<Boss3Controller>()) b3->Respawned();
    if (myRigidbody) myRigidbody->setVelocity({0, 0});
    if (auto* p = get<ParticaleFollowPlayer>()) p->Respawned();
}

namespace {
const eng::Registrar<ResetOnRespawn> kRegister("ResetOnRespawn", [](eng::TypeBuilder<ResetOnRespawn>& t) {
    t.op("ResetObject", &ResetOnRespawn::ResetObject);
});
}  // namespace
