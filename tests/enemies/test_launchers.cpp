// Launchers: the rocket's rhythm, pitchers on one beat, bombs and kicked stones, explosions.
#include <cmath>

#include "enemies/Bomb.h"
#include "enemies/BombDropper.h"
#include "enemies/Explosion.h"
#include "enemies/GetSyncPitchers.h"
#include "enemies/Pitcher.h"
#include "enemies/Rocket.h"
#include "level/HeroScene.h"
#include "platform/animation/Animator.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"

using namespace eng;

namespace {

// A launcher at (x, 2) firing left; an Explosion volume `reach` units to its left blows the
// rocket up. The hero stands far to the right, out of the way.
std::string launcher(float x, float fireTime, float reach) {
    return R"({"name":"Launcher","position":[)" + std::to_string(x) + R"(,2],"components":[
        {"type":"SoundSource","playOnEnable":false,"clip":"Sounds/kick"},
        {"type":"Rocket","fireTime":)" + std::to_string(fireTime) + R"(,"shootingSound":"Sounds/jump"}],
      "children":[{"name":"rocket","tag":"Explosion","components":[
        {"type":"Body","gravityScale":0},
        {"type":"BoxCollider","isTrigger":true,"size":[0.8,0.3],"enabled":false},
        {"type":"SoundSource","playOnEnable":false,"clip":"Sounds/kick"},
        {"type":"HurtPlayer","damageToGive":1}],
       "children":[{"name":"Flame","active":false}]}]},
     {"name":"Wall","position":[)" + std::to_string(x - reach) + R"(,2],"components":[
        {"type":"BoxCollider","isTrigger":true,"size":[0.5,4]},{"type":"Explosion","deathSplosion":"DeathEffect"}]})";
}

struct LaunchersTest : test::HeroScene {
    Rocket* rocket = nullptr;
    Node* rocketNode() { return &rocket->rocket->node(); }

    void buildLauncher(float fireTime, float reach) {
        build(30, 0.05f, launcher(0, fireTime, reach));
        rocket = engine->findFirst<Rocket>();
        ASSERT_TRUE(rocket && rocket->rocket);
    }
    // Real seconds of frames; the real times at which the rocket left the launcher (its
    // parent let go of it).
    std::vector<double> shotTimes(double seconds) {
        std::vector<double> shots;
        bool attached = rocketNode()->parent() != nullptr;
        double end = engine->time().realtime() + seconds;
        while (engine->time().realtime() < end) {
            step();
            bool now = rocketNode()->parent() != nullptr;
            if (attached && !now) shots.push_back(engine->time().realtime());
            attached = now;
        }
        return shots;
    }
    int shotsDuring(double seconds) { return int(shotTimes(seconds).size()); }
};

TEST_F(LaunchersTest, RocketFiresOncePerCycleAndReloadsAfterTheBlast) {
    buildLauncher(1, 6);
    step();
    EXPECT_NEAR(rocket->startPosition.x, 0, 1e-5);
    // A cycle starts when the last rocket is out: one shot per cycle plus the moment the
    // rocket takes to clear the launcher, since it is blown up and reloaded well within one.
    std::vector<double> shots = shotTimes(5.7);
    ASSERT_EQ(shots.size(), 5u);
    EXPECT_NEAR(shots[0], 1.07, 0.05);
    for (size_t i = 1; i < shots.size(); ++i) EXPECT_NEAR(shots[i] - shots[i - 1], 1.07, 0.05) << i;
    SoundSource* launcherSound = rocket->audioSource.get();
    ASSERT_TRUE(launcherSound);
    EXPECT_EQ(launcherSound, rocket->node().get<SoundSource>()) << "the launcher's own source comes first";
    // After a blast the rocket is back in the launcher, slid home, flame off.
    runFor(0.5);
    EXPECT_EQ(rocketNode()->parent(), &rocket->node());
    EXPECT_NEAR(rocketNode()->localPosition().x, rocket->startPosition.x, 0.05);
    EXPECT_FALSE(rocketNode()->child(0)->activeSelf());
    EXPECT_NE(engine->find("DeathEffect"), nullptr) << "the explosion leaves its effect";
}

TEST_F(LaunchersTest, NoNewRocketWhileTheLastOneStillFlies) {
    buildLauncher(0.5f, 400);  // the blast wall is far away: the rocket flies for seconds
    step();
    EXPECT_EQ(shotsDuring(4), 1);
    EXPECT_TRUE(rocketNode()->child(0)->activeSelf()) << "the flame shows in flight";
    EXPECT_TRUE(rocket->rocketCollder->enabled()) << "a free rocket can hit";
    // Deactivated by a hit, it comes back and the next cycle fires it.
    rocketNode()->setActive(false);
    EXPECT_EQ(shotsDuring(1.2), 1);
}

TEST_F(LaunchersTest, RocketCycleKeepsRealTimeThroughAPause) {
    buildLauncher(2, 6);
    step();
    engine->time().setTimeScale(0);
    runFor(1.1);
    EXPECT_EQ(rocket->audioSource->oneShotCount(), 1) << "the warning half a cycle in, paused or not";
    engine->time().setTimeScale(1);
}

TEST_F(LaunchersTest, RocketHitAtTheMuzzleStillReloadsAndFiresAgain) {
    buildLauncher(1, 400);
    step();
    // Caught before it left the launcher: its cycle must start over, not wait forever.
    runFor(1.0);
    rocketNode()->setActive(false);
    step();
    EXPECT_TRUE(rocket->blasted);
    EXPECT_EQ(shotsDuring(2.5), 1);
}

// Pitchers with intervals 2, 3 and 0 under one group: counts of attacks per second.
TEST_F(LaunchersTest, PitchersAttackOnTheGroupsBeat) {
    build(30, 0.05f, R"({"name":"Group","components":[{"type":"GetSyncPitchers"}],"children":[
        {"name":"P2","position":[-5,1],"components":[{"type":"Animator"},{"type":"Pitcher","attackInterval":2}]},
        {"name":"P3","position":[-8,1],"components":[{"type":"Animator"},{"type":"Pitcher","attackInterval":3}]},
        {"name":"P0","position":[-11,1],"components":[{"type":"Animator"},{"type":"Pitcher","attackInterval":0}]}]})");
    std::string err;
    auto ctrl = AnimatorController::fromJson(R"({"parameters":[{"name":"attack","type":"trigger"}],
        "defaultState":"Idle","states":[{"name":"Idle","clip":{"length":1,"loop":true,"tracks":[]}}],"transitions":[]})",
                                             engine->resources(), "pitcher", err);
    ASSERT_TRUE(ctrl) << err;
    const char* names[] = {"Group/P2", "Group/P3", "Group/P0"};
    Animator* anims[3];
    for (int i = 0; i < 3; ++i) {
        anims[i] = engine->find(names[i])->get<Animator>();
        anims[i]->setController(ctrl.get());
    }
    auto* group = engine->findFirst<GetSyncPitchers>();
    std::vector<int> attacks[3];  // the group's count at each attack
    while (engine->time().time() < 12.5) {
        step();
        for (int i = 0; i < 3; ++i)
            if (anims[i]->getBool("attack")) {
                attacks[i].push_back(group->time);
                anims[i]->resetTrigger("attack");
            }
    }
    ASSERT_EQ(group->pitchers.size(), 3u);
    // The routine counts ahead of its wait: an attack at count n is seen with time n+1.
    EXPECT_EQ(attacks[0], (std::vector<int>{3, 5, 7, 9, 11, 13}));
    EXPECT_EQ(attacks[1], (std::vector<int>{4, 7, 10, 13}));
    EXPECT_TRUE(attacks[2].empty()) << "an interval of 0 never attacks";
}

// A pitcher hurts a hero who walks into it; with the shield up it is destroyed instead, and
// one without damage survives every contact.
TEST_F(LaunchersTest, PitcherHurtsOrIsDestroyedByTheShield) {
    struct Case {
        bool shield;
        int damage;
        int healthAfter;
        bool survives;
    } cases[] = {{false, 1, 1, true}, {true, 1, 2, false}, {true, 0, 2, true}};
    for (const Case& c : cases) {
        restart();
        build(-2, 0.05f, R"({"name":"Pitcher","position":[0,0.7],"components":[
            {"type":"BoxCollider","isTrigger":true,"size":[0.8,1.2]},
            {"type":"Pitcher","attackInterval":2,"damageToGive":)" + std::to_string(c.damage) + R"(,"deathSplosion":"DeathEffect"}]})");
        step();
        lm->healthCount = 2;
        if (c.shield) hero->Shield->setActive(true);
        heroNode().setPosition({0, 0.05f, 0});
        step(3);
        Node* p = engine->find("Pitcher", true);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->activeSelf(), c.survives) << "shield " << c.shield << " damage " << c.damage;
        EXPECT_EQ(lm->healthCount, c.healthAfter) << "shield " << c.shield << " damage " << c.damage;
        EXPECT_EQ(engine->find("DeathEffect") != nullptr, !c.survives);
    }
}

// A bomb or stone over the hero, falling.
std::string bomb(const char* tag, float x, float y, const char* name = "Bomb") {
    return std::string(R"({"name":")") + name + R"(","tag":")" + tag + R"(","position":[)" + std::to_string(x) + "," +
           std::to_string(y) + R"(],"components":[
        {"type":"Body","gravityScale":1},{"type":"CircleCollider","isTrigger":true,"radius":0.3},
        {"type":"Bomb","damageToGive":1,"deathSplosion":"DeathEffect"}]})";
}

TEST_F(LaunchersTest, BombBurstsOnTheGroundAndOnTheHero) {
    build(-6, 0.05f, bomb("Untagged", 0, 3) + "," + bomb("Untagged", -6, 4, "Bomb2"));
    step();
    lm->healthCount = 2;
    // The first lands on bare ground: a burst and no harm.
    for (int i = 0; i < 120 && engine->find("Bomb"); ++i) step();
    EXPECT_EQ(engine->find("Bomb"), nullptr);
    EXPECT_NE(engine->find("DeathEffect"), nullptr);
    // The second lands on the hero: it hurts through the level manager.
    for (int i = 0; i < 120 && engine->find("Bomb2"); ++i) step();
    EXPECT_EQ(engine->find("Bomb2"), nullptr);
    EXPECT_EQ(lm->healthCount, 1);
}

// A purple stone kicked back: at its boss at unchanged speed (spin 300), or without a boss
// straight back (spin 500); renamed and solid. Unkicked, it hurts like any bomb.
TEST_F(LaunchersTest, KickedPurpleStoneFliesBack) {
    for (bool withBoss : {true, false}) {
        restart();
        std::string stone = R"({"name":"Stone","tag":"PurpleStone","position":[-1,1.2],"components":[
            {"type":"Body","gravityScale":0},{"type":"CircleCollider","isTrigger":true,"radius":0.3},
            {"type":"Bomb","damageToGive":1,"deathSplosion":"DeathEffect"}]})";
        std::string extra = withBoss ? R"({"name":"Boss","tag":"BossEnemy","position":[-8,5],"components":[
            {"type":"BoxCollider","size":[2,2]}],"children":[)" + stone + "]}"
                                     : stone;
        build(0, 0.05f, extra);
        Node* s = withBoss ? engine->find("Boss/Stone") : engine->find("Stone");
        ASSERT_TRUE(s);
        s->setPosition({-1, 1.2f, 0});
        Body* body = s->get<Body>();
        step();
        lm->healthCount = 2;
        body->setVelocity({3, -1});
        tap("Kick");
        hero->Kick->setActive(true);
        for (int i = 0; i < 30 && s->name != "ReboundStone"; ++i) step();
        hero->ENDDKICK();
        ASSERT_EQ(s->name, "ReboundStone") << "boss " << withBoss;
        EXPECT_EQ(lm->healthCount, 2) << "a kicked stone never hurts";
        EXPECT_FALSE(s->get<Collider>()->isTrigger());
        Vec2 v = body->velocity();
        EXPECT_NEAR(std::sqrt(v.x * v.x + v.y * v.y), std::sqrt(10.0f), 0.05f);
        if (withBoss) {
            EXPECT_NEAR(body->angularVelocity(), 300, 0.5f);
            Vec3 toBoss = engine->find("Boss")->position() - s->position();
            EXPECT_NEAR(std::atan2(v.y, v.x), std::atan2(toBoss.y, toBoss.x), 0.1f) << "heads for the boss";
            for (int i = 0; i < 180 && engine->find("Boss/ReboundStone"); ++i) step();
            EXPECT_EQ(engine->find("Boss/ReboundStone"), nullptr) << "it bursts on the boss";
        } else {
            EXPECT_NEAR(body->angularVelocity(), 500, 0.5f);
            EXPECT_LT(v.x, 0);
            EXPECT_GT(v.y, 0);
        }
    }
}

TEST_F(LaunchersTest, UnkickedPurpleStoneHurts) {
    build(0, 0.05f, bomb("PurpleStone", 0, 3));
    step();
    lm->healthCount = 2;
    for (int i = 0; i < 120 && engine->find("Bomb"); ++i) step();
    EXPECT_EQ(lm->healthCount, 1);
}

// Stones left more than 5 units behind the hero go; a plain bomb does not.
TEST_F(LaunchersTest, StonesLeftBehindAreRemoved) {
    build(0, 0.05f, R"({"name":"Far","tag":"RedStone","position":[-5.05,6],"components":[{"type":"Bomb"}]},
        {"name":"Near","tag":"RedStone","position":[-4.95,6],"components":[{"type":"Bomb"}]},
        {"name":"Plain","tag":"Bomb","position":[-9,6],"components":[{"type":"Bomb"}]})");
    step(2);
    EXPECT_EQ(engine->find("Far"), nullptr);
    EXPECT_NE(engine->find("Near"), nullptr);
    EXPECT_NE(engine->find("Plain"), nullptr);
}

// The explosion volume blows up only what is tagged "Explosion", where it is.
TEST_F(LaunchersTest, ExplosionVolumeBlowsUpTaggedObjectsOnly) {
    build(30, 0.05f, R"({"name":"Volume","position":[0,3],"components":[
        {"type":"BoxCollider","isTrigger":true,"size":[2,2]},{"type":"Explosion","deathSplosion":"DeathEffect"}]},
        {"name":"Tagged","tag":"Explosion","position":[0,6],"components":[{"type":"Body"},{"type":"BoxCollider","isTrigger":true,"size":[0.4,0.4]}]},
        {"name":"Other","position":[0.5,6],"components":[{"type":"Body"},{"type":"BoxCollider","isTrigger":true,"size":[0.4,0.4]}]})");
    Node* tagged = engine->find("Tagged");
    for (int i = 0; i < 90 && tagged->activeSelf(); ++i) step();
    EXPECT_FALSE(tagged->activeSelf());
    Node* effect = engine->find("DeathEffect");
    ASSERT_TRUE(effect);
    EXPECT_NEAR(effect->position().y, tagged->position().y, 1e-4);
    EXPECT_LT(effect->position().y, 4.5f) << "blown up on entering the volume";
    EXPECT_TRUE(engine->find("Other", true)->activeSelf());
}

// A bomb dropper at (x, 6) over the test ground (which ends at x = 200): the content's bomb,
// its glow on the ground, and a drop every 3 s from 1.5 s on.
std::string dropper(float x) {
    return R"({"name":"Dropper","position":[)" + std::to_string(x) + R"(,6],"components":[
        {"type":"SoundSource","playOnEnable":false,"clip":"Sounds/bomb-drop"},
        {"type":"BombDropper","bomb":"Hazards/Bomb","startTime":1.5,"dropTime":3,"warningTime":0.8,"warning":"Dropper/Warning"}],
      "children":[{"name":"Warning","position":[0,-2],"components":[{"type":"SpriteRenderer","sprite":"Hazards/Bomb"}]}]})";
}

// Bombs come again and again: each drop waits for the beat and for the last bomb to be gone,
// and the glow marks the landing place from shortly before the drop until the burst.
TEST_F(LaunchersTest, BombDropperDropsAgainAfterEachBurst) {
    build(30, 0.05f, dropper(0));
    auto* d = engine->findFirst<BombDropper>();
    ASSERT_TRUE(d);
    step();
    Node* warning = engine->find("Dropper/Warning", true);
    ASSERT_TRUE(warning);
    EXPECT_NEAR(warning->position().x, 0, 1e-4);
    EXPECT_NEAR(warning->position().y, 0, 1e-3) << "the glow lies on the ground under the hatch";
    runFor(0.5);
    EXPECT_FALSE(warning->activeSelf()) << "no glow long before a drop";

    std::vector<double> drops, bursts, glowOff;
    int seen = 0;
    bool hadBomb = false, glowing = false;
    while (engine->time().time() < 8.0) {
        step();
        if (d->dropped > seen) {
            seen = d->dropped;
            drops.push_back(engine->time().time());
            ASSERT_TRUE(d->current.get());
            EXPECT_TRUE(d->current->find("Fuse")->activeSelf()) << "a dropped bomb's fuse burns";
            EXPECT_TRUE(warning->activeSelf()) << "the glow shows before the bomb falls";
            EXPECT_TRUE(d->get<SoundSource>()->isPlaying()) << "the hatch sounds as it lets go";
        }
        bool hasBomb = d->current.get() != nullptr;
        if (hadBomb && !hasBomb) {
            bursts.push_back(engine->time().time());
            EXPECT_NE(engine->find("Explosion"), nullptr) << "the burst leaves the explosion";
        }
        if (glowing && !warning->activeSelf()) glowOff.push_back(engine->time().time());
        hadBomb = hasBomb;
        glowing = warning->activeSelf();
        if (hasBomb) {
            EXPECT_TRUE(glowing) << "lit while the bomb falls";
        }
    }
    ASSERT_EQ(drops.size(), 3u);
    EXPECT_NEAR(drops[0], 1.5, 0.05);
    EXPECT_NEAR(drops[1], 4.5, 0.05);
    EXPECT_NEAR(drops[2], 7.5, 0.05);
    ASSERT_GE(bursts.size(), 2u) << "each bomb bursts on the ground";
    EXPECT_LT(bursts[0], drops[1]);
    ASSERT_GE(glowOff.size(), 2u);
    EXPECT_NEAR(glowOff[0], bursts[0], 0.05) << "the glow goes out with the burst";
}

// A bomb that never lands (nothing under the hatch) is taken away, and the drops go on; a
// dropper without a bomb drops nothing and says so.
TEST_F(LaunchersTest, BombDropperGoesOnWhenABombNeverLands) {
    build(30, 0.05f, dropper(250));
    auto* d = engine->findFirst<BombDropper>();
    ASSERT_TRUE(d);
    runFor(1.6);
    ASSERT_EQ(d->dropped, 1);
    Node* first = d->current.get();
    ASSERT_TRUE(first);
    runFor(6.2);
    EXPECT_EQ(d->current.get() == first, false) << "the lost bomb is gone";
    runFor(1.0);
    EXPECT_GE(d->dropped, 2) << "the beat goes on";

    restart();
    build(30, 0.05f, R"({"name":"Empty","position":[0,6],"components":[{"type":"BombDropper","startTime":0.1}]})");
    runFor(1.0);
    EXPECT_EQ(engine->findFirst<BombDropper>()->dropped, 0);
}

}  // namespace
