#include "platform/storage/PrefStorageSystem.h"

#include "platform/core/Engine.h"

namespace eng {

namespace {
// Before physics and audio, so that anything built after it can read saved values.
const SystemRegistrar<PrefStorageSystem> kRegister(15);

std::filesystem::path dataDirOf(const EngineConfig& config) {
    if (!config.dataDir.empty()) return config.dataDir;
    return PrefStorage::userDataDir(config.appName);
}
}  // namespace

PrefStorageSystem::PrefStorageSystem(Engine& engine) : storage_(dataDirOf(engine.config())) {
    engine.provide<PrefStorage>(&storage_);
}

}  // namespace eng
