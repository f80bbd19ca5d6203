// Contact and trigger events: kinds and order, stay every step, who receives them, layer
// switches while touching, one-way platforms, and changes made by the handlers themselves.
#include <functional>

#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/ContactProbe.h"
#include "support/TestEngine.h"

using namespace eng;
using test::ContactProbe;
using V = std::vector<std::string>;

namespace {

struct PhysicsContacts : test::EngineFixture {
    PhysicsWorld* world() { return engine->service<PhysicsWorld>(); }
    ContactProbe* probe(const char* path) { return engine->find(path)->get<ContactProbe>(); }
};

// A crate falls through a trigger zone onto a floor.
const char* kDrop = R"({"objects":[
    {"name":"Floor","components":[{"type":"BoxCollider","size":[20,1]},{"type":"ContactProbe"}]},
    {"name":"Zone","position":[0,3],"components":[{"type":"BoxCollider","size":[4,1],"isTrigger":true},{"type":"ContactProbe"}]},
    {"name":"Crate","position":[0,6],"components":[{"type":"Body"},{"type":"BoxCollider","size":[0.5,0.5]},{"type":"ContactProbe"},
        {"type":"ContactProbe","enabled":false}]}
]})";

TEST_F(PhysicsContacts, SolidAndTriggerEventsComeInOrder) {
    ASSERT_TRUE(load(kDrop));
    runFor(2.0);
    ContactProbe* crate = probe("Crate");
    EXPECT_EQ(crate->phases(), (V{"enter:Zone", "tstay:Zone", "exit:Zone", "begin:Floor", "stay:Floor"}));
    EXPECT_EQ(probe("Zone")->phases(), (V{"enter:Crate", "tstay:Crate", "exit:Crate"}));
    EXPECT_EQ(probe("Floor")->phases(), (V{"begin:Crate", "stay:Crate"}));
    // The disabled probe heard nothing.
    EXPECT_TRUE(engine->find("Crate")->getAll<ContactProbe>()[1]->events.empty());

    // The floor's view of the touch: normal from the crate toward the floor, points on its top.
    const Contact& seen = probe("Floor")->last;
    EXPECT_EQ(seen.otherCollider, engine->find("Crate")->get<Collider>());
    EXPECT_EQ(seen.otherBody, engine->find("Crate")->get<Body>());
    EXPECT_EQ(seen.collider, engine->find("Floor")->get<Collider>());
    ASSERT_EQ(seen.pointCount, 2);
    EXPECT_NEAR(seen.points[0].normal.y, -1, 1e-4f);
    EXPECT_NEAR(seen.points[0].point.y, 0.5f, 0.02f);
    EXPECT_EQ(probe("Crate")->last.otherBody, nullptr);  // the floor is scenery without a body
    EXPECT_NEAR(probe("Crate")->last.points[0].normal.y, 1, 1e-4f);
}

TEST_F(PhysicsContacts, StayArrivesEveryStepUntilThePairRests) {
    for (bool canSleep : {false, true}) {
        SCOPED_TRACE(canSleep ? "may sleep" : "sleepless");
        std::string scene = kDrop;
        scene.replace(scene.find(R"({"type":"Body"})"), 15, canSleep ? R"({"type":"Body"})" : R"({"type":"Body","canSleep":false})");
        ASSERT_TRUE(load(scene));
        runFor(2.0);  // landed and at rest
        ContactProbe* crate = probe("Crate");
        ContactProbe* floor = probe("Floor");
        crate->events.clear();
        floor->events.clear();
        runFor(1.0);  // 50 steps
        int expected = canSleep ? 0 : 50;  // a resting pair goes quiet
        EXPECT_EQ(crate->count("stay:Floor"), expected);
        EXPECT_EQ(floor->count("stay:Crate"), expected);
        EXPECT_EQ(int(crate->events.size()), expected);
        // Still touching, asleep or not; waking brings the stays back at once.
        auto touching = engine->find("Floor")->get<Collider>()->touching();
        ASSERT_EQ(touching.size(), 1u);
        EXPECT_EQ(touching[0], engine->find("Crate")->get<Collider>());
        crate->events.clear();
        engine->find("Crate")->get<Body>()->wakeUp();
        engine->frame(0.02f);
        EXPECT_EQ(crate->events, (V{"stay:Floor"}));
    }
}

// Stays come in the order of the world's contacts, newest contact first, however late each
// pair began to touch: "Slow" hovers within reach of the floor from the start (its contact
// is older) but lands after "Fast", and "Early" sits on it from the start. A pair that parts
// and meets again is the newest.
TEST_F(PhysicsContacts, StaysComeInTheOrderOfTheContacts) {
    ASSERT_TRUE(load(R"({"objects":[
        {"name":"Floor","components":[{"type":"BoxCollider","size":[20,1]},{"type":"ContactProbe"}]},
        {"name":"Early","position":[0,0.75],"components":[{"type":"Body","canSleep":false},{"type":"BoxCollider","size":[0.5,0.5]}]},
        {"name":"Slow","position":[3,0.8],"components":[{"type":"Body","canSleep":false,"gravityScale":0,"velocity":[0,-0.1]},{"type":"BoxCollider","size":[0.5,0.5]}]},
        {"name":"Fast","position":[-3,1.25],"components":[{"type":"Body","canSleep":false},{"type":"BoxCollider","size":[0.5,0.5]}]}
    ]})"));
    ContactProbe* floor = probe("Floor");
    runFor(1.0);
    V begins;
    for (const std::string& e : floor->events)
        if (e.starts_with("begin:")) begins.push_back(e);
    EXPECT_EQ(begins, (V{"begin:Early", "begin:Fast", "begin:Slow"}));
    floor->events.clear();
    engine->frame(0.02f);
    EXPECT_EQ(floor->events, (V{"stay:Fast", "stay:Slow", "stay:Early"}));

    engine->find("Early")->setPosition({0, 3, 0});  // lifted clear of the floor: the pair parts
    runFor(1.5);                                    // and lands again
    floor->events.clear();
    engine->frame(0.02f);
    EXPECT_EQ(floor->events, (V{"stay:Early", "stay:Fast", "stay:Slow"}));
}

TEST_F(PhysicsContacts, ChildCollidersReportToTheirObjectAndTheBodysObject) {
    ASSERT_TRUE(load(R"({"objects":[
        {"name":"Floor","components":[{"type":"BoxCollider","size":[20,1]}]},
        {"name":"Hero","position":[0,2],"components":[{"type":"Body"},{"type":"BoxCollider"},{"type":"ContactProbe"}],
         "children":[{"name":"Feet","position":[0,-0.5],"components":[{"type":"BoxCollider","size":[0.5,0.2],"isTrigger":true},{"type":"ContactProbe"}]}]}
    ]})"));
    runFor(1.5);
    EXPECT_EQ(probe("Hero")->count("enter:Floor"), 1);  // the child's trigger reached the body's object
    EXPECT_GT(probe("Hero")->count("tstay:Floor"), 10);
    EXPECT_EQ(probe("Hero")->count("begin:Floor"), 1);
    EXPECT_EQ(probe("Hero/Feet")->count("enter:Floor"), 1);
    EXPECT_EQ(probe("Hero/Feet")->count("begin:Floor"), 0);  // the body's own touch is not the feet's
    EXPECT_EQ(probe("Hero/Feet")->last.collider, engine->find("Hero/Feet")->get<Collider>());
}

TEST_F(PhysicsContacts, SwitchingLayersApartWhileTouchingSeparatesAtOnce) {
    ASSERT_TRUE(load(R"({"objects":[
        {"name":"Floor","components":[{"type":"BoxCollider","size":[20,1]}]},
        {"name":"Enemy","layer":11,"position":[0,1.5],"components":[{"type":"Body","bodyType":"kinematic"},{"type":"BoxCollider","size":[4,2]},{"type":"ContactProbe"}]},
        {"name":"Hero","layer":9,"position":[0,3.1],"components":[{"type":"Body","constraints":"freezeRotation"},{"type":"BoxCollider"},{"type":"ContactProbe"}]}
    ]})"));
    runFor(1.5);  // long enough for the hero to fall asleep on the enemy
    ContactProbe* hero = probe("Hero");
    ASSERT_EQ(hero->phases(), (V{"begin:Enemy", "stay:Enemy"}));
    ASSERT_FALSE(engine->find("Hero")->get<Body>()->isAwake());
    float standing = engine->find("Hero")->position().y;
    EXPECT_NEAR(standing, 3.0f, 0.02f);

    world()->setLayerCollision(9, 11, false);
    EXPECT_FALSE(world()->layersCollide(9, 11));
    EXPECT_FALSE(world()->layersCollide(11, 9));
    EXPECT_TRUE(world()->layersCollide(9, 0));
    hero->events.clear();
    engine->frame(0.02f);  // exactly one physics step
    EXPECT_EQ(hero->events, (V{"end:Enemy"}));
    EXPECT_EQ(probe("Enemy")->events.back(), "end:Hero");
    runFor(0.2);
    EXPECT_LT(engine->find("Hero")->position().y, standing - 0.1f);  // sinking through the enemy
    EXPECT_TRUE(engine->find("Hero")->get<Collider>()->touching().empty());

    // Switched back while overlapping: they touch again at the very next step.
    hero->events.clear();
    world()->setLayerCollision(11, 9, true);
    engine->frame(0.02f);
    ASSERT_FALSE(hero->events.empty());
    EXPECT_EQ(hero->events.front(), "begin:Enemy");
}

// Layers are kept by the world and looked at again only after some object's layer was set.
TEST_F(PhysicsContacts, AnObjectsNewLayerTakesEffectAtTheNextStep) {
    ASSERT_TRUE(load(R"({"objects":[
        {"name":"Floor","components":[{"type":"BoxCollider","size":[20,1]}]},
        {"name":"Hero","layer":9,"position":[0,1.5],"components":[{"type":"Body","constraints":"freezeRotation"},{"type":"BoxCollider"},{"type":"ContactProbe"}]}
    ]})"));
    world()->setLayerCollision(9, 12, false);
    runFor(1.0);  // many steps with no layer set
    ContactProbe* hero = probe("Hero");
    ASSERT_EQ(hero->phases(), (V{"begin:Floor", "stay:Floor"}));
    hero->events.clear();
    engine->find("Floor")->setLayer(12);
    engine->frame(0.02f);
    EXPECT_EQ(hero->events, (V{"end:Floor"}));
    float falling = engine->find("Hero")->position().y;
    runFor(0.2);
    EXPECT_LT(engine->find("Hero")->position().y, falling - 0.1f);  // through the floor
    hero->events.clear();
    engine->find("Floor")->setLayer(0);
    engine->frame(0.02f);
    ASSERT_FALSE(hero->events.empty());
    EXPECT_EQ(hero->events.front(), "begin:Floor");  // overlapping again: they touch at once
}

TEST_F(PhysicsContacts, OneWayPlatformLetsBodiesUpAndHoldsThemFromAbove) {
    // One-way from the content, solid, and switched either way by code after loading.
    struct Case {
        const char* name;
        bool inContent, setByCode, oneWay;
    };
    for (Case c : {Case{"one-way", true, false, true}, Case{"solid", false, false, false},
                   Case{"made one-way", false, true, true}, Case{"made solid", true, true, false}}) {
        SCOPED_TRACE(c.name);
        bool oneWay = c.oneWay;
        ASSERT_TRUE(load(std::string(R"({"objects":[
            {"name":"Floor","components":[{"type":"BoxCollider","size":[20,1]}]},
            {"name":"Ledge","layer":8,"position":[0,3],"components":[{"type":"BoxCollider","size":[4,0.5],"oneWay":)") +
                         (c.inContent ? "true" : "false") + R"(}]},
            {"name":"Hero","position":[0,1],"components":[{"type":"Body","constraints":"freezeRotation","velocity":[0,10]},{"type":"BoxCollider","size":[0.5,0.5]}]}
        ]})"));
        if (c.setByCode) engine->find("Ledge")->get<Collider>()->setOneWay(c.oneWay);
        Node* hero = engine->find("Hero");
        float highest = -100;
        for (int i = 0; i < 180; ++i) {
            step();
            highest = std::max(highest, hero->position().y);
        }
        if (oneWay) {
            EXPECT_GT(highest, 3.5f);                         // went up through it
            EXPECT_NEAR(hero->position().y, 3.5f, 0.02f);     // and stands on its top (3.25 + 0.25)
            EXPECT_NEAR(hero->get<Body>()->velocity().y, 0, 0.05f);
        } else {
            EXPECT_LT(highest, 2.76f);                        // bumped its head on the underside
            EXPECT_NEAR(hero->position().y, 0.75f, 0.02f);    // and fell back to the floor
        }
    }
}

TEST_F(PhysicsContacts, HandlerDestroyingAnObjectSkipsItsLaterEvents) {
    for (std::string when : {"begin", "stay"}) {
        SCOPED_TRACE(when);
        ASSERT_TRUE(load(R"({"objects":[
            {"name":"Floor","components":[{"type":"BoxCollider","size":[20,1]},{"type":"ContactProbe"}]},
            {"name":"A","position":[-2,3],"components":[{"type":"Body"},{"type":"BoxCollider"},{"type":"ContactProbe"}]},
            {"name":"B","position":[2,3],"components":[{"type":"Body"},{"type":"BoxCollider"},{"type":"ContactProbe"}]}
        ]})"));
        // Both land in the same step; the floor destroys whichever crate it did not just hear
        // of, on the first begin or on the first stay.
        Handle<Node> a(engine->find("A")), b(engine->find("B"));
        std::string victim;
        probe("Floor")->react = [&](ContactProbe&, const std::string& kind, const Contact& c) {
            if (kind != when || !victim.empty()) return;
            victim = c.other->name == "A" ? "B" : "A";
            engine->destroy(victim == "A" ? a.get() : b.get());
        };
        runFor(1.5);
        ASSERT_FALSE(victim.empty());
        std::string survivor = victim == "A" ? "B" : "A";
        EXPECT_EQ(probe("Floor")->count("begin:" + survivor), 1);
        EXPECT_EQ(probe("Floor")->count("begin:" + victim), when == "begin" ? 0 : 1);
        EXPECT_GT(probe("Floor")->count("stay:" + survivor), 10);
        EXPECT_EQ(probe("Floor")->count("stay:" + victim), 0);
        EXPECT_EQ(probe("Floor")->count("end:" + victim), 0);  // it was gone before its end came
        EXPECT_FALSE(victim == "A" ? a : b);
        ContactProbe* alive = probe(survivor.c_str());
        EXPECT_EQ(alive->phases(), (V{"begin:Floor", "stay:Floor"}));
    }
}

// A pair at rest that comes apart (whatever parts it) ends once and reports no stay after,
// while a sleepless crate on the same floor goes on hearing one stay every step.
TEST_F(PhysicsContacts, PairsAtRestEndOnceWhateverPartsThem) {
    struct Case {
        const char* name;
        std::function<void(Engine&)> part;
        bool floorHearsEnd, otherStays;
    };
    const Case cases[] = {
        {"crate destroyed", [](Engine& e) { e.destroy(e.find("Crate")); }, false, true},
        {"crate deactivated", [](Engine& e) { e.find("Crate")->setActive(false); }, true, true},
        {"crate's collider off", [](Engine& e) { e.find("Crate")->get<Collider>()->setEnabled(false); }, true, true},
        {"crate made kinematic", [](Engine& e) { e.find("Crate")->get<Body>()->setBodyType(BodyType::Kinematic); }, true, true},
        {"crate lifted by code", [](Engine& e) { e.find("Crate")->setPosition({-4, 6, 0}); }, true, true},
        {"floor's collider off", [](Engine& e) { e.find("Floor")->get<Collider>()->setEnabled(false); }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(load(R"({"objects":[
            {"name":"Floor","components":[{"type":"BoxCollider","size":[20,1]},{"type":"ContactProbe"}]},
            {"name":"Crate","position":[-4,0.75],"components":[{"type":"Body"},{"type":"BoxCollider","size":[0.5,0.5]},{"type":"ContactProbe"}]},
            {"name":"Awake","position":[4,0.75],"components":[{"type":"Body","canSleep":false},{"type":"BoxCollider","size":[0.5,0.5]}]}
        ]})"));
        runFor(1.5);
        ASSERT_FALSE(engine->find("Crate")->get<Body>()->isAwake());
        ContactProbe* floor = probe("Floor");
        floor->events.clear();
        c.part(*engine);
        runFor(0.2);
        // The crate's own end (when it can still hear) and the floor's arrive once.
        EXPECT_EQ(floor->count("end:Crate"), c.floorHearsEnd ? 1 : 0);
        EXPECT_EQ(floor->count("stay:Crate"), 0);
        if (c.otherStays) {
            floor->events.clear();
            for (int i = 0; i < 5; ++i) engine->frame(0.02f);
            EXPECT_EQ(floor->events, V(5, "stay:Awake"));
        } else {
            EXPECT_EQ(floor->count("end:Awake"), 1);
        }
    }
}

// A pickup that deactivates itself on the first touch is not touched again by the body's
// second collider in the same step (it would be collected twice).
TEST_F(PhysicsContacts, DeactivatedOtherSideHearsNoMoreBeginsInTheBatch) {
    ASSERT_TRUE(load(R"({"objects":[
        {"name":"Pickup","position":[0,2],"components":[{"type":"BoxCollider","size":[2,1],"isTrigger":true}]},
        {"name":"Hero","position":[0,4],"components":[{"type":"Body"},{"type":"BoxCollider","size":[0.8,1.2]},{"type":"ContactProbe"}],
         "children":[{"name":"Feet","position":[0,-0.6],"components":[{"type":"BoxCollider","size":[0.7,0.2],"isTrigger":true}]}]}
    ]})"));
    Handle<Node> pickup(engine->find("Pickup"));
    int collected = 0;
    probe("Hero")->react = [&](ContactProbe&, const std::string& kind, const Contact& c) {
        if (kind == "enter" && c.other == pickup.get()) {
            ++collected;
            pickup->setActive(false);
        }
    };
    runFor(1.5);
    EXPECT_EQ(collected, 1);
}

TEST_F(PhysicsContacts, HandlersMayReshapeTheWorldMidBatch) {
    ASSERT_TRUE(load(R"({"objects":[
        {"name":"Floor","components":[{"type":"BoxCollider","size":[20,1]},{"type":"ContactProbe"}]},
        {"name":"Crate","position":[0,2],"components":[{"type":"Body"},{"type":"BoxCollider"},{"type":"ContactProbe"}]},
        {"name":"Ledge","position":[5,3],"components":[{"type":"Body","bodyType":"kinematic"},{"type":"BoxCollider"}]},
        {"name":"Holder","position":[-5,3]}
    ]})"));
    // On landing: drop the ledge, hand the crate to a new parent, spawn a ball, and switch
    // the floor's own collider off, all from inside the floor's handler.
    Node* spawned = nullptr;
    ContactProbe* crate = probe("Crate");
    probe("Floor")->react = [&](ContactProbe& self, const std::string& kind, const Contact& c) {
        if (kind != "begin" || spawned) return;
        engine->find("Ledge")->get<Body>()->setBodyType(BodyType::Dynamic);
        c.other->setParent(engine->find("Holder"));
        spawned = engine->createNode("Ball");
        spawned->setPosition({0, 6, 0});
        spawned->add<Body>();
        spawned->add<BoxCollider>();
        self.node().get<Collider>()->setEnabled(false);
    };
    runFor(2.0);
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(crate->events.front(), "begin:Floor");
    EXPECT_EQ(crate->count("end:Floor"), 1);                      // the floor went away under it
    EXPECT_LT(engine->find("Holder/Crate")->position().y, -5);   // and it fell, parented or not
    EXPECT_LT(engine->find("Ledge")->position().y, -5);
    EXPECT_LT(spawned->position().y, -5);
    EXPECT_EQ(probe("Floor")->count("stay:Crate"), 0);           // a disabled collider reports nothing
}

TEST_F(PhysicsContacts, DeactivatingLeavesTheWorldAndReactivatingReturns) {
    ASSERT_TRUE(load(R"({"objects":[
        {"name":"Zone","components":[{"type":"BoxCollider","size":[4,4],"isTrigger":true},{"type":"ContactProbe"}]},
        {"name":"Coin","components":[{"type":"Body","gravityScale":0},{"type":"CircleCollider","radius":0.3},{"type":"ContactProbe"}]}
    ]})"));
    runFor(0.1);
    ContactProbe* zone = probe("Zone");
    ContactProbe* coin = probe("Coin");
    ASSERT_EQ(zone->phases(), (V{"enter:Coin", "tstay:Coin"}));
    int coinHeard = int(coin->events.size());
    Node* coinNode = engine->find("Coin");
    int bodies = world()->bodyCount();
    coinNode->setActive(false);
    EXPECT_EQ(world()->bodyCount(), bodies - 1);
    EXPECT_EQ(world()->overlapPoint({0, 0}, LayerMask::all(), QueryTriggers::Ignore), nullptr);
    runFor(0.1);
    EXPECT_EQ(zone->events.back(), "exit:Coin");
    EXPECT_EQ(zone->count("exit:Coin"), 1);
    EXPECT_EQ(int(coin->events.size()), coinHeard);  // an inactive object hears nothing
    zone->events.clear();
    coinNode->setActive(true);
    runFor(0.1);
    EXPECT_EQ(zone->phases(), (V{"enter:Coin", "tstay:Coin"}));
}

TEST_F(PhysicsContacts, KinematicBodiesMeetTriggersWithoutADynamicBody) {
    // A flying robot (kinematic) passes a marker; one of the two carries the trigger.
    struct Case {
        bool robotTrigger, markerTrigger;
        bool heard;
    } cases[] = {{true, false, true}, {false, true, true}, {true, true, true}, {false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("robot ") + (c.robotTrigger ? "trigger" : "solid") + ", marker " + (c.markerTrigger ? "trigger" : "solid"));
        auto flag = [](bool on) { return on ? "true" : "false"; };
        ASSERT_TRUE(load(std::string(R"({"objects":[
            {"name":"DropPoint","position":[0,5],"components":[{"type":"BoxCollider","isTrigger":)") + flag(c.markerTrigger) +
                         R"(},{"type":"ContactProbe"}]},
            {"name":"Robot","position":[4,5],"components":[{"type":"Body","bodyType":"kinematic","velocity":[-4,0]},
                {"type":"BoxCollider","isTrigger":)" + flag(c.robotTrigger) + R"(},{"type":"ContactProbe"}]}
        ]})"));
        runFor(2.0);  // from x = 4 to x = -4, through the marker
        ContactProbe* robot = probe("Robot");
        ContactProbe* marker = probe("DropPoint");
        if (!c.heard) {
            EXPECT_TRUE(robot->events.empty());
            EXPECT_TRUE(marker->events.empty());
            continue;
        }
        EXPECT_EQ(robot->phases(), (V{"enter:DropPoint", "tstay:DropPoint", "exit:DropPoint"}));
        EXPECT_EQ(marker->phases(), (V{"enter:Robot", "tstay:Robot", "exit:Robot"}));
        EXPECT_EQ(marker->last.otherBody, engine->find("Robot")->get<Body>());
    }
    // Deactivated while inside: the marker hears the exit.
    ASSERT_TRUE(load(R"({"objects":[
        {"name":"DropPoint","components":[{"type":"BoxCollider","size":[4,4],"isTrigger":true},{"type":"ContactProbe"}]},
        {"name":"Robot","components":[{"type":"Body","bodyType":"kinematic","velocity":[0.1,0]},{"type":"BoxCollider"}]}
    ]})"));
    runFor(0.2);
    ASSERT_EQ(probe("DropPoint")->count("enter:Robot"), 1);
    engine->find("Robot")->setActive(false);
    runFor(0.1);
    EXPECT_EQ(probe("DropPoint")->events.back(), "exit:Robot");

    // Entering several at once, a wide one reaching far to the left among them: all are
    // entered, in the order of the scene.
    ASSERT_TRUE(load(R"({"objects":[
        {"name":"Far","position":[-30,0],"components":[{"type":"BoxCollider","isTrigger":true}]},
        {"name":"Wide","position":[-9,0],"components":[{"type":"BoxCollider","size":[20,1],"isTrigger":true}]},
        {"name":"Narrow","position":[1,0],"components":[{"type":"BoxCollider","size":[0.5,1],"isTrigger":true}]},
        {"name":"Robot","position":[1,0],"components":[{"type":"Body","bodyType":"kinematic","velocity":[0.1,0]},{"type":"BoxCollider"},{"type":"ContactProbe"}]}
    ]})"));
    engine->frame(0.02f);
    EXPECT_EQ(probe("Robot")->events, (V{"enter:Wide", "enter:Narrow"}));

    // A marker moved by code into the robot's way and out again, or grown around it: the robot
    // enters and leaves it where it is now, not where it was when last looked at.
    struct Move {
        const char* name;
        const char* body;  // the marker's own body, if any
        bool grow;
    };
    for (Move m : {Move{"moved", "", false}, Move{"moved with a static body", R"({"type":"Body","bodyType":"static"},)", false},
                   Move{"grown", "", true}}) {
        SCOPED_TRACE(m.name);
        ASSERT_TRUE(load(std::string(R"({"objects":[
            {"name":"DropPoint","position":[20,5],"components":[)") + m.body + R"({"type":"BoxCollider","isTrigger":true}]},
            {"name":"Robot","position":[0,5],"components":[{"type":"Body","bodyType":"kinematic","velocity":[0.5,0]},
                {"type":"BoxCollider"},{"type":"ContactProbe"}]}
        ]})"));
        runFor(0.2);
        ContactProbe* robot = probe("Robot");
        ASSERT_TRUE(robot->events.empty());
        Node* marker = engine->find("DropPoint");
        if (m.grow) marker->get<BoxCollider>()->setSize({50, 1});
        else marker->setPosition({0.5f, 5, 0});
        engine->frame(0.02f);
        EXPECT_EQ(robot->events, (V{"enter:DropPoint"}));
        if (m.grow) marker->get<BoxCollider>()->setSize({1, 1});
        else marker->setPosition({-20, 5, 0});
        runFor(0.1);
        EXPECT_EQ(robot->events, (V{"enter:DropPoint", "exit:DropPoint"}));
    }
}

TEST_F(PhysicsContacts, TriggerFlagChangeEndsTouchesAsTheOldKind) {
    ASSERT_TRUE(load(R"({"objects":[
        {"name":"Floor","components":[{"type":"BoxCollider","size":[20,1]},{"type":"ContactProbe"}]},
        {"name":"Stone","position":[0,0.4],"components":[{"type":"Body","gravityScale":0},{"type":"BoxCollider","size":[0.5,0.5],"isTrigger":true}]}
    ]})"));
    runFor(0.1);
    ContactProbe* floor = probe("Floor");
    ASSERT_EQ(floor->phases(), (V{"enter:Stone", "tstay:Stone"}));
    floor->events.clear();
    engine->find("Stone")->get<Collider>()->setIsTrigger(false);  // a kicked stone turns solid
    runFor(0.1);
    ASSERT_FALSE(floor->events.empty());
    EXPECT_EQ(floor->events.front(), "exit:Stone");
    EXPECT_EQ(floor->count("begin:Stone"), 1);
}

}  // namespace
