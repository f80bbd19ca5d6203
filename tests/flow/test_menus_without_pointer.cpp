// The menus driven from a keyboard or a controller alone, through the input layer's synthetic
// key and controller events: the focus a player sees, moving, pressing, going back, the pause
// panel, and a controller-only run from the first language choice to a finished level and back.
#include <cmath>

#include "flow/LoadLevel.h"
#include "level/UIController.h"
#include "localization/LocalizationManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputReplay.h"
#include "platform/interface/Button.h"
#include "platform/interface/Interface.h"
#include "platform/interface/MenuNavigator.h"
#include "platform/interface/UIRect.h"
#include "presentation/monitorDone.h"
#include "state/PreferenceStore.h"
#include "support/TestEngine.h"

using namespace eng;
using state::PreferenceStore;

namespace {

struct MenusWithoutPointer : test::EngineFixture {
    void SetUp() override {
        EngineFixture::SetUp();
        LoadLevel::LoadedLevelName.clear();
        LoadLevel::RewardTime.clear();
        monitorDone::scenetoLoad.clear();
    }
    Input& in() { return *engine->service<Input>(); }
    MenuNavigator& menus() { return *engine->service<MenuNavigator>(); }
    std::string scene() { return engine->activeScene() ? engine->activeScene()->name() : ""; }
    std::string focusedPath() {
        Button* b = menus().focused();
        return b ? b->node().path() : "(none)";
    }
    // A tap of a key or a controller button: one frame down, then let go.
    void key(Key k) {
        in().feedKey(k, true);
        step();
        in().feedKey(k, false);
        step();
    }
    void pad(PadButton b) {
        in().feedPadButton(b, true);
        step();
        in().feedPadButton(b, false);
        step();
    }
    bool untilScene(const std::string& name, int frames = 400, int settle = 60) {
        for (int i = 0; i < frames && scene() != name; ++i) step();
        step(settle);  // the transition screen opens
        return scene() == name;
    }
    // Moves the focus with the d-pad toward the button at path, as a player looking at the screen
    // would: always the arrow that points at it.
    void padFocusTo(const std::string& path) {
        for (int i = 0; i < 30 && focusedPath().find(path) == std::string::npos; ++i) {
            Button* now = menus().focused();
            Node* target = engine->find(path);
            ASSERT_NE(now, nullptr) << "no focus on the way to " << path;
            ASSERT_NE(target, nullptr) << path << " is not showing";
            Vec2 d = target->get<UIRect>()->screenRect().center() - now->get<UIRect>()->screenRect().center();
            PadButton b = std::fabs(d.x) > std::fabs(d.y) ? (d.x > 0 ? PadButton::DpadRight : PadButton::DpadLeft)
                                                         : (d.y > 0 ? PadButton::DpadDown : PadButton::DpadUp);
            pad(b);
        }
        ASSERT_NE(focusedPath().find(path), std::string::npos) << "the focus stayed on " << focusedPath();
    }
    bool pauseUp() {
        UIController* ui = UIController::instance;
        return ui && ui->pause && engine->time().timeScale() == 0;
    }
};

TEST_F(MenusWithoutPointer, TheFocusShowsOnlyWhileAKeyboardOrControllerIsInUse) {
    PreferenceStore::SetString("currentLanguage", "english");
    ASSERT_TRUE(engine->loadSceneNow("Title"));
    step(120);
    EXPECT_EQ(menus().focused(), nullptr);  // touch until something else is used
    key(Key::Down);
    ASSERT_NE(menus().focused(), nullptr);
    EXPECT_EQ(focusedPath(), "Title/CoverCanvas/Cover/Buttons/Play");
    Interface* ui = engine->service<Interface>();
    ASSERT_NE(ui->focusFrame(), nullptr);
    EXPECT_EQ(&ui->focusFrame()->node(), &menus().focused()->node());  // the frame is drawn around it
    EXPECT_EQ(menus().focused()->state(), Button::State::Highlighted);
    // A tap anywhere: the pointer is back and the focus is gone.
    ui->injectPointer(0, {5, 5}, true);
    ui->injectPointer(0, {5, 5}, false);
    step();
    EXPECT_EQ(menus().focused(), nullptr);
    EXPECT_EQ(ui->focusFrame(), nullptr);
}

TEST_F(MenusWithoutPointer, ArrowsMoveTheFocusToTheNextButtonThatWay) {
    PreferenceStore::SetString("currentLanguage", "english");
    ASSERT_TRUE(engine->loadSceneNow("Title"));
    step(120);
    key(Key::Down);
    std::vector<Button*> all = menus().candidates();
    ASSERT_GE(all.size(), 2u);
    Button* start = menus().focused();
    Vec2 at = start->get<UIRect>()->screenRect().center();
    for (Key k : {Key::Up, Key::Down, Key::Left, Key::Right}) {
        SCOPED_TRACE(keyName(k));
        Button* before = menus().focused();
        Vec2 from = before->get<UIRect>()->screenRect().center();
        key(k);
        Button* after = menus().focused();
        ASSERT_NE(after, nullptr);
        if (after == before) continue;  // nothing that way
        Vec2 d = after->get<UIRect>()->screenRect().center() - from;
        float along = k == Key::Up ? -d.y : k == Key::Down ? d.y : k == Key::Left ? -d.x : d.x;
        EXPECT_GT(along, 0) << "moved the wrong way to " << focusedPath();
    }
    (void)at;
}

TEST_F(MenusWithoutPointer, EscapePausesAndResumesAndClosesAPanelOverThePauseFirst) {
    ASSERT_TRUE(engine->loadSceneNow("Level1"));
    step(90);
    key(Key::Escape);
    step(30);
    ASSERT_TRUE(pauseUp());
    EXPECT_EQ(focusedPath(), "Level Interface/Interface/PausePanel/Window/Resume");
    // Down to the how-to button and Enter: the how-to panel opens, with the focus on its Close.
    padFocusTo("Level Interface/Interface/PausePanel/Window/HowTo");
    key(Key::Return);
    step(40);
    Animator* howto = engine->find("Level Interface/Interface/HowToPanel")->get<Animator>();
    EXPECT_TRUE(howto->getBool("up"));
    EXPECT_EQ(focusedPath(), "Level Interface/Interface/HowToPanel/Window/Close");
    // Escape closes the how-to only: the game stays paused, the focus back where it was.
    key(Key::Escape);
    step(40);
    EXPECT_FALSE(howto->getBool("up"));
    EXPECT_TRUE(pauseUp());
    EXPECT_EQ(focusedPath(), "Level Interface/Interface/PausePanel/Window/HowTo");
    // Each of Escape, P and the controller's Start and East buttons resumes from the pause panel.
    struct Way {
        const char* what;
        std::function<void()> press;
    } ways[] = {{"Escape", [&] { key(Key::Escape); }},
                {"P", [&] { key(Key::P); }},
                {"Start", [&] { pad(PadButton::Start); }},
                {"East", [&] { pad(PadButton::East); }}};
    for (const Way& w : ways) {
        SCOPED_TRACE(w.what);
        if (!pauseUp()) {
            key(Key::Escape);
            step(30);
        }
        ASSERT_TRUE(pauseUp());
        w.press();
        step(60);
        EXPECT_FALSE(UIController::instance->pause);
        EXPECT_EQ(engine->time().timeScale(), 1);
    }
}

TEST_F(MenusWithoutPointer, EnterOnTheFocusedButtonIsATapAndTheMapsBackGoesToTheTitle) {
    PreferenceStore::SetString("currentLanguage", "english");
    ASSERT_TRUE(engine->loadSceneNow("Title"));
    step(120);
    key(Key::Down);
    ASSERT_EQ(focusedPath(), "Title/CoverCanvas/Cover/Buttons/Play");
    key(Key::Return);
    ASSERT_TRUE(untilScene("Map"));
    key(Key::Backspace);  // back, with nothing open over the map: its own Back
    EXPECT_TRUE(untilScene("Title"));
}

TEST_F(MenusWithoutPointer, TheCoversQuitButtonEndsTheGameFromTheKeyboardAndFromATap) {
    for (bool keyboard : {true, false}) {
        SCOPED_TRACE(keyboard ? "keyboard" : "tap");
        restart();
        PreferenceStore::SetString("currentLanguage", "english");
        ASSERT_TRUE(engine->loadSceneNow("Title"));
        step(120);
        ASSERT_FALSE(engine->quitRequested());
        const std::string quit = "Title/CoverCanvas/Cover/Buttons/Quit";
        if (keyboard) {
            key(Key::Right);  // shows the focus
            padFocusTo(quit);
            key(Key::Space);
        } else {
            Vec2 at = engine->find(quit)->get<UIRect>()->screenRect().center();
            engine->service<Interface>()->injectPointer(kMousePointer, at, true);
            step();
            engine->service<Interface>()->injectPointer(kMousePointer, at, false);
            step();
        }
        EXPECT_TRUE(engine->quitRequested());
    }
}

TEST_F(MenusWithoutPointer, TheMapScrollsToFollowTheFocusToLevelsOutOfView) {
    PreferenceStore::SetString("currentLanguage", "english");
    PreferenceStore::SetInt("unlockedAreas", 5);
    PreferenceStore::SetInt("totalStars", 80);
    for (int n = 1; n <= 26; ++n) PreferenceStore::SetInt("Level" + std::to_string(n), 1);
    PreferenceStore::SetFloat("horizontalScroll", 0);
    PreferenceStore::SetFloat("verticalScroll", 0);
    ASSERT_TRUE(engine->loadSceneNow("Map"));
    step(90);
    Vec2 screen = engine->service<Interface>()->screenSize();
    Rect whole{0, 0, screen.x, screen.y};
    auto onScreen = [&](const std::string& path) {
        Node* n = engine->find(path);
        return n && whole.contains(n->get<UIRect>()->screenRect().center());
    };
    const std::string levels = "MapCanvas/Scroll/Content/Levels/Level-";
    int firstHidden = 0;
    for (int n = 26; n >= 1; --n)
        if (!onScreen(levels + std::to_string(n))) firstHidden = n;
    ASSERT_GT(firstHidden, 0) << "every level shows at once: nothing to scroll to";
    key(Key::Right);  // shows the focus
    padFocusTo(levels + "1");
    // Along the path, level by level, as a player would follow it: the view follows the focus.
    std::string hidden = levels + std::to_string(firstHidden);
    for (int n = 2; n <= firstHidden; ++n) {
        std::string next = levels + std::to_string(n);
        for (int i = 0; i < 12 && focusedPath() != next; ++i) {
            Node* target = engine->find(next);
            ASSERT_NE(target, nullptr) << next;
            Vec2 d = target->get<UIRect>()->screenRect().center() - menus().focused()->get<UIRect>()->screenRect().center();
            key(std::fabs(d.x) > std::fabs(d.y) ? (d.x > 0 ? Key::Right : Key::Left) : (d.y > 0 ? Key::Down : Key::Up));
            step(10);
            ASSERT_TRUE(whole.contains(menus().focused()->get<UIRect>()->screenRect().center())) << focusedPath() << " is off the screen";
        }
        ASSERT_EQ(focusedPath(), next);
    }
    EXPECT_EQ(focusedPath(), hidden);
    EXPECT_TRUE(onScreen(hidden));
}

// The clean run of Level 1 played on a controller: the stick for the axis, South jumps, West kicks.
bool playLevelOnPad(Engine& engine, Input& in, const InputReplay& run) {
    const InputMap& controls = in.controls();
    int jump = *controls.buttonIndex("Jump"), kick = *controls.buttonIndex("Kick");
    for (int64_t i = 0; i < run.frameCount(); ++i) {
        const InputFrame& f = run.frame(i);
        in.feedPadStick(PadStick::LeftX, f.horizontal);
        in.feedPadButton(PadButton::South, f.held(jump));
        in.feedPadButton(PadButton::West, f.held(kick));
        engine.frame(engine.config().frameTime);
    }
    in.feedPadStick(PadStick::LeftX, 0);
    in.feedPadButton(PadButton::South, false);
    in.feedPadButton(PadButton::West, false);
    return PreferenceStore::GetInt("Level2") == 1;
}

TEST_F(MenusWithoutPointer, AControllerAloneGoesFromTheLanguageChoiceToAFinishedLevelAndBack) {
    std::string error;
    auto run = InputReplay::load(test::contentDir() / "replays/Level1-clean.replay", in().controls(), error);
    ASSERT_TRUE(run) << error;
    // The level's physics steps fall on frames in one of six phases; the recorded run needs its
    // own, so the player waits a frame or more longer in the level menu until it lines up.
    bool cleared = false;
    for (int wait = 0; wait < 6 && !cleared; ++wait) {
        SCOPED_TRACE("waited " + std::to_string(wait) + " frames more");
        restart();
        LoadLevel::LoadedLevelName.clear();
        LoadLevel::RewardTime.clear();
        ASSERT_TRUE(engine->loadSceneNow("Title"));
        step(60);
        ASSERT_TRUE(engine->find("Title/LanguageCanvas/LanguagePanel"));  // the first run asks for the language
        pad(PadButton::South);  // takes up the controller: the focus shows, on the first language
        EXPECT_TRUE(engine->find("Title/LanguageCanvas/LanguagePanel")) << "the first press only shows the focus";
        ASSERT_NE(focusedPath().find("LanguagePanel/Languages/"), std::string::npos) << focusedPath();
        padFocusTo("Title/LanguageCanvas/LanguagePanel/Languages/English");
        pad(PadButton::South);
        step(120);
        EXPECT_EQ(PreferenceStore::GetString("currentLanguage", ""), "english");
        EXPECT_EQ(focusedPath(), "Title/CoverCanvas/Cover/Buttons/Play");
        pad(PadButton::South);
        ASSERT_TRUE(untilScene("Map"));
        padFocusTo("MenuCanvas/Area1Unlock/AreaButtons-Unlock");
        pad(PadButton::South);
        step(60);
        EXPECT_EQ(PreferenceStore::GetInt("unlockedAreas"), 1);
        padFocusTo("MapCanvas/Scroll/Content/Levels/Level-1");
        pad(PadButton::South);
        step(40);
        EXPECT_EQ(focusedPath(), "MenuCanvas/LevelMenu/Window/Play");
        step(wait);
        pad(PadButton::South);
        ASSERT_TRUE(untilScene("Level1", 400, 0));  // the recorded run starts on the level's first frame
        cleared = playLevelOnPad(*engine, in(), *run);
    }
    ASSERT_TRUE(cleared) << "the level was not finished in any phase";
    step(240);  // the results count down
    EXPECT_EQ(focusedPath(), "Results/LevelClear/Results/Map");
    pad(PadButton::South);
    EXPECT_TRUE(untilScene("Map"));
    EXPECT_GE(PreferenceStore::GetInt("Level1stars"), 1);
}

}  // namespace
