/*
 * Runs the level choice on the world map and holds the rules for level names. A tap goes through
 * tapped, which checks that the level is open and built and then fills one of two pop-ups;
 * PlayLevel starts the transition and hands the scene name to monitorDone. levelName is shared
 * along that path, so a tap must set it before PlayLevel can work. LoadedLevelName and RewardTime
 * are static and carry the choice into the level, where LevelClear reads them.
 */
#include "flow/LoadLevel.h"

#include <algorithm>
#include <cctype>

#include "flow/LevelRewardTimes.h"
#include "flow/LevelStateHandler.h"
#include "level/UIController.h"
#include "localization/LocalizationManager.h"
#include "platform/audio/SoundClip.h"
#include "platform/core/Engine.h"
#include "platform/core/Numbers.h"
#include "presentation/monitorDone.h"
#include "state/PreferenceStore.h"
#include "state/SavedKeys.h"

using namespace eng;
using state::PreferenceStore;
using state::SavedKeys;

std::string LoadLevel::LoadedLevelName;
std::string LoadLevel::RewardTime;
LoadLevel* LoadLevel::instance = nullptr;

namespace {
const std::string kWord = "Level";
const char* kClickSound = "Sounds/menu-click";
const char* kOpenSound = "Sounds/transition-open";
const char* kCloseSound = "Sounds/transition-close";
constexpr float kShowButtonsDelay = 0.5f;  // seconds from Back to the map's buttons returning

// Takes plain digits: signs, spaces, an empty text and 0 are refused. out is written only on
// success.
bool positiveNumber(std::string_view digits, int& out) {
    if (digits.empty()) return false;
    for (char c : digits)
        if (c < '0' || c > '9') return false;
    auto n = eng::parseInt(digits);
    if (!n || *n < 1) return false;
    out = *n;
    return true;
}

void setText(const Handle<Text>& h, const std::string& text) {
    if (Text* t = h.get()) t->text = text;
}

void setUp(const Handle<Animator>& a, bool up) {
    if (Animator* anim = a.get()) anim->setBool("up", up);
}
}  // namespace

// ---- level identity ---------------------------------------------------------------------

std::string LoadLevel::LoadedNameForScene(const std::string& sceneName) {
    int n = 0;
    // "Level5" gives "Level 5"; a name of another form gives an empty text, which LevelClear tests
    // for.
    if (!KeyNumber(sceneName, n)) return {};
    return kWord + " " + std::to_string(n);
}

bool LoadLevel::SplitLoadedName(const std::string& loadedName, std::string& word, int& number) {
    size_t space = loadedName.find(' ');
    // "Level 5" splits into "Level" and 5. A text with no space, or one that begins with it, fails
    // and leaves both outputs alone.
    if (space == std::string::npos || space == 0) return false;
    if (!positiveNumber(std::string_view(loadedName).substr(space + 1), number)) return false;
    word = loadedName.substr(0, space);
    return true;
}

bool LoadLevel::ButtonNumber(const std::string& buttonName, int& number) {
    // Accepts the button form "Level-5". The key form "Level5" belongs to KeyNumber, and neither
    // function takes the other's form.
    return buttonName.rfind(kWord + "-", 0) == 0 && positiveNumber(std::string_view(buttonName).substr(kWord.size() + 1), number);
}

bool LoadLevel::KeyNumber(const std::string& levelKey, int& number) {
    return levelKey.rfind(kWord, 0) == 0 && positiveNumber(std::string_view(levelKey).substr(kWord.size()), number);
}

bool LoadLevel::LevelBuilt(const Engine& engine, int number) {
    // A level's scene is named by its key, so "Level5" must be in the scene list for level 5 to
    // count as built.
    return engine.sceneIndex(SavedKeys::levelKey(number)) >= 0;
}

// ---- life -------------------------------------------------------------------------------

void LoadLevel::onCreate() {
    instance = this;
    Resources& res = engine().resources();
    StarFullBig = res.load<Sprite>("Levels/Star-Full-Big");
    StarEmptyBig = res.load<Sprite>("Levels/Star-Empty-Big");
    AddListeners();
    if (Node* screen = TransitionScreen.get()) {
        screen->setActive(true);
        startRoutine(openingTransition());
    }
}

// The buttons below become active only after this object is created: attach again once every
// object of the map is in place.
void LoadLevel::onStart() { AddListeners(); }

void LoadLevel::onDestroy() {
    if (instance == this) instance = nullptr;
}

SoundSource* LoadLevel::cameraSource() const {
    Node* cam = engine().findWithTag("MainCamera");
    return cam ? cam->get<SoundSource>() : nullptr;
}

void LoadLevel::playSound(const char* path) {
    SoundSource* src = cameraSource();
    if (!src) return;
    if (SoundClip* clip = engine().resources().load<SoundClip>(path)) src->playOneShot(clip);
}

Routine LoadLevel::openingTransition() {
    co_await endOfFrame();
    if (SoundSource* src = cameraSource()) src->ignoreListenerVolume = true;
    Animator* anim = TransitionScreen ? TransitionScreen->get<Animator>() : nullptr;
    if (!anim) co_return;
    // The map's interface controller opens the same screen itself: one opening, one sound.
    if (UIController* ui = engine().findFirst<UIController>(); ui && ui->isNotGamePlay && ui->TransitionScreen.get() == TransitionScreen.get())
        co_return;
    // The animator's flag tells that the screen has already been opened, so the sound is not
    // played a second time.
    if (anim->getBool("open")) co_return;
    anim->setBool("open", true);
    playSound(kOpenSound);
}

void LoadLevel::onFrame() {
    // The buttons are hidden again on each frame while the flag is set, so activating them under
    // an open pop-up has no lasting effect.
    if (!hideButtons) return;
    if (Node* n = buttonsToHide.get(); n && n->activeSelf()) n->setActive(false);
}

// ---- buttons ----------------------------------------------------------------------------

void LoadLevel::AddListeners() {
    // This runs from onCreate and again from onStart, so the list and the listeners are cleared
    // first; otherwise one tap would call tapped several times.
    levels.clear();
    for (Button* b : node().getAllInChildren<Button>()) {
        levels.push_back(b);
        b->onClick.removeAllListeners();
        // The listener keeps a handle and not the pointer, so a tap on a node that is gone finds
        // null and does nothing.
        Handle<Node> button = &b->node();
        b->onClick.addListener([this, button] {
            if (Node* n = button.get()) tapped(n);
        });
    }
}

void LoadLevel::tapped(Node* button) {
    levelName = button->name;
    prefsKey = SavedKeys::levelKeyFromButtonName(levelName);
    // AddListeners does not look at the lock, so the store is asked here; a tap on a locked level
    // is ignored without a message.
    if (PreferenceStore::GetInt(prefsKey, 0) != 1) return;
    int number = 0;
    if (!ButtonNumber(levelName, number)) {
        log::error("LoadLevel: level button '" + button->path() + "' is not named Level-N");
        return;
    }
    if (!LevelBuilt(engine(), number)) {
        log::error("LoadLevel: " + prefsKey + " is not built yet (no such scene in the scene list); its menu stays closed");
        return;
    }
    LevelStateHandler* state = button->get<LevelStateHandler>();
    if (state && state->bossLevel) loadBossLevelMenu(state->Boss);
    else loadLevelMenu();
    // Hiding comes after the checks, or a refused tap would leave the map without buttons and with
    // no pop-up to go back from.
    if (Node* n = buttonsToHide.get()) n->setActive(false);
    hideButtons = true;
}

void LoadLevel::loadLevelMenu() {
    playSound(kClickSound);
    stars = PreferenceStore::GetInt(SavedKeys::stars(prefsKey), 0);
    const Sprite* pictures[3] = {stars >= 1 ? StarFullBig : StarEmptyBig, stars >= 2 ? StarFullBig : StarEmptyBig,
                                 stars == 3 ? StarFullBig : StarEmptyBig};
    Handle<Image>* images[3] = {&star1, &star2, &star3};
    for (int i = 0; i < 3; ++i)
        if (Image* img = images[i]->get()) img->sprite = pictures[i];
    setUp(loadLevelPopUP, true);
    setText(BestTimeText, LocalizationManager::Localize("best") + ": " +
                              PreferenceStore::GetString(SavedKeys::bestTime(prefsKey), SavedKeys::kBestTimeDefault));
    size_t dash = levelName.find('-');
    std::string number = dash == std::string::npos ? levelName : levelName.substr(dash + 1);
    std::string word = LocalizationManager::Localize("level");
    // Chinese puts the number before the word; other languages put the word first.
    bool chinese = PreferenceStore::GetString(SavedKeys::kCurrentLanguage, SavedKeys::kCurrentLanguageDefault) == "chinese";
    setText(levelLabel, chinese ? number + " " + word : word + " " + number);
    int n = 0;
    // This text is both shown and kept for LevelClear. Without a table, or without an entry for
    // the number, it is "Not Added", which LevelClear judges as the default ten seconds.
    RewardTime = LevelRewardTimes::instance && positiveNumber(number, n) ? LevelRewardTimes::instance->GetRewardTime(n) : "Not Added";
    setText(RewardTimeText, RewardTime);
}

void LoadLevel::loadBossLevelMenu(const Sprite* Boss) {
    playSound(kClickSound);
    if (Image* img = bossImage.get()) img->sprite = Boss;
    // Boss is null when content passes no sprite path, hence the check before its name is read.
    std::string key = Boss ? Boss->name() : std::string();
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    setText(bossName, LocalizationManager::Localize(key));
    setUp(bossLevelPopUP, true);
}

void LoadLevel::PlayLevel(Button* play) {
    int number = 0;
    // The checks of tapped are repeated because content can call this op while no level has been
    // chosen and levelName is still empty.
    if (!ButtonNumber(levelName, number)) {
        log::error("LoadLevel: Play with no level chosen (level name '" + levelName + "'); nothing is loaded");
        return;
    }
    if (!LevelBuilt(engine(), number)) {
        log::error("LoadLevel: " + SavedKeys::levelKey(number) + " is not built yet (no such scene in the scene list); it cannot be played");
        return;
    }
    // A second press during the transition would start the routine again.
    if (play) play->interactable = false;
    startRoutine(TransitionAnimation());
}

Routine LoadLevel::TransitionAnimation() {
    co_await endOfFrame();
    if (UIController::ldisappear) {
        setUp(loadLevelPopUP, false);
        setUp(bossLevelPopUP, false);
    }
    if (SoundSource* src = cameraSource()) src->ignoreListenerVolume = true;
    if (Node* screen = TransitionScreen.get())
        if (Animator* anim = screen->get<Animator>()) anim->setTrigger("transition");
    playSound(kCloseSound);
    // One button name yields two forms: "Level-5" becomes "Level 5" for LevelClear and "Level5" as
    // the scene to load.
    LoadedLevelName = levelName;
    std::replace(LoadedLevelName.begin(), LoadedLevelName.end(), '-', ' ');
    monitorDone::scenetoLoad = SavedKeys::levelKeyFromButtonName(levelName);
}

void LoadLevel::Back() {
    setUp(loadLevelPopUP, false);
    setUp(bossLevelPopUP, false);
    // hideButtons stays set during the delay, so onFrame keeps the buttons away while the pop-up
    // leaves.
    invoke("ShowButtons", kShowButtonsDelay);
}

void LoadLevel::ShowButtons() {
    // The flag must be cleared as well, or onFrame would hide the buttons again.
    hideButtons = false;
    if (Node* n = buttonsToHide.get()) n->setActive(true);
}

namespace {
const eng::Registrar<LoadLevel> kRegister("LoadLevel", [](eng::TypeBuilder<LoadLevel>& t) {
    t.field("loadLevelPopUP", &LoadLevel::loadLevelPopUP);
    t.field("bossLevelPopUP", &LoadLevel::bossLevelPopUP);
    t.field("levelLabel", &LoadLevel::levelLabel);
    t.field("BestTimeText", &LoadLevel::BestTimeText);
    t.field("RewardTimeText", &LoadLevel::RewardTimeText);
    t.field("TransitionScreen", &LoadLevel::TransitionScreen);
    t.field("star1", &LoadLevel::star1);
    t.field("star2", &LoadLevel::star2);
    t.field("star3", &LoadLevel::star3);
    t.field("bossName", &LoadLevel::bossName);
    t.field("bossImage", &LoadLevel::bossImage);
    t.field("buttonsToHide", &LoadLevel::buttonsToHide);
    t.op("AddListeners", &LoadLevel::AddListeners);
    t.op("loadLevelMenu", &LoadLevel::loadLevelMenu);
    t.op("Back", &LoadLevel::Back);
    t.op("ShowButtons", &LoadLevel::ShowButtons);
    // Content passes the Play button's own path, or a sprite path for the boss menu.
    t.opFn("PlayLevel", [](LoadLevel& self, const OpArg& arg) {
        const std::string* p = std::get_if<std::string>(&arg);
        std::string buttonPath = p ? *p : std::string();
        Node* n = buttonPath.empty() ? nullptr : self.engine().find(buttonPath, true);
        // A path that finds nothing is logged and PlayLevel still runs with null: the level can
        // start, but no button is disabled. An argument that is not text counts as an empty path
        // and logs nothing here.
        if (!buttonPath.empty() && !n) log::error("LoadLevel.PlayLevel: no button at '" + buttonPath + "'");
        self.PlayLevel(n ? n->get<Button>() : nullptr);
    });
    t.opFn("loadBossLevelMenu", [](LoadLevel& self, const OpArg& arg) {
        const std::string* p = std::get_if<std::string>(&arg);
        self.loadBossLevelMenu(p ? self.engine().resources().load<Sprite>(*p) : nullptr);
    });
});
}  // namespace
