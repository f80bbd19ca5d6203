// Button press feedback, scroll views reset to their top, folding objects and the hand-over
// from the transition screen.
#include "platform/animation/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/interface/Button.h"
#include "platform/interface/Interface.h"
#include "platform/interface/ScrollRect.h"
#include "platform/audio/SoundSource.h"
#include "presentation/FoldAnimation.h"
#include "presentation/ScrollReset.h"
#include "presentation/clickButtonAnimation.h"
#include "presentation/monitorDone.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

// Loads small JSON scenes into the engine, then feeds them pointer events or lets time pass, and
// checks what changed: node scale, started clips, scroll position, collider state or the active
// scene. The button tests call buildButtons first, because play() looks up a node in that scene
// and clicks() counts from the record cleared there. Pointer effects are checked right after
// injectPointer, without a step in between, while timed behaviour is checked just before and just
// after its moment.
struct FeedbackTest : test::EngineFixture {
    Interface* ui() { return engine->service<Interface>(); }
    Audio& audio() { return *Engine::current().service<Audio>(); }
    // Two buttons at the screen's centre row: "Play" on the left, "SoundToggle" on the right.
    void buildButtons() {
        ASSERT_TRUE(load(R"({"objects":[
          {"name":"Main Camera","tag":"MainCamera","components":[{"type":"SoundSource","playOnEnable":false}]},
          {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
            {"name":"Play","components":[{"type":"UIRect","anchoredPosition":[-200,0],"sizeDelta":[200,100]},{"type":"Image"},
              {"type":"Button"},{"type":"clickButtonAnimation"}]},
            {"name":"SoundToggle","components":[{"type":"UIRect","anchoredPosition":[200,0],"sizeDelta":[200,100]},{"type":"Image"},
              {"type":"Button"},{"type":"clickButtonAnimation"}]}]}]})"))
            << engine->lastContentError();
        step();
        // Cleared after the first step, so clicks() counts only what the test's own pointer events
        // start, also when one test builds the scene several times.
        audio().clearStartedClips();
    }
    Node* play() { return engine->find("Canvas/Play"); }
    float scaleOf(Node* n) { return n->localScale().x; }
    int clicks() { return audio().startedCount("Sounds/menu-click"); }
    // Pointer positions in screen pixels. The row's centre is x 640, so the anchored offsets of
    // -200 and 200 put the button centres at 440 and 840. kAway is 340 pixels off the row, well
    // outside buttons that are 100 high.
    static constexpr Vec2 kPlay{440, 360}, kSound{840, 360}, kAway{640, 700};
};

TEST_F(FeedbackTest, PressShrinksAndReleaseClicks) {
    buildButtons();
    ui()->injectPointer(0, kPlay, true);
    EXPECT_FLOAT_EQ(scaleOf(play()), 0.9f);
    EXPECT_EQ(clicks(), 0);
    ui()->injectPointer(0, kPlay, false);
    EXPECT_FLOAT_EQ(scaleOf(play()), 1.0f);
    EXPECT_EQ(clicks(), 1);
    // The scene does not set this flag on the camera's source, yet it must be on once a click has
    // sounded.
    EXPECT_TRUE(engine->findWithTag("MainCamera")->get<SoundSource>()->ignoreListenerVolume);
}

TEST_F(FeedbackTest, ClickSoundRules) {
    struct Case {
        const char* what;
        Vec2 press;
        bool slideOff;
        bool soundEffectsOff;
        int clicks;
    } cases[] = {
        {"the sound switch plays its own click", kSound, false, false, 0},
        {"sliding off cancels the click", kPlay, true, false, 0},
        {"sound effects off: no click", kPlay, false, true, 0},
        {"an ordinary release clicks", kPlay, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        buildButtons();
        // A paused listener stands for the sound effects switch being off.
        audio().setListenerPaused(c.soundEffectsOff);
        ui()->injectPointer(0, c.press, true);
        // Still pressed, so this moves the held pointer 0 off the button instead of releasing it.
        if (c.slideOff) ui()->injectPointer(0, kAway, true);
        ui()->injectPointer(0, c.slideOff ? kAway : c.press, false);
        EXPECT_EQ(clicks(), c.clicks);
        // Every case must leave Play at full size, including the slide-off, where the release
        // happens away from the button.
        EXPECT_FLOAT_EQ(scaleOf(play()), 1.0f);
        // Lifted again so that the next case does not start with a paused listener.
        audio().setListenerPaused(false);
    }
}

// A button that is not interactable ignores the release, so it neither grows back nor clicks.
TEST_F(FeedbackTest, ButtonMadeNonInteractableWhilePressedStaysShrunk) {
    buildButtons();
    Button* b = play()->get<Button>();
    ui()->injectPointer(0, kPlay, true);
    b->interactable = false;
    ui()->injectPointer(0, kPlay, false);
    EXPECT_FLOAT_EQ(scaleOf(play()), 0.9f);
    EXPECT_EQ(clicks(), 0);
    b->interactable = true;  // the next press and release puts it right
    ui()->injectPointer(0, kPlay, true);
    ui()->injectPointer(0, kPlay, false);
    EXPECT_FLOAT_EQ(scaleOf(play()), 1.0f);
    EXPECT_EQ(clicks(), 1);
}

// Pausing and resuming between press and release drops the held press, so the later release over
// the same button counts for nothing.
TEST_F(FeedbackTest, ApplicationPauseCancelsAPress) {
    buildButtons();
    ui()->injectPointer(0, kPlay, true);
    engine->setApplicationPaused(true);
    engine->setApplicationPaused(false);
    ui()->injectPointer(0, kPlay, false);
    EXPECT_EQ(clicks(), 0);
}

TEST_F(FeedbackTest, ScrollViewIsAtItsTopWhenShownAndWhenHidden) {
    ASSERT_TRUE(load(R"({"objects":[{"name":"Canvas","components":[{"type":"Canvas"}],"children":[
        {"name":"View","components":[{"type":"UIRect","sizeDelta":[200,200],"clipChildren":true},{"type":"Image"},
           {"type":"ScrollRect","content":"Canvas/View/Content","horizontal":false,"movementType":"Clamped"},{"type":"ScrollReset"}],
         "children":[{"name":"Content","components":[{"type":"UIRect","anchorMin":[0,1],"anchorMax":[1,1],"pivot":[0.5,1],
           "sizeDelta":[0,800]}]}]}]}]})"))
        << engine->lastContentError();
    step();
    Node* view = engine->find("Canvas/View");
    ScrollRect* s = view->get<ScrollRect>();
    // 0 is the bottom and 1 the top. The content is 800 high in a view of 200, so there are 600
    // units to scroll and the two ends really differ.
    s->setVerticalNormalizedPosition(0);
    step();
    view->setActive(false);
    // No step has run since setActive(false), so the reset has to happen during the hiding itself.
    EXPECT_FLOAT_EQ(s->verticalNormalizedPosition(), 1.0f);
    // Moved away from the top while hidden, so the 1 read after showing cannot be left over from
    // the reset on hiding.
    s->setVerticalNormalizedPosition(0.2f);
    view->setActive(true);
    step();
    EXPECT_FLOAT_EQ(s->verticalNormalizedPosition(), 1.0f);
}

TEST_F(FeedbackTest, FoldTogglesEveryThreeSecondsAndTheColliderFollows) {
    ASSERT_TRUE(load(R"({"objects":[{"name":"Leaf","components":[
        {"type":"Animator","controller":"UI/Anim/PopupPanel"},{"type":"BoxCollider","size":[1,1]},
        {"type":"SoundSource","clip":"Sounds/kick"},{"type":"FoldAnimation","fold":true}]}]})"))
        << engine->lastContentError();
    LogCapture logs;  // the panel controller has no "fold": the animator says so, the leaf goes on
    step();
    Node* leaf = engine->find("Leaf");
    auto* f = leaf->get<FoldAnimation>();
    EXPECT_FALSE(leaf->get<SoundSource>()->enabled());
    EXPECT_TRUE(f->fold);
    // The checks straddle the toggles: about 2.9 s is before the first, 3.1 s after it, and 6.1 s
    // after the second at 6 s.
    runFor(2.9);
    EXPECT_TRUE(f->fold);
    runFor(0.2);
    EXPECT_FALSE(f->fold);
    // toggleCollider brings the collider into line with the current fold value: disabled while
    // fold is false, enabled while it is true.
    f->toggleCollider();
    EXPECT_FALSE(leaf->get<BoxCollider>()->enabled());
    runFor(3.0);
    EXPECT_TRUE(f->fold);
    f->toggleCollider();
    EXPECT_TRUE(leaf->get<BoxCollider>()->enabled());
}

TEST_F(FeedbackTest, TransitionEndLoadsTheSceneAskedForAndNothingWhenNoneWas) {
    ASSERT_TRUE(load(R"({"objects":[{"name":"ScreenTransition","template":"UI/ScreenTransition"}]})")) << engine->lastContentError();
    monitorDone::scenetoLoad = "Left over";
    step();
    EXPECT_EQ(monitorDone::scenetoLoad, "");  // cleared when the screen starts
    auto* done = engine->find("ScreenTransition")->get<monitorDone>();
    Scene* before = engine->activeScene();
    // With an empty scene name, done() must leave the active scene alone, even after a step in
    // which a requested load could take effect.
    done->done();
    step();
    EXPECT_EQ(engine->activeScene(), before);

    // Set only after the screen has started, since its start clears the name.
    monitorDone::scenetoLoad = "Demo";
    engine->find("ScreenTransition")->get<Animator>()->setTrigger("transition");
    // The load waits for the transition animation: not yet at 0.5 s, done by 0.7 s.
    runFor(0.5);
    EXPECT_EQ(engine->activeScene(), before);
    runFor(0.2);
    EXPECT_EQ(engine->activeScene()->name(), "Demo");
}

}  // namespace
