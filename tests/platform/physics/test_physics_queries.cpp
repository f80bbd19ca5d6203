// Queries: ray casts and circle overlaps against layer masks, triggers, bounds and the
// touching list.
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ChainCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider.h"
#include "support/ContactProbe.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

struct PhysicsQueries : test::EngineFixture {
    PhysicsWorld* world() { return engine->service<PhysicsWorld>(); }
    Collider* collider(const char* path) { return engine->find(path)->get<Collider>(); }
};

// Looking down from (0, 10): a trigger on the ground layer, an enemy, then the ground.
const char* kColumn = R"({"objects":[
    {"name":"Ground","layer":8,"components":[{"type":"BoxCollider","size":[20,1]}]},
    {"name":"Enemy","layer":11,"position":[0,3],"components":[{"type":"CircleCollider","radius":0.5}]},
    {"name":"Mist","layer":8,"position":[0,6],"components":[{"type":"BoxCollider","size":[2,2],"isTrigger":true}]}
]})";

TEST_F(PhysicsQueries, RaycastFindsTheNearestColliderInTheMask) {
    ASSERT_TRUE(load(kColumn));
    const Vec2 from{0, 10}, down{0, -1};
    struct Case {
        LayerMask mask;
        QueryTriggers triggers;
        const char* expect;  // nullptr: a miss
        float distance;
    } cases[] = {
        {LayerMask::all(), QueryTriggers::Ignore, "Enemy", 6.5f},
        {LayerMask::of({8}), QueryTriggers::Ignore, "Ground", 9.5f},
        {LayerMask::of({8}), QueryTriggers::Hit, "Mist", 3.0f},
        {LayerMask::of({11}), QueryTriggers::Ignore, "Enemy", 6.5f},
        {LayerMask::of({0, 12}), QueryTriggers::Hit, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expect ? c.expect : "miss");
        RaycastHit hit = world()->raycast(from, down * 3.0f, PhysicsWorld::kInfinity, c.mask, c.triggers);
        if (!c.expect) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider, collider(c.expect));
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.y, 10 - c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
    }
    // Length counts: the ground lies 9.5 below.
    EXPECT_FALSE(world()->raycast(from, down, 9.4f, LayerMask::of({8})));
    RaycastHit ground = world()->raycast(from, down, 10.0f, LayerMask::of({8}));
    ASSERT_TRUE(ground);
    EXPECT_NEAR(ground.fraction, 0.95f, 1e-4f);

    auto all = world()->raycastAll(from, down, 20.0f, LayerMask::all(), QueryTriggers::Hit);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider, collider("Mist"));
    EXPECT_EQ(all[1].collider, collider("Enemy"));
    EXPECT_EQ(all[2].collider, collider("Ground"));

    // From inside a collider: hit at once, facing back along the ray.
    RaycastHit inside = world()->raycast({0, 3}, {1, 0}, 5.0f);
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside.collider, collider("Enemy"));
    EXPECT_EQ(inside.distance, 0);
    EXPECT_NEAR(inside.normal.x, -1, 1e-6f);
    EXPECT_FALSE(world()->raycast(from, {0, 0}, 5.0f));  // no direction, no ray
}

TEST_F(PhysicsQueries, OverlapCircleHonoursMaskAndTriggers) {
    ASSERT_TRUE(load(kColumn));
    // A foot probe just under a standing hero's feet touches the ground's top face.
    EXPECT_EQ(world()->overlapCircle({0, 0.6f}, 0.2f, LayerMask::of({8})), collider("Ground"));
    EXPECT_EQ(world()->overlapCircle({0, 0.8f}, 0.2f, LayerMask::of({8})), nullptr);
    EXPECT_EQ(world()->overlapCircle({0, 0.6f}, 0.2f, LayerMask::of({11})), nullptr);
    EXPECT_EQ(world()->overlapCircle({0.8f, 3}, 0.35f, LayerMask::of({11})), collider("Enemy"));
    EXPECT_EQ(world()->overlapCircle({0, 6}, 0.1f, LayerMask::of({8})), nullptr);
    EXPECT_EQ(world()->overlapCircle({0, 6}, 0.1f, LayerMask::of({8}), QueryTriggers::Hit), collider("Mist"));
    // A circle reaching both the enemy and the ground names both, oldest first.
    auto both = world()->overlapCircleAll({0, 1.5f}, 1.2f);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0], collider("Ground"));
    EXPECT_EQ(both[1], collider("Enemy"));
    EXPECT_EQ(world()->overlapPoint({5, 0}), collider("Ground"));
    EXPECT_EQ(world()->overlapPoint({5, 2}), nullptr);
}

TEST_F(PhysicsQueries, QueriesFollowMovedAndDisabledColliders) {
    ASSERT_TRUE(load(kColumn));
    Node* enemy = engine->find("Enemy");
    enemy->setPosition({5, 3, 0});
    EXPECT_EQ(world()->overlapCircle({5, 3}, 0.1f), nullptr);  // the world moves it at the next step
    step(2);
    EXPECT_EQ(world()->overlapCircle({5, 3}, 0.1f), collider("Enemy"));
    collider("Enemy")->setEnabled(false);
    EXPECT_EQ(world()->overlapCircle({5, 3}, 0.1f), nullptr);
    EXPECT_FALSE(world()->raycast({5, 10}, {0, -1}, 20, LayerMask::of({11})));
}

TEST_F(PhysicsQueries, BoundsFollowScaleRotationAndOffset) {
    ASSERT_TRUE(load(R"({"objects":[
        {"name":"Box","position":[2,1],"rotation":90,"scale":[2,1],"components":[{"type":"BoxCollider","size":[1,0.5],"offset":[0.5,0]}]},
        {"name":"Hero","position":[0,5],"scale":[-1,1],"components":[{"type":"Body","gravityScale":0}],
         "children":[{"name":"Kick","position":[0.5,0],"components":[{"type":"CircleCollider","radius":0.25,"isTrigger":true}]}]},
        {"name":"Off","active":false,"components":[{"type":"BoxCollider"}]}
    ]})"));
    // Local box 1 x 0.5 centred at (0.5, 0), scaled x2 on local x, then turned a quarter.
    Bounds b = collider("Box")->bounds();
    EXPECT_NEAR(b.center.x, 2, 1e-4f);
    EXPECT_NEAR(b.center.y, 2, 1e-4f);
    EXPECT_NEAR(b.size.x, 0.5f, 1e-4f);
    EXPECT_NEAR(b.size.y, 2, 1e-4f);
    // A hero facing left (mirrored) carries its kick volume on its left.
    Bounds k = collider("Hero/Kick")->bounds();
    EXPECT_NEAR(k.center.x, -0.5f, 1e-4f);
    EXPECT_NEAR(k.size.x, 0.5f, 1e-4f);
    EXPECT_EQ(collider("Hero/Kick")->attachedBody(), engine->find("Hero")->get<Body>());
    // Turning to face right moves it across by the next step.
    engine->find("Hero")->setLocalScale({1, 1, 1});
    step(2);
    EXPECT_NEAR(collider("Hero/Kick")->bounds().center.x, 0.5f, 1e-4f);
    Node* off = engine->find("Off", true);
    EXPECT_EQ(off->get<Collider>()->bounds().size.x, 0);
}

TEST_F(PhysicsQueries, ShapesOfEveryKindStopAFallingBody) {
    // Each kind of ground under a falling ball: it comes to rest on the surface.
    struct Case {
        const char* name;
        const char* ground;
        float restY;
    } cases[] = {
        {"box", R"({"type":"BoxCollider","size":[10,1]})", 0.75f},
        {"polygon (concave)", R"({"type":"PolygonCollider","points":[[-5,-0.5],[5,-0.5],[5,0.5],[1,0.5],[0,-0.2],[-1,0.5],[-5,0.5]]})", 0.105f},  // wedged in the notch
        {"edge", R"({"type":"EdgeCollider","points":[[-5,0.5],[5,0.5]]})", 0.75f},
        {"closed chain (clockwise)", R"({"type":"ChainCollider","points":[[-5,-0.5],[-5,0.5],[5,0.5],[5,-0.5]]})", 0.75f},
        {"open chain", R"({"type":"ChainCollider","loop":false,"points":[[-5,0.5],[0,0.5],[5,0.5]]})", 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(load(std::string(R"({"objects":[{"name":"Ground","components":[)") + c.ground + R"(]},
            {"name":"Ball","position":[0,3],"components":[{"type":"Body"},{"type":"CircleCollider","radius":0.25}]}]})"));
        runFor(2.0);
        EXPECT_NEAR(engine->find("Ball")->position().y, c.restY, 0.02f);
        EXPECT_TRUE(collider("Ground")->isTouching(engine->find("Ball")->get<Collider>()));
    }
}

TEST_F(PhysicsQueries, TouchingListKeepsTheOrderOfArrival) {
    ASSERT_TRUE(load(R"({"objects":[
        {"name":"Finish","components":[{"type":"BoxCollider","size":[6,2],"isTrigger":true}]},
        {"name":"First","position":[-2,0],"components":[{"type":"Body","gravityScale":0},{"type":"BoxCollider","size":[0.2,0.2]}]},
        {"name":"Second","position":[8,0],"components":[{"type":"Body","gravityScale":0,"velocity":[-10,0]},{"type":"BoxCollider","size":[0.2,0.2]}]}
    ]})"));
    runFor(0.1);
    Collider* finish = collider("Finish");
    ASSERT_EQ(finish->touching().size(), 1u);
    runFor(0.6);
    auto list = finish->touching();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], collider("First"));
    EXPECT_EQ(list[1], collider("Second"));
    EXPECT_TRUE(finish->isTouchingLayers(LayerMask::of({0})));
    EXPECT_FALSE(finish->isTouchingLayers(LayerMask::of({9})));
    engine->destroy(engine->find("First"));
    step();
    ASSERT_EQ(finish->touching().size(), 1u);
    EXPECT_EQ(finish->touching()[0], collider("Second"));
}

TEST_F(PhysicsQueries, EdgeOffsetMovedEveryFrameKeepsItsContact) {
    ASSERT_TRUE(load(R"({"objects":[
        {"name":"Line","components":[{"type":"EdgeCollider","points":[[-5,0],[5,0]]},{"type":"ContactProbe"}]},
        {"name":"Ball","position":[0,1],"components":[{"type":"Body"},{"type":"CircleCollider","radius":0.25}]}
    ]})"));
    runFor(1.0);
    auto* edge = engine->find("Line")->get<EdgeCollider>();
    auto* probe = engine->find("Line")->getByTypeName("ContactProbe");
    ASSERT_NE(probe, nullptr);
    Node* ball = engine->find("Ball");
    for (int i = 1; i <= 30; ++i) {
        edge->setOffset({0, 0.01f * i});  // rises 3 cm a frame, lifting the ball
        step();
    }
    EXPECT_NEAR(ball->position().y, 0.25f + 0.3f, 0.03f);
    EXPECT_TRUE(edge->isTouching(ball->get<Collider>()));
}

// The step looks only at colliders that can move apart from their body; which those are
// changes as bodies come and go, and a sleeping body's child collider still follows its object.
TEST_F(PhysicsQueries, CollidersMovedByCodeFollowWhateverCarriesThem) {
    ASSERT_TRUE(load(R"({"objects":[
        {"name":"Floor","components":[{"type":"BoxCollider","size":[20,1]}]},
        {"name":"Crate","position":[0,0.75],"components":[{"type":"Body"},{"type":"BoxCollider","size":[0.5,0.5]}],
         "children":[{"name":"Hook","position":[1,0],"components":[{"type":"CircleCollider","radius":0.1}]}]},
        {"name":"Post","position":[-5,3],"components":[{"type":"CircleCollider","radius":0.2}]}
    ]})"));
    runFor(1.5);
    ASSERT_FALSE(engine->find("Crate")->get<Body>()->isAwake());
    // A child collider of a sleeping body, moved by code.
    engine->find("Crate/Hook")->setLocalPosition({-1, 0.5f, 0});
    engine->frame(0.02f);  // exactly one physics step
    EXPECT_EQ(world()->overlapCircle({-1, 1.25f}, 0.05f), collider("Crate/Hook"));
    EXPECT_EQ(world()->overlapCircle({1, 0.75f}, 0.05f), nullptr);
    // Scenery becomes a body's own collider, then scenery again, moved by code each time.
    Node* post = engine->find("Post");
    auto* body = post->add<Body>();
    body->setGravityScale(0);
    post->setPosition({-6, 3, 0});
    engine->frame(0.02f);
    EXPECT_EQ(collider("Post")->attachedBody(), body);
    EXPECT_EQ(world()->overlapCircle({-6, 3}, 0.05f), collider("Post"));
    body->setEnabled(false);
    engine->frame(0.02f);
    EXPECT_EQ(collider("Post")->attachedBody(), nullptr);
    auto* added = post->add<BoxCollider>();  // scenery that joins at run time
    engine->frame(0.02f);
    post->setPosition({-7, 3, 0});
    engine->frame(0.02f);
    EXPECT_EQ(world()->overlapCircle({-7, 3}, 0.05f), collider("Post"));
    EXPECT_EQ(world()->overlapCircle({-6, 3}, 0.05f), nullptr);
    EXPECT_NEAR(added->bounds().center.x, -7, 1e-4f);
}

}  // namespace
