/*
 * Collects the particle systems under fireFlies and turns their emission on or off as this
 * component is enabled or disabled.
 */
#include "level/Shield.h"

#include "platform/core/Engine.h"

void Shield::collect() {
    particleSystems.clear();
    if (fireFlies)
        for (eng::ParticleSystem* p : fireFlies->getAllInChildren<eng::ParticleSystem>(true)) particleSystems.emplace_back(p);
    collected_ = true;
}

void Shield::setEmission(bool on) {
    for (auto& h : particleSystems)
        if (h) h->emissionEnabled = on;
}

void Shield::onStart() { collect(); }

void Shield::onEnable() {
    // Enabling can come before onStart, so the list is gathered on demand; otherwise the first
    // activation would switch nothing.
    if (!collected_) collect();
    setEmission(true);
}

void Shield::onDisable() { setEmission(false); }

namespace {
const eng::Registrar<Shield> kRegister("Shield", [](eng::TypeBuilder<Shield>& t) {
    t.field("fireFlies", &Shield::fireFlies);
});
}  // namespace
