// The hazards' templates and test scenes as the game loads them.
#include "enemies/FireBall.h"
#include "enemies/FireFlames.h"
#include "enemies/GetSyncPitchers.h"
#include "enemies/Pitcher.h"
#include "enemies/Rocket.h"
#include "level/HeroScene.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "presentation/SnowParticles.h"

using namespace eng;

namespace {

struct HazardContentTest : test::HeroScene {};

TEST_F(HazardContentTest, EveryTemplateSpawns) {
    build(-20);
    const char* templates[] = {"Hazards/RocketLauncher", "Hazards/Pitcher", "Hazards/PitcherGroup", "Hazards/Bomb",
                               "Hazards/Stone", "Hazards/PurpleStone", "Hazards/FireChase", "Hazards/FlameJet",
                               "Hazards/FlameGroup", "Hazards/BombDropper", "Effects/Explosion", "Effects/DustCloud", "Effects/GroundDust",
                               "Effects/SnowCurtain", "Effects/Fireflies", "Effects/SpeechBubble", "Effects/Bubbles"};
    for (const char* path : templates) {
        Node* n = engine->spawn(path, {0, 20, 0});
        EXPECT_TRUE(n) << path << ": " << engine->lastContentError();
    }
    step(5);
    EXPECT_EQ(engine->findAll<FireFlames>().size(), 4u) << "one jet and a group of three";
    EXPECT_TRUE(engine->findFirst<SnowParticles>());
}

// Each test scene opens and plays: its hazards are there and working.
TEST_F(HazardContentTest, TestScenesLoadAndRun) {
    ASSERT_TRUE(engine->loadSceneNow("HazardLaunchers")) << engine->lastContentError();
    engine->runFrames(60);
    EXPECT_EQ(engine->findAll<Rocket>().size(), 2u);
    auto* group = engine->findFirst<GetSyncPitchers>();
    ASSERT_TRUE(group);
    EXPECT_EQ(group->pitchers.size(), 2u);
    EXPECT_NE(engine->find("Player"), nullptr);

    ASSERT_TRUE(engine->loadSceneNow("HazardFire")) << engine->lastContentError();
    engine->runFrames(60);
    ASSERT_TRUE(FireBall::instance);
    EXPECT_EQ(FireBall::instance, engine->findFirst<FireBall>());
    EXPECT_FALSE(FireBall::instance->glowBall->activeSelf()) << "the chase waits for the hero";
    EXPECT_EQ(engine->findAll<FireFlames>().size(), 4u);

    ASSERT_TRUE(engine->loadSceneNow("HazardEffects")) << engine->lastContentError();
    engine->runFrames(240);
    EXPECT_NE(engine->find("Snow"), nullptr);
    EXPECT_GT(engine->find("Snow")->get<ParticleSystem>()->particleCount(), 0);
}

// The pitcher's attack is in its animation: the spat seed flies left and hurts the hero.
TEST_F(HazardContentTest, PitchersSeedHurtsTheHero) {
    build(-3, 0.05f, R"({"template":"Hazards/Pitcher","name":"Pitcher","position":[0,0]})");
    // The fixture gives every animator the hero's parameters: the pitcher gets its own back.
    auto* own = engine->resources().load<AnimatorController>("Anim/Pitcher");
    ASSERT_TRUE(own);
    engine->find("Pitcher")->get<Animator>()->setController(own);
    step();
    lm->healthCount = 2;
    engine->find("Pitcher")->get<Pitcher>()->Attack();
    for (int i = 0; i < 90 && lm->healthCount == 2; ++i) step();
    EXPECT_EQ(lm->healthCount, 1);
}

// A pitcher the shield destroyed is back after the hero's next respawn.
TEST_F(HazardContentTest, DestroyedPitcherIsBackAfterARespawn) {
    build(-3, 0.05f, R"({"template":"Hazards/Pitcher","name":"Pitcher","position":[0,0]})");
    step();
    Node* p = engine->find("Pitcher");
    p->get<Pitcher>()->DestroyEnemy();
    EXPECT_FALSE(p->activeSelf());
    lm->healthCount = 0;
    for (int i = 0; i < 300 && !p->activeSelf(); ++i) step();
    EXPECT_TRUE(p->activeSelf());
    EXPECT_GT(lm->healthCount, 0);
}

// The explosion's reach: a hero inside its radius is hurt, one outside is not; once its
// colour has thinned out it no longer hurts.
TEST_F(HazardContentTest, ExplosionReach) {
    struct Case {
        float x;
        float wait;
        bool hurt;
    } cases[] = {{0.9f, 0, true}, {2.2f, 0, false}, {0, 0.8f, false}};
    for (const Case& c : cases) {
        restart();
        build(30);
        step();
        lm->healthCount = 2;
        Node* blast = engine->spawn("Effects/Explosion", {0, 0.6f, 0});
        ASSERT_TRUE(blast);
        runFor(c.wait);
        if (engine->find("Explosion")) EXPECT_EQ(blast->get<Collider>()->enabled(), c.wait == 0);
        heroNode().setPosition({c.x, 0.05f, 0});
        step(3);
        EXPECT_EQ(lm->healthCount, c.hurt ? 1 : 2) << "hero at " << c.x << " after " << c.wait << " s";
        runFor(2);
        EXPECT_EQ(engine->find("Explosion"), nullptr) << "gone once its particles are";
    }
}

}  // namespace
