// The platform and camera rig templates load and do their job once placed in a level.
#include "level/CameraController.h"
#include "level/PlayerController.h"
#include "level/CircularMovement.h"
#include "level/MovingObject.h"
#include "level/Parallaxing.h"
#include "level/ReturningPlatform.h"
#include "level/SwingObject.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Body.h"
#include "platform/render/Camera.h"
#include "platform/physics/HingeJoint.h"
#include "platform/render/SpriteRenderer.h"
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

TEST_F(TemplateTest, SwingKeepsSwingingAboutItsHingeAndCreaks) {
    ASSERT_TRUE(load(R"({"objects":[{"name":"W","template":"Platforms/Swing","position":[3,6]}]})")) << engine->lastContentError();
    Node* seat = engine->find("W/Seat");
    ASSERT_NE(seat, nullptr);
    EXPECT_EQ(seat->tag, "MovingPlatform");  // the hero rides it
    EXPECT_EQ(seat->layer(), 8);
    Body* body = seat->get<Body>();
    ASSERT_TRUE(body && seat->get<SwingObject>() && seat->get<HingeJoint>());
    EXPECT_EQ(body->bodyType(), BodyType::Dynamic);
    EXPECT_FALSE(any(body->constraints() & BodyConstraints::FreezeRotation));
    auto* rope = engine->find("W/Seat/Rope")->get<SpriteRenderer>();
    ASSERT_NE(rope, nullptr);
    EXPECT_EQ(rope->drawMode, SpriteDrawMode::Tiled);
    EXPECT_EQ(seat->get<HingeJoint>()->connectedAnchor(), (Vec2{3, 6}));  // hung from the hinge

    // 20 s in windows of 4 s (a swing there and back takes about 3.3 s): every window reaches
    // well out to both sides and none goes much past 35 degrees; the seat stays on its rope.
    const float length = 2.5f;
    float overallMax = 0;
    for (int window = 0; window < 5; ++window) {
        float lo = 0, hi = 0;
        for (int i = 0; i < 240; ++i) {
            step();
            float a = seat->rotation().angleZ();
            lo = std::min(lo, a);
            hi = std::max(hi, a);
            EXPECT_NEAR(Vec3::distance(seat->position(), Vec3{3, 6, 0}), length, 0.02f);
        }
        SCOPED_TRACE(window);
        EXPECT_GT(hi, 30);
        EXPECT_LT(lo, -30);
        overallMax = std::max({overallMax, hi, -lo});
    }
    EXPECT_GT(overallMax, 33);
    EXPECT_LT(overallMax, 38);
    // It creaks at the bottom of its swing, again and again.
    EXPECT_GT(engine->service<Audio>()->startedCount("Sounds/platform-fall"), 5);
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
