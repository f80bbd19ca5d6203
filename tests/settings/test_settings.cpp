// The settings panel and its switches, the music shared by the title and the map, the web page
// buttons, the rating question and the one-time trigger sound.
#include <string>

#include "level/PlayerController.h"
#include "level/UIController.h"
#include "localization/LocalizationManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Browser.h"
#include "platform/interface/Button.h"
#include "platform/interface/Image.h"
#include "platform/render/Sprite.h"
#include "settings/BackgroundMusic.h"
#include "settings/PlayedSound.h"
#include "settings/RateApp.h"
#include "settings/SettingsController.h"
#include "settings/openUrl.h"
#include "state/PreferenceStore.h"
#include "state/SavedKeys.h"
#include "support/TestEngine.h"
#include "platform/core/Engine.h"

using namespace eng;
using state::PreferenceStore;
using state::SavedKeys;

namespace {

const char* kPanelPath = "Canvas/SettingsPanel";

// A menu scene like the cover: a main camera with its own source, the music, cover buttons
// and the settings panel template.
std::string menuScene(const std::string& musicClip = "Sounds/music-theme") {
    return R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "SoundSource", "playOnEnable": false}]},
      {"name": "Localization", "components": [{"type": "LocalizationManager"}]},
      {"name": "Music", "components": [{"type": "SoundSource", "clip": ")" + musicClip + R"(", "loop": true, "playOnEnable": false},
                                       {"type": "BackgroundMusic"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "referenceResolution": [1280, 720], "matchWidthOrHeight": 1}],
       "children": [
        {"name": "Cover", "components": [{"type": "UIRect"}], "children": [{"name": "Buttons", "components": [{"type": "UIRect"}]}]},
        {"template": "UI/SettingsPanel", "name": "SettingsPanel",
         "overrides": {"": {"SettingsController": {"buttonsToHide": "/Canvas/Cover/Buttons"}}}}]}]})";
}

struct SettingsTest : test::EngineFixture {
    void SetUp() override {
        EngineFixture::SetUp();
        BackgroundMusic::instance = nullptr;
        LocalizationManager::instance = nullptr;
        PlayerController::instance = nullptr;
        PlayerController::waitBGM = false;
        Browser::clearOpened();
    }
    void TearDown() override {
        engine.reset();
        PlayerController::instance = nullptr;
        PlayerController::waitBGM = false;
    }
    const std::string& sceneAt(int index) { return engine->sceneList().at(size_t(index)); }
    bool loadAt(int index, const std::string& json) { return engine->loadSceneFromJson(json, sceneAt(index)); }
    Audio& audio() { return *Engine::current().service<Audio>(); }
    Node* node(const std::string& path) { return engine->find(path, true); }
    SoundSource* music() {
        for (BackgroundMusic* m : engine->findAll<BackgroundMusic>(true))
            if (!m->node().destroyed()) return m->get<SoundSource>();
        return nullptr;
    }
    SettingsController* settings() { return node(kPanelPath)->get<SettingsController>(); }
    // Presses the button at a path below the settings panel, then lets frames run.
    void press(const std::string& path, int frames = 2) {
        Node* n = node(std::string(kPanelPath) + "/" + path);
        ASSERT_NE(n, nullptr) << path;
        Button* b = n->get<Button>();
        ASSERT_NE(b, nullptr) << path;
        b->press();
        step(frames);
    }
    std::string picture(const std::string& path) {
        Image* img = node(std::string(kPanelPath) + "/" + path)->get<Image>();
        return img && img->sprite ? img->sprite->resourcePath() : "";
    }
    // How big the panel's window is drawn now (0 hidden, 1 fully open).
    float shown(const std::string& panel) { return node(std::string(kPanelPath) + "/" + panel + "/Window")->localScale().x; }
};

// Every combination of the two switches, with and without the hero's waitBGM: the music source
// follows "musicOn" (exactly 1) and waitBGM only; the listener follows "soundOn" only; the music
// ignores the listener either way.
TEST_F(SettingsTest, SwitchesInEveryCombination) {
    struct Case {
        int musicOn, soundOn;
        bool waitBGM;
        bool musicPlays, listenerPaused;
    } cases[] = {
        {1, 1, false, true, false}, {1, 0, false, true, true},  {0, 1, false, false, false}, {0, 0, false, false, true},
        {2, 1, false, false, false}, {1, 1, true, false, false}, {1, 0, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("musicOn " + std::to_string(c.musicOn) + " soundOn " + std::to_string(c.soundOn) + " waitBGM " +
                     std::to_string(c.waitBGM));
        restart();
        BackgroundMusic::instance = nullptr;
        PreferenceStore::SetInt(SavedKeys::kMusicOn, c.musicOn);
        PreferenceStore::SetInt(SavedKeys::kSoundOn, c.soundOn);
        // a hero stands in the scene (its shield or the fire chase may hold the music)
        ASSERT_TRUE(loadAt(2, R"({"objects": [
          {"name": "Music", "components": [{"type": "SoundSource", "clip": "Sounds/level-music", "loop": true}, {"type": "BackgroundMusic"}]},
          {"name": "Effect", "components": [{"type": "SoundSource", "clip": "Sounds/jump", "playOnEnable": false}]}]})"));
        PlayerController stand;  // only its address is read
        PlayerController::instance = &stand;
        PlayerController::waitBGM = c.waitBGM;
        step(2);
        SoundSource* m = music();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->enabled(), c.musicPlays);
        EXPECT_EQ(m->isPlaying(), c.musicPlays);
        EXPECT_TRUE(m->ignoreListenerPause);
        EXPECT_TRUE(m->ignoreListenerVolume);
        EXPECT_EQ(audio().listenerPaused(), c.listenerPaused);
        // an effect is held by the listener's pause and nothing else
        SoundSource* fx = node("Effect")->get<SoundSource>();
        fx->play();
        step();
        EXPECT_TRUE(fx->isPlaying()) << "a held effect still counts as under way";
        EXPECT_EQ(audio().listenerPaused(), c.soundOn == 0);
        PlayerController::instance = nullptr;
        engine.reset();
    }
}

// The title's music object carries on into the map without starting again; a level ends it
// and plays its own.
TEST_F(SettingsTest, TitleMusicCarriesIntoTheMapAndALevelReplacesIt) {
    ASSERT_TRUE(loadAt(0, menuScene())) << engine->lastContentError();
    step(3);
    BackgroundMusic* shared = BackgroundMusic::instance;
    ASSERT_NE(shared, nullptr);
    SoundSource* theme = shared->get<SoundSource>();
    EXPECT_TRUE(theme->isPlaying()) << "the title starts the theme";
    EXPECT_EQ(audio().startedCount("Sounds/music-theme"), 1);
    runFor(1.0);
    float before = theme->time();
    EXPECT_GT(before, 0.9f);

    ASSERT_TRUE(loadAt(1, menuScene())) << engine->lastContentError();
    step(3);
    EXPECT_EQ(BackgroundMusic::instance, shared) << "the same music object lives on";
    EXPECT_EQ(engine->findAll<BackgroundMusic>(true).size(), 1u) << "the map's own music object went away";
    EXPECT_TRUE(theme->isPlaying());
    EXPECT_GE(theme->time(), before) << "no restart";
    EXPECT_EQ(audio().startedCount("Sounds/music-theme"), 1) << "no second start, not even for a frame";

    // back to the title: still the same tune
    ASSERT_TRUE(loadAt(0, menuScene()));
    step(3);
    EXPECT_EQ(BackgroundMusic::instance, shared);
    EXPECT_EQ(audio().startedCount("Sounds/music-theme"), 1);

    ASSERT_TRUE(loadAt(2, menuScene("Sounds/level-music")));
    step(3);
    EXPECT_EQ(BackgroundMusic::instance, nullptr);
    ASSERT_EQ(engine->findAll<BackgroundMusic>(true).size(), 1u) << "only the level's own music";
    SoundSource* levelMusic = music();
    ASSERT_NE(levelMusic, nullptr);
    EXPECT_EQ(audio().startedCount("Sounds/level-music"), 0) << "a level's own source plays only if its content says so";
    levelMusic->play();
    step();
    EXPECT_EQ(audio().startedCount("Sounds/level-music"), 1);
    EXPECT_EQ(audio().soundingSourceCount(), 1) << "the theme stopped with its object";

    // and the map after a level starts the theme afresh from its own object
    ASSERT_TRUE(loadAt(1, menuScene()));
    step(3);
    ASSERT_NE(BackgroundMusic::instance, nullptr);
    EXPECT_TRUE(BackgroundMusic::instance->get<SoundSource>()->isPlaying());
    EXPECT_EQ(audio().startedCount("Sounds/music-theme"), 2);
}

// The music switch on the panel: off stops the tune at once and shows Music-Off; on plays it
// again and shows Music-On. A stored 2 counts as off and the switch turns it into 0.
TEST_F(SettingsTest, MusicSwitchStopsAndStartsTheTuneAndShowsItsState) {
    ASSERT_TRUE(loadAt(0, menuScene())) << engine->lastContentError();
    step(3);
    SoundSource* theme = music();
    ASSERT_TRUE(theme->isPlaying());
    EXPECT_EQ(picture("Settings/Window/Settings-music"), "TransltableUIs/english/Settings/Music-On");

    press("Settings/Window/Settings-music");
    EXPECT_EQ(PreferenceStore::GetInt(SavedKeys::kMusicOn, 1), 0);
    EXPECT_FALSE(theme->isPlaying());
    EXPECT_EQ(picture("Settings/Window/Settings-music"), "TransltableUIs/english/Settings/Music-Off");
    EXPECT_FALSE(audio().listenerPaused()) << "the sound switch is untouched";

    press("Settings/Window/Settings-music");
    EXPECT_EQ(PreferenceStore::GetInt(SavedKeys::kMusicOn, 1), 1);
    EXPECT_TRUE(theme->isPlaying());
    EXPECT_EQ(picture("Settings/Window/Settings-music"), "TransltableUIs/english/Settings/Music-On");

    PreferenceStore::SetInt(SavedKeys::kMusicOn, 2);
    BackgroundMusic::UpdateAll();
    step();
    EXPECT_FALSE(theme->isPlaying()) << "2 is not on";
    press("Settings/Window/Settings-music");
    EXPECT_EQ(PreferenceStore::GetInt(SavedKeys::kMusicOn, 1), 0);
    EXPECT_FALSE(theme->isPlaying());
}

// The sound switch: off pauses the listener (effects are held, the music plays on) and plays
// nothing; on plays the click and lets the effects go on.
TEST_F(SettingsTest, SoundSwitchHoldsEffectsNotMusicAndClicksWhenTurnedOn) {
    ASSERT_TRUE(loadAt(0, menuScene())) << engine->lastContentError();
    step(3);
    SoundSource* theme = music();
    int clicks = audio().startedCount("Sounds/menu-click");

    press("Settings/Window/Settings-sound");
    EXPECT_EQ(PreferenceStore::GetInt(SavedKeys::kSoundOn, 1), 0);
    EXPECT_TRUE(audio().listenerPaused());
    EXPECT_TRUE(theme->isPlaying()) << "music on, sound off: the music still plays";
    EXPECT_EQ(audio().startedCount("Sounds/menu-click"), clicks) << "turning sound off plays nothing";
    EXPECT_EQ(picture("Settings/Window/Settings-sound"), "TransltableUIs/english/Settings/Sound-Off");

    press("Settings/Window/Settings-sound");
    EXPECT_EQ(PreferenceStore::GetInt(SavedKeys::kSoundOn, 1), 1);
    EXPECT_FALSE(audio().listenerPaused());
    EXPECT_EQ(audio().startedCount("Sounds/menu-click"), clicks + 1);
    EXPECT_EQ(audio().startedClips().back().source, "Main Camera");
    EXPECT_EQ(picture("Settings/Window/Settings-sound"), "TransltableUIs/english/Settings/Sound-On");
}

// While the shield drum plays (the hero picked up the third health point) or the fire chase
// runs, waitBGM holds the music whatever the switch says, until it clears and UpdateSounds runs.
TEST_F(SettingsTest, WaitBgmKeepsTheMusicOffUntilItClears) {
    ASSERT_TRUE(loadAt(0, menuScene())) << engine->lastContentError();
    step(3);
    SoundSource* theme = music();
    PlayerController stand;
    PlayerController::instance = &stand;
    PlayerController::waitBGM = true;  // as the shield pickup and the fireball set it
    theme->setEnabled(false);
    press("Settings/Window/Settings-music");  // off
    press("Settings/Window/Settings-music");  // on again
    EXPECT_EQ(PreferenceStore::GetInt(SavedKeys::kMusicOn, 1), 1);
    EXPECT_FALSE(theme->isPlaying()) << "held by waitBGM";
    PlayerController::waitBGM = false;
    step();
    EXPECT_FALSE(theme->isPlaying()) << "nothing happens until UpdateSounds";
    BackgroundMusic::instance->UpdateSounds();
    step();
    EXPECT_TRUE(theme->isPlaying());
    PlayerController::instance = nullptr;
}

// The panels' small state machine, seen as the player sees it: which window is open.
TEST_F(SettingsTest, PanelsOpenAndCloseInTurn) {
    ASSERT_TRUE(loadAt(0, menuScene())) << engine->lastContentError();
    step(3);
    Node* coverButtons = node("Canvas/Cover/Buttons");
    EXPECT_FLOAT_EQ(shown("Settings"), 0);
    settings()->OpenSettingsPanel();
    step(30);
    EXPECT_NEAR(shown("Settings"), 1, 0.01);
    EXPECT_FALSE(coverButtons->activeSelf()) << "the cover's buttons hide under the panel";

    press("Settings/Window/Credits", 30);
    EXPECT_NEAR(shown("Settings"), 0, 0.01);
    EXPECT_NEAR(shown("Credits"), 1, 0.01);
    press("Credits/Window/Close", 30);
    EXPECT_NEAR(shown("Credits"), 0, 0.01);
    EXPECT_NEAR(shown("Settings"), 1, 0.01);

    press("Settings/Window/Language", 30);
    EXPECT_NEAR(shown("Language"), 1, 0.01);
    EXPECT_NEAR(shown("Settings"), 0, 0.01);
    press("Language/Window/Close", 30);
    EXPECT_NEAR(shown("Language"), 0, 0.01);
    EXPECT_NEAR(shown("Settings"), 1, 0.01);

    press("Settings/Window/Close", 15);
    EXPECT_NEAR(shown("Settings"), 0, 0.01);
    EXPECT_FALSE(coverButtons->activeSelf()) << "the buttons come back half a second later";
    runFor(0.3);
    EXPECT_TRUE(coverButtons->activeSelf());
}

// The language panel of the settings: a tap on a language saves it, marks it and loads it.
TEST_F(SettingsTest, LanguagePanelChangesTheLanguage) {
    ASSERT_TRUE(loadAt(0, menuScene())) << engine->lastContentError();
    step(3);
    settings()->OpenSettingsPanel();
    press("Settings/Window/Language", 30);
    press("Language/Window/Languages/Spanish", 2);
    EXPECT_EQ(PreferenceStore::GetString("currentLanguage", ""), "spanish");
    EXPECT_TRUE(node(std::string(kPanelPath) + "/Language/Window/Languages/Spanish/itembg/fill")->activeSelf());
    EXPECT_FALSE(node(std::string(kPanelPath) + "/Language/Window/Languages/English/itembg/fill")->activeSelf());
    EXPECT_EQ(picture("Settings/Window/Settings-music"), "TransltableUIs/spanish/Settings/Music-On");
}

// From the first level's pause panel: Settings slides the pause panel out and the settings in;
// closing brings the pause panel back. The game stays paused throughout.
TEST_F(SettingsTest, OpensFromTheLevelPausePanel) {
    ASSERT_TRUE(engine->loadSceneNow("Level1")) << engine->lastContentError();
    step(5);
    ASSERT_NE(UIController::instance, nullptr);
    UIController::instance->Pause();
    step(30);
    Node* pauseWindow = engine->find("Level Interface/Interface/PausePanel/Window", true);
    ASSERT_NE(pauseWindow, nullptr);
    EXPECT_NEAR(pauseWindow->localScale().x, 1, 0.01);
    Node* settingsButton = engine->find("Level Interface/Interface/PausePanel/Window/Settings", true);
    settingsButton->get<Button>()->press();
    step(30);
    Node* settingsWindow = engine->find("Level Interface/Interface/SettingsPanel/Settings/Window", true);
    ASSERT_NE(settingsWindow, nullptr);
    EXPECT_NEAR(settingsWindow->localScale().x, 1, 0.01);
    EXPECT_NEAR(pauseWindow->localScale().x, 0, 0.01) << "the pause panel slid out";
    EXPECT_EQ(engine->time().timeScale(), 0) << "still paused";

    // the music switch works from here too: the level's own music stops
    SoundSource* levelMusic = engine->find("Level Music")->get<SoundSource>();
    EXPECT_TRUE(levelMusic->isPlaying());
    engine->find("Level Interface/Interface/SettingsPanel/Settings/Window/Settings-music", true)->get<Button>()->press();
    step();
    EXPECT_FALSE(levelMusic->isPlaying());

    engine->find("Level Interface/Interface/SettingsPanel/Settings/Window/Close", true)->get<Button>()->press();
    step(30);
    EXPECT_NEAR(settingsWindow->localScale().x, 0, 0.01);
    EXPECT_NEAR(pauseWindow->localScale().x, 1, 0.01) << "the pause panel is back";
}

// The six page buttons and the rating button open the game's own https pages.
TEST_F(SettingsTest, PageButtonsOpenTheirPages) {
    ASSERT_TRUE(loadAt(0, menuScene())) << engine->lastContentError();
    step(3);
    SettingsController* s = settings();
    struct Case {
        const char* button;
        std::string want;
    } cases[] = {{"Page-Website", s->WebsiteUrl}, {"Page-Creator", s->CreatorUrl}, {"Page-Community", s->FbUrl},
                 {"Page-Photos", s->InstagramUrl}, {"Page-News", s->TwitterUrl}, {"Page-Videos", s->YoutubeUrl}};
    settings()->OpenSettingsPanel();
    step(30);
    for (const Case& c : cases) {
        press(std::string("Settings/Window/") + c.button, 1);
        ASSERT_FALSE(Browser::opened().empty()) << c.button;
        EXPECT_EQ(Browser::opened().back(), c.want) << c.button;
        EXPECT_EQ(c.want.rfind("https://", 0), 0u) << c.button;
    }
    press("Settings/Window/Rate", 1);
    EXPECT_EQ(Browser::opened().back().rfind("https://", 0), 0u);
    EXPECT_EQ(Browser::opened().size(), 7u);
}

// Anything but an https address is refused with an error line and never reaches the browser.
TEST_F(SettingsTest, RefusesAddressesThatAreNotHttps) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "Link", "components": [{"type": "openUrl"}]}]})"));
    openUrl* link = engine->find("Link")->get<openUrl>();
    for (const char* bad : {"http://leafrunner.example/", "file:///etc/passwd", "javascript:alert(1)", "", "https://",
                            "https:///etc", "https://a b", "https://x\n--flag", "HTTPS://x", " https://x"}) {
        LogCapture log;
        link->link = bad;
        link->openLink();
        EXPECT_TRUE(log.contains("refused to open web page", LogLevel::Error)) << bad;
    }
    EXPECT_TRUE(Browser::opened().empty());
    link->link = "https://leafrunner.example/news";
    link->openLink();
    ASSERT_EQ(Browser::opened().size(), 1u);
}

// The rating question: shown only when exactly afterPlayedLevels levels were cleared since it
// was last asked and it was never answered; the answers and "later".
TEST_F(SettingsTest, RatingPanelAsksAtTheCountUntilAnswered) {
    const std::string scene = R"({"objects": [
      {"name": "Buttons"},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"template": "UI/RatePanel", "name": "RatePanel", "overrides": {"": {"RateApp": {"buttonsToHide": "/Buttons"}}}}]}]})";
    struct Case {
        int played, answered;
        bool asked;
    } cases[] = {{2, 0, false}, {3, 0, true}, {4, 0, false}, {3, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("played " + std::to_string(c.played) + " answered " + std::to_string(c.answered));
        restart();
        PreferenceStore::SetInt(SavedKeys::kLevelsPlayed, c.played);
        PreferenceStore::SetInt(SavedKeys::kRateUs, c.answered);
        ASSERT_TRUE(load(scene)) << engine->lastContentError();
        step(30);
        Node* window = engine->find("Canvas/RatePanel/Window", true);
        EXPECT_NEAR(window->localScale().x, c.asked ? 1 : 0, 0.01);
        EXPECT_EQ(engine->find("Buttons", true)->activeSelf(), !c.asked);
        EXPECT_EQ(PreferenceStore::GetInt(SavedKeys::kLevelsPlayed, -1), c.asked ? 0 : c.played);
        engine.reset();
    }

    struct Answer {
        const char* button;
        int saved;
        bool opensPage;
    } answers[] = {{"RateNow", 1, true}, {"NoThanks", 1, false}, {"Later", -1, false}};  // -1: never saved, asked again
    for (const Answer& a : answers) {
        SCOPED_TRACE(a.button);
        restart();
        Browser::clearOpened();
        PreferenceStore::SetInt(SavedKeys::kLevelsPlayed, 3);
        ASSERT_TRUE(load(scene));
        step(30);
        engine->find(std::string("Canvas/RatePanel/Window/") + a.button, true)->get<Button>()->press();
        step(20);
        EXPECT_NEAR(engine->find("Canvas/RatePanel/Window", true)->localScale().x, 0, 0.01);
        EXPECT_EQ(PreferenceStore::GetInt(SavedKeys::kRateUs, -1), a.saved);
        EXPECT_EQ(Browser::opened().size(), a.opensPage ? 1u : 0u);
        runFor(0.3);
        EXPECT_TRUE(engine->find("Buttons", true)->activeSelf()) << "the buttons are back";
        engine.reset();
    }
}

// A trigger sound plays once, whatever enters.
TEST_F(SettingsTest, PlayedSoundPlaysOnceOnTheFirstEntry) {
    ASSERT_TRUE(load(R"({"objects": [
      {"name": "Volume", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [1, 1]},
        {"type": "SoundSource", "playOnEnable": false}, {"type": "PlayedSound", "SoundToPlay": "Sounds/checkpoint", "Volume": 0.5}]},
      {"name": "Rock", "position": [0, 5], "components": [{"type": "Body", "gravityScale": 1}, {"type": "CircleCollider", "radius": 0.2}]}]})"))
        << engine->lastContentError();
    for (int i = 0; i < 200; ++i) step();  // the rock falls through the volume
    EXPECT_EQ(audio().startedCount("Sounds/checkpoint"), 1);
    ASSERT_FALSE(audio().startedClips().empty());
    EXPECT_FLOAT_EQ(audio().startedClips().back().volume, 0.5f);
    EXPECT_TRUE(engine->find("Volume")->get<PlayedSound>()->alreadyPlayed);
}

}  // namespace
