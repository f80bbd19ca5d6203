/*
 * Destroys its own object on creation when the saved kLevelStone value is 1; with nothing saved it
 * stays.
 */
#include "flow/LevelStoneCheck.h"

#include "state/PreferenceStore.h"
#include "state/SavedKeys.h"
#include "platform/core/Engine.h"

void LevelStoneCheck::onCreate() {
    if (state::PreferenceStore::GetInt(state::SavedKeys::kLevelStone, 0) == 1) engine().destroy(&node());
}

namespace {
const eng::Registrar<LevelStoneCheck> kRegister("LevelStoneCheck", nullptr);
}  // namespace
