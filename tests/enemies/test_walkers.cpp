// Walkers and gliders: the patrol and its turning, bobbing, the sabertooth's sight, charge and
// attack, the gliding snail and the pushing robot's collider.
#include <cmath>

#include "enemies/EnemyController.h"
#include "enemies/MovingSnale.h"
#include "enemies/RhinoController.h"
#include "enemies/Robot.h"
#include "enemies/Sabertooth.h"
#include "enemies/TigerController.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Log.h"
#include "platform/physics/Body.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

struct WalkerTest : test::EngineFixture {
    Node* find(const std::string& path) {
        Node* n = engine->find(path);
        EXPECT_NE(n, nullptr) << path;
        return n;
    }
    PhysicsWorld& world() { return *engine->service<PhysicsWorld>(); }
    // A new engine for the next case of a table (the old one goes first).
    void fresh() {
        restart();
    }
};

const char* kGround = R"({"name":"Ground","layer":8,"position":[0,-0.5],"components":[{"type":"BoxCollider","size":[200,1]}]})";

// A walker between turning points at x = -2 and 2, standing on the ground.
std::string walkerScene(const std::string& controller, float x, bool movingRight) {
    return std::string(R"({"objects":[)") + kGround + R"(,
        {"name":"Left","position":[-2,0]},{"name":"Right","position":[2,0]},
        {"name":"Walker","layer":11,"position":[)" + std::to_string(x) + R"(,0.5],"components":[
          {"type":"Body","constraints":"freezeRotation"},{"type":"BoxCollider","size":[0.8,0.8],"friction":0},
          {"type":")" + controller + R"(","leftPoint":"Left","rightPoint":"Right","moveSpeed":3,"movingRight":)" +
           (movingRight ? "true" : "false") + "}]}]}";
}

// Every walker turns past each point, walks at its speed, and faces the way its art needs.
TEST_F(WalkerTest, PatrolTurnsAtBothPointsAndFacesItsWay) {
    struct Case {
        const char* controller;
        float scaleMovingRight;
    } cases[] = {{"EnemyController", -1}, {"RhinoController", 1}, {"TigerController", -1}};
    for (const Case& c : cases) {
        fresh();
        ASSERT_TRUE(load(walkerScene(c.controller, 0, true))) << engine->lastContentError();
        Node* walker = find("Walker");
        auto* body = walker->get<Body>();
        float minX = 0, maxX = 0;
        int turnsAtRight = 0, turnsAtLeft = 0;
        float lastVx = 3;
        for (int f = 0; f < 360; ++f) {
            step();
            float x = walker->position().x, vx = body->velocity().x;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            EXPECT_NEAR(std::fabs(vx), 3.0f, 1e-3f) << c.controller;
            EXPECT_FLOAT_EQ(walker->localScale().x, vx > 0 ? c.scaleMovingRight : -c.scaleMovingRight) << c.controller;
            if (lastVx > 0 && vx < 0) {
                ++turnsAtRight;
                EXPECT_GT(x, 2.0f) << c.controller << " turns only once past the right point";
            }
            if (lastVx < 0 && vx > 0) {
                ++turnsAtLeft;
                EXPECT_LT(x, -2.0f) << c.controller << " turns only once past the left point";
            }
            lastVx = vx;
        }
        // Six seconds at 3 units a second over a 4-unit beat: both ends at least twice.
        EXPECT_GE(turnsAtRight, 2) << c.controller;
        EXPECT_GE(turnsAtLeft, 2) << c.controller;
        EXPECT_LT(maxX, 2.2f) << c.controller;
        EXPECT_GT(minX, -2.2f) << c.controller;
    }
}

// Placed past its point it turns at once; between the points it keeps the direction it was given.
TEST_F(WalkerTest, WalkerKeepsItsSetDirectionUntilItPassesAPoint) {
    struct Case {
        float x;
        bool movingRight;
        bool expectRight;
    } cases[] = {{3, true, false}, {-3, false, true}, {0, false, false}, {0, true, true}};
    for (const Case& c : cases) {
        fresh();
        ASSERT_TRUE(load(walkerScene("EnemyController", c.x, c.movingRight)));
        step();
        auto* walker = find("Walker")->get<EnemyController>();
        EXPECT_EQ(walker->movingRight, c.expectRight) << "at " << c.x;
        EXPECT_NEAR(walker->get<Body>()->velocity().x, c.expectRight ? 3.0f : -3.0f, 1e-3f);
    }
}

// Only a walker named exactly "Hedgehog" takes a collider shaped from its sprite.
TEST_F(WalkerTest, HedgehogTakesAColliderFromItsSprite) {
    for (const char* name : {"Hedgehog", "Hedgehog 2"}) {
        fresh();
        ASSERT_TRUE(load(std::string(R"({"objects":[{"name":"Left","position":[-2,0]},{"name":"Right","position":[2,0]},
            {"name":")") + name + R"(","components":[{"type":"SpriteRenderer","sprite":"Enemies/Walker/Beetle-1"},
              {"type":"EnemyController","leftPoint":"Left","rightPoint":"Right"}]}]})"));
        step();
        auto* poly = find(name)->get<PolygonCollider>();
        if (std::string(name) != "Hedgehog") {
            EXPECT_EQ(poly, nullptr) << name;
            continue;
        }
        ASSERT_NE(poly, nullptr);
        Rect art = find(name)->get<SpriteRenderer>()->localRect();
        for (Vec2 p : poly->points()) EXPECT_TRUE(art.contains(p)) << "inside the picture";
        EXPECT_NEAR(poly->bounds().size.x, art.w, 0.02f) << "as wide as the picture";
    }
}

// A bobbing walker (no gravity) first sinks to its lower limit, then rises to the upper one,
// and stops bobbing while time stands still.
TEST_F(WalkerTest, BobbingWalkerSinksFirstThenSwingsBetweenItsLimits) {
    ASSERT_TRUE(load(R"({"objects":[
        {"name":"Left","position":[-20,0]},{"name":"Right","position":[20,0]},
        {"name":"Top","position":[0,3]},{"name":"Bottom","position":[0,1]},
        {"name":"Bird","layer":11,"position":[0,2],"components":[
          {"type":"Body","gravityScale":0,"constraints":"freezeRotation"},{"type":"BoxCollider","size":[0.5,0.5]},
          {"type":"EnemyController","leftPoint":"Left","rightPoint":"Right","upLimit":"Top","downLimit":"Bottom",
           "moveSpeed":1,"upDown":true,"upMoveSpeed":2,"movingRight":true}]}]})"));
    Node* bird = find("Bird");
    auto* walker = bird->get<EnemyController>();
    step();
    EXPECT_LT(bird->position().y, 2.0f) << "sinks first";
    float lowest = 2, highest = 2;
    int firstRise = -1;
    for (int f = 0; f < 240; ++f) {
        float before = bird->position().y;
        step();
        float y = bird->position().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
        if (firstRise < 0 && y > before) {
            firstRise = f;
            EXPECT_LT(before, 1.0f + 0.05f) << "turns up only at the lower limit";
        }
    }
    EXPECT_GT(firstRise, 0);
    // 2 units a second, 1/60 s frames: it passes a limit by at most one frame's step.
    EXPECT_NEAR(lowest, 1.0f, 2.0f / 60 + 1e-4f);
    EXPECT_NEAR(highest, 3.0f, 2.0f / 60 + 1e-4f);
    EXPECT_GT(bird->position().x, 3.0f) << "it patrols meanwhile";

    bool risingBefore = walker->rising();
    float frozenY = bird->position().y;
    engine->time().setTimeScale(0);
    step(30);
    EXPECT_FLOAT_EQ(bird->position().y, frozenY);
    EXPECT_EQ(walker->rising(), risingBefore);
}

// ---- sabertooth --------------------------------------------------------------------------

const char* kSaberAnim = R"({"parameters":[{"name":"attack","type":"trigger"}],"defaultState":"Walk","states":[
    {"name":"Walk","clip":{"length":0.5,"loop":true,"tracks":[]}},
    {"name":"Attack","clip":{"length":0.4,"loop":false,"tracks":[]}}],
  "transitions":[{"from":"any","to":"Attack","conditions":[{"parameter":"attack","mode":"if"}]},
                 {"from":"Attack","to":"Walk","hasExitTime":true,"exitTime":1}]})";

struct SabertoothTest : WalkerTest {
    std::unique_ptr<AnimatorController> anim;
    Node* saber = nullptr;
    Node* prey = nullptr;
    Sabertooth* sight = nullptr;
    EnemyController* walker = nullptr;

    // A sabertooth at x = 0 looking right; a "Player" box whose near face is `gap` units from
    // its centre; optionally a wall between them on `wallLayer`.
    void build(float gap, float speed, bool withBody = true, int wallLayer = -1, bool withParts = true) {
        std::string saberParts = withParts ? R"(,{"type":"Animator"},{"type":"SoundSource","clip":"Sounds/Enemies/roar","playOnEnable":false})" : "";
        std::string body = withBody ? R"({"type":"Body","constraints":"freezeRotation"},)" : "";
        std::string wall = wallLayer < 0 ? "" : R"({"name":"Wall","layer":)" + std::to_string(wallLayer) +
            R"(,"position":[)" + std::to_string(gap / 2) + R"(,0.5],"components":[{"type":"BoxCollider","size":[0.2,2]}]},)";
        ASSERT_TRUE(load(std::string(R"({"objects":[)") + kGround + "," + wall + R"(
            {"name":"Left","position":[-50,0]},{"name":"Right","position":[50,0]},
            {"name":"Prey","tag":"Player","layer":9,"position":[)" + std::to_string(gap + 0.5f) + R"(,0.5],"components":[
              {"type":"BoxCollider","size":[1,1]}]},
            {"name":"Saber","layer":11,"position":[0,0.5],"components":[)" + body + R"(
              {"type":"BoxCollider","size":[1.2,0.8],"friction":0},
              {"type":"EnemyController","leftPoint":"Left","rightPoint":"Right","moveSpeed":)" + std::to_string(speed) +
                        R"(,"movingRight":true},
              {"type":"Sabertooth","layerMask":[8,9]})" + saberParts + "]}]}"))
            << engine->lastContentError();
        saber = find("Saber");
        prey = find("Prey");
        sight = saber->get<Sabertooth>();
        walker = saber->get<EnemyController>();
        if (withParts) {
            std::string err;
            anim = AnimatorController::fromJson(kSaberAnim, engine->resources(), "saber", err);
            ASSERT_TRUE(anim) << err;
            saber->get<Animator>()->setController(anim.get());
        }
    }
    SoundSource* roar() const { return saber->get<SoundSource>(); }
};

// Seen from afar it charges at 1.2 times its speed; within 5 units it roars and attacks once.
TEST_F(SabertoothTest, ChargesWhenItSpotsTheHeroThenAttacksOnce) {
    build(12, 2);
    step();
    EXPECT_FLOAT_EQ(sight->startSpeed(), 2);
    EXPECT_FLOAT_EQ(walker->moveSpeed, 2.4f) << "it charges";
    EXPECT_FLOAT_EQ(saber->get<Animator>()->speed, 1.2f);
    EXPECT_FALSE(sight->hasAttacked());
    int attackFrame = -1;
    for (int f = 0; f < 400 && attackFrame < 0; ++f) {
        step();
        if (sight->hasAttacked()) attackFrame = f;
    }
    ASSERT_GT(attackFrame, 0);
    EXPECT_LE(prey->position().x - 0.5f - saber->position().x, 5.0f + 0.05f);
    EXPECT_TRUE(roar()->isPlaying()) << "it roars";
    EXPECT_FLOAT_EQ(saber->get<Animator>()->speed, 1);
    EXPECT_FLOAT_EQ(walker->moveSpeed, 2.4f) << "the attack keeps its speed";
    step();
    EXPECT_TRUE(saber->get<Animator>()->isInState("Attack"));
    // Staying close: no second attack.
    roar()->stop();
    saber->get<Body>()->setVelocity({0, 0});
    walker->moveSpeed = 0;
    walker->setEnabled(false);
    step(60);
    EXPECT_FALSE(roar()->isPlaying()) << "one attack per sighting from afar";
    // The hero steps back out of reach, then in again: a new attack.
    prey->setPosition({saber->position().x + 9, 0.5f, 0});
    step(2);
    EXPECT_FALSE(sight->hasAttacked());
    prey->setPosition({saber->position().x + 3, 0.5f, 0});
    step(2);
    EXPECT_TRUE(sight->hasAttacked());
    EXPECT_TRUE(roar()->isPlaying());
}

// The ray stops at 5 units inclusive, sees only its mask's layers, and nothing at all past 20.
TEST_F(SabertoothTest, SightFollowsTheDistanceAndTheLayerMask) {
    struct Case {
        float gap;
        int wallLayer;
        const char* expect;  // "attack", "charge" or "none"
    } cases[] = {{5.0f, -1, "attack"}, {5.01f, -1, "charge"}, {19.5f, -1, "charge"}, {20.5f, -1, "none"},
                 {8, 8, "none"}, {8, 0, "charge"}, {3, 0, "attack"}};
    for (const Case& c : cases) {
        fresh();
        build(c.gap, 2, false, c.wallLayer);
        step();
        std::string what = sight->hasAttacked() ? "attack" : walker->moveSpeed > 2.1f ? "charge" : "none";
        EXPECT_EQ(what, c.expect) << "gap " << c.gap << " wall on layer " << c.wallLayer;
    }
}

// While the hero flickers after a hit (layers 9 and 11 apart) it neither charges nor attacks,
// and its speed stays where it was.
TEST_F(SabertoothTest, HoldsBackWhileTheHeroFlickers) {
    build(12, 2);
    step();
    ASSERT_FLOAT_EQ(walker->moveSpeed, 2.4f);
    world().setLayerCollision(9, 11, false);
    prey->setPosition({saber->position().x + 3, 0.5f, 0});
    step(10);
    EXPECT_FALSE(sight->hasAttacked());
    EXPECT_FALSE(roar()->isPlaying());
    EXPECT_FLOAT_EQ(walker->moveSpeed, 2.4f);
    prey->setPosition({saber->position().x + 40, 0.5f, 0});
    step(2);
    EXPECT_FLOAT_EQ(walker->moveSpeed, 2.4f) << "not even slowed back";
    world().setLayerCollision(9, 11, true);
    step(2);
    EXPECT_FLOAT_EQ(walker->moveSpeed, 2) << "out of sight it walks at its own pace again";
}

// Without an animator or a roar it still charges and attacks, and says nothing about it.
TEST_F(SabertoothTest, WithoutItsAnimatorAndRoarItAttacksQuietly) {
    LogCapture log;
    build(3, 2, false, -1, false);
    step();
    EXPECT_TRUE(sight->hasAttacked());
    prey->setPosition({10, 0.5f, 0});
    step();
    EXPECT_FLOAT_EQ(walker->moveSpeed, 2.4f);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
}

// ---- snail -------------------------------------------------------------------------------

struct SnailCase {
    float startX;     // where the snail sits at first
    float firstGoal;  // the point it heads for
};

TEST_F(WalkerTest, SnailGlidesBetweenItsPointsTurningAtEach) {
    for (SnailCase c : {SnailCase{0, 4}, SnailCase{4, 0}, SnailCase{1.5f, 4}}) {
        fresh();
        ASSERT_TRUE(load(R"({"objects":[
            {"name":"Start","position":[0,1]},{"name":"End","position":[4,1]},
            {"name":"Shell","position":[)" + std::to_string(c.startX) + R"(,1]},
            {"name":"Hitbox","layer":11,"components":[{"type":"BoxCollider","isTrigger":true,"size":[0.6,0.4]}]},
            {"name":"Snail","components":[{"type":"MovingSnale","objectToMove":"Shell","startPoint":"Start",
              "endPoint":"End","collider":"Hitbox","moveSpeed":2}]}]})"));
        Node* shell = find("Shell");
        Node* hitbox = find("Hitbox");
        auto* snail = find("Snail")->get<MovingSnale>();
        EXPECT_NEAR(snail->target().x, c.firstGoal, 1e-5f) << "from " << c.startX;
        int arrivals = 0;
        float goal = c.firstGoal;
        for (int f = 0; f < 300; ++f) {
            step();
            EXPECT_TRUE(Vec3::same(hitbox->position(), shell->position())) << "the collider follows";
            EXPECT_NEAR(shell->position().y, 1.0f, 1e-6f);
            EXPECT_GE(shell->position().x, -1e-5f);
            EXPECT_LE(shell->position().x, 4 + 1e-5f);
            if (std::fabs(shell->position().x - goal) < 1e-5f) {
                ++arrivals;
                goal = 4 - goal;
                EXPECT_NEAR(snail->target().x, goal, 1e-5f) << "turns at each end";
                // Heading for the start (left) it is mirrored; heading for the end it is not.
                EXPECT_FLOAT_EQ(shell->localScale().x, goal == 0 ? -1.0f : 1.0f);
            }
        }
        // Five seconds at 2 units a second over a 4-unit run.
        EXPECT_GE(arrivals, 2) << "from " << c.startX;
    }
}

TEST_F(WalkerTest, SnailStopsWhileTimeStandsStill) {
    ASSERT_TRUE(load(R"({"objects":[{"name":"Start","position":[0,0]},{"name":"End","position":[4,0]},
        {"name":"Shell","position":[0,0]},
        {"name":"Snail","components":[{"type":"MovingSnale","objectToMove":"Shell","startPoint":"Start","endPoint":"End","moveSpeed":2}]}]})"));
    step(30);
    float x = find("Shell")->position().x;
    EXPECT_GT(x, 0.9f);
    engine->time().setTimeScale(0);
    step(30);
    EXPECT_FLOAT_EQ(find("Shell")->position().x, x);
}

// ---- robot -------------------------------------------------------------------------------

// The collider slides left with the frame number, furthest at frame 12, and back.
TEST_F(WalkerTest, RobotColliderFollowsItsFrames) {
    ASSERT_TRUE(load(R"({"objects":[{"name":"Robot","tag":"RobotPush","components":[
        {"type":"SpriteRenderer","sprite":"Enemies/Robot/Robot_0"},
        {"type":"EdgeCollider","points":[[-0.5,0],[-0.5,1]]},
        {"type":"Robot","collider":"Robot"}]}]})"))
        << engine->lastContentError();
    Node* robot = find("Robot");
    auto* renderer = robot->get<SpriteRenderer>();
    auto* edge = robot->get<EdgeCollider>();
    struct Case {
        int frame;
        float offset;
    } cases[] = {{0, 0}, {6, -0.305f}, {12, -0.61f}, {18, -0.305f}, {22, -0.61f * 2 / 12}};
    for (const Case& c : cases) {
        renderer->sprite = engine->resources().load<Sprite>("Enemies/Robot/Robot_" + std::to_string(c.frame));
        ASSERT_NE(renderer->sprite, nullptr) << c.frame;
        step();
        EXPECT_NEAR(edge->offset().x, c.offset, 1e-5f) << "frame " << c.frame;
        EXPECT_FLOAT_EQ(edge->offset().y, 0);
    }
    // A frame without its number is a content fault: said once, and the collider stays put.
    LogCapture log;
    renderer->sprite = engine->resources().load<Sprite>("Props/Spikes");
    step(5);
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_TRUE(log.contains("Spikes", LogLevel::Error));
    EXPECT_NEAR(edge->offset().x, -0.61f * 2 / 12, 1e-5f);
}

// In the robot's own animation the collider moves with the frames shown.
TEST_F(WalkerTest, RobotTemplateKeepsItsColliderInStepWithItsAnimation) {
    ASSERT_TRUE(load(R"({"objects":[{"name":"Pusher","template":"Enemies/Robot","position":[0,0]}]})"))
        << engine->lastContentError();
    Node* robot = find("Pusher");
    auto* renderer = robot->getInChildren<SpriteRenderer>();
    auto* edge = robot->getInChildren<EdgeCollider>();
    ASSERT_TRUE(renderer && edge);
    float least = 0, most = -1;
    for (int f = 0; f < 120; ++f) {
        step();
        const std::string& name = renderer->sprite->name();
        int frame = std::stoi(name.substr(name.find('_') + 1));
        float folded = frame <= 12 ? frame : 24 - frame;
        EXPECT_NEAR(edge->offset().x, folded / 12 * -0.61f, 1e-5f) << name;
        least = std::min(least, edge->offset().x);
        most = std::max(most, edge->offset().x);
    }
    EXPECT_NEAR(least, -0.61f, 1e-5f) << "the push reaches all the way out";
    EXPECT_NEAR(most, 0, 1e-5f) << "and all the way back";
}

}  // namespace
