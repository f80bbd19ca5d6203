// Bodies: integration under gravity, constraints, mass, riding a moving parent, switching
// kind at run time, and content errors.
#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

struct StepCounter : Component {
    int steps = 0;
    void onPhysicsStep() override { ++steps; }
};
const Registrar<StepCounter> kStepCounter("TestStepCounter", nullptr);

// Moves its object along x at a constant speed every frame, as level scripts move platforms.
struct Slider : Component {
    float speed = 2;
    void onFrame() override { node().translate({speed * engine().time().deltaTime(), 0, 0}); }
};
const Registrar<Slider> kSlider("TestSlider", [](TypeBuilder<Slider>& t) { t.field("speed", &Slider::speed); });

struct PhysicsBodies : test::EngineFixture {
    PhysicsWorld* world() { return engine->service<PhysicsWorld>(); }
    Body* body(const char* path) { return engine->find(path)->get<Body>(); }
};

TEST_F(PhysicsBodies, FallingBodyFollowsGravityForOneSecond) {
    ASSERT_TRUE(load(R"({"objects":[
        {"name":"Clock","components":[{"type":"TestStepCounter"}]},
        {"name":"Rock","position":[0,10],"components":[{"type":"Body","angularDrag":0},{"type":"CircleCollider","radius":0.25}],
         "children":[{"name":"Shadow","position":[0,-1]}]}
    ]})"));
    // What hangs below the rock goes with it, read every frame as drawing reads it.
    Node* shadow = engine->find("Rock/Shadow");
    for (int frame = 0; frame < 60; ++frame) {
        engine->frame(engine->config().frameTime);
        ASSERT_NEAR(shadow->position().y, engine->find("Rock")->position().y - 1, 1e-4f) << "frame " << frame;
    }
    int n = engine->find("Clock")->get<StepCounter>()->steps;
    ASSERT_EQ(n, 50);
    const float g = -9.81f, dt = 0.02f, t = n * dt;
    float y = engine->find("Rock")->position().y;
    // The solver's semi-implicit Euler lands g*dt^2*n(n+1)/2 below the start ...
    EXPECT_NEAR(y, 10 + g * dt * dt * n * (n + 1) / 2, 1e-3f);
    // ... which is within half a step's worth of speed of the exact fall.
    EXPECT_NEAR(y, 10 + 0.5f * g * t * t, 0.5f * std::fabs(g) * dt * t + 1e-3f);
    EXPECT_NEAR(body("Rock")->velocity().y, g * t, 1e-3f);
    EXPECT_NEAR(body("Rock")->velocity().x, 0, 1e-6f);
}

TEST_F(PhysicsBodies, NoStepsWhileTimeScaleIsZero) {
    ASSERT_TRUE(load(R"({"objects":[{"name":"Rock","position":[0,10],"components":[{"type":"Body"},{"type":"BoxCollider"}]}]})"));
    engine->time().setTimeScale(0);
    runFor(0.5);
    EXPECT_FLOAT_EQ(engine->find("Rock")->position().y, 10);
    engine->time().setTimeScale(1);
    runFor(0.1);
    EXPECT_LT(engine->find("Rock")->position().y, 10);
}

// Moved by code over and over while no step runs, and moved by a parent: each body starts the
// next step where its object was left, whether it was asleep or falling (its pose just written
// back by the step), was moved a few times or many.
TEST_F(PhysicsBodies, BodiesStartTheStepWhereTheirObjectsWereLeft) {
    for (bool falling : {false, true})
        for (int moves : {1, 5000}) {
            SCOPED_TRACE(std::string(falling ? "falling, " : "asleep, ") + std::to_string(moves));
            ASSERT_TRUE(load(R"({"objects":[
                {"name":"Floor","components":[{"type":"BoxCollider","size":[40,1]}]},
                {"name":"Crate","position":[0,0.75],"components":[{"type":"Body"},{"type":"BoxCollider","size":[0.5,0.5]}]},
                {"name":"Cart","position":[5,0.75],"children":[
                    {"name":"Box","components":[{"type":"Body"},{"type":"BoxCollider","size":[0.5,0.5]}]}]}
            ]})"));
            if (falling) {
                engine->find("Crate")->setPosition({0, 30, 0});
                engine->find("Cart")->setPosition({5, 30, 0});
                runFor(0.5);
                ASSERT_LT(body("Crate")->velocity().y, -1);
                ASSERT_LT(body("Cart/Box")->velocity().y, -1);
            } else {
                runFor(1.5);
                ASSERT_FALSE(body("Crate")->isAwake());
                ASSERT_FALSE(body("Cart/Box")->isAwake());
            }
            engine->time().setTimeScale(0);
            Node* crate = engine->find("Crate");
            for (int i = 1; i <= moves; ++i) {
                crate->setPosition({float(i % 7), 4, 0});
                (void)crate->position();  // read between moves, as drawing does
            }
            engine->frame(0.02f);
            engine->find("Cart")->setPosition({-8, 3, 0});  // the box goes with it
            engine->time().setTimeScale(1);
            engine->frame(0.02f);  // exactly one physics step
            EXPECT_NEAR(body("Crate")->position().x, float(moves % 7), 1e-4f);
            EXPECT_GT(body("Crate")->position().y, 3.5f);
            EXPECT_LT(body("Crate")->position().y, 4.01f);
            EXPECT_NEAR(body("Cart/Box")->position().x, -8, 1e-4f);
        }
}

// Two bodies on one object: the one that moves it writes back, the other follows the object.
TEST_F(PhysicsBodies, ASecondBodyOnTheObjectFollowsWhatTheFirstWritesBack) {
    ASSERT_TRUE(load(R"({"objects":[
        {"name":"Twin","components":[{"type":"Body","bodyType":"kinematic","velocity":[1,0]},{"type":"BoxCollider"},
            {"type":"Body","gravityScale":0}]}
    ]})"));
    runFor(0.5);
    auto bodies = engine->find("Twin")->getAll<Body>();
    ASSERT_EQ(bodies.size(), 2u);
    float x = engine->find("Twin")->position().x;
    EXPECT_GT(x, 0.4f);
    EXPECT_NEAR(bodies[1]->position().x, x, 0.021f);  // at most the last step behind
}

TEST_F(PhysicsBodies, ConstraintsHoldTheirAxesUnderAnOffCentreImpulse) {
    struct Case {
        const char* constraints;
        bool xHeld, yHeld, turnHeld;
    } cases[] = {
        {R"("none")", false, false, false},
        {R"("freezeRotation")", false, false, true},
        {R"(["freezePositionX"])", true, false, false},
        {R"(["freezePositionY","freezeRotation"])", false, true, true},
        {R"("freezePosition")", true, true, false},
        {R"("freezeAll")", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.constraints);
        ASSERT_TRUE(load(std::string(R"({"objects":[{"name":"Crate","position":[1,2],"components":[
            {"type":"Body","gravityScale":0,"constraints":)") + c.constraints + R"(},{"type":"BoxCollider"}]}]})"));
        Body* b = body("Crate");
        b->addForceAtPosition({3, 4}, {1.5f, 2.5f}, ForceMode::Impulse);
        runFor(0.5);
        Node* n = engine->find("Crate");
        EXPECT_EQ(std::fabs(n->position().x - 1) < 1e-4f, c.xHeld) << n->position().x;
        EXPECT_EQ(std::fabs(n->position().y - 2) < 1e-4f, c.yHeld) << n->position().y;
        float turn = std::fabs(std::remainder(n->eulerAngles().z, 360.0f));
        EXPECT_EQ(turn < 1e-3f, c.turnHeld) << turn;
    }
}

TEST_F(PhysicsBodies, FrozenAxisHoldsAgainstAPushingBody) {
    ASSERT_TRUE(load(R"({"objects":[
        {"name":"Post","position":[0,0],"components":[{"type":"Body","gravityScale":0,"constraints":["freezePositionX","freezeRotation"]},{"type":"BoxCollider"}]},
        {"name":"Ram","position":[-3,0],"components":[{"type":"Body","gravityScale":0,"mass":5,"velocity":[6,0]},{"type":"BoxCollider"}]}
    ]})"));
    runFor(1.0);
    EXPECT_NEAR(engine->find("Post")->position().x, 0, 1e-4f);
    // The ram met a wall, not a loose box: it stops short of the post's place.
    EXPECT_LT(engine->find("Ram")->position().x, -0.95f);
}

TEST_F(PhysicsBodies, MassIsSetOrComesFromDensity) {
    ASSERT_TRUE(load(R"({"objects":[
        {"name":"Set","components":[{"type":"Body","mass":3},{"type":"BoxCollider","size":[2,1]}]},
        {"name":"Auto","position":[5,0],"components":[{"type":"Body","useAutoMass":true},{"type":"BoxCollider","size":[2,1],"density":2},
            {"type":"CircleCollider","radius":3,"isTrigger":true}]}
    ]})"));
    EXPECT_NEAR(body("Set")->mass(), 3, 1e-5f);
    EXPECT_NEAR(body("Auto")->mass(), 4, 1e-4f);  // 2 m^2 at 2 kg/m^2; the trigger weighs nothing
    // An impulse changes velocity by impulse / mass.
    body("Set")->addForce({6, 0}, ForceMode::Impulse);
    EXPECT_NEAR(body("Set")->velocity().x, 2, 1e-5f);
    body("Set")->setMass(0);  // refused with an error, mass unchanged
    EXPECT_NEAR(body("Set")->mass(), 3, 1e-5f);
}

TEST_F(PhysicsBodies, RiderFollowsAMovingParentAndKeepsItsFooting) {
    ASSERT_TRUE(load(R"({"objects":[
        {"name":"Platform","position":[0,0],"components":[{"type":"Body","bodyType":"kinematic"},{"type":"BoxCollider","size":[6,0.5]},
            {"type":"TestSlider","speed":2}],
         "children":[{"name":"Hero","position":[0,0.75],"components":[{"type":"Body","constraints":"freezeRotation"},{"type":"BoxCollider"}]}]}
    ]})"));
    runFor(0.5);  // settle
    Node* platform = engine->find("Platform");
    Node* hero = engine->find("Platform/Hero");
    float gap = hero->position().x - platform->position().x;
    float startX = platform->position().x;
    runFor(1.0);
    EXPECT_NEAR(platform->position().x - startX, 2, 0.05f);
    EXPECT_NEAR(hero->position().x - platform->position().x, gap, 0.02f);
    EXPECT_NEAR(hero->position().y, 0.75f, 0.02f);  // still standing on it
    // Off the platform and free again: the hero keeps its world place.
    Vec3 before = hero->position();
    hero->setParent(nullptr);
    EXPECT_TRUE(Vec3::same(hero->position(), before));
    float platformBefore = platform->position().x;
    runFor(1.0);
    // No longer carried: the platform slides on beneath it.
    EXPECT_NEAR(platform->position().x - platformBefore, 2, 0.05f);
    EXPECT_NEAR(hero->position().x, before.x, 0.1f);
}

// Holds its body still along x every step, as the hero does when no key is held.
struct StandStill : Component {
    void onPhysicsStep() override {
        if (auto* b = node().get<Body>()) b->setVelocity({0, b->velocity().y});
    }
};
const Registrar<StandStill> kStandStill("TestStandStill", nullptr);

TEST_F(PhysicsBodies, RiderIsCarriedByAParentMovedByItsOwnPhysics) {
    // The platform moves by its velocity (and may spin), not by its object; the rider has no
    // friction and holds its own x still, so only being carried keeps it in place on top.
    struct Case {
        Vec2 velocity;
        float spin;  // degrees per second
        // On a deck tilting by up to 20 degrees a frictionless rider begins to slide down it.
        float drift;
    } cases[] = {{{2, 0}, 0, 0.01f},    {{0, 1.5f}, 0, 0.01f}, {{0, -1.5f}, 0, 0.01f},
                 {{-1.5f, 1}, 0, 0.01f}, {{0, 0}, 20, 0.05f},   {{1, 0.5f}, -15, 0.05f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "velocity " << c.velocity.x << "," << c.velocity.y << " spin " << c.spin);
        ASSERT_TRUE(load(R"({"objects":[
            {"name":"Platform","position":[0,5],"components":[{"type":"Body","bodyType":"kinematic"},{"type":"BoxCollider","size":[6,0.5]}],
             "children":[{"name":"Rider","position":[1,0.75],"components":[{"type":"Body","constraints":"freezeRotation"},
                 {"type":"BoxCollider","friction":0},{"type":"TestStandStill"}]}]}
        ]})"));
        runFor(0.3);  // settle
        Node* platform = engine->find("Platform");
        Node* rider = engine->find("Platform/Rider");
        Vec3 start = platform->inverseTransformPoint(rider->position());
        body("Platform")->setVelocity(c.velocity);
        body("Platform")->setAngularVelocity(c.spin);
        Vec3 from = platform->position();
        float worst = 0;
        for (int i = 0; i < 60; ++i) {
            step();
            worst = std::max(worst, Vec3::distance(platform->inverseTransformPoint(rider->position()), start));
        }
        EXPECT_GT(Vec3::distance(platform->position(), from) + std::fabs(platform->rotation().angleZ()), 0.9f);  // it moved
        EXPECT_LT(worst, c.drift);  // and the rider stayed where it stood on it
        EXPECT_NEAR(rider->rotation().angleZ(), platform->rotation().angleZ(), 0.05f);
        // Its velocity reads relative to what carries it: standing still on it.
        EXPECT_LT(body("Platform/Rider")->velocity().length(), 2 * c.drift + 0.03f);
    }
}

TEST_F(PhysicsBodies, KindSwitchesAtRunTimeAndRemovalLeavesStaticColliders) {
    ASSERT_TRUE(load(R"({"objects":[
        {"name":"Ledge","position":[0,5],"components":[{"type":"Body","bodyType":"kinematic"},{"type":"BoxCollider","size":[2,0.5]}]},
        {"name":"Floor","position":[0,0],"components":[{"type":"BoxCollider","size":[20,1]}]}
    ]})"));
    runFor(0.5);
    EXPECT_NEAR(engine->find("Ledge")->position().y, 5, 1e-5f);  // kinematic: gravity does not act
    body("Ledge")->setBodyType(BodyType::Dynamic);
    runFor(2.0);
    EXPECT_NEAR(engine->find("Ledge")->position().y, 0.75f, 0.02f);  // fell and rests on the floor
    // Removing the body leaves its collider as scenery: something can still land on it.
    engine->destroy(body("Ledge"));
    Node* rock = engine->createNode("Rock");
    rock->setPosition({0, 3, 0});
    rock->add<CircleCollider>()->setRadius(0.25f);
    rock->add<Body>();
    runFor(1.5);
    EXPECT_NEAR(rock->position().y, 1.25f, 0.02f);
}

TEST_F(PhysicsBodies, ContentErrorsNameTheObjectAndField) {
    struct Case {
        const char* component;
        const char* field;
    } cases[] = {
        {R"({"type":"Body","bodyType":"floaty"})", "Body.bodyType"},
        {R"({"type":"Body","constraints":["freezeZ"]})", "Body.constraints"},
        {R"({"type":"BoxCollider","size":"big"})", "BoxCollider.size"},
        {R"({"type":"CircleCollider","radius":[1]})", "CircleCollider.radius"},
        {R"({"type":"PolygonCollider","points":[[0,0],[1]]})", "PolygonCollider.points"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        EXPECT_FALSE(load(std::string(R"({"objects":[{"name":"Level","children":[{"name":"Thing","components":[)") + c.component + "]}]}]}"));
        const std::string& err = engine->lastContentError();
        EXPECT_NE(err.find("Level/Thing"), std::string::npos) << err;
        EXPECT_NE(err.find(c.field), std::string::npos) << err;
    }
}

TEST_F(PhysicsBodies, BadShapesAreReportedOnceAndTakeNoPart) {
    LogCapture log;
    ASSERT_TRUE(load(R"({"objects":[
        {"name":"Flat","components":[{"type":"PolygonCollider","points":[[0,0],[1,0],[2,0]]}]},
        {"name":"Dot","components":[{"type":"CircleCollider","radius":0}]},
        {"name":"Rock","position":[0,2],"components":[{"type":"Body"},{"type":"CircleCollider","radius":0.25}]}
    ]})"));
    runFor(1.0);
    EXPECT_TRUE(log.contains("'Flat' PolygonCollider", LogLevel::Error));
    EXPECT_TRUE(log.contains("'Dot' CircleCollider", LogLevel::Error));
    EXPECT_EQ(log.count(LogLevel::Error), 2);
    EXPECT_FALSE(engine->find("Flat")->get<Collider>()->inWorld());
    EXPECT_LT(engine->find("Rock")->position().y, 0);  // nothing there to stop it
}

}  // namespace
