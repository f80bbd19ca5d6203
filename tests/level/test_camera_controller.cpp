// The camera rig: following inside its box, the floors, static-camera ground, a dead hero and
// the parallax call.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "level/CameraController.h"
#include "level/Parallaxing.h"
#include "level/HeroScene.h"
#include "platform/render/Camera.h"
#include "support/ContactProbe.h"

using namespace eng;

namespace {

struct CameraRigTest : test::HeroScene {
    CameraController* cam = nullptr;
    Node* rig = nullptr;

    void SetUp() override {
        HeroScene::SetUp();
        test::resetCameraStatics();
    }
    void TearDown() override {
        test::resetCameraStatics();
        HeroScene::TearDown();
    }
    // The level with a camera rig whose box is given; `extra` adds further objects.
    void buildWithRig(float heroX, float heroY, const std::string& box, const std::string& extra = "") {
        std::string rigJson = R"({"name":"Rig","position":[0,0,0],"components":[{"type":"CameraController",)" + box +
                              R"(}],"children":[{"name":"Main Camera","position":[0,0,-10],"children":[{"name":"1 - Background"}]}]})";
        build(heroX, heroY, extra.empty() ? rigJson : rigJson + "," + extra);
        rig = engine->find("Rig");
        ASSERT_NE(rig, nullptr);
        cam = rig->get<CameraController>();
    }
};

TEST_F(CameraRigTest, FollowsInsideItsBoxAndNeverGoesBelowInitYMin) {
    buildWithRig(0, 0.05f, R"("xMin":2,"xMax":30,"yMin":3,"yMax":20)");
    step(5);
    EXPECT_EQ(CameraController::instance, cam);
    EXPECT_FLOAT_EQ(cam->initYMin, 3);  // no camera to zoom: the box stays as set
    EXPECT_FLOAT_EQ(cam->initYMax, 20);
    // The hero stands at y 0, below the floor of 3: the camera stays at 3; x is held at 2.
    EXPECT_FLOAT_EQ(rig->position().y, 3);
    EXPECT_FLOAT_EQ(rig->position().x, 2);
    EXPECT_FLOAT_EQ(rig->position().z, 0);
    // Inside the box it follows exactly.
    heroNode().setPosition({10, 8, 0});
    step();
    EXPECT_NEAR(rig->position().x, heroNode().position().x, 1e-4f);
    EXPECT_NEAR(rig->position().y, heroNode().position().y, 1e-4f);
    // Moving framing with the hero far below tries to pull the lower edge down: the floor holds.
    cam->movingP = true;
    heroNode().setPosition({10, -40, 0});
    for (int i = 0; i < 30; ++i) {
        step();
        EXPECT_GE(cam->yMin, 3.0f);
        EXPECT_GE(cam->yMax, 3.0f);
        EXPECT_GE(rig->position().y, 3.0f);
    }
}

TEST_F(CameraRigTest, HoldsItsHeightOverStaticCameraGroundWhileTheHeroJumps) {
    buildWithRig(0, 2.05f, R"("xMin":-100,"xMax":100,"yMin":0,"yMax":50)",
                 R"({"name":"Ledge staticcam","tag":"Ground","layer":8,"position":[0,1.5],"components":[{"type":"BoxCollider","size":[12,1]}]})");
    ASSERT_GE(framesUntilGrounded(), 0);
    step(60);  // landed: the upper edge eases down to just below the ledge
    ASSERT_TRUE(cam->staticP);
    ASSERT_NE(CameraController::staticY, CameraController::kNoStaticY);
    float s = CameraController::staticY - 0.25f;
    EXPECT_NEAR(cam->yMax, s, 1e-3f);
    EXPECT_FLOAT_EQ(cam->yMin, 0);
    float held = rig->position().y;
    EXPECT_NEAR(held, s, 1e-3f);
    float highest = 0;
    for (int jump = 0; jump < 3; ++jump) {
        tap("Jump");
        for (int i = 0; i < 90; ++i) {
            step();
            highest = std::max(highest, heroNode().position().y);
            EXPECT_NEAR(rig->position().y, held, 1e-3f) << "jump " << jump << " frame " << i;
        }
    }
    EXPECT_GT(highest, held + 2);  // the hero really did jump
}

TEST_F(CameraRigTest, LeavingStaticGroundFollowsTheHeroUpThenRestsTheUpperEdge) {
    buildWithRig(0, 0.05f, R"("xMin":-100,"xMax":100,"yMin":0,"yMax":50)");
    step(5);
    cam->staticP = true;
    CameraController::staticY = 0.0f;
    step(60);
    EXPECT_FLOAT_EQ(cam->yMax, 0);  // eased toward s = -0.25 and held at the floor of 0
    EXPECT_TRUE(cam->onceStatic);
    // The hero is lifted and the static height released: the edge goes 0.25 above the hero,
    // then, once the camera has caught up, back to its resting value.
    heroNode().setPosition({0, 6, 0});
    CameraController::staticY = CameraController::kNoStaticY;
    step();
    EXPECT_FALSE(cam->onceStatic);
    EXPECT_TRUE(cam->approachingPlayer);
    EXPECT_NEAR(cam->targetY, heroNode().position().y + 0.25f, 0.05f);
    bool caughtUp = false;
    for (int i = 0; i < 120 && !caughtUp; ++i) {
        step();
        caughtUp = !cam->approachingPlayer;
    }
    EXPECT_TRUE(caughtUp);
    EXPECT_FLOAT_EQ(cam->targetY, cam->initYMax);
}

TEST_F(CameraRigTest, StaysPutWhileTheHeroIsDeadAndDrivesTheParallax) {
    buildWithRig(5, 0.05f, R"("xMin":-100,"xMax":100,"yMin":0,"yMax":50)",
                 R"({"name":"Far","position":[0,0,5]})");
    rig->add<Parallaxing>();
    auto* para = rig->get<Parallaxing>();
    para->backgrounds = {engine->find("Far")};
    para->smoothing = 10;
    para->onCreate();  // as content would have set it up
    cam->onStart();    // re-reads the rig's parallax
    step(3);
    EXPECT_NEAR(rig->position().x, 5, 1e-3f);
    EXPECT_NEAR(engine->find("Far")->position().x, 2.5f, 1e-3f);  // 5 units × 5 / 10
    lm->healthCount = 0;
    heroNode().setPosition({20, 0.05f, 0});
    step(3);
    EXPECT_NEAR(rig->position().x, 5, 1e-3f);
    lm->healthCount = 3;
    step();
    EXPECT_NEAR(rig->position().x, 20, 1e-3f);
    EXPECT_NEAR(engine->find("Far")->position().x, 10.0f, 1e-3f);
}

// Landing on static-camera ground picks the framing and the reference height: plain ground
// fixes the hero's height at the landing; a circling platform the top of its circle; a
// platform under a shuttle the higher end of the shuttle's path. Leaving a circling platform
// holds the lower edge too; stepping onto ordinary ground releases the height.
TEST_F(CameraRigTest, StaticCameraGroundFixesAndReleasesTheReferenceHeight) {
    struct Case {
        const char* name;
        std::string ground;  // placed with the rig; the hero drops onto it from (2, 4)
        bool staticP, movingP;
        bool groundMin;         // right after landing
        float staticY;          // NAN: the hero's height at the moment of landing
        bool groundMinAfterEnd;  // once the hero is lifted off
    } cases[] = {
        {"plain", R"({"name":"Ledge staticcam","layer":8,"position":[2,1.5],"components":[{"type":"BoxCollider","size":[3,1]}]})",
         true, false, false, NAN, false},
        {"circling", R"({"name":"C","template":"Platforms/Circle","position":[0,1],
                         "overrides":{"Platform staticcam":{"CircularMovement":{"angularSpeed":0}}}})",
         false, true, false, 3, true},
        {"shuttle", R"({"name":"S","template":"Platforms/Shuttle","position":[1,1],
                        "overrides":{".":{"MovingObject":{"moveSpeed":0}},"End":{"position":[4,2.5]}}})",
         false, true, true, 3.5f, true},
    };
    for (const Case& c : cases) {
        restart();
        CameraController::staticY = CameraController::kNoStaticY;
        CameraController::groundMin = true;
        buildWithRig(2, 4, R"("xMin":-100,"xMax":100,"yMin":0,"yMax":50)",
                     c.ground + R"(,{"name":"Floor","layer":8,"position":[12,1],"components":[{"type":"BoxCollider","size":[10,1]}]})");
        float heroYAtLanding = NAN;
        heroNode().add<test::ContactProbe>()->react = [&](test::ContactProbe&, const std::string& kind, const Contact& ct) {
            if (kind == "begin" && std::isnan(heroYAtLanding) && ct.other && ct.other->name.find("staticcam") != std::string::npos)
                heroYAtLanding = heroNode().position().y;
        };
        ASSERT_GE(framesUntilGrounded(), 0) << c.name;
        ASSERT_FALSE(std::isnan(heroYAtLanding)) << c.name << ": the hero never landed on the static-camera ground";
        EXPECT_EQ(cam->staticP, c.staticP) << c.name;
        EXPECT_EQ(cam->movingP, c.movingP) << c.name;
        EXPECT_EQ(CameraController::groundMin, c.groundMin) << c.name;
        EXPECT_NEAR(CameraController::staticY, std::isnan(c.staticY) ? heroYAtLanding : c.staticY, 1e-4f) << c.name;
        // Lifted off: the contact ends.
        heroNode().setParent(nullptr);
        heroNode().setPosition({12, 3, 0});
        step(2);
        EXPECT_EQ(CameraController::groundMin, c.groundMinAfterEnd) << c.name;
        EXPECT_NE(CameraController::staticY, CameraController::kNoStaticY) << c.name << ": only new ground releases it";
        ASSERT_GE(framesUntilGrounded(), 0);
        EXPECT_EQ(CameraController::staticY, CameraController::kNoStaticY) << c.name << ": ordinary ground releases it";
    }
}

}  // namespace

namespace {

// A level drawn as a map whose box is left to the map: Level 1's map without its camera box.
TEST(CameraRigOnAMap, AnEmptyBoxSpansTheMapLessHalfTheView) {
    namespace fs = std::filesystem;
    eng::log::setEcho(false);
    test::resetCameraStatics();
    eng::EngineConfig cfg = test::headlessConfig();
    fs::path content = cfg.dataDir / "content";
    fs::create_directories(content / "levels");
    for (const char* dir : {"resources", "scenes", "languages", "settings"}) fs::create_directory_symlink(test::contentDir() / dir, content / dir);
    for (const auto& e : fs::directory_iterator(test::contentDir() / "levels"))
        if (e.path().extension() != ".tmj") fs::create_directory_symlink(e.path(), content / "levels" / e.path().filename());
    nlohmann::json map = nlohmann::json::parse(std::ifstream(test::contentDir() / "levels" / "Level1.tmj"));
    auto& props = map["properties"];
    props.erase(std::remove_if(props.begin(), props.end(),
                               [](const nlohmann::json& p) { return p["name"].get<std::string>().rfind("CameraController.", 0) == 0; }),
                props.end());
    std::ofstream(content / "levels" / "Level1.tmj") << map.dump();
    cfg.contentDir = content;
    eng::Engine engine(cfg);
    ASSERT_TRUE(engine.loadSceneNow("Level1")) << engine.lastContentError();
    engine.runFrames(2);
    auto* cam = engine.findFirst<CameraController>();
    ASSERT_NE(cam, nullptr);
    eng::Camera* view = engine.find("Camera Rig/Main Camera")->get<eng::Camera>();
    float halfH = view->orthographicSize, halfW = halfH * view->aspect();
    eng::Rect r = engine.activeScene()->bounds();  // 0..204 across, -4..10 up
    EXPECT_NEAR(cam->xMin, r.x + halfW, 1e-4f);
    EXPECT_NEAR(cam->xMax, r.x + r.w - halfW, 1e-4f);
    EXPECT_NEAR(cam->initYMin, r.y + halfH, 1e-4f);
    EXPECT_NEAR(cam->initYMax, r.y + r.h - halfH, 1e-4f);
    // The rig keeps inside: the hero starts near the left edge, the rig at the box's left.
    EXPECT_NEAR(engine.find("Camera Rig")->position().x, r.x + halfW, 1e-4f);
    test::resetCameraStatics();
}

}  // namespace
