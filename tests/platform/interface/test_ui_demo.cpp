// The interface demo scene and the touch controls panel as shipped in the content.
#include <algorithm>

#include "platform/interface/Button.h"
#include "platform/core/Engine.h"
#include "platform/interface/Image.h"
#include "platform/input/Input.h"
#include "platform/interface/Interface.h"
#include "platform/interface/Slider.h"
#include "platform/interface/Text.h"
#include "platform/interface/UIRect.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

struct UiDemoTest : test::EngineFixture {
    Interface* ui() { return engine->service<Interface>(); }
    // The path must name an object with a UIRect, as neither lookup is checked. The centre is in
    // screen pixels, the units injectPointer takes.
    Vec2 centreOf(const std::string& path) { return engine->find(path)->get<UIRect>()->screenRect().center(); }
};

TEST_F(UiDemoTest, DemoWidgetsAreWiredInContent) {
    ASSERT_TRUE(engine->loadSceneNow("UiDemo")) << engine->lastContentError();
    step();
    Vec2 play = centreOf("Status/Panel/Play");
    // Press and release land on the same point with no frame between them, and the text is read
    // straight after, so the click must be handled inside the calls.
    ui()->injectPointer(kMousePointer, play, true);
    ui()->injectPointer(kMousePointer, play, false);
    EXPECT_EQ(engine->find("Status/Panel/Said")->get<Text>()->text, "Tapped! \xE5\xB7\xB2\xE7\x82\xB9\xE5\x87\xBB");

    // Pressing the slider at the far left of its track drains both meters.
    Rect track = engine->find("Status/Panel/Zoom/Area")->get<UIRect>()->screenRect();
    // One pixel in keeps the press inside the track, so the value comes out close to zero rather
    // than exactly zero, hence the 0.01 limits below.
    ui()->injectPointer(0, {track.x + 1, track.center().y}, true);
    ui()->injectPointer(0, {track.x + 1, track.center().y}, false);
    EXPECT_LT(engine->find("Status/Panel/Zoom")->get<Slider>()->value(), 0.01f);
    EXPECT_LT(engine->find("Status/Panel/Meter")->get<Image>()->fillAmount, 0.01f);
    EXPECT_LT(engine->find("Status/Panel/Bar/Fill")->get<Image>()->fillAmount, 0.01f);
}

TEST_F(UiDemoTest, TouchControlsSitInTheCornersOnEveryScreen) {
    ASSERT_TRUE(engine->loadSceneNow("UiDemo")) << engine->lastContentError();
    for (Vec2 screen : {Vec2{1280, 720}, Vec2{1024, 768}, Vec2{2520, 1080}}) {
        ui()->setScreenSize(screen);
        Rect left = engine->find("TouchControls/Left")->get<UIRect>()->screenRect();
        Rect jump = engine->find("TouchControls/Jump")->get<UIRect>()->screenRect();
        Rect pause = engine->find("TouchControls/Pause")->get<UIRect>()->screenRect();
        // The smaller ratio wins: 1 at 1280x720, 0.8 at 1024x768 (height alone would give 1.07)
        // and 1.5 at 2520x1080 (width alone would give 1.97). The 40 unit margins become 40, 32
        // and 60 pixels.
        float s = std::min(screen.x / 1280, screen.y / 720);  // the panel fits inside the screen both ways
        EXPECT_NEAR(left.x, 40 * s, 0.01f) << screen.x;
        // Screen y runs down from the top, so the bottom margin is measured from y + h.
        EXPECT_NEAR(left.y + left.h, screen.y - 40 * s, 0.01f) << screen.x;
        EXPECT_NEAR(jump.x + jump.w, screen.x - 40 * s, 0.01f) << screen.x;
        EXPECT_NEAR(pause.y, 24 * s, 0.01f) << screen.x;
        EXPECT_NEAR(pause.x + pause.w, screen.x - 24 * s, 0.01f) << screen.x;
    }
    // The mouse presses a control as a finger does.
    ui()->setScreenSize({1280, 720});
    ui()->injectPointer(kMousePointer, centreOf("TouchControls/Pause"), true);
    // The button state is read after a frame has run, both for the press and for the release.
    step();
    EXPECT_TRUE(engine->service<Input>()->getButtonDown("Pause"));
    ui()->injectPointer(kMousePointer, centreOf("TouchControls/Pause"), false);
    step();
    EXPECT_FALSE(engine->service<Input>()->getButton("Pause"));
}

}  // namespace
