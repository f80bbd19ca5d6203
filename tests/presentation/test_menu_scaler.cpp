// Fitting 16:9 panels to other screen shapes.
#include "platform/interface/CanvasScaler.h"
#include "presentation/MapScaler.h"
#include "presentation/MenuScaler.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

// Builds an engine with a chosen screen size and canvas reference, and checks how the scaler
// components change the canvas's reference resolution and match when the screen is narrower than
// 16:9. Each build() replaces the engine and runs one frame, so canvas() and scaler() look their
// components up afresh and are valid only after it. scaler() also needs the panel to carry the
// default MenuScaler.
struct ScalerTest : ::testing::Test {
    std::unique_ptr<Engine> engine;
    void TearDown() override { engine.reset(); }
    // An engine whose screen is width x height, with a canvas of the given reference.
    void build(int width, int height, Vec2 reference, const std::string& panelComponent = "MenuScaler") {
        log::setEcho(false);
        EngineConfig c = test::headlessConfig();
        c.width = width;
        c.height = height;
        engine.reset();  // one engine at a time: the old one must not outlive the new one
        engine = std::make_unique<Engine>(c);
        // The match starts at 1 in every scene, which is the value the tests expect back after
        // ReScale.
        std::string json = R"({"objects":[{"name":"Canvas","components":[{"type":"Canvas"},
            {"type":"CanvasScaler","referenceResolution":[)" + std::to_string(reference.x) + "," + std::to_string(reference.y) +
                           R"(],"matchWidthOrHeight":1}],
            "children":[{"name":"Panel","components":[{"type":"UIRect"},{"type":")" + panelComponent + R"("}]}]}]})";
        ASSERT_TRUE(engine->loadSceneFromJson(json)) << engine->lastContentError();
        engine->runFrames(1);
    }
    CanvasScaler* canvas() { return engine->find("Canvas")->get<CanvasScaler>(); }
    MenuScaler* scaler() { return engine->find("Canvas/Panel")->get<MenuScaler>(); }
};

// The ratio is the screen's aspect divided by 16:9, and only a value below 1 triggers a refit.
// 1440x720 gives 2 / 1.778 = 1.125 and is left alone; 1024x768 gives 1.333 / 1.778 = 0.75 and is
// refitted.
TEST_F(ScalerTest, OnlyNarrowScreensAreRefitted) {
    struct Case {
        int w, h;
        Vec2 reference;
        Vec2 fittedReference;
        float fittedMatch;
    } cases[] = {
        {1440, 720, {800, 600}, {800, 600}, 1},     // 2:1: wider than designed
        {1280, 720, {800, 600}, {800, 600}, 1},     // 16:9: the ratio is 1, not less
        {1280, 720, {1280, 720}, {1280, 720}, 1},
        {1024, 768, {800, 600}, {1280, 720}, 1},    // 4:3 at 800x600: the reference moves
        {1024, 768, {1280, 720}, {1280, 720}, 0.34f},  // 4:3 elsewhere: the match changes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " ref " + std::to_string(c.reference.x));
        build(c.w, c.h, c.reference);
        // The 0.34 reaches the canvas only in the last case; with an 800x600 reference the narrow
        // screen gets a new reference and keeps its match of 1.
        scaler()->Scale(0.34f);
        EXPECT_EQ(canvas()->referenceResolution.x, c.fittedReference.x);
        EXPECT_EQ(canvas()->referenceResolution.y, c.fittedReference.y);
        EXPECT_FLOAT_EQ(canvas()->matchWidthOrHeight, c.fittedMatch);
        scaler()->ReScale();  // undoes exactly what was done, on every shape
        // Sixty frames are one second, enough for the delayed restore of the match to have run.
        engine->runFrames(60);
        EXPECT_EQ(canvas()->referenceResolution.x, c.reference.x);
        EXPECT_FLOAT_EQ(canvas()->matchWidthOrHeight, 1);
    }
}

TEST_F(ScalerTest, ReScaleRestoresTheMatchAfterSevenTenthsOfRealTimeWhilePaused) {
    build(1024, 768, {1280, 720});
    // Without arguments, Scale takes the match to 0 on this canvas.
    scaler()->Scale();
    ASSERT_FLOAT_EQ(canvas()->matchWidthOrHeight, 0);
    // Game time stands still from here, so a delay counted in scaled time would never run out.
    engine->time().setTimeScale(0);
    scaler()->ReScale();
    engine->runFrames(41);  // 0.683 s
    EXPECT_FLOAT_EQ(canvas()->matchWidthOrHeight, 0);
    // 43 frames are 0.717 s, just past the 0.7 s delay.
    engine->runFrames(2);
    EXPECT_FLOAT_EQ(canvas()->matchWidthOrHeight, 1);  // at once, not eased
}

TEST_F(ScalerTest, CheckedScaleAlwaysTakesTheWideReferenceAndTheMatch) {
    build(1024, 768, {1280, 720});
    // The second argument makes Scale apply both changes. Without it, a canvas with this reference
    // would get only the new match.
    scaler()->Scale(0.61f, true);
    EXPECT_EQ(canvas()->referenceResolution.x, 1280);
    EXPECT_FLOAT_EQ(canvas()->matchWidthOrHeight, 0.61f);
    EXPECT_TRUE(scaler()->swappedReference());
    canvas()->referenceResolution = {1280, 720};
    scaler()->ReScale();  // a swapped reference goes back to 800 x 600
    EXPECT_EQ(canvas()->referenceResolution.x, 800);
    EXPECT_EQ(canvas()->referenceResolution.y, 600);
}

// Nothing is called on MapScaler: loading the scene and the single frame in build() are enough for
// it to act.
TEST_F(ScalerTest, MapScalerWidensTheMapCanvasOnNarrowScreensOnly) {
    build(1024, 768, {800, 600}, "MapScaler");
    EXPECT_EQ(canvas()->referenceResolution.x, 1280);
    build(1280, 720, {800, 600}, "MapScaler");
    EXPECT_EQ(canvas()->referenceResolution.x, 800);
}

TEST_F(ScalerTest, PanelOutsideACanvasIsReported) {
    build(1024, 768, {800, 600});
    // Capturing starts before the component is added, so the error is caught whether it comes on
    // adding, on Scale or later.
    LogCapture logs;
    // The scene does have a canvas, but Loose is not below it, so the scaler must not pick up one
    // from elsewhere in the scene.
    Node* loose = engine->createNode("Loose");
    MenuScaler* m = loose->add<MenuScaler>();
    m->Scale();
    m->ReScale();
    // Runs past the 0.7 s delay, so any restore still pending also has to cope with having no
    // canvas.
    engine->runFrames(60);
    EXPECT_TRUE(logs.contains("no CanvasScaler", LogLevel::Error));
}

}  // namespace
