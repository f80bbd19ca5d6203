/*
 * Puts the object's own particle system in world space on enable and back in local space on
 * disable; without a particle system neither call does anything.
 */
#include "presentation/Fireflies.h"

#include "platform/core/Engine.h"
#include "platform/animation/ParticleSystem.h"

using namespace eng;

void Fireflies::onEnable() {
    if (auto* ps = get<ParticleSystem>()) ps->setSimulationSpace(SimulationSpace::World);
}

void Fireflies::onDisable() {
    if (auto* ps = get<ParticleSystem>()) ps->setSimulationSpace(SimulationSpace::Local);
}

namespace {
const eng::Registrar<Fireflies> kRegister("Fireflies", [](eng::TypeBuilder<Fireflies>& t) { (void)t; });
}  // namespace
