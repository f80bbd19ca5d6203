/*
 * Provides the preference store's engine service: it takes the storage when built and reads the
 * secrets on first request.
 */
#include "state/PreferenceStoreContext.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace state {

namespace {
// Right after the storage system (15).
const eng::SystemRegistrar<PreferenceStoreContext> kRegister(16);
}  // namespace

PreferenceStoreContext::PreferenceStoreContext(eng::Engine& engine)
    : engine_(engine), storage_(engine.service<eng::PrefStorage>()), random_(std::random_device{}()) {
    engine.provide<PreferenceStoreContext>(this);
}

const PreferenceSecrets* PreferenceStoreContext::secrets() {
    if (!loaded_) {
        // Set before loading so that a failed read is not repeated; later calls return null
        // without logging again.
        loaded_ = true;
        secrets_ = PreferenceSecrets::load(engine_.config().contentDir, error_);
        if (!secrets_) eng::log::error(error_);
    }
    return secrets_ ? &*secrets_ : nullptr;
}

int PreferenceStoreContext::drawIndex() {
    // Both bounds are inclusive, so a table of 5 gives 0 to 4.
    std::uniform_int_distribution<int> pick(0, int(PreferenceSecrets::kTableSize) - 1);
    return pick(random_);
}

}  // namespace state
