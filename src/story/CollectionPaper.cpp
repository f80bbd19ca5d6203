#include "story/CollectionPaper.h"

#include "platform/core/Engine.h"
#include "state/PreferenceStore.h"
#include "state/SavedKeys.h"

void CollectionPaper::onCreate() {
    if (storyID.empty()) {
        // Without an id every such paper would share the one key "story" and no archive entry
        // could ever open from it; the paper stays in the level so the run goes on.
        eng::log::error("content error: object '" + node().path() + "': field 'CollectionPaper.storyID': a story paper needs its story id");
        prefsKey.clear();
        return;
    }
    prefsKey = state::SavedKeys::story(storyID);
    if (state::PreferenceStore::GetInt(prefsKey, 0) == 1) engine().destroy(&node());
}

namespace {
const eng::Registrar<CollectionPaper> kRegister("CollectionPaper", [](eng::TypeBuilder<CollectionPaper>& t) {
    t.field("storyID", &CollectionPaper::storyID);
});
}  // namespace
