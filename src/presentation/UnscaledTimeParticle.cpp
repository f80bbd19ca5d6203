/*
 * Sets useUnscaledTime once at start on the object's own particle system; if there is none,
 * nothing happens.
 */
#include "presentation/UnscaledTimeParticle.h"

#include "platform/core/Engine.h"
#include "platform/animation/ParticleSystem.h"

void UnscaledTimeParticle::onStart() {
    particleSystem = get<eng::ParticleSystem>();
    if (eng::ParticleSystem* ps = particleSystem.get()) ps->useUnscaledTime = true;
}

namespace {
const eng::Registrar<UnscaledTimeParticle> kRegister("UnscaledTimeParticle", [](eng::TypeBuilder<UnscaledTimeParticle>& t) {
    (void)t;
});
}  // namespace
