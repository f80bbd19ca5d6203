// The on-screen touch controls: clear of the hero on every screen shape through a whole run of
// Level 1, out of the way while a keyboard or controller is in use, and back at the first touch.
#include "flow/LoadLevel.h"
#include "level/PlayerController.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputReplay.h"
#include "platform/input/TouchButton.h"
#include "platform/input/TouchControls.h"
#include "platform/interface/Interface.h"
#include "platform/interface/UIRect.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "state/PreferenceStore.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

const char* const kControls[] = {"Left", "Right", "Kick", "Jump", "Pause"};
constexpr const char* kPanel = "Level Interface/GameplayPanel";

std::unique_ptr<Engine> levelOn(int width, int height) {
    log::setEcho(false);
    LoadLevel::LoadedLevelName.clear();
    LoadLevel::RewardTime.clear();
    auto cfg = test::headlessConfig();
    cfg.width = width;
    cfg.height = height;
    auto engine = std::make_unique<Engine>(cfg);
    EXPECT_TRUE(engine->loadSceneNow("Level1")) << engine->lastContentError();
    return engine;
}

// The hero's picture on screen, in pixels from the top-left corner.
Rect heroOnScreen(Engine& engine) {
    Camera* cam = Camera::main();
    SpriteRenderer* sprite = PlayerController::instance ? PlayerController::instance->node().getInChildren<SpriteRenderer>() : nullptr;
    if (!cam || !sprite) return {};
    Bounds b = sprite->bounds();
    Vec2 screen = engine.service<Interface>()->screenSize();
    Vec3 lo = cam->worldToViewportPoint(b.min()), hi = cam->worldToViewportPoint(b.max());
    return {lo.x * screen.x, (1 - hi.y) * screen.y, (hi.x - lo.x) * screen.x, (hi.y - lo.y) * screen.y};
}

TEST(TouchControlsLayout, ClearOfTheHeroThroughAWholeRunOnEveryScreenShape) {
    std::string error;
    const int sizes[][2] = {{1280, 720}, {1920, 1080}, {1024, 768}, {800, 600}, {640, 480}, {640, 360}, {1280, 1024}, {2560, 1080}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size[0]) + "x" + std::to_string(size[1]));
        auto engine = levelOn(size[0], size[1]);
        Input& in = *engine->service<Input>();
        auto run = InputReplay::load(test::contentDir() / "replays/Level1-clean.replay", in.controls(), error);
        ASSERT_TRUE(run) << error;
        int jump = *in.controls().buttonIndex("Jump"), kick = *in.controls().buttonIndex("Kick");
        int overlaps = 0, checked = 0;
        for (int64_t i = 0; i < run->frameCount(); ++i) {
            // Fed as the touch controls feed it, so that they stay on screen all along.
            const InputFrame& f = run->frame(i);
            in.setVirtualAxisSource("finger", f.horizontal);
            in.setVirtualButton("finger", "Jump", f.held(jump));
            in.setVirtualButton("finger", "Kick", f.held(kick));
            engine->frame(engine->config().frameTime);
            if (i % 4) continue;
            Rect hero = heroOnScreen(*engine);
            if (hero.w <= 0) continue;
            for (const char* name : kControls) {
                Node* control = engine->find(std::string(kPanel) + "/" + name);
                ASSERT_NE(control, nullptr) << name << " is not showing";
                ++checked;
                if (control->get<UIRect>()->screenRect().overlaps(hero)) {
                    if (++overlaps == 1) ADD_FAILURE() << name << " covers the hero on frame " << i;
                }
            }
        }
        EXPECT_GT(checked, 1000);
        EXPECT_EQ(overlaps, 0);
        EXPECT_EQ(state::PreferenceStore::GetInt("Level2"), 1) << "the run reached the finish";
    }
}

TEST(TouchControlsDevice, StandAsideForKeysAndAControllerAndComeBackAtTheFirstTouch) {
    auto engine = levelOn(1280, 720);
    engine->runFrames(90);  // the transition screen has opened
    Input& in = *engine->service<Input>();
    Interface& ui = *engine->service<Interface>();
    auto showing = [&] {
        int n = 0;
        for (const char* name : kControls) n += engine->find(std::string(kPanel) + "/" + name) != nullptr;
        return n;
    };
    ASSERT_EQ(showing(), 5);
    // A finger holds Right: the hero runs.
    Rect right = engine->find(std::string(kPanel) + "/Right")->get<UIRect>()->screenRect();
    ui.injectPointer(0, right.center(), true);
    engine->runFrames(2);
    EXPECT_EQ(in.getAxisRaw("Horizontal"), 1);

    struct Way {
        const char* what;
        std::function<void(bool)> press;
    } ways[] = {{"a key", [&](bool d) { in.feedKey(Key::Left, d); }},
                {"a controller", [&](bool d) { in.feedPadButton(PadButton::DpadLeft, d); }}};
    for (const Way& w : ways) {
        SCOPED_TRACE(w.what);
        w.press(true);
        engine->runFrames(2);
        EXPECT_EQ(showing(), 0);
        // The finger's Right went with its control: only the player's own Left counts now.
        EXPECT_EQ(in.getAxisRaw("Horizontal"), -1);
        w.press(false);
        engine->runFrames(2);
        EXPECT_EQ(in.getAxisRaw("Horizontal"), 0);
        EXPECT_EQ(showing(), 0) << "letting go is not touching the screen";
        // The first touch, anywhere, brings them back; the next one on a control presses it.
        ui.injectPointer(1, {10, 300}, true);
        ui.injectPointer(1, {10, 300}, false);
        engine->runFrames(1);
        EXPECT_EQ(showing(), 5);
        ui.injectPointer(0, right.center(), false);
        ui.injectPointer(0, right.center(), true);
        engine->runFrames(2);
        EXPECT_EQ(in.getAxisRaw("Horizontal"), 1);
    }
    ui.injectPointer(0, right.center(), false);
    TouchControls* controls = engine->find(kPanel)->get<TouchControls>();
    ASSERT_NE(controls, nullptr);
    EXPECT_TRUE(controls->shown());
}

}  // namespace
