// The platform and camera rig templates load and do their job once placed in a level.
#include "level/CameraController.h"
#include "level/PlayerController.h"
#include "level/CircularMovement.h"
#include "level/MovingObject.h"
#include "level/Parallaxing.h"
#include "level/ReturningPlatform.h"
#include "platform/Body.h"
#include "platform/Camera.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

struct TemplateTest : test::EngineFixture {
    void SetUp() override {
        EngineFixture::SetUp();
        PlayerController::instance = nullptr;  // no hero in these scenes
    }
};

TEST_F(TemplateTest, PlatformTemplatesMoveAsTheirKindDoes) {
    ASSERT_TRUE(load(R"({"objects":[
        {"name":"S","template":"Platforms/Shuttle","position":[0,2]},
        {"name":"C","template":"Platforms/Circle","position":[10,2]},
        {"name":"D","template":"Platforms/Drop","position":[20,2]}
    ]})")) << engine->lastContentError();
    Node* shuttle = engine->find("S/Platform staticcam");
    Node* circle = engine->find("C/Platform staticcam");
    Node* drop = engine->find("D");
    ASSERT_TRUE(shuttle && circle && drop);
    EXPECT_EQ(shuttle->tag, "MovingPlatform");
    EXPECT_EQ(circle->tag, "CircularPlatform");
    EXPECT_EQ(shuttle->layer(), 8);
    EXPECT_TRUE(shuttle->parent()->get<MovingObject>());  // the hero reads the path's centre there
    EXPECT_EQ(shuttle->get<Body>()->bodyType(), BodyType::Kinematic);
    runFor(1.0);
    EXPECT_NEAR(shuttle->position().x, 2, 0.05f);
    EXPECT_NEAR(Vec3::distance(circle->position(), Vec3{10, 2, 0}), 2, 1e-4f);
    EXPECT_GT(circle->position().y, 2.5f);  // a second at 1 rad/s counter-clockwise
    drop->get<ReturningPlatform>()->drop();
    runFor(1.0);
    EXPECT_LT(drop->position().y, 1.5f);
}

TEST_F(TemplateTest, CameraRigHasItsCameraBackgroundAndParallaxLayers) {
    ASSERT_TRUE(load(R"({"objects":[{"name":"Rig","template":"CameraRig"}]})")) << engine->lastContentError();
    Node* rig = engine->find("Rig");
    ASSERT_NE(rig, nullptr);
    Node* camNode = rig->find("Main Camera");
    ASSERT_NE(camNode, nullptr);
    EXPECT_EQ(camNode->tag, "MainCamera");
    EXPECT_EQ(Camera::main(), camNode->get<Camera>());
    ASSERT_NE(rig->find("Main Camera/1 - Background"), nullptr);
    auto* para = rig->get<Parallaxing>();
    ASSERT_NE(para, nullptr);
    ASSERT_EQ(para->backgrounds.size(), 3u);
    EXPECT_EQ(para->parallaxScales, (std::vector<float>{1, 3, 6}));
    step();
    EXPECT_EQ(rig->get<CameraController>()->para.get(), para);
    CameraController::instance = nullptr;
}

}  // namespace
