// The credits roll in the settings: it rolls from the top, on real frames (also while the game
// is paused), holds while pressed, wraps at the end, and starts at the top whenever shown.
#include "localization/LocalizationManager.h"
#include "platform/interface/Interface.h"
#include "platform/interface/ScrollRect.h"
#include "platform/interface/Text.h"
#include "platform/interface/UIRect.h"
#include "settings/BackgroundMusic.h"
#include "settings/SettingsController.h"
#include "story/CreditsRoll.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

const char* kScroll = "Canvas/SettingsPanel/Credits/Window/Scroll";
// One frame's fall at the default speed: 0.1 x 0.2 x the 0.02 s physics step.
constexpr float kPerFrame = 0.1f * 0.2f * 0.02f;

struct CreditsRollTest : test::EngineFixture {
    void SetUp() override {
        EngineFixture::SetUp();
        // These pointers are static and outlive a single test. Clearing them makes the wait below
        // look at this scene's manager and not at an earlier one.
        LocalizationManager::instance = nullptr;
        BackgroundMusic::instance = nullptr;
        ASSERT_TRUE(load(R"({"objects": [
          {"name": "Localization", "components": [{"type": "LocalizationManager"}]},
          {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "referenceResolution": [1280, 720], "matchWidthOrHeight": 1}],
           "children": [{"template": "UI/SettingsPanel", "name": "SettingsPanel"}]}]})"))
            << engine->lastContentError();
        // The tables load over several frames. The limit of 2000 ends the wait if they never
        // become ready.
        for (int i = 0; i < 2000 && !(LocalizationManager::instance && LocalizationManager::instance->isReady); ++i) step();
        settings = engine->find("Canvas/SettingsPanel")->get<SettingsController>();
    }
    SettingsController* settings = nullptr;
    Node* scrollNode() { return engine->find(kScroll, true); }
    // Position 1 is the top and 0 the end, so rolling makes this value fall.
    float position() { return scrollNode()->get<ScrollRect>()->verticalNormalizedPosition(); }
    void openCredits() {
        settings->OpenSettingsPanel();
        step(30);
        settings->OpenCreditsPanel();
        // The roll is already running during these 30 frames, so tests find it slightly below the
        // top. They allow 40 frames, or 0.016.
        step(30);
    }
};

TEST_F(CreditsRollTest, RollsFromTheTopOnRealFramesEvenWhilePaused) {
    EXPECT_FALSE(scrollNode()->activeInHierarchy()) << "hidden credits do not roll";
    openCredits();
    ASSERT_TRUE(scrollNode()->activeInHierarchy());
    Text* body = engine->find(std::string(kScroll) + "/Content/Body", true)->get<Text>();
    EXPECT_NE(body->text.find("SDL2"), std::string::npos) << "the credits name the libraries";
    // Searching backwards from index 0 can match only at the very start, so this checks that the
    // text begins with three line breaks.
    EXPECT_EQ(body->text.rfind("\n\n\n", 0), 0u);
    UIRect* content = engine->find(std::string(kScroll) + "/Content", true)->get<UIRect>();
    EXPECT_GE(content->sizeDelta.y, body->preferredHeight() - 1) << "the whole text fits in what rolls";
    float start = position();
    EXPECT_GT(start, 1 - 40 * kPerFrame);
    step(60);
    // Sixty frames make 0.024, with two frames of slack either way.
    EXPECT_NEAR(start - position(), 60 * kPerFrame, kPerFrame * 2);

    // A time scale of zero stops game time, so the same fall as before shows that the roll does
    // not depend on it.
    engine->time().setTimeScale(0);
    float paused = position();
    step(60);
    EXPECT_NEAR(paused - position(), 60 * kPerFrame, kPerFrame * 2) << "the roll ignores the pause";
    engine->time().setTimeScale(1);
}

TEST_F(CreditsRollTest, HeldByThePointerAndLetGo) {
    openCredits();
    step(10);
    Rect r = scrollNode()->get<UIRect>()->screenRect();
    Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    auto* ui = engine->service<Interface>();
    ui->injectPointer(-1, centre, true);
    step(2);
    // The flag is static and tells whether the roll is moving. The two frames before it let the
    // press take effect.
    EXPECT_FALSE(CreditsRoll::scroll);
    float held = position();
    step(60);
    EXPECT_FLOAT_EQ(position(), held) << "held still";
    ui->injectPointer(-1, centre, false);
    step(30);
    EXPECT_TRUE(CreditsRoll::scroll);
    // The expected fall counts from the held position, so a jump back to the top or a catch-up for
    // the held time would fail.
    EXPECT_NEAR(held - position(), 30 * kPerFrame, kPerFrame * 3) << "goes on from where it stopped";
}

TEST_F(CreditsRollTest, WrapsAtTheEndAndStartsAtTheTopWhenShownAgain) {
    openCredits();
    ScrollRect* view = scrollNode()->get<ScrollRect>();
    // Half a frame's fall above the end means that the next roll step passes 0 and has to wrap.
    view->setVerticalNormalizedPosition(kPerFrame * 0.5f);
    step(3);
    EXPECT_GT(position(), 1 - 3 * kPerFrame) << "the end wraps to the top";

    // The middle is far from both ends, so the reset on hiding cannot be confused with ordinary
    // rolling.
    view->setVerticalNormalizedPosition(0.5f);
    settings->CloseCreditsPanel();
    step(30);
    EXPECT_FALSE(scrollNode()->activeInHierarchy());
    EXPECT_FLOAT_EQ(position(), 1) << "hidden: back at the top";
    EXPECT_FALSE(CreditsRoll::scroll);
    settings->OpenCreditsPanel();
    step(30);
    EXPECT_GT(position(), 1 - 40 * kPerFrame) << "shown again: from the top";
    EXPECT_TRUE(CreditsRoll::scroll);
}

}  // namespace
