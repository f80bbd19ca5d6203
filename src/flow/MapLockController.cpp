/*
 * Drives the unlocking of the map's areas from one saved number. MarkArea reads that number and
 * either readies the next area's panel through HandleArea or, with five areas open, shows the
 * finished map through UnlockMap. A tap on a panel's button runs UnlockArea, which saves one more
 * area, starts the fade and the panel's slide, calls MarkArea again for the following area and
 * schedules unlockLevels. The fields current and next carry the pictures between these steps:
 * HandleArea draws them only at the first set-up, and later changes wait for fadeDone.
 */
#include "flow/MapLockController.h"

#include <algorithm>
#include <cctype>

#include "flow/LoadLevel.h"
#include "story/ComicsController.h"
#include "localization/ButtonTranslator.h"
#include "platform/core/Engine.h"
#include "platform/core/Numbers.h"
#include "platform/interface/Button.h"
#include "platform/interface/Canvas.h"
#include "platform/interface/Text.h"
#include "state/PreferenceStore.h"
#include "state/SavedKeys.h"

using namespace eng;
using state::PreferenceStore;
using state::SavedKeys;

MapLockController* MapLockController::instance = nullptr;
bool MapLockController::unlockable = false;

namespace {
constexpr float kUnlockLevelsDelay = 0.5f;  // seconds from an unlock to the new area's buttons
// Sizes the panel and target tables. The switches in unlockedLevels and MarkArea list the areas by
// hand, so another area needs a case there as well.
constexpr int kAreas = 5;

Animator* animatorOf(Node* n) { return n ? n->get<Animator>() : nullptr; }
// A panel still sliding away; a hidden one is not.
bool isDown(Node* n) {
    Animator* a = animatorOf(n);
    return a && n->activeInHierarchy() && a->getBool("down");
}
}  // namespace

// Joins all digits of the text before parsing, wherever they stand: "Blue 3" gives 3, but "1 of 2"
// would give 12. Text that does not parse gives 0.
int MapLockController::TargetNumber(const std::string& target) {
    std::string digits;
    for (char c : target)
        if (c >= '0' && c <= '9') digits += c;
    auto n = parseInt(digits);
    return n ? *n : 0;
}

bool MapLockController::TargetIsBlue(const std::string& target) {
    std::string lower = target;
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char may hold for non-ASCII letters.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower.find("blue") != std::string::npos;
}

int MapLockController::unlockedAreas() const { return PreferenceStore::GetInt(SavedKeys::kUnlockedAreas, 0); }

// Only the last open area's y counts, so the areas' ranges must ascend. If area1Levels is (1, 10),
// the result is 0 with no area open and 10 with one. A saved number outside 0 to 5 is treated like
// none open.
int MapLockController::unlockedLevels() const {
    switch (unlockedAreas()) {
        case 1: return int(area1Levels.y);
        case 2: return int(area2Levels.y);
        case 3: return int(area3Levels.y);
        case 4: return int(area4Levels.y);
        case 5: return int(area5Levels.y);
        default: return int(area1Levels.x) - 1;
    }
}

// Areas count from 1 here, while the table counts from 0. The result is null for an area out of
// range and for a panel that is not set, so callers check it.
Node* MapLockController::menu(int area) const {
    const Handle<Node>* menus[kAreas] = {&area1UnlockMenu, &area2UnlockMenu, &area3UnlockMenu, &area4UnlockMenu, &area5UnlockMenu};
    return area >= 1 && area <= kAreas ? menus[area - 1]->get() : nullptr;
}

void MapLockController::onCreate() {
    instance = this;
    m_Image = get<Image>();
    if (!m_Image) log::error("MapLockController on '" + node().path() + "': no Image on its object; the map is not shaded");
    // The area targets must be readable: a target without digits would open its area for nothing.
    const std::string* targets[kAreas] = {&area1Target, &area2Target, &area3Target, &area4Target, &area5Target};
    for (int i = 0; i < kAreas; ++i)
        if (std::none_of(targets[i]->begin(), targets[i]->end(), [](char c) { return c >= '0' && c <= '9'; }))
            log::error("MapLockController on '" + node().path() + "': area" + std::to_string(i + 1) + "Target '" + *targets[i] +
                       "' holds no number; it reads as 0");
    // Comes after m_Image is fetched, because the first MarkArea draws the picture through it.
    MarkArea();
}

void MapLockController::onDestroy() {
    // Another controller may have taken over the pointer by now; only the current holder clears
    // it.
    if (instance == this) instance = nullptr;
}

void MapLockController::onApplicationQuit() {
    if (test) PreferenceStore::DeleteKey(SavedKeys::kUnlockedAreas);
}

// The saved number is also the count of areas already open, so case 2 prepares area 3: shading
// shadow3, panel 3, and shadow4 as the picture beneath. A number outside 0 to 5 changes nothing.
void MapLockController::MarkArea() {
    switch (unlockedAreas()) {
        case 0: HandleArea(shadow1, area1UnlockMenu.get(), area1Target, shadow2); break;
        case 1: HandleArea(shadow2, area2UnlockMenu.get(), area2Target, shadow3); break;
        case 2: HandleArea(shadow3, area3UnlockMenu.get(), area3Target, shadow4); break;
        case 3: HandleArea(shadow4, area4UnlockMenu.get(), area4Target, shadow5); break;
        case 4: HandleArea(shadow5, area5UnlockMenu.get(), area5Target, nullptr); break;
        case 5: UnlockMap(); break;
        default: break;
    }
}

void MapLockController::showPictures() {
    if (Image* img = m_Image.get()) img->sprite = current;
    if (Image* mock = mockUp.get()) {
        // There is no next picture once area 5 is the one to open, so the mock-up is switched off
        // instead of keeping an outdated sprite.
        if (next) {
            mock->node().setActive(true);
            mock->sprite = next;
        } else {
            mock->node().setActive(false);
        }
    }
}

void MapLockController::setSortingOrders(int canvasOrder, int cloudsOrder, int smokeOrder) {
    if (Canvas* canvas = node().getInParent<Canvas>()) canvas->sortingOrder = canvasOrder;
    if (ParticleSystem* p = clouds.get()) p->sortingOrder = cloudsOrder;
    if (ParticleSystem* p = VolcanoSmoke.get()) p->sortingOrder = smokeOrder;
}

// A panel still sliding away stays visible until it is gone.
void MapLockController::showPanelsStillSliding(Node* keep) {
    // The visible set is worked out afresh for each panel: keep stays, a sliding one stays, the
    // others are hidden. A null keep leaves only the sliding ones.
    for (int area = 1; area <= kAreas; ++area)
        if (Node* m = menu(area)) m->setActive(m == keep || isDown(m));
}

void MapLockController::HandleArea(const Sprite* shade, Node* currentMenu, const std::string& target, const Sprite* nextShade) {
    // Draws at once only when the map is first set up. On later calls the new pictures are merely
    // stored, because the fade is still running on the old one. Opening area 1, for example, fades
    // shadow1 out over shadow2; this call stores shadow2 and shadow3, and fadeDone then puts them
    // on the picture and the mock-up.
    if (!once) {
        current = shade;
        next = nextShade;
        showPictures();
        once = true;
    }
    current = shade;
    next = nextShade;
    if (unlockedAreas() > 1) setSortingOrders(2, 1, 3);
    showPanelsStillSliding(currentMenu);
    if (!currentMenu) {
        log::error("MapLockController on '" + node().path() + "': the next area has no unlock panel");
        return;
    }
    Animator* anim = currentMenu->get<Animator>();
    if (anim) anim->setBool("up", true);
    // isUnlock is true only when this call follows a tap in UnlockArea, so a panel raised as the
    // map opens does not get the extra trigger.
    if (anim && isUnlock) anim->setTrigger("moveUp");
    isUnlock = false;

    bool blue = TargetIsBlue(target);
    int count = blue ? (test ? userBlueStars : PreferenceStore::GetInt(SavedKeys::kTotalBlue, 0))
                     : (test ? userStars : PreferenceStore::GetInt(SavedKeys::kTotalStars, 0));
    // The stars are compared, not spent. With target "Blue 3" and 5 blue stars the text reads
    // "5/3" and the button is enabled.
    int needed = TargetNumber(target);
    if (Text* text = currentMenu->getInChildren<Text>()) text->text = std::to_string(count) + "/" + std::to_string(needed);
    if (Node* kind = currentMenu->find("UnlockTarget"))
        if (Image* img = kind->get<Image>())
            img->sprite = engine().resources().load<Sprite>(blue ? "Levels/Star-Blue-Big" : "Levels/Star-Full-Big");
    // Must be set before UpdateButton, since the button's picture depends on it.
    unlockable = count >= needed;
    if (ButtonTranslator* picture = currentMenu->getInChildren<ButtonTranslator>()) picture->UpdateButton();
    if (Button* button = currentMenu->getInChildren<Button>()) {
        button->interactable = unlockable;
        // MarkArea can run repeatedly for the same panel; without this, listeners would pile up
        // and one tap would open several areas.
        button->onClick.removeAllListeners();
        Handle<Animator> panel = anim;
        button->onClick.addListener([this, panel] { UnlockArea(panel.get()); });
    }
}

void MapLockController::UnlockArea(Animator* currentMenu) {
    int areas = unlockedAreas();
    if (areas >= kAreas) return;
    // One unlock per tap: the panel's button goes dead while the panel slides away.
    if (currentMenu)
        if (Button* button = currentMenu->node().getInChildren<Button>()) {
            button->interactable = false;
            button->onClick.removeAllListeners();
        }
    isUnlock = true;
    // Runs before MarkArea replaces current and next, so the picture that fades out is the present
    // map and the mock-up beneath shows the coming one.
    showPictures();
    // Has to be saved before MarkArea below, which reads the number back to choose the next panel.
    PreferenceStore::SetInt(SavedKeys::kUnlockedAreas, areas + 1);
    if (Animator* fade = get<Animator>()) fade->setTrigger("fade");
    else fadeDone();
    if (currentMenu) {
        currentMenu->setBool("up", false);
        // Set before MarkArea, because showPanelsStillSliding reads "down" to keep this panel
        // visible while it leaves. Otherwise it would vanish at the tap.
        currentMenu->setBool("down", true);
    }
    MarkArea();
    invoke("unlockLevels", kUnlockLevelsDelay);
}

void MapLockController::unlockLevels() {
    for (Node* holder : {comics.get(), levels.get()})
        if (holder)
            for (int i = 0; i < holder->childCount(); ++i) holder->child(i)->setActive(true);
    // The handlers come after the activation above, since AddListeners covers active buttons only
    // and would pass over those still hidden.
    if (LoadLevel::instance) LoadLevel::instance->AddListeners();
    if (ComicsController::instance) ComicsController::instance->AddListeners();
}

void MapLockController::fadeDone() { showPictures(); }

// Reached when the map opens with five areas saved and also straight after the last unlock. In the
// second case the panel of area 5 has "down" set and is passed on as the one to keep; otherwise
// every panel that is not sliding is hidden.
void MapLockController::UnlockMap() {
    current = map;
    next = nullptr;
    if (Image* img = m_Image.get()) img->sprite = map;
    // The last panel goes, unless it is still sliding away after the last unlock.
    bool lastSliding = isDown(area5UnlockMenu.get());
    if (Node* m = area5UnlockMenu.get(); m && !lastSliding) m->setActive(false);
    showPanelsStillSliding(lastSliding ? area5UnlockMenu.get() : nullptr);
    if (Image* mock = mockUp.get()) mock->node().setActive(false);
    setSortingOrders(1, 3, 2);
}

namespace {
// The strings are the names by which content and calls refer to the members: "unlockLevels" is the
// name UnlockArea passes to invoke, and "fadeDone" is the one the fade animation calls. Renaming
// one side alone breaks the link. UnlockArea is not listed, as HandleArea attaches it in code.
const Registrar<MapLockController> kRegister("MapLockController", [](TypeBuilder<MapLockController>& t) {
    t.field("levels", &MapLockController::levels);
    t.field("comics", &MapLockController::comics);
    t.field("test", &MapLockController::test);
    t.field("userStars", &MapLockController::userStars);
    t.field("userBlueStars", &MapLockController::userBlueStars);
    t.field("mockUp", &MapLockController::mockUp);
    t.field("area1Target", &MapLockController::area1Target);
    t.field("area2Target", &MapLockController::area2Target);
    t.field("area3Target", &MapLockController::area3Target);
    t.field("area4Target", &MapLockController::area4Target);
    t.field("area5Target", &MapLockController::area5Target);
    t.field("area1Levels", &MapLockController::area1Levels);
    t.field("area2Levels", &MapLockController::area2Levels);
    t.field("area3Levels", &MapLockController::area3Levels);
    t.field("area4Levels", &MapLockController::area4Levels);
    t.field("area5Levels", &MapLockController::area5Levels);
    t.field("shadow1", &MapLockController::shadow1);
    t.field("shadow2", &MapLockController::shadow2);
    t.field("shadow3", &MapLockController::shadow3);
    t.field("shadow4", &MapLockController::shadow4);
    t.field("shadow5", &MapLockController::shadow5);
    t.field("area1UnlockMenu", &MapLockController::area1UnlockMenu);
    t.field("area2UnlockMenu", &MapLockController::area2UnlockMenu);
    t.field("area3UnlockMenu", &MapLockController::area3UnlockMenu);
    t.field("area4UnlockMenu", &MapLockController::area4UnlockMenu);
    t.field("area5UnlockMenu", &MapLockController::area5UnlockMenu);
    t.field("map", &MapLockController::map);
    t.field("clouds", &MapLockController::clouds);
    t.field("VolcanoSmoke", &MapLockController::VolcanoSmoke);
    t.op("MarkArea", &MapLockController::MarkArea);
    t.op("UnlockMap", &MapLockController::UnlockMap);
    t.op("unlockLevels", &MapLockController::unlockLevels);
    t.op("fadeDone", &MapLockController::fadeDone);
});
}  // namespace
