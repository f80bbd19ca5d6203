// The first level's interface answers a player: pause from the pause button and resume from
// the panel's button, with the mouse or a finger, as a player would tap them.
#include "flow/LoadLevel.h"
#include "level/UIController.h"
#include "platform/animation/Animator.h"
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
    tap("Level Interface/Interface/PausePanel/Window/HowTo", -1);
    step(30);
    EXPECT_TRUE(anim->getBool("up"));
    auto* scroll = howto->getInChildren<eng::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4);
    tap("Level Interface/Interface/HowToPanel/Window/Close", -1);
    EXPECT_FALSE(anim->getBool("up"));
    EXPECT_TRUE(UIController::instance->pause) << "closing the how-to leaves the game paused";
}

}  // namespace
