/*
 * Decides what a map button shows. onEnable tests a bad name, a locked area, a level not yet open
 * or built, then boss or normal level, and returns at the first case that applies, with the
 * outcome kept in shown_. showLocked serves both the bad name and the locked level.
 */
#include "flow/LevelStateHandler.h"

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

namespace {
void setSprite(Node& n, const Sprite* s) {
    if (Image* img = n.get<Image>()) img->sprite = s;
}
}  // namespace

void LevelStateHandler::onEnable() {
    Resources& res = engine().resources();
    levelLocked = res.load<Sprite>("Levels/Level-Locked");
    StarFull = res.load<Sprite>("Levels/Star-Full");
    prefsKey = SavedKeys::levelKeyFromButtonName(node().name);
    PreferenceStore::SetInt(SavedKeys::levelKey(1), 1);  // the first level is always open
    int number = 0;
    if (!LoadLevel::KeyNumber(prefsKey, number)) {
        log::error("LevelStateHandler on '" + node().path() + "': a level button is named Level-N; '" + node().name + "' is not");
        showLocked();
        return;
    }
    MapLockController* map = MapLockController::instance ? MapLockController::instance : engine().findFirst<MapLockController>(true);
    // With 10 levels unlocked, button 10 goes on and button 11 is hidden. Without a map controller
    // no area limit applies.
    if (map && map->unlockedLevels() < number) {
        shown_ = Shown::Hidden;
        node().setActive(false);
        return;
    }
    // A level whose scene is not built yet stays locked even once the level before it is won.
    if (PreferenceStore::GetInt(prefsKey, 0) == 0 || !LoadLevel::LevelBuilt(engine(), number)) {
        showLocked();
        return;
    }
    shown_ = Shown::Open;
    setSprite(node(), res.load<Sprite>("Levels/" + node().name));
    // Boss buttons hide their children and stop here, so they get neither stars nor the blue-star
    // icon.
    if (bossLevel) {
        for (int i = 0; i < node().childCount(); ++i) node().child(i)->setActive(false);
        return;
    }
    int stars = PreferenceStore::GetInt(SavedKeys::stars(prefsKey), 0);
    // The limit of 3 keeps the loop off the icon, which is a later child. Two stars fill children
    // 0 and 1.
    for (int i = 0; i < node().childCount() && i < 3; ++i) {
        Node* star = node().child(i);
        star->setActive(true);
        if (i < stars) setSprite(*star, StarFull);
    }
    // One icon however often the button is enabled (an area unlock enables every button again).
    Node* icon = node().find(kBlueStarIcon);
    if (!icon) {
        const Template* tmpl = res.load<Template>(kBlueStarIcon);
        icon = tmpl ? engine().spawn(tmpl, &node()) : nullptr;
        if (!icon) {
            log::error("LevelStateHandler on '" + node().path() + "': the template '" + std::string(kBlueStarIcon) + "' could not be made");
            return;
        }
        // The name is what find looks for on the next enable; without it another icon would be
        // spawned.
        icon->name = kBlueStarIcon;
    }
    // showLocked may have hidden the icon along with the other children.
    icon->setActive(true);
    bool earned = PreferenceStore::GetInt(SavedKeys::blueStar(prefsKey), 0) == 1;
    setSprite(*icon, res.load<Sprite>(earned ? "Levels/Star-Blue" : "Levels/Star-Empty-Big"));
}

void LevelStateHandler::showLocked() {
    shown_ = Shown::Locked;
    setSprite(node(), levelLocked);
    for (int i = 0; i < node().childCount(); ++i) node().child(i)->setActive(false);
    // LoadLevel::AddListeners can attach a listener again afterwards, so tapped checks the store
    // as well.
    if (Button* b = get<Button>()) b->onClick.removeAllListeners();
}

namespace {
const Registrar<LevelStateHandler> kRegister("LevelStateHandler", [](TypeBuilder<LevelStateHandler>& t) {
    t.field("bossLevel", &LevelStateHandler::bossLevel);
    t.field("Boss", &LevelStateHandler::Boss);
});
}  // namespace
