// The level's interface: pause and resume, scene changes behind the transition screen, the
// how-to panel, the gameplay buttons on death and respawn, and the level-clear operations.
#include "flow/LevelClear.h"
#include "level/PlayerController.h"
#include "level/StopGamePlay.h"
#include "level/Timer.h"
#include "level/UIController.h"
#include "platform/animation/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/physics/Body.h"
#include "platform/interface/CanvasScaler.h"
#include "platform/input/Input.h"
#include "platform/interface/Interface.h"
#include "platform/interface/ScrollRect.h"
#include "platform/input/TouchButton.h"
#include "presentation/monitorDone.h"
#include "state/PreferenceStore.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

// A level with a falling crate, the shield drum playing and the whole level interface.
std::string levelScene(const std::string& interfaceFields = "") {
    // The root override is left out when interfaceFields is empty. Otherwise the fields land
    // inside the UIController of the template's root node: "disappearMenu":true becomes
    // {".":{"UIController":{"disappearMenu":true}}}. The caller passes bare name and value pairs,
    // without braces.
    return R"({"objects":[
      {"name":"Main Camera","tag":"MainCamera","components":[{"type":"Camera"},{"type":"SoundSource","playOnEnable":false}]},
      {"name":"Crate","position":[0,5],"components":[{"type":"Body"},{"type":"BoxCollider","size":[1,1]}]},
      {"name":"Crate2","position":[3,5],"components":[{"type":"Body","gravityScale":2},{"type":"CircleCollider","radius":0.5}]},
      {"name":"Hero","components":[{"type":"SoundSource","clip":"Sounds/shield-drum","loop":true},
                                   {"type":"PlayerController","enabled":false}]},
      {"name":"LevelInterface","template":"UI/LevelInterface")" +
           (interfaceFields.empty() ? "" : R"(,"overrides":{".":{"UIController":{)" + interfaceFields + "}}}") +
           "}]}";
}

// Shared by the tests of the pause menu, scene changes and panels. The pointers and helpers below
// are valid only after build() has loaded a scene and run its first frame.
struct UiControllerTest : test::EngineFixture {
    UIController* ui = nullptr;
    SoundSource* drum = nullptr;

    // These are statics, so they keep what an earlier test left in them. With Timer::stop set the
    // clock stands still until a test clears it.
    void SetUp() override {
        EngineFixture::SetUp();
        Timer::stop = true;
        Timer::froze = false;
        UIController::disappear = false;
        monitorDone::scenetoLoad.clear();
    }
    // build() assigns the instance by hand, so it is taken back by hand too; otherwise a later
    // test could find a hero from this test's scene.
    void TearDown() override {
        PlayerController::instance = nullptr;
        EngineFixture::TearDown();
    }
    // The scene name is part of the test: Restart() asks for the scene by it, and a scene named
    // "Map" treats disappearMenu differently from others. A test may build more than once. Each
    // call fetches ui and drum anew, so node pointers from an earlier build must not be kept.
    void build(const std::string& name = "Test", const std::string& fields = "") {
        ASSERT_TRUE(engine->loadSceneFromJson(levelScene(fields), name)) << engine->lastContentError();
        // The hero only lends its shield drum here; it never runs.
        Node* heroNode = engine->find("Hero");
        PlayerController::instance = heroNode->get<PlayerController>();
        drum = heroNode->get<SoundSource>();
        // Makes sure that the source the tests watch is the very one the hero hands out as its
        // shield drum.
        ASSERT_EQ(PlayerController::instance->shieldAudio(), drum);
        step();
        ui = UIController::instance;
        ASSERT_TRUE(ui && ui->animPauseMenu && ui->TransitionScreen && ui->howtoMenu && ui->gameplayPanel);
    }
    Animator* panel() const { return ui->animPauseMenu.get(); }
    // The horizontal scale of the pause menu's first child: 0 when the window is closed, 1 when it
    // is fully open.
    float windowScale() const { return ui->pauseMenu->child(0)->localScale().x; }
    float crateY() const { return engine->find("Crate")->position().y; }
    Animator* transition() const { return ui->TransitionScreen->get<Animator>(); }
    Audio& audio() { return *Engine::current().service<Audio>(); }
    float timeScale() const { return engine->time().timeScale(); }
};

// Compares the clock and the crate's height before and after 60 paused frames, while the panel,
// animated on unscaled time, still opens. Resume() only starts the closing animation; pause stays
// true and the time scale stays 0 until that has ended.
TEST_F(UiControllerTest, PauseStopsClockPhysicsAndDrumAndResumeWaitsForThePanelToClose) {
    build();
    ASSERT_TRUE(panel());
    EXPECT_EQ(panel()->updateMode, AnimatorUpdateMode::UnscaledTime);
    ASSERT_TRUE(drum->isPlaying());
    Timer::stop = false;
    step(30);
    ASSERT_LT(crateY(), 5.0f);  // falling

    // Pressed for one frame and released at once, so that the controller sees a single press and
    // does not meet a held button later.
    Engine::current().service<Input>()->setVirtualButton("test", "Pause", true);  // the pause button
    step();
    Engine::current().service<Input>()->setVirtualButton("test", "Pause", false);
    EXPECT_TRUE(ui->pause);
    EXPECT_EQ(timeScale(), 0);
    EXPECT_TRUE(drum->isPaused());
    EXPECT_TRUE(panel()->getBool("up"));
    // Read after the frame that paused the game, so any change from here on would be movement
    // during the pause.
    float clock = Timer::t, y = crateY();
    step(60);
    EXPECT_EQ(Timer::t, clock);
    EXPECT_EQ(crateY(), y);
    EXPECT_FALSE(ui->gameplayPanel->activeSelf());
    EXPECT_EQ(audio().listenerVolume(), 0);
    EXPECT_FLOAT_EQ(windowScale(), 1.0f);  // the panel opened in real time

    ui->Resume();
    EXPECT_FALSE(panel()->getBool("up"));
    int frames = 0;
    // The limit of 120 frames ends the loop if the panel never closes; the check after it then
    // reports that.
    while (timeScale() == 0 && frames < 120) {
        ASSERT_TRUE(ui->pause);
        step();
        ++frames;
    }
    // At 60 frames a second 0.2 s is 12 frames; the bound of 11 leaves one frame for rounding.
    EXPECT_GE(frames, 11);  // the closing animation lasts 0.2 s
    EXPECT_EQ(windowScale(), 0.0f);
    EXPECT_LT(frames, 120);
    EXPECT_FALSE(ui->pause);
    EXPECT_FALSE(drum->isPaused());
    step(30);
    EXPECT_GT(Timer::t, clock);
    EXPECT_LT(crateY(), y);
    EXPECT_TRUE(ui->gameplayPanel->activeSelf());
    EXPECT_EQ(audio().listenerVolume(), 1);
}

// Restart and Map also stop time, but LoadSceneTransition leaves it running at 1. There only the
// frozen constraints hold the crates in the air, which is why both bodies and the crate's height
// are checked in each case.
TEST_F(UiControllerTest, SceneChangesFreezeEveryBodyAndLoadWhenTheScreenHasClosed) {
    struct Case {
        const char* name;
        void (*run)(UIController&);
        const char* scene;
        float timeScale;
    } cases[] = {
        {"Restart", [](UIController& u) { u.Restart(); }, "Test", 0},
        {"Map", [](UIController& u) { u.Map(); }, "Map", 0},
        {"LoadSceneTransition", [](UIController& u) { u.LoadSceneTransition("Demo"); }, "Demo", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build();
        step(20);
        audio().clearStartedClips();
        LogCapture logs;
        c.run(*ui);
        EXPECT_EQ(timeScale(), c.timeScale);
        // Restart expects "Test" because that is the name build() gave the running scene.
        EXPECT_EQ(monitorDone::scenetoLoad, c.scene);
        EXPECT_EQ(ui->scene, c.scene);
        for (Body* b : engine->findAll<Body>(true)) EXPECT_EQ(b->constraints(), BodyConstraints::FreezeAll);
        EXPECT_EQ(audio().startedCount("Sounds/transition-close"), 1);

        float y = crateY();
        Scene* before = engine->activeScene();
        step(30);  // half a second: the screen is still closing
        EXPECT_EQ(engine->activeScene(), before);
        // A load of a scene that does not exist logs its path, so a silent log shows that not even
        // an attempt was made before the screen had closed.
        EXPECT_FALSE(logs.contains("scenes/"));
        EXPECT_EQ(crateY(), y);
        EXPECT_EQ(transition()->currentStateName(), "Closing");

        // 40 frames in all, about 0.67 s: the load has to fall between 0.5 s and this point, even
        // in the cases where the time scale is 0.
        step(10);
        if (std::string(c.scene) == "Demo" || std::string(c.scene) == "Map") {
            EXPECT_EQ(engine->activeScene()->name(), c.scene);
        } else {  // no such scene in the content: the load was asked for and refused
            EXPECT_TRUE(logs.contains(std::string("scenes/") + c.scene + ".json", LogLevel::Error));
            EXPECT_EQ(engine->activeScene(), before);
        }
    }
}

TEST_F(UiControllerTest, PanelSlidesOutBeforeASceneChangeOnlyWhenTheMapSaysSo) {
    build("Map", R"("disappearMenu":true)");
    EXPECT_TRUE(UIController::disappear);
    ui->Map();
    EXPECT_TRUE(panel()->getBool("down"));

    // The first half left the static true. Without this reset the next check would see that old
    // value instead of what the second scene did.
    UIController::disappear = false;
    build("Test", R"("disappearMenu":true)");  // only the world map copies its values
    EXPECT_FALSE(UIController::disappear);
    ui->Restart();
    EXPECT_FALSE(panel()->getBool("down"));
}

TEST_F(UiControllerTest, NonGameplaySceneOpensItsTransitionScreen) {
    build("Test", R"("isNotGamePlay":true)");
    // Opened at the end of the first frame, with its sound; the level's sound is not muted.
    EXPECT_TRUE(transition()->getBool("open"));
    EXPECT_EQ(audio().startedCount("Sounds/transition-open"), 1);
    // 45 frames are 0.75 s, enough for the opening animation to end in its resting state.
    step(45);
    EXPECT_EQ(transition()->currentStateName(), "Open");
    ui->Pause();
    step();
    EXPECT_EQ(audio().listenerVolume(), 1);
}

TEST_F(UiControllerTest, HowToPanelOpensScrolledToTheTop) {
    build();
    ScrollRect* view = ui->howtoMenu->node().getInChildren<ScrollRect>(true);
    ASSERT_TRUE(view);
    step(2);
    // 0 is the bottom of the view and 1 the top. Starting from the bottom makes the later jump to
    // the top visible.
    view->setVerticalNormalizedPosition(0);
    ASSERT_LT(view->verticalNormalizedPosition(), 0.5f);
    ui->OpenHowTo();
    EXPECT_TRUE(ui->howtoMenu->getBool("up"));
    // 3 frames are 0.05 s, still inside the wait; the 4 after them make about 0.117 s, just past
    // it.
    step(3);
    EXPECT_LT(view->verticalNormalizedPosition(), 0.5f);  // the scroll waits 0.1 s
    step(4);
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 1.0f);
    ui->CloseHowTo();
    EXPECT_FALSE(ui->howtoMenu->getBool("up"));
}

// One finger stays down from the press until the last line, so the axis can only fall to 0 because
// the control under it was disabled, not because the touch ended.
TEST_F(UiControllerTest, GameplayButtonsGoDeadOnDeathAndLiveOnRespawn) {
    build();
    auto controls = ui->gameplayPanel->getAllInChildren<TouchButton>(true);
    ASSERT_EQ(controls.size(), 5u);
    transition()->setBool("open", true);  // the level manager reveals the level
    step(40);
    // Hold "Right" with a finger.
    Interface* screen = engine->service<Interface>();
    Node* right = ui->gameplayPanel->find("Right");
    Vec3 p = right->position();
    // 10 units in from the node's position, so that the touch lands inside the button and not on
    // its corner.
    Vec2 px = screen->interfaceToScreen({p.x + 10, p.y + 10});
    screen->injectPointer(0, px, true);
    step();
    ASSERT_EQ(Engine::current().service<Input>()->getAxisRaw("Horizontal"), 1);

    ui->death();
    step();
    for (TouchButton* t : controls) EXPECT_FALSE(t->isActiveAndEnabled());
    EXPECT_EQ(Engine::current().service<Input>()->getAxisRaw("Horizontal"), 0);  // a dead control lets go
    ui->respawn();
    for (TouchButton* t : controls) EXPECT_TRUE(t->isActiveAndEnabled());
    screen->injectPointer(0, px, false);
}

// A controller with no panels at all goes through every operation. With no closing animation to
// wait for, Resume() has time running again within a frame.
TEST_F(UiControllerTest, MissingPanelsAreSkipped) {
    ASSERT_TRUE(load(R"({"objects":[{"name":"UI","components":[{"type":"UIController"}]}]})"));
    step();
    UIController* bare = UIController::instance;
    ASSERT_TRUE(bare);
    LogCapture logs;
    bare->Pause();
    bare->Resume();
    step();
    EXPECT_EQ(engine->time().timeScale(), 1);
    bare->OpenHowTo();
    bare->CloseHowTo();
    bare->death();
    bare->respawn();
    bare->Restart();
    bare->LoadSceneTransition("");
    EXPECT_EQ(monitorDone::scenetoLoad, "Test");  // Restart's, untouched by the refused change
    // Still Restart's 0. An accepted LoadSceneTransition leaves the scale at 1, so the refused one
    // changed neither the scene to load nor the time.
    EXPECT_EQ(engine->time().timeScale(), 0);
    EXPECT_TRUE(logs.contains("no scene named", LogLevel::Error));
    bare->Settings();
    EXPECT_TRUE(logs.contains("Setting Menu", LogLevel::Info));
}

// ---- level-clear operations -----------------------------------------------------------------

struct StopGamePlayTest : test::EngineFixture {
    StopGamePlay* stop = nullptr;
    LevelClear* clear = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        StopGamePlay::ShouldStop = true;  // left over from a previous level
        ASSERT_TRUE(load(R"({"objects":[
          {"name":"Main Camera","tag":"MainCamera","components":[{"type":"SoundSource","playOnEnable":false}]},
          {"name":"Credits","active":false},
          {"name":"Results","components":[{"type":"LevelClear"},{"type":"StopGamePlay","creditsRoll":"Credits"}]}]})"));
        // The first frame starts the components, and that start is what clears the ShouldStop set
        // above.
        step();
        stop = engine->findFirst<StopGamePlay>();
        clear = engine->findFirst<LevelClear>();
        // Points the instance at the component whose starsCount the tests change.
        LevelClear::instance = clear;
    }
    void TearDown() override {
        LevelClear::instance = nullptr;
        EngineFixture::TearDown();
    }
};

// The first call only sets ShouldStop; the second finds it set and stops time. Whichever of the
// two animations ends last therefore freezes the game.
TEST_F(StopGamePlayTest, StopGameNeedsBothResultAnimations) {
    EXPECT_FALSE(StopGamePlay::ShouldStop);  // cleared at start
    stop->StopGame();
    EXPECT_TRUE(StopGamePlay::ShouldStop);
    EXPECT_EQ(engine->time().timeScale(), 1);
    stop->StopGame();
    EXPECT_EQ(engine->time().timeScale(), 0);
}

TEST_F(StopGamePlayTest, StarSoundsFollowTheStarsEarned) {
    EXPECT_TRUE(stop->audioSource->ignoreListenerPause);
    Audio& audio = *Engine::current().service<Audio>();
    audio.setListenerPaused(true);  // results sounds play with sound effects off too
    struct Case {
        int stars;
        int full;  // of Star1, Star2, Star3
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
    // With 2 stars, Star1 and Star2 start the full sound and Star3 the empty one, giving counts of
    // 2 and 1. Each star starts exactly one sound, so the two counts add up to 3.
    for (const Case& c : cases) {
        clear->starsCount = c.stars;
        audio.clearStartedClips();
        stop->Star1();
        stop->Star2();
        stop->Star3();
        EXPECT_EQ(audio.startedCount("Sounds/star_full"), c.full) << c.stars;
        EXPECT_EQ(audio.startedCount("Sounds/star-empty"), 3 - c.full) << c.stars;
    }
    // With no stars earned the blue star still plays the full sound, so it does not depend on the
    // count.
    clear->starsCount = 0;
    audio.clearStartedClips();
    stop->BlueStar();
    EXPECT_EQ(audio.startedCount("Sounds/star_full"), 1);
}

// Resume() of this class shows the credits node, which is inactive in the scene; it is not the
// pause menu's Resume().
TEST_F(StopGamePlayTest, CreditsRollShowsAndHides) {
    Node* credits = engine->find("Credits", true);
    stop->Resume();
    EXPECT_TRUE(credits->activeSelf());
    stop->StopCredits();
    EXPECT_FALSE(credits->activeSelf());
}

}  // namespace

namespace {

TEST_F(UiControllerTest, LeavingThePauseKeepsSoundEffectsAsSaved) {
    struct Case {
        int soundOn;
        bool listenerPaused;
    } cases[] = {{1, false}, {0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.soundOn);
        build();
        ASSERT_TRUE(state::PreferenceStore::SetInt("soundOn", c.soundOn));
        ui->Pause();
        ui->Resume();
        // Checked without a frame in between: Resume() restores the setting at once and does not
        // wait for the panel to close.
        EXPECT_EQ(audio().listenerPaused(), c.listenerPaused);
        // Set to the wrong value on purpose, so that Map() has to apply the saved setting itself
        // and cannot pass on what Resume() left behind.
        audio().setListenerPaused(!c.listenerPaused);
        ui->Map();
        EXPECT_EQ(audio().listenerPaused(), c.listenerPaused);
    }
}

}  // namespace
