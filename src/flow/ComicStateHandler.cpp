/*
 * Decides, whenever the button is enabled, whether it is hidden, locked or open. The button's name
 * gives the level key, the map's count of unlocked levels decides visibility, and the stored value
 * of the key decides between locked and open. The decision is not refreshed while the button stays
 * enabled.
 */
#include "flow/ComicStateHandler.h"

#include "flow/LoadLevel.h"
#include "flow/MapLockController.h"
#include "platform/interface/Button.h"
#include "platform/interface/Image.h"
#include "state/PreferenceStore.h"
#include "state/SavedKeys.h"
#include "platform/core/Engine.h"

using namespace eng;
using state::PreferenceStore;
using state::SavedKeys;

void ComicStateHandler::onEnable() {
    Resources& res = engine().resources();
    comicLocked = res.load<Sprite>("Levels/Level-Locked");
    comicUnlocked = res.load<Sprite>("Levels/comicButton");
    // Written before any key is read, so the button for level 1 always finds its level open.
    PreferenceStore::SetInt(SavedKeys::levelKey(1), 1);
    prefsKey = SavedKeys::levelKeyFromButtonName(node().name);
    int number = 0;
    if (!LoadLevel::KeyNumber(prefsKey, number)) {
        log::error("ComicStateHandler on '" + node().path() + "': a comic button is named Level-N; '" + node().name + "' is not");
        return;
    }
    MapLockController* map = MapLockController::instance ? MapLockController::instance : engine().findFirst<MapLockController>(true);
    // For Level-5 a count of 3 hides the button and 4 shows it. Without a map this test is skipped
    // and only the stored key counts.
    if (map && map->unlockedLevels() < number - 1) {
        shown_ = Shown::Hidden;
        node().setActive(false);
        return;
    }
    Image* image = get<Image>();
    if (PreferenceStore::GetInt(prefsKey, 0) != 0) {
        shown_ = Shown::Open;
        if (image) image->sprite = comicUnlocked;
        return;
    }
    shown_ = Shown::Locked;
    if (image) image->sprite = comicLocked;
    // A locked button stays visible, but a press no longer reaches the listeners removed here.
    if (Button* b = get<Button>()) b->onClick.removeAllListeners();
}

namespace {
const Registrar<ComicStateHandler> kRegister("ComicStateHandler", [](TypeBuilder<ComicStateHandler>& t) {
    t.field("Boss", &ComicStateHandler::Boss);
    t.field("mapDependent", &ComicStateHandler::mapDependent);
    t.field("unlockOnMapArea", &ComicStateHandler::unlockOnMapArea);
    t.field("Title", &ComicStateHandler::Title);
    t.field("BossComic", &ComicStateHandler::BossComic);
    t.field("comicPages", &ComicStateHandler::comicPages);
});
}  // namespace
