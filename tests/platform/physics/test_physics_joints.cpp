// Hinges: a pendulum about a world point, limits and motor, a hinge between two bodies, its
// coming and going with its bodies, and bad settings.
#include <algorithm>
#include <cmath>

#include "platform/physics/Body.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

struct PhysicsJoints : test::EngineFixture {
    Node* node(const char* path) { return engine->find(path); }
    HingeJoint* hinge(const char* path) { return node(path)->get<HingeJoint>(); }
};

// A 0.4 m box two metres to the right of its hinge at (0, 5), let go level.
constexpr const char* kLevelPendulum = R"({"objects":[
    {"name":"Bob","position":[2,5],"components":[{"type":"Body","angularDrag":0},{"type":"BoxCollider","size":[0.4,0.4]},
        {"type":"HingeJoint","anchor":[-2,0]}]}
]})";

TEST_F(PhysicsJoints, HingedBoxSwingsLikeAPendulumAboutItsAnchor) {
    ASSERT_TRUE(load(kLevelPendulum)) << engine->lastContentError();
    HingeJoint* h = hinge("Bob");
    ASSERT_TRUE(h->inWorld());
    EXPECT_EQ(h->connectedAnchor(), (Vec2{0, 5}));  // worked out from the anchor
    const Vec2 pivot{0, 5};
    float worstDrift = 0, lowestY = 5, leftmostX = 2;
    bool passedUnder = false;
    for (int i = 0; i < 150; ++i) {  // 2.5 s: down, under and up the other side
        step();
        Vec2 p = node("Bob")->position().xy();
        worstDrift = std::max(worstDrift, std::fabs((p - pivot).length() - 2));
        lowestY = std::min(lowestY, p.y);
        leftmostX = std::min(leftmostX, p.x);
        if (std::fabs(p.x) < 0.3f && p.y < 3.1f) passedUnder = true;
        EXPECT_LT((h->worldAnchor() - pivot).length(), 0.02f);
    }
    EXPECT_LT(worstDrift, 0.02f);
    EXPECT_TRUE(passedUnder);
    EXPECT_NEAR(lowestY, 3, 0.03f);
    EXPECT_LT(leftmostX, -1.8f);  // nearly as high on the far side: little is lost
    // It turns with the swing: at the bottom it has turned a quarter turn clockwise.
    EXPECT_LT(node("Bob")->rotation().angleZ(), 0);
}

TEST_F(PhysicsJoints, LimitsHoldAndTheMotorDrives) {
    ASSERT_TRUE(load(R"({"objects":[
        {"name":"Gate","position":[0,3],"components":[{"type":"Body","gravityScale":0,"angularVelocity":400},
            {"type":"BoxCollider","size":[0.2,2]},
            {"type":"HingeJoint","anchor":[0,1],"useLimits":true,"lowerAngle":-30,"upperAngle":45}]},
        {"name":"Wheel","position":[5,3],"components":[{"type":"Body","gravityScale":0},{"type":"BoxCollider"},
            {"type":"HingeJoint","useMotor":true,"motorSpeed":-90,"maxMotorTorque":1000}]}
    ]})")) << engine->lastContentError();
    HingeJoint* gate = hinge("Gate");
    float lo = 0, hi = 0;
    for (int i = 0; i < 120; ++i) {
        step();
        lo = std::min(lo, gate->jointAngle());
        hi = std::max(hi, gate->jointAngle());
        if (i == 30) node("Gate")->get<Body>()->setAngularVelocity(-400);
    }
    EXPECT_NEAR(hi, 45, 2);   // reached and held at the top ...
    EXPECT_NEAR(lo, -30, 2);  // ... and at the bottom
    EXPECT_NEAR(node("Gate")->rotation().angleZ(), gate->jointAngle(), 0.5f);
    // The motor turns the wheel clockwise at its set speed about its own centre.
    HingeJoint* wheel = hinge("Wheel");
    EXPECT_NEAR(wheel->jointSpeed(), -90, 1);
    EXPECT_NEAR(node("Wheel")->get<Body>()->angularVelocity(), -90, 1);
    EXPECT_NEAR(node("Wheel")->position().x, 5, 1e-3f);
    // Limits switched on at run time catch the turning wheel.
    wheel->setLimits(-200, 0);
    wheel->setUseLimits(true);
    runFor(3.0);
    EXPECT_NEAR(wheel->jointAngle(), -200, 2);
}

TEST_F(PhysicsJoints, HingeBetweenBodiesComesAndGoesWithThem) {
    ASSERT_TRUE(load(R"({"objects":[
        {"name":"Beam","position":[0,5],"components":[{"type":"Body","bodyType":"kinematic"},{"type":"BoxCollider","size":[2,0.2]}]},
        {"name":"Lamp","position":[0,3.5],"components":[{"type":"Body"},{"type":"BoxCollider","size":[0.3,0.3]},
            {"type":"HingeJoint","connectedBody":"Beam","anchor":[0,1.5]}]}
    ]})")) << engine->lastContentError();
    HingeJoint* h = hinge("Lamp");
    Body* beam = node("Beam")->get<Body>();
    ASSERT_TRUE(h->inWorld());
    EXPECT_EQ(h->connectedBody(), beam);
    EXPECT_EQ(h->connectedAnchor(), (Vec2{0, 0}));  // in the beam's own space
    // The beam carries the lamp along by its hinge.
    beam->setVelocity({2, 0});
    runFor(1.0);
    beam->setVelocity({0, 0});
    runFor(3.0);
    EXPECT_NEAR(node("Beam")->position().x, 2, 0.05f);
    EXPECT_NEAR(Vec3::distance(node("Lamp")->position(), node("Beam")->position()), 1.5f, 0.02f);
    EXPECT_GT(node("Lamp")->position().x, 1.3f);  // swinging below its new place
    EXPECT_LT(node("Lamp")->position().y, 4.0f);

    // Deactivating the lamp takes the hinge out; the beam moves on without it.
    Node* lamp = node("Lamp");
    lamp->setActive(false);
    EXPECT_FALSE(h->inWorld());
    beam->setVelocity({-2, 0});
    runFor(1.0);
    beam->setVelocity({0, 0});
    // Back again: pinned to the beam where the hinge was first made, so it is pulled back under it.
    lamp->setActive(true);
    EXPECT_TRUE(h->inWorld());
    runFor(4.0);
    EXPECT_NEAR(Vec3::distance(node("Lamp")->position(), node("Beam")->position()), 1.5f, 0.05f);
    // The beam's body going away takes the hinge with it, and the lamp falls free.
    engine->destroy(beam);
    step();
    EXPECT_FALSE(h->inWorld());
    runFor(1.0);
    EXPECT_LT(node("Lamp")->position().y, 5 - 1.5f - 2);  // far below where the hinge held it
}

TEST_F(PhysicsJoints, BadSettingsAreReportedAndTheHingeStaysOut) {
    struct Case {
        const char* components;
        const char* message;
    } cases[] = {
        {R"({"type":"Body"},{"type":"BoxCollider"},{"type":"HingeJoint","useLimits":true,"lowerAngle":20,"upperAngle":-20})",
         "'Level/Thing' HingeJoint.upperAngle"},
        {R"({"type":"BoxCollider"},{"type":"HingeJoint"})", "'Level/Thing' HingeJoint: needs a Body"},
        {R"({"type":"Body"},{"type":"BoxCollider"},{"type":"HingeJoint","maxMotorTorque":-5})", "'Level/Thing' HingeJoint.maxMotorTorque"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.components);
        LogCapture log;
        ASSERT_TRUE(load(std::string(R"({"objects":[{"name":"Level","children":[{"name":"Thing","position":[0,5],"components":[)") +
                         c.components + "]}]}]}"))
            << engine->lastContentError();
        EXPECT_TRUE(log.contains(c.message, LogLevel::Error));
        HingeJoint* h = engine->find("Level/Thing")->get<HingeJoint>();
        EXPECT_FALSE(h->inWorld());
        runFor(0.2);
        EXPECT_EQ(log.count(LogLevel::Error), 1);
    }
    // Wrong kinds of value stop the load, naming the object and the field.
    EXPECT_FALSE(load(R"({"objects":[{"name":"Level","children":[{"name":"Thing","components":[
        {"type":"Body"},{"type":"HingeJoint","lowerAngle":"low"}]}]}]})"));
    EXPECT_NE(engine->lastContentError().find("Level/Thing"), std::string::npos) << engine->lastContentError();
    EXPECT_NE(engine->lastContentError().find("HingeJoint.lowerAngle"), std::string::npos) << engine->lastContentError();
}

}  // namespace
