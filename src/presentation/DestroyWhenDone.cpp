/*
 * Gathers handles to the particle systems at start, then polls their counts: it waits for a first
 * particle, then destroys the node once the sum is zero.
 */
#include "presentation/DestroyWhenDone.h"

#include "platform/core/Engine.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/physics/Collider.h"

using namespace eng;

namespace {
constexpr int kHarmlessBelow = 15;  // "Explosion Color" particles at which the collider goes off
}

void DestroyWhenDone::onStart() {
    particleSystems.clear();
    for (ParticleSystem* ps : node().getAllInChildren<ParticleSystem>(true)) particleSystems.emplace_back(ps);
}

void DestroyWhenDone::onFrame() {
    if (!started) {
        for (auto& h : particleSystems)
            if (ParticleSystem* ps = h.get(); ps && ps->particleCount() > 0) {
                started = true;
                break;
            }
        // Without this wait, an effect that has not emitted yet would sum to 0 and be destroyed at
        // once.
        if (!started) return;
    }
    parts = 0;
    for (auto& h : particleSystems) {
        ParticleSystem* ps = h.get();
        if (!ps) continue;
        parts += ps->particleCount();
        // 16 particles leave the collider on, 15 switch it off; 0 counts too, even before this
        // part has emitted.
        if (ps->node().name == "Explosion Color" && ps->particleCount() <= kHarmlessBelow)
            if (Collider* c = get<Collider>()) c->setEnabled(false);
    }
    if (parts == 0) engine().destroy(&node());
}

namespace {
const eng::Registrar<DestroyWhenDone> kRegister("DestroyWhenDone", [](eng::TypeBuilder<DestroyWhenDone>& t) { (void)t; });
}  // namespace
