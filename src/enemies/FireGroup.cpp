/*
 * Polls its jets each frame and restarts them together once none is still busy. A jet that no
 * longer exists is passed over, so it cannot hold up the rest.
 */
#include "enemies/FireGroup.h"

#include "platform/core/Engine.h"
#include "enemies/FireFlames.h"

using namespace eng;

void FireGroup::onStart() {
    fires.clear();
    for (FireFlames* f : node().getAllInChildren<FireFlames>(true)) fires.emplace_back(f);
}

void FireGroup::onFrame() {
    if (fires.empty()) return;
    for (auto& h : fires)
        if (FireFlames* f = h.get(); f && !f->readyToGo) return;
    for (auto& h : fires)
        if (FireFlames* f = h.get()) {
            // Clearing the flag keeps the next frame from starting a second cycle. Each jet waits
            // its own interval, so they blaze together only if their intervals match.
            f->readyToGo = false;
            if (f->node().activeInHierarchy()) f->startRoutine(f->FireChant(false));
        }
}

namespace {
const eng::Registrar<FireGroup> kRegister("FireGroup", [](eng::TypeBuilder<FireGroup>& t) { (void)t; });
}  // namespace
