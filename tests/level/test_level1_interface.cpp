// The first level's interface answers a player: pause from the pause button and resume from
// the panel's button, with the mouse or a finger, as a player would tap them.
#include "flow/LevelClear.h"
#include "flow/LoadLevel.h"
#include "level/PlayerController.h"
#include "level/Timer.h"
#include "level/UIController.h"
#include "platform/animation/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/interface/Image.h"
#include "platform/interface/Interface.h"
#include "platform/interface/ScrollRect.h"
#include "platform/interface/UIRect.h"
#include "support/TestEngine.h"

namespace {

struct Level1Interface : test::EngineFixture {
    void SetUp() override {
        EngineFixture::SetUp();
        LoadLevel::LoadedLevelName.clear();
        LoadLevel::RewardTime.clear();
        ASSERT_TRUE(engine->loadSceneNow("Level1")) << engine->lastContentError();
        step(60);  // the transition screen has opened
    }
    // Taps the centre of an interface object with a pointer and lets the frames run.
    void tap(const std::string& path, int pointer) {
        eng::Node* n = engine->find(path);
        ASSERT_NE(n, nullptr) << path;
        eng::Rect r = n->get<eng::UIRect>()->screenRect();
        eng::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
        auto* ui = engine->service<eng::Interface>();
        ui->injectPointer(pointer, centre, true);
        step(2);
        ui->injectPointer(pointer, centre, false);
        step(2);
    }
    // How much of the view the transition screen hides: 1 black, 0 the level in full.
    float screenCover(const char* path = "Level Interface/Transition/ScreenTransition") {
        eng::Node* screen = engine->find(path);
        if (!screen) return -1;
        return screen->get<eng::Image>()->color.a;
    }
    eng::Audio& audio() { return *engine->service<eng::Audio>(); }
    // Lets real time run until the scene is replaced (at most ten seconds).
    bool untilSceneChanges() {
        eng::Scene* before = engine->activeScene();
        for (int i = 0; i < 600 && engine->activeScene() == before; ++i) step();
        return engine->activeScene() != before;
    }
    bool resultsUp() { return engine->find("Results/LevelClear/Results") != nullptr; }
    // Finishes the level the way a player does: the hero walks into the gate.
    void finish() {
        eng::Node* gate = engine->find("Finish");
        ASSERT_NE(gate, nullptr);
        PlayerController::instance->node().setPosition(gate->position() + eng::Vec3{-1.5f, 1, 0});
        auto* in = eng::Engine::current().service<eng::Input>();
        in->setVirtualAxisSource("test", 1);
        for (int i = 0; i < 240 && !resultsUp(); ++i) step();
        in->setVirtualAxisSource("test", 0);
        step(360);  // the results come up, count down and freeze the game
    }
};

TEST_F(Level1Interface, PauseButtonPausesAndThePanelsResumeButtonResumes) {
    for (int pointer : {-1, 0}) {  // the mouse, then a finger
        SCOPED_TRACE(pointer < 0 ? "mouse" : "finger");
        tap("Level Interface/GameplayPanel/Pause", pointer);
        ASSERT_TRUE(UIController::instance->pause);
        EXPECT_EQ(engine->time().timeScale(), 0.0f);
        step(60);  // the panel's opening animation, in real time
        tap("Level Interface/Interface/PausePanel/Window/Resume", pointer);
        step(90);  // its closing animation
        EXPECT_FALSE(UIController::instance->pause);
        EXPECT_EQ(engine->time().timeScale(), 1.0f);
    }
}

TEST_F(Level1Interface, HowToPlayOpensFromThePausePanelScrolledToTheTopAndCloses) {
    tap("Level Interface/GameplayPanel/Pause", -1);
    ASSERT_TRUE(UIController::instance->pause);
    step(60);
    eng::Node* howto = engine->find("Level Interface/Interface/HowToPanel");
    ASSERT_NE(howto, nullptr);
    auto* anim = howto->get<eng::Animator>();
    ASSERT_NE(anim, nullptr);
    EXPECT_FALSE(anim->getBool("up"));
    auto* scroll = howto->getInChildren<eng::ScrollRect>(true);
    ASSERT_NE(scroll, nullptr);
    scroll->setVerticalNormalizedPosition(0);  // read to the end last time
    tap("Level Interface/Interface/PausePanel/Window/HowTo", -1);
    step(30);
    EXPECT_TRUE(anim->getBool("up"));
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4);
    tap("Level Interface/Interface/HowToPanel/Window/Close", -1);
    EXPECT_FALSE(anim->getBool("up"));
    EXPECT_TRUE(UIController::instance->pause) << "closing the how-to leaves the game paused";
}

// Every way out of a running level, pressed as a player presses it: the next scene runs with
// its screen open, and the sounds of the way out are heard (the click, the screen closing, the
// screen opening again).
TEST_F(Level1Interface, EveryWayOutOfTheLevelLeadsToARunningSceneWithItsScreenOpen) {
    struct Case {
        const char* name;
        bool fromResults;
        const char* button;
        const char* next;
    } cases[] = {
        {"pause panel, Restart", false, "Level Interface/Interface/PausePanel/Window/Restart", "Level1"},
        {"pause panel, Map", false, "Level Interface/Interface/PausePanel/Window/Map", "Map"},
        {"results, Restart", true, "Results/LevelClear/Results/Restart", "Level1"},
        {"results, Map", true, "Results/LevelClear/Results/Map", "Map"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(engine->loadSceneNow("Level1")) << engine->lastContentError();
        step(60);
        ASSERT_EQ(screenCover(), 0.0f) << "the level starts with its screen open";
        if (c.fromResults) {
            audio().clearStartedClips();
            finish();
            ASSERT_TRUE(resultsUp());
            EXPECT_EQ(audio().startedCount("Sounds/successful"), 1);
            EXPECT_EQ(audio().startedCount("Sounds/star_full") + audio().startedCount("Sounds/star-empty"), 3)
                << "one sound per star of the results";
        } else {
            tap("Level Interface/GameplayPanel/Pause", -1);
            step(60);
        }
        audio().clearStartedClips();
        eng::LogCapture log;
        tap(c.button, -1);
        EXPECT_EQ(audio().startedCount("Sounds/menu-click"), 1);
        EXPECT_EQ(audio().startedCount("Sounds/transition-close"), 1);
        ASSERT_TRUE(untilSceneChanges());
        ASSERT_EQ(engine->activeScene()->name(), c.next);
        step(90);  // the screen's opening, in real time
        EXPECT_EQ(log.count(eng::LogLevel::Error), 0) << (log.lines().empty() ? "" : log.lines().back().text);
        EXPECT_EQ(audio().startedCount("Sounds/transition-open"), 1);
        EXPECT_EQ(engine->time().timeScale(), 1.0f);
        if (std::string(c.next) == "Level1") {
            EXPECT_EQ(screenCover(), 0.0f) << "the player sees the level again";
            // It plays: the hero runs when told.
            PlayerController* hero = PlayerController::instance;
            ASSERT_NE(hero, nullptr);
            float x0 = hero->node().position().x;
            eng::Engine::current().service<eng::Input>()->setVirtualAxisSource("test", 1);
            step(60);
            eng::Engine::current().service<eng::Input>()->setVirtualAxisSource("test", 0);
            EXPECT_GT(hero->node().position().x, x0 + 1);
        } else {
            EXPECT_EQ(screenCover("UI/Canvas/ScreenTransition"), 0.0f) << "the player sees the map";
        }
    }
}

// A window sent to the background during play pauses the level through its own pause panel,
// and coming back leaves it paused: the clock does not run on behind the player's back.
TEST_F(Level1Interface, LosingFocusPausesAndComingBackStaysPaused) {
    engine->service<eng::Input>()->setVirtualAxisSource("test", 1);  // the first move starts the clock
    step(30);
    engine->service<eng::Input>()->setVirtualAxisSource("test", 0);
    ASSERT_FALSE(Timer::stop);
    engine->setApplicationPaused(true);
    EXPECT_TRUE(UIController::instance->pause);
    EXPECT_EQ(engine->time().timeScale(), 0.0f);
    float clock = Timer::t;
    step(300);  // five seconds in the background
    EXPECT_FLOAT_EQ(Timer::t, clock);
    engine->setApplicationPaused(false);
    step(60);
    EXPECT_TRUE(UIController::instance->pause) << "the player resumes, not the window";
    EXPECT_EQ(engine->time().timeScale(), 0.0f);
    eng::Node* window = engine->find("Level Interface/Interface/PausePanel/Window", true);
    EXPECT_NEAR(window->localScale().x, 1, 0.01) << "the pause panel is up";
    tap("Level Interface/Interface/PausePanel/Window/Resume", -1);
    step(90);
    EXPECT_FALSE(UIController::instance->pause);
    EXPECT_EQ(engine->time().timeScale(), 1.0f);
    // a second focus loss while already paused changes nothing
    UIController::instance->Pause();
    engine->setApplicationPaused(true);
    EXPECT_TRUE(UIController::instance->pause);
}

}  // namespace
