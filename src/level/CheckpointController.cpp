/*
 * Publishes the latest started flag through a static pointer and records when it is passed.
 * Passed() may run repeatedly, setting the same state each time, but its sound plays once.
 * Disabling the flag withdraws the pointer and forgets the passing, yet keeps soundHasPlayed.
 */
#include "level/CheckpointController.h"

#include "platform/core/Engine.h"
#include "enemies/FireBall.h"
#include "platform/animation/Animator.h"

CheckpointController* CheckpointController::instance = nullptr;

void CheckpointController::onStart() { instance = this; }

void CheckpointController::onDisable() {
    // Another flag may have taken the pointer since; only the current holder may clear it.
    if (instance == this) instance = nullptr;
    passed = false;
}

// The published flag never outlives its object, whatever order the teardown takes.
void CheckpointController::onDestroy() {
    if (instance == this) instance = nullptr;
}

void CheckpointController::Passed() {
    passed = true;
    if (auto* anim = get<eng::Animator>()) anim->setBool("Has Passed", true);
    if (clearedFireball && FireBall::instance) FireBall::instance->cleared = true;
    if (!soundHasPlayed) {
        if (checkSound) checkSound->play();
        // Set even when no sound is assigned.
        soundHasPlayed = true;
    }
}

namespace {
const eng::Registrar<CheckpointController> kRegister("CheckpointController", [](eng::TypeBuilder<CheckpointController>& t) {
    t.field("checkSound", &CheckpointController::checkSound);
    t.field("clearedFireball", &CheckpointController::clearedFireball);
    t.op("Passed", &CheckpointController::Passed);
});
}  // namespace
