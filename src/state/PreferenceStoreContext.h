// What the preference store needs in a running engine: the engine's preference storage, the
// check secrets read from content, and the random source of the table index.
// An engine service (engine.service<PreferenceStoreContext>()); PreferenceStore finds it
// through the running engine, so game code never touches it.
#pragma once
#include <optional>
#include <random>
#include <string>

#include "platform/storage/PrefStorage.h"
#include "platform/core/System.h"
#include "state/PreferenceSecrets.h"

namespace eng {
class Engine;
}

namespace state {

class PreferenceStoreContext : public eng::System {
public:
    explicit PreferenceStoreContext(eng::Engine& engine);

    // The secrets, read from the engine's content folder on first use (the game asks at
    // start-up and refuses to run without them). Null when they could not be read: the fault
    // is logged once as a content error and error() repeats it.
    const PreferenceSecrets* secrets();
    const std::string& error() const { return error_; }
    // Null only in an engine built without the storage system.
    eng::PrefStorage* storage() const { return storage_; }
    // A table index, uniform over 0 to 4.
    int drawIndex();

private:
    eng::Engine& engine_;
    bool loaded_ = false;
    std::optional<PreferenceSecrets> secrets_;
    std::string error_;
    eng::PrefStorage* storage_ = nullptr;
    std::mt19937 random_;
};

}  // namespace state
