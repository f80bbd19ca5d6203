// The fire chase from the robot's flight to the fade, the fireball's kill and the reset on a
// death; flame jets alone and in groups.
#include <cmath>

#include "enemies/FireBall.h"
#include "enemies/FireFlames.h"
#include "enemies/RocketRobot.h"
#include "level/HeroScene.h"
#include "platform/animation/CameraShake.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/audio/SoundSource.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"

using namespace eng;

namespace {

// The hero at 0 walks into the "GlowBall" volume at 1; the robot comes from the right and
// drops its rocket at the "DropPoint" behind the hero; the fire goes out at x = 40.
const char* kChase = R"(
  {"name":"Chase","components":[{"type":"FireBall","rocket":"Chase/Robot","glowBall":"Chase/Glow",
     "impactPoint":"Chase/Glow/Impact","runText":"RunText","runDissapear":2,"lastGround":["Before"],"fire":["After"]}],
   "children":[
    {"name":"Start","tag":"GlowBall","position":[1,1],"components":[{"type":"BoxCollider","isTrigger":true,"size":[0.4,3]}]},
    {"name":"Robot","active":false,"position":[14,5],"components":[
      {"type":"Body","bodyType":"kinematic"},{"type":"BoxCollider","isTrigger":true,"size":[1,1]},
      {"type":"RocketRobot","rocketRigidbody":"Chase/Robot/rocket"}],
     "children":[{"name":"rocket","position":[0,-0.6],"components":[
      {"type":"Body","bodyType":"kinematic","gravityScale":0},{"type":"BoxCollider","isTrigger":true,"size":[0.6,0.3]},
      {"type":"HurtPlayer","damageToGive":1,"deathSplosion":"DeathEffect"},{"type":"DestoyonGround"}]}]},
    {"name":"Glow","active":false,"position":[0,1.2],"components":[
      {"type":"Body","gravityScale":0,"constraints":"freezeRotation"},{"type":"CircleCollider","isTrigger":true,"radius":1.2},
      {"type":"HurtPlayer","destoyable":true},
      {"type":"ParticleSystem","rateOverTime":30,"startColor":"#ff8020ff","startLifetime":0.5},
      {"type":"SoundSource","clip":"Sounds/kick","loop":true,"volume":0.8}],
     "children":[{"name":"Impact","position":[1.2,0]}]}]},
  {"name":"DropPoint","position":[-4,5],"components":[{"type":"BoxCollider","isTrigger":true,"size":[0.4,6]}]},
  {"name":"ExtinguishPoint","position":[40,1],"components":[{"type":"BoxCollider","isTrigger":true,"size":[1,6]}]},
  {"name":"RunText","active":false},
  {"name":"Before"},
  {"name":"After","active":false},
  {"name":"Music","components":[{"type":"SoundSource","clip":"Sounds/kick","loop":true},{"type":"BackgroundMusic"}]})";

struct FireChaseTest : test::HeroScene {
    FireBall* fire = nullptr;
    Node* glow = nullptr;
    Node* robot = nullptr;
    CameraShake* shake = nullptr;

    void buildChase() {
        build(0, 0.05f, kChase);
        fire = engine->findFirst<FireBall>();
        glow = engine->find("Chase/Glow", true);
        robot = engine->find("Chase/Robot", true);
        shake = engine->service<CameraShake>();
        ASSERT_TRUE(fire && glow && robot && shake);
        step();
        ASSERT_EQ(FireBall::instance, fire);
    }
    SoundSource* music() { return engine->find("Music")->get<SoundSource>(); }
    // Walks into the start volume and waits for the fireball to burst out.
    void startChase() {
        axis(1);
        for (int i = 0; i < 60 && !robot->activeSelf(); ++i) step();
        axis(0);
        ASSERT_TRUE(robot->activeSelf()) << "the start volume sends the robot";
        for (int i = 0; i < 400 && !glow->activeSelf(); ++i) step();
        ASSERT_TRUE(glow->activeSelf()) << "the rocket reached the ground";
    }
};

TEST_F(FireChaseTest, ChaseFromTheRobotToTheExtinguishPoint) {
    buildChase();
    Vec3 fullScale = glow->localScale();
    startChase();
    // The burst: robot gone, the hero free again, music off, shake and warning on.
    EXPECT_FALSE(robot->activeSelf());
    EXPECT_LT(glow->position().x, 0) << "the rocket fell behind the hero";
    EXPECT_NEAR(glow->localScale().x, 0.2f, 0.05f);
    EXPECT_TRUE(hero->enabled());
    EXPECT_FALSE(music()->enabled());
    EXPECT_TRUE(shake->isShaking(fire->shaker));
    EXPECT_TRUE(engine->find("RunText", true)->activeSelf());
    EXPECT_NE(engine->find("DeathEffect"), nullptr) << "the rocket bursts";
    EXPECT_FALSE(engine->find("Chase/Start", true)->activeSelf()) << "once a life: no second start";

    // It grows to full size in about a second, then rolls after the running hero.
    axis(1);
    runFor(1.1);
    EXPECT_TRUE(fire->shouldStart);
    EXPECT_GE(glow->localScale().x, fullScale.x - 1e-4);
    EXPECT_LT(glow->localScale().x, fullScale.x * 1.05f);
    runFor(1.0);
    EXPECT_FALSE(engine->find("RunText", true)->activeSelf()) << "the warning hides after runDissapear";

    // Near and far speeds, measured from the impact point: 4.9 units ahead is close (the
    // ball moves a tenth of a unit in the frame before it looks: 5.2 is its far side).
    Body* ball = glow->get<Body>();
    Node* impact = engine->find("Chase/Glow/Impact");
    axis(0);
    for (float ahead : {4.9f, 5.2f, 12.0f}) {
        heroNode().setPosition({impact->position().x + ahead, 0.05f, 0});
        step();
        float vx = ball->velocity().x;
        EXPECT_NEAR(vx, 6 * (ahead < 5 ? 0.82f : 1.4f), 1e-3) << ahead << " ahead";
        EXPECT_EQ(ball->velocity().y, 0);
    }
    // The hero runs clear to x = 60; the ball rolls after it to the extinguish point.
    heroNode().setPosition({60, 0.05f, 0});
    while (fire->shouldStart && engine->time().time() < 30) {
        step();
        EXPECT_FALSE(music()->enabled()) << "no music during the chase";
    }
    ASSERT_FALSE(fire->shouldStart) << "the ball reached the extinguish point";
    EXPECT_GT(glow->position().x, 37);
    EXPECT_LT(glow->position().x, 41);
    EXPECT_GT(lm->healthCount, 0) << "the hero outran it";
    axis(0);

    // Out: the scenery switches at once, the ball fades over ExtiniguishTime, music comes back.
    step();
    EXPECT_FALSE(engine->find("Before", true)->activeSelf());
    EXPECT_TRUE(engine->find("After", true)->activeSelf());
    EXPECT_EQ(ball->velocity().x, 0);
    // A step of 0.01 s each frame: the opacity falls by 0.005 a frame, out after 200 frames.
    step(100);
    EXPECT_TRUE(glow->activeSelf()) << "still fading";
    EXPECT_NEAR(glow->get<ParticleSystem>()->startColor.a, 0.5f, 0.02f);
    EXPECT_FALSE(shake->isShaking(fire->shaker)) << "the shake fades out over a second";
    EXPECT_FALSE(music()->enabled());
    step(102);
    EXPECT_FALSE(glow->activeSelf());
    EXPECT_FALSE(PlayerController::waitBGM);
    EXPECT_TRUE(music()->enabled());
}

// The ball ends the hero's life at once, shield or not; the death resets the whole event,
// the scenery following whether a checkpoint past the chase was passed.
TEST_F(FireChaseTest, FireballKillsAndTheDeathResetsTheChase) {
    for (bool cleared : {false, true}) {
        restart();
        buildChase();
        Vec3 robotStart = robot->localPosition();
        Node* rocket = engine->find("Chase/Robot/rocket", true);
        Vec3 rocketStart = rocket->localPosition();
        fire->cleared = cleared;
        startChase();
        lm->healthCount = 3;
        hero->Shield->setActive(true);
        for (int i = 0; i < 300 && lm->healthCount > 0; ++i) step();
        EXPECT_EQ(lm->healthCount, 0) << "caught, shield or not";
        EXPECT_TRUE(fire->shouldStart || glow->localScale().x < 1) << "still chasing when it struck";
        runFor(lm->BlackScreenTime + 0.3);
        // Back to waiting.
        EXPECT_GT(lm->healthCount, 0) << "respawned";
        EXPECT_FALSE(glow->activeSelf());
        EXPECT_FALSE(robot->activeSelf());
        EXPECT_FALSE(fire->shouldStart);
        EXPECT_NEAR(robot->localPosition().x, robotStart.x, 1e-4);
        EXPECT_TRUE(rocket->activeSelf());
        EXPECT_TRUE(rocket->get<Body>()->isKinematic());
        EXPECT_NEAR(rocket->localPosition().y, rocketStart.y, 1e-4);
        EXPECT_NEAR(glow->localPosition().x, 0, 1e-4);
        EXPECT_FALSE(shake->isShaking(fire->shaker));
        EXPECT_FALSE(PlayerController::waitBGM);
        EXPECT_TRUE(music()->enabled());
        EXPECT_EQ(engine->find("Before", true)->activeSelf(), !cleared);
        EXPECT_EQ(engine->find("After", true)->activeSelf(), cleared);
        EXPECT_TRUE(engine->find("Chase/Start", true)->activeSelf());
        // And it can run again.
        startChase();
        EXPECT_TRUE(glow->activeSelf());
    }
}

// A death during the fade stops the fade: the ball hidden, its sound back at full volume.
TEST_F(FireChaseTest, DeathDuringTheFadeStopsIt) {
    buildChase();
    startChase();
    SoundSource* roar = glow->get<SoundSource>();
    float full = roar->volume;
    fire->Extinguish();
    runFor(0.6);
    EXPECT_LT(roar->volume, full);
    fire->Respawned();
    EXPECT_FLOAT_EQ(roar->volume, full);
    EXPECT_FALSE(glow->activeSelf());
    EXPECT_FLOAT_EQ(glow->get<ParticleSystem>()->startColor.a, 1);
    runFor(2.5);
    EXPECT_FLOAT_EQ(roar->volume, full) << "the fade does not go on";
    EXPECT_TRUE(engine->find("Before", true)->activeSelf());
    EXPECT_FALSE(engine->find("After", true)->activeSelf());
}

// ---- flame jets -------------------------------------------------------------------------

std::string jet(const char* name, float x, float secondFlameTime, float rate = 40) {
    return std::string(R"({"name":")") + name + R"(","position":[)" + std::to_string(x) + R"(,0.5],"components":[
        {"type":"BoxCollider","isTrigger":true,"size":[0.8,2]},{"type":"SoundSource","playOnEnable":false},
        {"type":"ParticleSystem","rateOverTime":)" + std::to_string(rate) + R"(,"emissionEnabled":false,"startLifetime":1.2,"startSpeed":2,"randomSeed":3},
        {"type":"FireFlames","startTime":0.5,"interval":1,"delay":0.5,"secondFlameTime":)" + std::to_string(secondFlameTime) +
           R"(,"damageToGive":1}]})";
}

struct FlameTest : test::HeroScene {
    // Real times at which each jet's collider switched on, over `seconds`.
    std::vector<std::vector<double>> blazeStarts(const std::vector<FireFlames*>& jets, double seconds) {
        std::vector<std::vector<double>> out(jets.size());
        std::vector<bool> was;
        for (FireFlames* f : jets) was.push_back(f->collider && f->collider->enabled());
        double end = engine->time().time() + seconds;
        while (engine->time().time() < end) {
            step();
            for (size_t i = 0; i < jets.size(); ++i) {
                bool on = jets[i]->collider->enabled();
                if (on && !was[i]) out[i].push_back(engine->time().time());
                was[i] = on;
            }
        }
        return out;
    }
    FireFlames* jetNamed(const char* path) { return engine->find(path)->get<FireFlames>(); }
};

TEST_F(FlameTest, JetCyclesWarningBlazeAndRest) {
    build(-10, 0.05f, jet("Jet", 0, 0.5f));
    FireFlames* f = jetNamed("Jet");
    auto* ps = f->node().get<ParticleSystem>();
    auto* src = f->node().get<SoundSource>();
    step();
    ASSERT_EQ(f->myMaxs, std::vector<int>{40});
    EXPECT_FALSE(f->collider->enabled()) << "off until it blazes";
    runFor(0.55);
    EXPECT_EQ(ps->particleCount(), 40 / 5) << "the warning puff";
    EXPECT_EQ(src->oneShotCount(), 1) << "the small flame";
    EXPECT_FALSE(f->collider->enabled());
    auto starts = blazeStarts({f}, 8);
    ASSERT_GE(starts[0].size(), 3u);
    // One cycle: the blaze (ramp to full at 40 a second, at least secondFlameTime), the
    // interval, the warning; the same each time.
    double cycle = starts[0][1] - starts[0][0];
    EXPECT_GT(cycle, 1 + 0.5 + 0.5);
    EXPECT_NEAR(starts[0][2] - starts[0][1], cycle, 0.05);
    EXPECT_EQ(ps->maxParticles, 1000);
}

TEST_F(FlameTest, BlazeHurtsAndTheShieldSnuffsIt) {
    build(0, 0.05f, jet("Jet", 0, 2));
    FireFlames* f = jetNamed("Jet");
    step();
    lm->healthCount = 2;
    for (int i = 0; i < 200 && !f->collider->enabled(); ++i) step();
    step(2);
    EXPECT_EQ(lm->healthCount, 1) << "the blaze hurts the hero standing in it";

    // Next blaze, shield up: no harm, the flame dies down to a tenth and the cycle moves on.
    restart();
    build(0, 0.05f, jet("Jet", 0, 2));
    f = jetNamed("Jet");
    auto* ps = f->node().get<ParticleSystem>();
    step();
    lm->healthCount = 3;  // full health raises the shield
    for (int i = 0; i < 200 && !f->collider->enabled(); ++i) step();
    ASSERT_TRUE(hero->Shield->activeSelf());
    step(2);
    EXPECT_EQ(lm->healthCount, 3);
    EXPECT_FALSE(ps->emissionEnabled);
    EXPECT_EQ(ps->maxParticles, 4);
    // The least burning time still runs out; then the dying-down wait passes at once.
    runFor(2.05);
    EXPECT_FALSE(f->collider->enabled());
    lm->healthCount = 2;
    runFor(1.05);
    EXPECT_EQ(ps->maxParticles, 1000) << "the next warning burst lifts the limit again";
}

// Two jets of different blaze lengths: alone they drift apart; in a group the early one waits
// for the other and they start together.
TEST_F(FlameTest, GroupedJetsKeepInStep) {
    build(-10, 0.05f, jet("A", 2, 0.2f) + "," + jet("B", 4, 1.5f));
    auto apart = blazeStarts({jetNamed("A"), jetNamed("B")}, 12);
    ASSERT_GE(apart[0].size(), 3u);
    ASSERT_GE(apart[1].size(), 3u);
    EXPECT_GT(std::fabs(apart[0][2] - apart[1][2]), 1) << "out of step";

    restart();
    build(-10, 0.05f, R"({"name":"Group","components":[{"type":"FireGroup"}],"children":[)" + jet("A", 2, 0.2f) + "," +
                          jet("B", 4, 1.5f) + "]}");
    FireFlames* a = jetNamed("Group/A");
    FireFlames* b = jetNamed("Group/B");
    step();
    EXPECT_TRUE(a->isGrouped && b->isGrouped);
    // A finishes first and waits, ready, while B still blazes.
    for (int i = 0; i < 400 && !a->readyToGo; ++i) step();
    ASSERT_TRUE(a->readyToGo);
    EXPECT_TRUE(b->collider->enabled());
    auto together = blazeStarts({a, b}, 12);
    ASSERT_GE(together[0].size(), 2u);
    ASSERT_EQ(together[0].size(), together[1].size());
    for (size_t i = 0; i < together[0].size(); ++i) EXPECT_NEAR(together[0][i], together[1][i], 0.2) << i;
}

// Rates under 5 a second make no warning burst: the systems count as full and the blaze
// starts in the same frame.
TEST_F(FlameTest, TinyRatesSkipTheWarning) {
    build(-10, 0.05f, jet("Jet", 0, 0.5f, 4));
    FireFlames* f = jetNamed("Jet");
    auto* ps = f->node().get<ParticleSystem>();
    bool sawPuff = false;
    for (int i = 0; i < 40 && !ps->emissionEnabled; ++i) {
        step();
        sawPuff = sawPuff || ps->particleCount() > 0;
    }
    EXPECT_TRUE(ps->emissionEnabled);
    EXPECT_FALSE(sawPuff);
    EXPECT_NEAR(engine->time().time(), 0.5, 0.05) << "no warning wait";
}

}  // namespace
