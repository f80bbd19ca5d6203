// Icicles and crushers: a group set off once by the hero passing below, each icicle shaking at
// its own pace and falling at the end of its shake, shattering on the ground, on the hero or on
// an enemy, and hanging again when put back; the crusher's legs and its slam.
#include <algorithm>
#include <set>

#include "enemies/Crush.h"
#include "enemies/IcicleController.h"
#include "enemies/IcicleScript.h"
#include "level/HeroScene.h"
#include "level/HurtPlayer.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Log.h"
#include "platform/physics/Body.h"
#include "platform/physics/PhysicsWorld.h"

using namespace eng;

namespace {

struct IcicleTest : test::HeroScene {
    // The hero's scene hands its own parameters to every animator; the icicles get their shake back.
    void restoreShakes() {
        auto* shake = engine->resources().load<AnimatorController>("Anim/Hazards/IcicleShake");
        ASSERT_NE(shake, nullptr);
        for (auto* ice : engine->findAll<IcicleScript>(true))
            if (auto* anim = ice->get<Animator>()) anim->setController(shake);
    }
    std::vector<IcicleScript*> icicles(const char* group = "Icicles") {
        return engine->find(group, true)->getAllInChildren<IcicleScript>(true);
    }
    int splatters() { return int(engine->findAll<ParticleSystem>().size()); }
    // Walks the hero right until it is under x = 2, then back left past x = -4.
    void passBelow() {
        axis(1);
        for (int i = 0; i < 120 && heroNode().position().x < 2; ++i) step();
        axis(-1);
        for (int i = 0; i < 120 && heroNode().position().x > -4; ++i) step();
        axis(0);
    }
};

// The snow group over the hero's path: x 1.5 to 4.5, hooks 5.4 up.
const char* kGroup = R"({"template":"Hazards/Icicles-Snow","name":"Icicles","position":[3,5.5]})";

TEST_F(IcicleTest, GroupShakesWhenTheHeroPassesBelowFallsShattersAndHangsAgain) {
    build(-3, 0.05f, kGroup, R"(,"BossLevel":true)");
    restoreShakes();
    step();
    auto* group = engine->find("Icicles")->get<IcicleController>();
    auto all = icicles();
    ASSERT_EQ(all.size(), 4u);
    for (auto* ice : all) {
        EXPECT_FALSE(ice->get<Animator>()->enabled()) << "hangs still";
        EXPECT_FLOAT_EQ(ice->get<Body>()->gravityScale(), 0);
    }
    EXPECT_FALSE(engine->service<PhysicsWorld>()->layersCollide(12, 12)) << "icicles ignore each other";

    auto* warning = engine->find("Icicles")->get<SoundSource>();
    ASSERT_NE(warning, nullptr);
    axis(1);
    for (int i = 0; i < 120 && !group->once; ++i) step();
    ASSERT_TRUE(group->once) << "set off as the hero walks in below";
    const double setOff = engine->time().time();
    EXPECT_EQ(warning->oneShotCount(), 4) << "one crackle per icicle";
    passBelow();
    std::set<float> paces;
    for (auto* ice : all) {
        auto* anim = ice->get<Animator>();
        EXPECT_TRUE(anim->enabled()) << "shakes";
        EXPECT_GE(anim->speed, 0.3f);
        EXPECT_LE(anim->speed, 1.3f);
        paces.insert(anim->speed);
    }
    EXPECT_EQ(paces.size(), all.size()) << "each at its own pace";

    // Each falls when its shake ends and shatters on the ground; the slow ones last.
    std::vector<double> goneAt(all.size(), -1);
    int mostSplatters = 0;
    for (int f = 0; f < 400; ++f) {
        step();
        mostSplatters = std::max(mostSplatters, splatters());
        for (size_t i = 0; i < all.size(); ++i)
            if (goneAt[i] < 0 && !all[i]->node().activeSelf()) goneAt[i] = engine->time().time() - setOff;
    }
    EXPECT_EQ(lm->healthCount, 2) << "the hero got away";
    for (size_t i = 0; i < all.size(); ++i) {
        ASSERT_GE(goneAt[i], 0) << "icicle " << i << " shattered";
        // The shake lasts 1.2 s at its pace; the tip then falls about 4.2 units at 3 g (0.53 s).
        double shake = 1.2 / all[i]->get<Animator>()->speed;
        EXPECT_NEAR(goneAt[i], shake + 0.53, 0.15) << "icicle " << i;
    }
    EXPECT_NE(*std::min_element(goneAt.begin(), goneAt.end()), *std::max_element(goneAt.begin(), goneAt.end()));
    EXPECT_GE(mostSplatters, 1);
    EXPECT_EQ(splatters(), 0) << "the shatter effects go after 2.5 s";
    for (auto* ice : all) EXPECT_TRUE(Vec3::same(ice->node().localPosition(), ice->hook())) << "back on its hook";

    // A second pass does nothing while the group is spent ...
    passBelow();
    for (auto* ice : all) EXPECT_FALSE(ice->node().activeSelf());
    // ... until an icicle hangs again, which re-arms the group.
    all[0]->node().setActive(true);
    EXPECT_FALSE(group->once);
    EXPECT_FALSE(all[0]->get<Animator>()->enabled());
    EXPECT_FLOAT_EQ(all[0]->get<Body>()->gravityScale(), 0);
    Vec3 hung = all[0]->node().position();
    step(30);
    EXPECT_TRUE(Vec3::same(all[0]->node().position(), hung)) << "it hangs still, not drifting";
    passBelow();
    EXPECT_TRUE(group->once);
    EXPECT_TRUE(all[0]->get<Animator>()->enabled());
}

// A replay must meet the same falls however many levels the process played before: each load
// of a level starts the shakes' paces afresh.
TEST_F(IcicleTest, EveryLoadOfTheLevelShakesAtTheSamePaces) {
    std::vector<std::vector<float>> runs;
    for (int load = 0; load < 2; ++load) {
        build(-3, 0.05f, kGroup, R"(,"BossLevel":true)");
        restoreShakes();
        step();
        auto* group = engine->find("Icicles")->get<IcicleController>();
        axis(1);
        for (int i = 0; i < 120 && !group->once; ++i) step();
        axis(0);
        ASSERT_TRUE(group->once);
        std::vector<float> paces;
        for (auto* ice : icicles()) paces.push_back(ice->get<Animator>()->speed);
        runs.push_back(paces);
    }
    EXPECT_EQ(runs[0], runs[1]);
}

// An icicle that falls on the hero hurts once and shatters there, with a single effect.
TEST_F(IcicleTest, IcicleFallingOnTheHeroHurtsItOnce) {
    build(0, 0.05f, R"({"template":"Hazards/Icicles-Ruins","name":"Icicles","position":[-1.5,4.5]})", R"(,"BossLevel":true)");
    step();
    auto all = icicles();
    IcicleScript* above = all[1];  // hangs at x = -1.5 + -0.5 + ... the one nearest the hero
    for (auto* ice : all)
        if (std::fabs(ice->node().position().x) < std::fabs(above->node().position().x)) above = ice;
    heroNode().setPosition({above->node().position().x, 0.05f, 0});
    step();
    above->Fall();
    int most = 0;
    for (int f = 0; f < 90; ++f) {
        step();
        most = std::max(most, splatters());
    }
    EXPECT_EQ(lm->healthCount, 1) << "hurt";
    EXPECT_FALSE(above->node().activeSelf()) << "shattered on the hero";
    EXPECT_EQ(most, 1) << "one shatter, not a second one on the ground";
    EXPECT_TRUE(Vec3::same(above->node().localPosition(), above->hook()));
}

// Icicles pass through one another; an icicle landing on an enemy destroys it and shatters
// where it is, not on the ground.
TEST_F(IcicleTest, IciclesIgnoreEachOtherAndBreakOnEnemies) {
    const std::string icicle = R"({"name":"%s","layer":12,"position":[%s],"components":[
        {"type":"Body","constraints":"freezeRotation"},{"type":"BoxCollider","size":[0.22,1],"offset":[0,-0.6]},
        {"type":"Animator","enabled":false},{"type":"IcicleScript","iceSplatter":"Hazards/IceSplatter-Snow"},
        {"type":"HurtPlayer","damageToGive":1}]})";
    auto make = [&](const char* name, const char* pos) {
        std::string s = icicle;
        s.replace(s.find("%s"), 2, name);
        s.replace(s.find("%s"), 2, pos);
        return s;
    };
    build(-8, 0.05f,
          R"({"name":"Volume","components":[{"type":"IcicleController"}],"children":[)" + make("Upper", "4,6") + "," +
              make("Lower", "4,3") + "," + make("Striker", "8,4") + R"(]},
             {"name":"Beetle","tag":"Enemy","layer":11,"position":[8,0.3],"components":[
               {"type":"BoxCollider","size":[0.8,0.6]},{"type":"HurtPlayer","damageToGive":1,"deathSplosion":"DeathEffect"}]})");
    step();
    Node* upper = engine->find("Volume/Upper");
    Node* lower = engine->find("Volume/Lower");
    Vec3 lowerAt = lower->position();
    upper->get<IcicleScript>()->Fall();
    float lowestUpper = 10;
    for (int f = 0; f < 80 && upper->activeSelf(); ++f) {
        step();
        lowestUpper = std::min(lowestUpper, upper->position().y);
    }
    EXPECT_TRUE(Vec3::same(lower->position(), lowerAt)) << "the lower icicle was not knocked";
    EXPECT_TRUE(lower->activeSelf());
    EXPECT_LT(lowestUpper, 2.0f) << "the upper one fell past it to the ground";
    EXPECT_FALSE(upper->activeSelf());

    Node* striker = engine->find("Volume/Striker");
    striker->get<IcicleScript>()->Fall();
    Vec3 hitAt;
    for (int f = 0; f < 80 && striker->activeSelf(); ++f) {
        hitAt = striker->position();
        step();
    }
    EXPECT_FALSE(striker->activeSelf());
    EXPECT_FALSE(engine->find("Beetle", true)->activeSelf()) << "the enemy below is destroyed";
    bool splatterAbove = false;
    for (auto* fx : engine->findAll<ParticleSystem>())
        if (fx->node().position().y > 0.8f && std::fabs(fx->node().position().x - 8) < 0.3f) splatterAbove = true;
    EXPECT_TRUE(splatterAbove) << "it shatters where it struck, above the ground, near y " << hitAt.y;
}

// ---- crusher -----------------------------------------------------------------------------

struct CrushTest : test::HeroScene {};

// First trip toward the end at 20, every trip back at 20, every later trip to the end at 10.
TEST_F(CrushTest, CrusherLegsRunAtTheirSpeedsForEver) {
    build(-20, 0.05f, R"({"name":"Start","position":[0,1]},{"name":"End","position":[0,6]},
        {"name":"Block","position":[0,1]},
        {"name":"Crusher","components":[{"type":"Crush","objectToMove":"Block","startPoint":"Start","endPoint":"End"}]})");
    Node* block = engine->find("Block");
    auto* crush = engine->find("Crusher")->get<Crush>();
    std::vector<std::pair<float, float>> legs;  // (seconds, distance) per leg
    float legStart = 0, prevY = 1;
    bool up = true;
    for (int f = 1; f <= 300; ++f) {
        step();
        float y = block->position().y;
        bool nowUp = y > prevY ? true : y < prevY ? false : up;
        if (nowUp != up) {
            legs.push_back({f / 60.0f - legStart, 5});
            legStart = f / 60.0f;
            up = nowUp;
        }
        prevY = y;
        EXPECT_GE(y, 1 - 1e-4f);
        EXPECT_LE(y, 6 + 1e-4f);
    }
    ASSERT_GE(legs.size(), 4u);
    // Speeds from the leg times (a frame of rounding either way).
    EXPECT_NEAR(5 / legs[0].first, 20, 3) << "the first trip to the end";
    EXPECT_NEAR(5 / legs[1].first, 20, 3) << "back to the start";
    EXPECT_NEAR(5 / legs[2].first, 10, 1) << "later trips to the end";
    EXPECT_NEAR(5 / legs[3].first, 20, 3);
    EXPECT_FLOAT_EQ(crush->moveSpeedUp, 20);
    EXPECT_FLOAT_EQ(crush->moveSpeedDown, 10);
}

// The crusher template slams down, hurting the hero under it, and rises slowly without harm.
TEST_F(CrushTest, CrusherHurtsOnlyWhileItSlams) {
    build(0, 0.05f, R"({"template":"Hazards/Crusher-Ruins","name":"Crusher","position":[0,0]})", R"(,"BossLevel":true)");
    auto* crush = engine->find("Crusher")->get<Crush>();
    Node* hurtBox = engine->find("Crusher/Block/HurtBox", true);
    ASSERT_TRUE(crush && hurtBox);
    SoundSource* slam = engine->find("Crusher/Block")->get<SoundSource>();
    int hurts = 0, slamsHeard = 0;
    bool slamWasHeard = false;
    for (int f = 0; f < 600; ++f) {
        bool slammingBefore = crush->slamming();
        int health = lm->healthCount;
        step();
        EXPECT_EQ(hurtBox->activeSelf(), crush->slamming()) << "the damage volume lives only in the slam";
        if (lm->healthCount < health) {
            ++hurts;
            EXPECT_TRUE(slammingBefore) << "hurt at frame " << f << " while rising";
        }
        bool heard = slam->isPlaying();
        if (heard && !slamWasHeard) ++slamsHeard;
        slamWasHeard = heard;
        if (lm->healthCount == 0) break;
        // Stand right under the block whenever it rises, to be sure a rising block does not hurt.
        if (!crush->slamming() && f > 30) heroNode().setPosition({0, 0.05f, 0});
    }
    EXPECT_GE(hurts, 1) << "the slam hurts the hero under it";
    EXPECT_GE(slamsHeard, 2) << "each slam is heard";
}

}  // namespace
