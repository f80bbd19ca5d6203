#include "flow/BlueStar.h"

#include "flow/LoadLevel.h"
#include "platform/animation/Animator.h"
#include "platform/audio/SoundSource.h"
#include "platform/physics/Collider.h"
#include "state/PreferenceStore.h"
#include "state/SavedKeys.h"
#include "platform/core/Engine.h"

using namespace eng;
using state::PreferenceStore;
using state::SavedKeys;

void BlueStar::onCreate() {
    // A level scene opened without the level menu is the level its scene name says, wherever
    // its blue-star exit stands among the scene's objects; only a scene of no such name is
    // taken for the fallback.
    if (LoadLevel::LoadedLevelName.empty())
        LoadLevel::LoadedLevelName = LoadLevel::LoadedNameForScene(engine().activeScene() ? engine().activeScene()->name() : "");
    if (LoadLevel::LoadedLevelName.empty()) LoadLevel::LoadedLevelName = kFallbackLevel;
    std::string key = SavedKeys::blueStar(SavedKeys::levelKeyFromLoadedName(LoadLevel::LoadedLevelName));
    if (PreferenceStore::GetInt(key, 0) != 1) return;
    for (Node* n = &node(); n; n = n->parent())
        for (Collider* c : n->getAll<Collider>())
            if (c->isTrigger()) engine().destroy(c);
    if (SoundSource* s = node().getInParent<SoundSource>()) engine().destroy(s);
    if (Animator* a = node().getInParent<Animator>()) a->setEnabled(false);
    node().setActive(false);
}

namespace {
const Registrar<BlueStar> kRegister("BlueStar", nullptr);
}  // namespace
