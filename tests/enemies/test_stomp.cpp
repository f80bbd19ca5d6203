// Stomping: each detector deals with its own kind of enemy through whatever damage component
// the enemy carries, and only the hero's "StompBox" bounces the hero. Bats fly once per life.
#include "bosses/VillainController.h"
#include "enemies/BatTriggerScript.h"
#include "enemies/StompBird.h"
#include "enemies/StompBoar.h"
#include "enemies/StompEnemy.h"
#include "level/FacingHurtPlayer.h"
#include "level/HeroScene.h"
#include "level/HurtPlayer.h"
#include "level/SheildHurtEnemy.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"

using namespace eng;

namespace {

constexpr float kBounce = 10;

struct StompTest : test::HeroScene {
    // The hero hovers just above an enemy at the origin, so that its stomp box (0.15 units
    // below its body) reaches the enemy a few physics steps before its body would.
    void buildOver(const std::string& enemyTag, const std::string& enemyComponents, const char* detectorName = "StompBox") {
        build(0, 0.97f,
              R"({"name":"Critter","tag":")" + enemyTag + R"(","layer":11,"position":[0,0.45],"components":[
                 {"type":"BoxCollider","size":[0.8,0.9]})" + enemyComponents + "]}",
              R"(,"BossLevel":true)");
        Node* box = hero->stompBox.get();
        box->name = detectorName;
        auto* e = box->add<StompEnemy>();
        e->bounceForce = kBounce;
        auto* b = box->add<StompBird>();
        b->bounceForce = kBounce;
        auto* r = box->add<StompBoar>();
        r->bounceForce = kBounce;
        r->deathSplosion = engine->resources().load<Template>("DeathEffect");
        critter = engine->find("Critter");
        ASSERT_NE(critter, nullptr);
    }
    // Runs until the critter's fate is sealed; the hero's highest upward speed meanwhile.
    float dropOnCritter(int frames = 20) {
        float fastestUp = -100;
        for (int i = 0; i < frames; ++i) {
            step();
            fastestUp = std::max(fastestUp, velocity().y);
        }
        return fastestUp;
    }
    Node* critter = nullptr;
};

const char* kEffect = R"("deathSplosion":"DeathEffect")";

// Which component an enemy carries decides what a stomp does to it and to the hero.
TEST_F(StompTest, StompDestroysOrTellsEachKindAndBouncesTheHero) {
    struct Case {
        const char* name;
        const char* tag;
        std::string components;
        bool explosion;
        bool enemyGone;
        bool heroHurt;
        bool bounced;
    } cases[] = {
        {"walker", "Enemy", std::string(R"(,{"type":"HurtPlayer","damageToGive":1,)") + kEffect + "}", false, true, false, true},
        {"facing, plain stomp", "Enemy", std::string(R"(,{"type":"FacingHurtPlayer","damageToGive":1,)") + kEffect + "}", false, true, true, true},
        {"facing, harmless stomp", "Enemy", std::string(R"(,{"type":"FacingHurtPlayer","damageToGive":1,)") + kEffect + "}", true, true, false, true},
        {"shielded", "Enemy", std::string(R"(,{"type":"SheildHurtEnemy","damageToGive":1,)") + kEffect + "}", false, false, true, true},
        {"bird", "EnemyBird", std::string(R"(,{"type":"HurtPlayer","damageToGive":1,)") + kEffect + "}", false, true, false, true},
        {"facing bird", "EnemyBird", std::string(R"(,{"type":"FacingHurtPlayer","damageToGive":1,)") + kEffect + "}", false, true, true, true},
        {"boar", "EnemyBoar", R"(,{"type":"HurtPlayer","damageToGive":1})", false, true, false, true},
        // Not a stomp: the hero lands on a hazard, which hurts once and goes.
        {"untagged", "Untagged", std::string(R"(,{"type":"HurtPlayer","damageToGive":1,)") + kEffect + "}", false, true, true, false},
    };
    for (const Case& c : cases) {
        restart();
        buildOver(c.tag, c.components);
        hero->stompBox->get<StompEnemy>()->explosion = c.explosion;
        hero->stompBox->get<StompBird>()->exp = c.explosion;
        float up = dropOnCritter();
        EXPECT_EQ(!critter->activeSelf(), c.enemyGone) << c.name;
        EXPECT_EQ(lm->healthCount, c.heroHurt ? 1 : 2) << c.name;
        if (c.bounced) EXPECT_NEAR(up, kBounce, 0.7f) << c.name << ": the bounce replaces the fall";
        else EXPECT_LT(up, 1) << c.name;
        if (c.enemyGone) EXPECT_NE(engine->find("DeathEffect"), nullptr) << c.name << " leaves its effect";
    }
}

// A detector by any other name still deals with enemies, but only "StompBox" bounces.
TEST_F(StompTest, OnlyTheStompBoxBouncesTheHero) {
    for (const char* name : {"StompBox", "FootBox"}) {
        restart();
        buildOver("Enemy", std::string(R"(,{"type":"HurtPlayer","damageToGive":1,)") + kEffect + "}", name);
        float up = dropOnCritter(8);
        EXPECT_FALSE(critter->activeSelf()) << name;
        if (std::string(name) == "StompBox") EXPECT_NEAR(up, kBounce, 0.7f);
        else EXPECT_LT(up, 0.5f) << "no bounce from " << name;
    }
}

// The villain takes the boss bounce, by trigger and by a solid collision alike.
TEST_F(StompTest, VillainBouncesTheHeroWithTheBossBounce) {
    buildOver("Enemy", R"(,{"type":"VillainController"})");
    EXPECT_FLOAT_EQ(hero->stompBox->get<StompEnemy>()->bossBounce, 8);
    float up = dropOnCritter(8);
    EXPECT_NEAR(up, 8, 0.7f);
    EXPECT_TRUE(critter->activeSelf());

    // A solid detector colliding with the villain says so and bounces the same way.
    LogCapture log;
    heroNode().setPosition({0, 3, 0});
    hero->stompBox->get<BoxCollider>()->setIsTrigger(false);
    hero->body()->setVelocity({0, -2});
    float up2 = -100;
    for (int i = 0; i < 90 && !log.contains("collided"); ++i) step();
    up2 = velocity().y;
    EXPECT_TRUE(log.contains("collided"));
    EXPECT_NEAR(up2, 8, 0.7f);
}

// An enemy with none of the optional components is still stomped on: a bounce, not a word.
TEST_F(StompTest, EnemyWithoutDamageComponentsIsSkippedQuietly) {
    LogCapture log;
    buildOver("Enemy", "");
    float up = dropOnCritter(8);
    EXPECT_NEAR(up, kBounce, 0.7f);
    EXPECT_TRUE(critter->activeSelf());
    EXPECT_EQ(lm->healthCount, 2);
    for (const LogLine& l : log.lines()) ADD_FAILURE() << l.text;
}

// ---- bats --------------------------------------------------------------------------------

struct BatsTest : test::HeroScene {
    void buildCave() {
        build(-3, 0.05f, R"({"name":"Bat Volume","position":[0,1],"components":[
              {"type":"BoxCollider","isTrigger":true,"size":[1,2]},{"type":"BatTriggerScript","bats":"Flock"}]},
            {"name":"Flock","active":false,"position":[0,3]})");
        heroNode().name = "Player";
        flock = engine->find("Flock", true);
        volume = engine->find("Bat Volume")->get<BatTriggerScript>();
    }
    // Walks the hero across the volume and back again.
    void crossAndBack() {
        axis(1);
        for (int i = 0; i < 60 && heroNode().position().x < 2; ++i) step();
        axis(-1);
        for (int i = 0; i < 60 && heroNode().position().x > -2; ++i) step();
        axis(0);
    }
    Node* flock = nullptr;
    BatTriggerScript* volume = nullptr;
};

TEST_F(BatsTest, BatsFlyOncePerLifeAndGoAfterThreeSeconds) {
    buildCave();
    step();
    EXPECT_FALSE(flock->activeSelf());
    axis(1);
    for (int i = 0; i < 60 && !flock->activeSelf(); ++i) step();
    axis(0);
    ASSERT_TRUE(flock->activeSelf()) << "the hero's walk-in lets them out";
    EXPECT_TRUE(volume->firstBatAppearance);
    double released = engine->time().time();
    while (flock->activeSelf() && engine->time().time() - released < 4) step();
    EXPECT_NEAR(engine->time().time() - released, 3.0, 0.05) << "put away after 3 s";
    crossAndBack();
    crossAndBack();
    EXPECT_FALSE(flock->activeSelf()) << "not again in the same life";

    // A death and respawn brings them back for the next life.
    heroNode().setPosition({-3, 0.05f, 0});
    step();
    lm->healthCount = 1;
    lm->HurtPlayer(1);
    for (int i = 0; i < 400 && heroNode().activeInHierarchy(); ++i) step();
    ASSERT_FALSE(heroNode().activeInHierarchy()) << "the hero dies";
    for (int i = 0; i < 400 && !heroNode().activeInHierarchy(); ++i) step();
    ASSERT_TRUE(heroNode().activeInHierarchy());
    EXPECT_FALSE(volume->firstBatAppearance);
    heroNode().setPosition({-3, 0.05f, 0});
    step(200);  // the hurt flicker and the screen settle
    axis(1);
    for (int i = 0; i < 90 && !flock->activeSelf(); ++i) step();
    axis(0);
    EXPECT_TRUE(flock->activeSelf()) << "released again in the new life";
}

// Every flock of a level comes again in the next life, not only the first one found.
TEST_F(BatsTest, TwoFlocksBothComeBackAfterARespawn) {
    build(-3, 0.05f, R"({"name":"Bat Volume","position":[0,1],"components":[
          {"type":"BoxCollider","isTrigger":true,"size":[1,2]},{"type":"BatTriggerScript","bats":"Flock"}]},
        {"name":"Flock","active":false,"position":[0,3]},
        {"name":"Bat Volume 2","position":[3,1],"components":[
          {"type":"BoxCollider","isTrigger":true,"size":[1,2]},{"type":"BatTriggerScript","bats":"Flock 2"}]},
        {"name":"Flock 2","active":false,"position":[3,3]})");
    heroNode().name = "Player";
    Node* flocks[] = {engine->find("Flock", true), engine->find("Flock 2", true)};
    BatTriggerScript* volumes[] = {engine->find("Bat Volume")->get<BatTriggerScript>(), engine->find("Bat Volume 2")->get<BatTriggerScript>()};
    // Walks the hero from the left through both volumes, noting which flock flew out.
    auto walkThrough = [&](bool (&seen)[2]) {
        heroNode().setPosition({-3, 0.05f, 0});
        step();
        seen[0] = seen[1] = false;
        axis(1);
        for (int i = 0; i < 150 && heroNode().position().x < 5; ++i) {
            step();
            for (int f = 0; f < 2; ++f) seen[f] = seen[f] || flocks[f]->activeSelf();
        }
        axis(0);
    };
    bool seen[2];
    walkThrough(seen);
    ASSERT_TRUE(seen[0] && seen[1]) << "both flocks fly in the first life";
    step(200);  // both put away
    walkThrough(seen);
    EXPECT_FALSE(seen[0] || seen[1]) << "not again in the same life";

    lm->healthCount = 1;
    lm->HurtPlayer(1);
    for (int i = 0; i < 400 && heroNode().activeInHierarchy(); ++i) step();
    ASSERT_FALSE(heroNode().activeInHierarchy()) << "the hero dies";
    for (int i = 0; i < 400 && !heroNode().activeInHierarchy(); ++i) step();
    ASSERT_TRUE(heroNode().activeInHierarchy());
    EXPECT_FALSE(volumes[0]->firstBatAppearance);
    EXPECT_FALSE(volumes[1]->firstBatAppearance);
    step(200);  // the hurt flicker and the screen settle
    walkThrough(seen);
    EXPECT_TRUE(seen[0]) << "the first flock flies in the new life";
    EXPECT_TRUE(seen[1]) << "the second flock flies in the new life";
}

// Only the hero's own object lets them out: the kick volume shares its tag, not its name.
TEST_F(BatsTest, OnlyTheObjectNamedPlayerLetsThemOut) {
    buildCave();
    step();
    heroNode().name = "Hero";
    hero->Kick->setActive(true);
    axis(1);
    for (int i = 0; i < 70; ++i) step();
    axis(0);
    EXPECT_FALSE(flock->activeSelf());
    EXPECT_FALSE(volume->firstBatAppearance);
}

}  // namespace
