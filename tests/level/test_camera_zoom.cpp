// The camera rig's start-up zoom for screens of other shapes than the 16:9 levels are laid
// out for, in and out of boss arenas.
#include <memory>
#include <ostream>
#include <string>

#include "level/CameraController.h"
#include "level/PlayerController.h"
#include "platform/render/Camera.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

// Loads small JSON scenes on headless engines of chosen screen sizes and checks what the camera
// rig has done to its camera, limits and background after a frame or two. Each test goes the same
// way: startOn replaces the engine, a scene with one node named Rig is loaded, frames are run, and
// the results are read back. Static instance pointers can outlive an engine, so the fixture clears
// the hero's before a test and the rig's after it. The parameterised rows cover the zoom; the
// plain tests cover other rig layouts and the horizontal limits.
struct AspectCase {
    const char* name;
    int width, height;
    bool bossLevel, outAspect;
    float sizeGrowth;  // added to the orthographic size and taken off the background's y
    float yMinGrowth;
    const char* logLine;
};
// Test names stay readable and the same from build to build.
void PrintTo(const AspectCase& c, std::ostream* os) {
    *os << c.name << " " << c.width << "x" << c.height << (c.bossLevel ? " boss" : "") << (c.outAspect ? " outAspect" : "");
}

// Rigs on a screen of a given size. They have no hero, but a hero of an earlier test leaves
// its instance behind.
struct CameraScreenTest : ::testing::Test {
    std::unique_ptr<Engine> engine;
    void SetUp() override {
        log::setEcho(false);
        PlayerController::instance = nullptr;
    }
    void TearDown() override {
        engine.reset();
        CameraController::instance = nullptr;
    }
    void startOn(int width, int height) {
        // Destroys the old engine before the new one is built, so a test that calls this in a loop
        // never has two alive at once.
        engine.reset();
        EngineConfig cfg = test::headlessConfig();
        cfg.width = width;
        cfg.height = height;
        engine = std::make_unique<Engine>(cfg);
    }
};

const char* flag(bool on) { return on ? "true" : "false"; }

// Takes WithParamInterface rather than TestWithParam, because CameraScreenTest already brings in
// the ::testing::Test base.
class CameraAspectTest : public CameraScreenTest, public ::testing::WithParamInterface<AspectCase> {
protected:
    void start(const AspectCase& c, const std::string& rigBody) {
        startOn(c.width, c.height);
        // rigBody is pasted in as further members of the Rig object, so it must be valid JSON
        // members with no comma at either end.
        std::string json = std::string(R"({"objects":[{"name":"Rig","components":[{"type":"CameraController",
            "xMin":-50,"xMax":50,"yMin":2,"yMax":10,"bossLevel":)") + flag(c.bossLevel) + R"(,"outAspect":)" +
                           flag(c.outAspect) + "}]," + rigBody + "}]}";
        ASSERT_TRUE(engine->loadSceneFromJson(json)) << engine->lastContentError();
    }
};

const char* kStandardRig = R"("children":[{"name":"Main Camera","tag":"MainCamera","position":[0,0,-10],
    "components":[{"type":"Camera","orthographicSize":5}],
    "children":[{"name":"1 - Background","position":[0,1,10]}]}])";

TEST_P(CameraAspectTest, ZoomsAndRaisesTheFloorByTheScreenShape) {
    const AspectCase& c = GetParam();
    // Capturing begins before the scene loads, so lines logged while the rig starts are included.
    LogCapture log;
    start(c, kStandardRig);
    engine->runFrames(1);
    Node* rig = engine->find("Rig");
    auto* cc = rig->get<CameraController>();
    auto* cam = rig->find("Main Camera")->get<Camera>();
    // For FourThree the size is 5 + 1.2 = 6.2, the floor 2 + 1.2 = 3.2 and the background's y 1 -
    // 1.2 = -0.2.
    EXPECT_NEAR(cam->orthographicSize, 5 + c.sizeGrowth, 1e-4f);
    EXPECT_NEAR(cc->yMin, 2 + c.yMinGrowth, 1e-4f);
    // The stored and target floors must match the raised one, not the 2 from the scene; the
    // ceiling stays at 10.
    EXPECT_FLOAT_EQ(cc->initYMin, cc->yMin);
    EXPECT_FLOAT_EQ(cc->targetYmin, cc->yMin);
    EXPECT_FLOAT_EQ(cc->yMax, 10);
    EXPECT_FLOAT_EQ(cc->initYMax, 10);
    EXPECT_FLOAT_EQ(cc->targetY, 10);
    EXPECT_NEAR(rig->find("Main Camera/1 - Background")->localPosition().y, 1 - c.sizeGrowth, 1e-4f);
    EXPECT_TRUE(log.contains(c.logLine, LogLevel::Info)) << c.logLine;
    EXPECT_EQ(CameraController::instance, cc);
}

// Outside boss arenas the floor rises as much as the size grows; in the boss rows it rises by
// 0.375 of that, as in 3.0 and 1.125. At 4:3 outAspect changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Screens, CameraAspectTest,
    ::testing::Values(AspectCase{"Wide", 1280, 720, false, false, 0, 0, "not 1.77778 : 1.77778 True"},
                      AspectCase{"WideBoss", 1280, 720, true, false, 0, 0, "not "},
                      AspectCase{"FourThree", 1024, 768, false, false, 1.2f, 1.2f, "portr"},
                      AspectCase{"FourThreeBoss", 1024, 768, true, false, 3.0f, 1.125f, "portr"},
                      AspectCase{"FourThreeOut", 1024, 768, false, true, 1.2f, 1.2f, "portr"},
                      AspectCase{"WideOut", 1280, 720, false, true, 1.6f, 1.6f, "outaspect"},
                      AspectCase{"WideOutBoss", 1280, 720, true, true, 0.96f, 0.36f, "outaspect"},
                      // 16:10 is neither narrow enough nor exactly 16:9: no zoom, even with outAspect.
                      AspectCase{"SixteenTenOut", 1280, 800, false, true, 0, 0, "False"}),
    [](const ::testing::TestParamInfo<AspectCase>& i) { return std::string(i.param.name); });

using CameraAspectRig = CameraScreenTest;

TEST_F(CameraAspectRig, WithoutMainCameraChildSearchesTheRigForTheBackground) {
    // A 4:3 screen makes the zoom visible: size 5 becomes 6.2, and the background, starting at 0,
    // drops to -1.2.
    startOn(1024, 768);
    ASSERT_TRUE(engine->loadSceneFromJson(R"({"objects":[{"name":"Rig","components":[
        {"type":"Camera","orthographicSize":5},{"type":"CameraController","yMin":0,"yMax":10}],
        "children":[{"name":"1 - Background"}]}]})"));
    engine->runFrames(1);
    Node* rig = engine->find("Rig");
    EXPECT_NEAR(rig->get<Camera>()->orthographicSize, 6.2f, 1e-4f);
    EXPECT_NEAR(rig->find("1 - Background")->localPosition().y, -1.2f, 1e-4f);
}

TEST_F(CameraAspectRig, MissingBackgroundIsReportedAndTheZoomStillApplies) {
    LogCapture log;
    startOn(1024, 768);
    ASSERT_TRUE(engine->loadSceneFromJson(R"({"objects":[{"name":"Rig","components":[{"type":"CameraController","yMin":0,"yMax":10}],
        "children":[{"name":"Main Camera","components":[{"type":"Camera","orthographicSize":5}]}]}]})"));
    engine->runFrames(2);
    EXPECT_TRUE(log.contains("1 - Background", LogLevel::Error));
    EXPECT_NEAR(engine->find("Rig")->get<CameraController>()->initYMin, 1.2f, 1e-4f);
}

// On screens wider than 16:9 the view stays inside the level: the rig's limits narrow by the
// extra half-width, so the view's edge never passes the level's ends as laid out for 16:9.
using CameraLevelEnds = CameraScreenTest;

TEST_F(CameraLevelEnds, TheViewStaysInsideTheLevelOnEveryAspect) {
    struct Case { int width, height; } cases[] = {{1280, 720}, {2400, 1080}, {2160, 1080}, {1024, 768}, {1600, 720}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        startOn(c.width, c.height);
        ASSERT_TRUE(engine->loadSceneFromJson(std::string(R"({"objects":[{"name":"Rig","components":[{"type":"CameraController",
            "xMin":10,"xMax":100,"yMin":2,"yMax":10}],)") + kStandardRig + "}]}"));
        engine->runFrames(1);
        Node* rig = engine->find("Rig");
        auto* cc = rig->get<CameraController>();
        auto* cam = rig->find("Main Camera")->get<Camera>();
        // Half the 16:9 view is 5 * 16 / 9 = 8.89 wide, so the ends lie at 1.11 and 108.89.
        const float left = 10 - 5 * 16.0f / 9, right = 100 + 5 * 16.0f / 9;  // the level's ends
        float half = cam->orthographicSize * cam->aspect();
        // At size 5, 2400x1080 has a half-width of 11.11, so xMin must be at least 12.22 and xMax
        // at most 97.78.
        EXPECT_GE(cc->xMin - half, left - 1e-3f);
        EXPECT_LE(cc->xMax + half, right + 1e-3f);
        // Cross-multiplying in integers keeps exact 16:9 on this side without rounding: 1280 * 9
        // and 720 * 16 are both 11520.
        if (c.width * 9 <= c.height * 16) {
            EXPECT_FLOAT_EQ(cc->xMin, 10) << "16:9 and narrower keep the limits";
        }
    }
}

}  // namespace
