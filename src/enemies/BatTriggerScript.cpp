/*
 * Switches the flock on at the hero's first entry and schedules deactivateBats by name. The flag
 * is what limits this to one flight: putting the flock away leaves it set, so walking in again
 * does nothing until it is cleared.
 */
#include "enemies/BatTriggerScript.h"

#include "platform/core/Engine.h"

void BatTriggerScript::onStart() { firstBatAppearance = false; }

void BatTriggerScript::onTriggerEnter(const eng::Contact& c) {
    // By name: the hero's own body, not the kick volume that shares its tag.
    if (!c.other || c.other->name != kHeroName || firstBatAppearance) return;
    if (bats) bats->setActive(true);
    // Set even when bats is empty, so that entry is used up too.
    firstBatAppearance = true;
    invoke("deactivateBats", kFlightSeconds);
}

void BatTriggerScript::deactivateBats() {
    if (bats) bats->setActive(false);
}

namespace {
const eng::Registrar<BatTriggerScript> kRegister("BatTriggerScript", [](eng::TypeBuilder<BatTriggerScript>& t) {
    t.field("bats", &BatTriggerScript::bats);
    t.field("firstBatAppearance", &BatTriggerScript::firstBatAppearance);
    t.op("deactivateBats", &BatTriggerScript::deactivateBats);
});
}  // namespace
