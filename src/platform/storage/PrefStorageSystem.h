// Owns the engine's preference storage and offers it as the service PrefStorage:
//   engine.service<PrefStorage>()
// The database lives in EngineConfig::dataDir, or in the user's data folder for
// EngineConfig::appName when that is empty. It is opened on first use.
#pragma once
#include "platform/storage/PrefStorage.h"
#include "platform/core/System.h"

namespace eng {

class Engine;

class PrefStorageSystem : public System {
public:
    explicit PrefStorageSystem(Engine& engine);
    PrefStorage& storage() { return storage_; }

private:
    PrefStorage storage_;
};

}  // namespace eng
