/*
 * Ends a level: stops the clock, saves what was earned, fills the results overlay and leads to the
 * next scene. The three entries share Timer::stop as their gate, and the one that passes it starts
 * a routine that waits succesSoundTime, writes its rewards together and then calls playVictory. A
 * normal clear goes on in onFrame, which starts countDown. LoadLevel's static LoadedLevelName and
 * RewardTime describe the level, and onCreate must settle them and prefsKey before an entry runs.
 */
#include "flow/LevelClear.h"
#include "flow/LevelRewardTimes.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Engine.h"
#include "flow/LoadLevel.h"
#include "level/LevelManager.h"
#include "level/PlayerController.h"
#include "level/StopGamePlay.h"
#include "level/Timer.h"
#include "level/UIController.h"
#include "localization/LocalizationManager.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Body.h"
#include "platform/core/Numbers.h"
#include "presentation/monitorDone.h"
#include "settings/BackgroundMusic.h"
#include "state/PreferenceStore.h"
#include "state/SavedKeys.h"

using namespace eng;
using state::PreferenceStore;
using state::SavedKeys;

LevelClear* LevelClear::instance = nullptr;

namespace {
constexpr float kMusicDelay = 0.7f;       // real seconds from the results to the victory music
constexpr float kCountStepWait = 0.01f;   // scaled seconds between count-down steps
constexpr float kCountStep = 0.33f;       // seconds taken off the shown time per step
constexpr float kTwoStarMargin = 20;      // seconds past the reward time that still earn 2 stars
constexpr float kSourceVolume = 0.7f;
const Color kDimmed{0, 0, 0, 0.67f};
const char* kClickSound = "Sounds/menu-click";
// A best time is kept above zero: "00:00:00" is what the store says when there is none.
constexpr float kShortestBestTime = 0.01f;  // seconds

std::string loc(const std::string& key) { return LocalizationManager::Localize(key); }

int savedInt(std::string_view key, int fallback = 0) { return PreferenceStore::GetInt(key, fallback); }
using Group = std::vector<PreferenceStore::Value>;
// A counter raised by `amount`, as a member of a group written together.
// It stops at the int's limits: a hand-edited save may hold one at the very top.
PreferenceStore::Value raised(std::string_view key, int amount) { return {std::string(key), eng::saturatingAdd(savedInt(key), amount)}; }
// A switch that was never saved reads as 1, so sound and music start out on.
bool switchOn(std::string_view key) { return savedInt(key, 1) == 1; }

// Silences the sources that follow the listener. asource keeps sounding because onCreate sets its
// ignoreListenerPause.
void pauseGameSound() {
    if (Audio* audio = Engine::current().service<Audio>()) audio->setListenerPaused(true);
}

void setText(const Handle<Text>& h, const std::string& text) {
    if (Text* t = h.get()) t->text = text;
}

std::string withoutSpaces(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
}
}  // namespace

int LevelClear::StarsFor(float finalTime, float rewardTime) {
    // Both limits are inclusive. With a reward time of 10 s, 10.00 gives 3 stars, 30.00 gives 2
    // and 30.01 gives 1.
    if (finalTime <= rewardTime) return 3;
    if (finalTime <= rewardTime + kTwoStarMargin) return 2;
    return 1;
}

bool LevelClear::ParseTime(const std::string& text, float& seconds) {
    float parts[3];
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        size_t end = text.find(':', start);
        // The first two parts must end in a colon and the third must not, so "01:05" and
        // "01:05:50:00" are both refused. On failure the caller's seconds are left unchanged.
        if ((i < 2) == (end == std::string::npos)) return false;
        auto value = parseFloat(std::string_view(text).substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (!value) return false;
        parts[i] = *value;
        start = end + 1;
    }
    // "01:05:50" gives 1 * 60 + 5 + 50 / 100 = 65.5. The parts are not range-checked, so
    // "00:75:00" reads as 75 s.
    seconds = parts[0] * 60 + parts[1] + parts[2] / 100;
    return true;
}

void LevelClear::onCreate() {
    instance = this;
    if (!TransitionScreen && node().parent()) TransitionScreen = node().parent()->find("ScreenTransition");
    if (LoadLevel::LoadedLevelName.empty()) {
        // A level scene opened without the level menu: its scene name tells which level it is.
        std::string sceneName = engine().activeScene() ? engine().activeScene()->name() : "";
        LoadLevel::LoadedLevelName = LoadLevel::LoadedNameForScene(sceneName);
        if (LoadLevel::LoadedLevelName.empty())
            log::error("LevelClear: scene '" + log::excerpt(sceneName) + "' is not named Level followed by a number; its clear opens no next level");
    }
    if (LoadLevel::RewardTime.empty() && LevelRewardTimes::instance) {
        // Opened without the level menu: the level's own entry of the reward table, when the
        // scene carries the table, rather than the bare default.
        std::string word;
        int number = 0;
        // An odd name leaves RewardTime empty. Empty is what makes clearRoutine use
        // kDefaultRewardTime, so the table's "Not Added" is turned back into empty below.
        if (LoadLevel::SplitLoadedName(LoadLevel::LoadedLevelName, word, number))
            LoadLevel::RewardTime = LevelRewardTimes::instance->GetRewardTime(number);
        if (LoadLevel::RewardTime == "Not Added") LoadLevel::RewardTime.clear();
    }
    SoundSource* src = node().add<SoundSource>();
    src->volume = kSourceVolume;
    src->playOnEnable = false;
    // The routines pause the listener before the victory tune and the button clicks, so this
    // source must ignore that pause to be heard.
    src->ignoreListenerPause = true;
    src->ignoreListenerVolume = true;
    asource = src;
    Resources& res = engine().resources();
    successSound = res.load<SoundClip>("Sounds/successful");
    victorySound = res.load<SoundClip>("Sounds/Victory");
    transitionClosesound = res.load<SoundClip>("Sounds/transition-close");
    bgm = engine().findFirst<BackgroundMusic>();
    src->clip = victorySound;
    // The star and time keys are built from the name without its space: "Level 5" becomes
    // "Level5". A value set in content is replaced here.
    prefsKey = withoutSpaces(LoadLevel::LoadedLevelName);
    StarFullBig = res.load<Sprite>("Levels/Star-Full-Big");
    BestTime = PreferenceStore::GetString(SavedKeys::bestTime(prefsKey), SavedKeys::kBestTimeDefault);
    bTime = 0;
    if (!ParseTime(BestTime, bTime)) {
        log::error("LevelClear: saved best time '" + log::excerpt(BestTime) + "' of " + prefsKey + " is not MM:SS:hh; taken as none");
        bTime = 0;
    }
}

void LevelClear::onDestroy() {
    // A newer overlay may already have taken instance, so it is cleared only by its current
    // holder.
    if (instance == this) instance = nullptr;
}

bool LevelClear::levelNumber(int& number) const {
    std::string word;
    if (LoadLevel::SplitLoadedName(LoadLevel::LoadedLevelName, word, number)) return true;
    log::error("LevelClear: loaded-level name '" + log::excerpt(LoadLevel::LoadedLevelName) + "' is not 'Level N'");
    return false;
}

void LevelClear::openNextLevel(std::vector<PreferenceStore::Value>& group) {
    // The played count is added before the name is checked, so a finish counts even when no next
    // level can be opened.
    group.push_back(raised(SavedKeys::kLevelsPlayed, 1));
    std::string word;
    int n = 0;
    if (!LoadLevel::SplitLoadedName(LoadLevel::LoadedLevelName, word, n)) {
        log::error("LevelClear: loaded-level name '" + log::excerpt(LoadLevel::LoadedLevelName) + "' is not 'Level N'; no next level is opened");
        return;
    }
    // After "Level 5" the group gets the key "Level6" with 1, the value LoadLevel::tapped asks for
    // before it opens a menu.
    group.push_back({word + std::to_string(n + 1), 1});
}

// ---- entry points -----------------------------------------------------------------------

void LevelClear::Cleared() {
    if (Timer::stop) return;
    if (switchOn(SavedKeys::kSoundOn) && asource && successSound) asource->playOneShot(successSound);
    Timer::stop = true;
    // The raw time must be taken before CalculateTime applies the coins, as countDown runs from
    // AfterTime down to the new Timer::t.
    AfterTime = Timer::t;
    Timer::CalculateTime();
    // The time scale is left alone here, so the hero is stopped by hand: its controller is
    // switched off and its body destroyed.
    if (PlayerController* hero = PlayerController::instance) {
        hero->setEnabled(false);
        if (Body* body = hero->get<Body>()) engine().destroy(body);
    }
    startRoutine(clearRoutine());
}

void LevelClear::ClearedBlueStar() {
    if (Timer::stop) return;
    if (switchOn(SavedKeys::kSoundOn) && asource && successSound) asource->playOneShot(successSound);
    Timer::stop = true;
    // Frozen time also halts scaled waits, so the routine started below has to use waitReal.
    engine().time().setTimeScale(0);
    startRoutine(blueStarRoutine());
}

void LevelClear::ClearedBossLevel(const std::string& bossName) {
    BossName = bossName;
    if (Timer::stop) return;
    Timer::stop = true;
    engine().time().setTimeScale(0);
    AfterTime = Timer::t;
    Timer::CalculateTime();
    startRoutine(bossRoutine());
}

// ---- routines ---------------------------------------------------------------------------

Routine LevelClear::clearRoutine() {
    co_await waitReal(succesSoundTime);
    // countDown waits in scaled seconds, so the scale must be above zero or the shown time would
    // not move.
    engine().time().setTimeScale(1);
    pauseGameSound();
    // Everything a finish earns lands in one write: a kill at any moment keeps all of it or
    // none, never stars without their total.
    Group group;
    openNextLevel(group);

    if (LoadLevel::RewardTime.empty()) LoadLevel::RewardTime = kDefaultRewardTime;
    float reward = 0;
    // The map's menu can leave "Not Added" here. It has no colon, so parsing fails and the stars
    // are judged against ten seconds.
    if (!ParseTime(LoadLevel::RewardTime, reward)) {
        log::error("LevelClear: reward time '" + log::excerpt(LoadLevel::RewardTime) + "' is not MM:SS:hh; stars are judged against " +
                   kDefaultRewardTime);
        ParseTime(kDefaultRewardTime, reward);
    }
    float finalTime = Timer::t;
    starsCount = StarsFor(finalTime, reward);

    std::string starsKey = SavedKeys::stars(prefsKey);
    int old = savedInt(starsKey);
    // The total receives just the gain: improving from 1 star to 3 adds 2, and an equal or lower
    // result writes nothing.
    if (old < starsCount) {
        group.push_back({starsKey, starsCount});
        group.push_back(raised(SavedKeys::kTotalStars, starsCount - old));
    }

    // The best time is the final one, coins taken off, and never worse than the one stored now.
    std::string bestKey = SavedKeys::bestTime(prefsKey);
    float stored = 0;
    // Read again because bTime dates from the start of the level. An unreadable text counts as no
    // best time and gets replaced.
    if (!ParseTime(PreferenceStore::GetString(bestKey, SavedKeys::kBestTimeDefault), stored)) stored = 0;
    // Coins can bring the final time to zero or below. Saved as it is, that would read as no best
    // time, so 0.01 s is the floor.
    std::string finalText = Timer::Format(std::max(finalTime, kShortestBestTime));
    if (stored <= 0 || finalTime < stored) group.push_back({bestKey, finalText});
    PreferenceStore::SetTogether(group);
    // Must follow the write, because showBestTime reads the text back from the store.
    showBestTime();
    showResults();
    co_await waitReal(kMusicDelay);
    playVictory();
}

Routine LevelClear::blueStarRoutine() {
    co_await waitReal(succesSoundTime);
    // A level holds one blue star: finding the secret exit again shows the panel but does not
    // count the star twice, or the total would pass the number of levels and unlock areas early.
    const std::string blueKey = SavedKeys::blueStar(withoutSpaces(LoadLevel::LoadedLevelName));
    // The flag and the raised total go in one write. This exit opens no next level and saves no
    // level stars or best time.
    if (PreferenceStore::GetInt(blueKey, 0) != 1)
        PreferenceStore::SetTogether({{blueKey, 1}, raised(SavedKeys::kTotalBlue, 1)});
    if (node().childCount() > 2) node().child(2)->setActive(true);
    if (Image* bg = blackBG.get()) bg->color = kDimmed;
    pauseGameSound();
    if (UIController::instance) UIController::instance->levelClear = true;
    co_await waitReal(kMusicDelay);
    playVictory();
}

Routine LevelClear::bossRoutine() {
    co_await waitReal(succesSoundTime);
    pauseGameSound();
    Group group;
    openNextLevel(group);
    // This key is asked for with the loaded name as it is, space included, unlike the star and
    // time keys.
    std::string stoneKey = SavedKeys::varooStone(LoadLevel::LoadedLevelName);
    std::string message = "got-stone2";
    // The first win adds a stone and says "got-stone"; later wins leave the count alone and say
    // "got-stone2".
    if (savedInt(stoneKey) == 0) {
        group.push_back({stoneKey, 1});
        group.push_back(raised(SavedKeys::kVarooStones, 1));
        message = "got-stone";
    }
    PreferenceStore::SetTogether(group);
    setText(currentTimeText, loc(message));
    if (UIController::instance) UIController::instance->levelClear = true;
    if (Image* bg = blackBG.get()) bg->color = kDimmed;
    std::string boss = BossName;
    // tolower needs a value in the unsigned char range, hence the parameter type. A boss called
    // "Golem" looks up "golem-def".
    std::transform(boss.begin(), boss.end(), boss.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    setText(LevelLabel, loc(boss + "-def"));
    if (node().childCount() > 1) node().child(1)->setActive(true);
    co_await waitReal(kMusicDelay);
    playVictory();
}

// The level's music makes way for the victory tune (when music is on).
void LevelClear::playVictory() {
    // Looked up again, as the handle from onCreate may be empty or stale; onFrame uses this one to
    // bring the music back.
    bgm = engine().findFirst<BackgroundMusic>();
    if (BackgroundMusic* music = bgm.get()) music->stopMusic();
    if (switchOn(SavedKeys::kMusicOn) && asource) asource->play();
}

void LevelClear::showBestTime() {
    BestTime = PreferenceStore::GetString(SavedKeys::bestTime(prefsKey), SavedKeys::kBestTimeDefault);
    setText(BestTimeText, loc("best") + ": " + BestTime);
}

void LevelClear::showResults() {
    if (Image* bg = blackBG.get()) bg->color = kDimmed;
    int n = 0;
    setText(LevelLabel, loc("l-" + (levelNumber(n) ? std::to_string(n) : std::string("?"))));
    setText(CoinsText, "-" + std::to_string(LevelManager::coinCount));
    if (Node* holder = stars.get()) {
        for (int k = 1; k <= starsCount; ++k) {
            log::info("stars " + std::to_string(starsCount));
            // Filled from the last child back: 1 star uses child 2, 2 stars use children 2 and 1,
            // 3 stars use 2, 1 and 0.
            int index = 3 - k;
            if (index >= holder->childCount()) continue;
            Node* star = holder->child(index);
            star->setActive(false);
            if (Image* image = star->get<Image>()) image->sprite = StarFullBig;
        }
    }
    setText(currentTimeText, loc("current") + ": " + Timer::CurrentTime);
    setText(RewardTimeText, LoadLevel::RewardTime);
    if (node().childCount() > 1) node().child(1)->setActive(true);
    if (Animator* anim = Anim.get()) anim->setInteger("stars", 3);
}

// ---- every frame: the count-down's start and the music's return ---------------------------

void LevelClear::onFrame() {
    if (!countOnce) {
        Text* coins = CoinsText.get();
        // The coins line is written only by the normal results: its appearance starts the count.
        if (coins && !coins->text.empty() && coins->node().activeInHierarchy()) {
            countOnce = true;
            startCount = true;
        }
    }
    if (SoundSource* src = asource.get()) {
        // onceMusic records that the source was playing, so the music returns once, on the first
        // silent frame after it, and not on each silent frame.
        if (src->isPlaying()) {
            onceMusic = true;
        } else if (onceMusic) {
            onceMusic = false;
            if (BackgroundMusic* music = bgm.get()) music->toggleMusic(true);
        }
    }
    if (startCount) {
        startCount = false;
        startRoutine(countDown());
    }
}

Routine LevelClear::countDown() {
    co_await wait(kCountStepWait);
    AfterTime -= kCountStep;
    // Landing exactly on Timer::t is what lets the comparison below end the count. From 42.00 to
    // 41.00 the steps show 41.67, 41.34, 41.01 and then 41.00 instead of 40.68.
    if (AfterTime < Timer::t) AfterTime = Timer::t;
    std::string shown = Timer::Format(AfterTime);
    setText(currentTimeText, loc("current") + ": " + shown);
    if (AfterTime != Timer::t) {
        // Each step is a routine of its own that starts the next, so just the last one reaches the
        // freeze below.
        startRoutine(countDown());
        co_return;
    }
    // Whichever ends last, the stars' animation or this count, freezes the game.
    if (StopGamePlay::ShouldStop) engine().time().setTimeScale(0);
    else StopGamePlay::ShouldStop = true;
}

// ---- buttons ----------------------------------------------------------------------------

void LevelClear::leaveTo(const std::string& sceneName) {
    // No scene is loaded here: the transition is started and the name is left in
    // monitorDone::scenetoLoad. Without a transition screen the name is still passed on.
    scene = sceneName;
    if (Node* screen = TransitionScreen.get())
        if (Animator* anim = screen->get<Animator>()) anim->setTrigger("transition");
    if (asource && transitionClosesound) asource->playOneShot(transitionClosesound);
    monitorDone::scenetoLoad = scene;
}

void LevelClear::Restart() {
    engine().time().setTimeScale(0);
    if (auto* click = engine().resources().load<SoundClip>(kClickSound); click && asource) asource->playOneShot(click);
    if (UIController::disappear && node().childCount() > 1) node().child(1)->setActive(false);
    // The scene's own name is used, and LoadedLevelName and RewardTime stay as they are, so the
    // reopened level still knows its number and reward time.
    leaveTo(engine().activeScene() ? engine().activeScene()->name() : "");
}

void LevelClear::Map() {
    if (auto* click = engine().resources().load<SoundClip>(kClickSound); click && asource) asource->playOneShot(click);
    engine().time().setTimeScale(0);
    if (UIController::disappear) {
        if (node().childCount() > 1) node().child(1)->setActive(false);
        if (node().childCount() > 2) node().child(2)->setActive(false);
    }
    leaveTo("Map");
}

namespace {
// Content reaches fields and ops by these texts, so they must stay the same when a member is
// renamed.
const Registrar<LevelClear> kRegister("LevelClear", [](TypeBuilder<LevelClear>& t) {
    t.field("blackBG", &LevelClear::blackBG);
    t.field("Anim", &LevelClear::Anim);
    t.field("currentTimeText", &LevelClear::currentTimeText);
    t.field("BestTimeText", &LevelClear::BestTimeText);
    t.field("LevelLabel", &LevelClear::LevelLabel);
    t.field("RewardTimeText", &LevelClear::RewardTimeText);
    t.field("CoinsText", &LevelClear::CoinsText);
    t.field("stars", &LevelClear::stars);
    t.field("TransitionScreen", &LevelClear::TransitionScreen);
    t.field("prefsKey", &LevelClear::prefsKey);
    t.field("succesSoundTime", &LevelClear::succesSoundTime);
    t.op("Cleared", &LevelClear::Cleared);
    t.op("ClearedBlueStar", &LevelClear::ClearedBlueStar);
    t.op("ClearedBossLevel", &LevelClear::ClearedBossLevel);
    t.op("Restart", &LevelClear::Restart);
    t.op("Map", &LevelClear::Map);
});
}  // namespace
