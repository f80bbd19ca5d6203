// The boss fights' shared rules (health bar, blink, shield, defeat, tumble, respawn) and the
// two characters' attacks: the carrier's bombs and the thrower's stones. Each test stands the
// real fight template in a small level with the hero well out of the way.
#include <cmath>

#include "bosses/BossController.h"
#include "bosses/SplineWalker.h"
#include "enemies/Bomb.h"
#include "flow/LevelClear.h"
#include "flow/LoadLevel.h"
#include "level/HeroScene.h"
#include "level/ResetOnRespawn.h"
#include "level/Visuals.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"

using namespace eng;

namespace {

// The clear is read from LevelClear::instance, so the levels made by fight carry a results panel
// beside the boss.
const char* kResults = R"({"name":"Results","components":[{"type":"Canvas"}],"children":[{"template":"UI/LevelClear","name":"LevelClear"}]})";

// The helpers read the boss that fight finds. The pointer is null until then, so a test calls
// fight, carrier or thrower before it uses touch, held or barSprite.
struct BossTest : test::HeroScene {
    BossController* boss = nullptr;

    void TearDown() override {
        // The name is static and outlives the scene; left set, it would carry over into the next
        // test.
        LoadLevel::LoadedLevelName.clear();
        test::HeroScene::TearDown();
    }

    // The fight template at (x, y), its boss's fields overridden; the hero stands at heroX.
    void fight(const std::string& tmpl, const std::string& bossName, const std::string& fields = "{}", float x = 0,
               float y = 3, float heroX = -30) {
        // Set before the level is built, so that whatever reads the name while starting already
        // finds it.
        LoadLevel::LoadedLevelName = "Level 6";
        // The fields go in as a JSON object of their own, keyed by the boss's object name and then
        // its component: {"Boss1":{"BossController":{"maxHealth":1}}}. The default {} overrides
        // nothing.
        std::string fightJson = R"({"template":")" + tmpl + R"(","name":"Fight","position":[)" + std::to_string(x) + "," +
                                std::to_string(y) + R"(],"overrides":{")" + bossName + R"(":{"BossController":)" + fields + "}}}";
        build(heroX, 0.05f, fightJson + "," + kResults, R"(,"BossLevel":true)");
        boss = engine->findFirst<BossController>(true);
        ASSERT_TRUE(boss);
        // One frame, so that the test begins with the fight running; the times in the tests count
        // from here.
        step();
    }
    void carrier(const std::string& fields = "{}") { fight("Bosses/BomberFight", "Boss1", fields); }
    void thrower(const std::string& fields = "{}") { fight("Bosses/ThrowerFight", "Boss2", fields, 0, 1.2f); }

    std::string barSprite() { return visuals::spritePath(*boss->enemyHealthBar); }
    Bomb* freeProjectile() {
        // A projectile still held is a child of something, so one without a parent has been let
        // go. Gives the first such one, or null.
        for (Bomb* b : engine->findAll<Bomb>())
            if (!b->node().parent()) return b;
        return nullptr;
    }
    // The same field holds the carrier's bomb and the thrower's stone; null means nothing is held.
    Node* held() { return boss->rocket ? &boss->rocket->node() : nullptr; }
    // The hero's trigger touch: the way a player hurts the boss.
    void touch() {
        // The handler is called directly with a contact that carries only the hero's node, so the
        // hero can stay far away and no physics step is needed.
        eng::Contact c;
        c.other = &heroNode();
        boss->onTriggerEnter(c);
    }
};

// ---- the health bar ---------------------------------------------------------------------------

TEST_F(BossTest, BarFillsThenSlidesAFrameAtATimeToAThirdPerHealth) {
    // With ShieldOnTime at 0 the shield stays down, which leaves the blink as the only wait
    // between hits.
    carrier(R"({"ShieldOnTime":0})");
    runFor(1.2);
    EXPECT_EQ(barSprite(), "HealthbarE/Healthbar42") << "full about a second after the start";
    struct Case {
        int health;
        const char* frame;
    };
    // Three health share 42 pictures, 14 to each: 2 x 14 = 28 and 1 x 14 = 14. The slide across 14
    // pictures must be over within the 0.8 seconds waited below.
    for (Case c : {Case{2, "HealthbarE/Healthbar28"}, Case{1, "HealthbarE/Healthbar14"}}) {
        boss->HurtBoss();
        step();
        EXPECT_EQ(boss->healthCount, c.health);
        EXPECT_NE(barSprite(), c.frame) << "one frame at a time, not a jump";
        runFor(0.8);
        EXPECT_EQ(barSprite(), c.frame);
        runFor(3);  // the blink ends before the next hit can land
    }
    boss->HurtBoss();
    // Checked without a step: the boss goes inactive inside the call that takes its last health.
    EXPECT_FALSE(boss->node().activeSelf()) << "the third hit blows it up";
    runFor(1);
    EXPECT_EQ(barSprite(), "HealthbarE/Healthbar01") << "the level manager drains the bar to its first frame";
}

TEST_F(BossTest, BarOfABossWithMoreHealthStaysFullUntilHealthFallsToThree) {
    carrier(R"({"ShieldOnTime":0,"maxHealth":6})");
    runFor(1.5);
    EXPECT_EQ(barSprite(), "HealthbarE/Healthbar42");
    // Health goes 6, 5, 4, 3, 2. The first three hits leave the bar full, and the fourth brings it
    // to two thirds. The 3.2 seconds after each hit outlast the three-second blink.
    for (int hit = 0; hit < 4; ++hit) {
        boss->HurtBoss();
        runFor(3.2);
    }
    EXPECT_EQ(boss->healthCount, 2);
    EXPECT_EQ(barSprite(), "HealthbarE/Healthbar28");
}

// ---- shield and blink -------------------------------------------------------------------------

TEST_F(BossTest, ShieldUpKeepsTheHeroFromHurtingTheBossUntilItGoesDown) {
    // Up for 20 seconds, down for 5. The checks fall at 1 second, at 15 (past 70 % of 20, which is
    // 14) and at 21, when the shield is down and has about 4 seconds left before it would return
    // by itself.
    carrier(R"({"ShieldOnTime":20,"shieldOfftime":5})");
    runFor(1);
    touch();
    EXPECT_EQ(boss->healthCount, 3);
    EXPECT_TRUE(boss->Shield->activeSelf());
    runFor(14);
    // While the shield blinks its object may be on or off in a given frame, so the flag is checked
    // instead of the object.
    EXPECT_TRUE(boss->shielding) << "the shield blinks through its last 30 %";
    runFor(6);
    EXPECT_FALSE(boss->Shield->activeSelf()) << "down after 20 s";
    touch();
    EXPECT_EQ(boss->healthCount, 2);
    // The first hit of the level holds the shield cycle and the hero's contacts for a second.
    runFor(0.5);
    EXPECT_TRUE(boss->attacked);
    runFor(0.6);
    EXPECT_FALSE(boss->attacked);
    // About 1.1 seconds after the hit, at 22.1 in all. The shield was not due back before 25, so
    // it is the hit that raised it.
    EXPECT_TRUE(boss->Shield->activeSelf()) << "a hit restarts the cycle with the shield up";
}

TEST_F(BossTest, WithoutAShieldEveryTouchCountsAndTheHoldLastsOneFrame) {
    carrier(R"({"ShieldOnTime":0})");
    touch();
    EXPECT_EQ(boss->healthCount, 2);
    EXPECT_FALSE(boss->Shield->activeSelf());
    step();
    EXPECT_FALSE(boss->attacked);
    // The one-frame hold has just ended, so only the blink is left to turn this touch away.
    touch();
    EXPECT_EQ(boss->healthCount, 2) << "blinking: no second hit";
}

TEST_F(BossTest, BlinkHidesTheBossBehindItsHurtPictureForThreeSecondsWithGrowingIntervals) {
    carrier(R"({"ShieldOnTime":0})");
    runFor(0.5);
    boss->HurtBoss();
    Node* hurt = boss->hurtDummy.get();
    SpriteRenderer* own = boss->spriteRenderer.get();
    std::vector<double> changes;
    // The blink shows as changes in the hurt picture's alpha, so the previous value is kept and
    // the time of each change noted.
    float lastAlpha = hurt->get<SpriteRenderer>()->color.a;
    double start = engine->time().time();
    // The five-second limit makes a blink that does not end fail the time check below instead of
    // looping forever.
    while (boss->dontHurt && engine->time().time() - start < 5) {
        step();
        // The frame that ends the blink has already swapped the pictures back, so the checks for a
        // blinking boss no longer hold in it.
        if (!boss->dontHurt) break;
        EXPECT_TRUE(hurt->activeSelf());
        EXPECT_FALSE(own->enabled());
        float a = hurt->get<SpriteRenderer>()->color.a;
        if (a != lastAlpha) changes.push_back(engine->time().time());
        lastAlpha = a;
    }
    EXPECT_NEAR(engine->time().time() - start, 3, 0.15);
    // Must stop the test when it fails: the next lines index the second change and the last two.
    ASSERT_GT(changes.size(), 10u);
    EXPECT_LT(changes[1] - changes[0], 0.05) << "fast at first";
    EXPECT_GT(changes.back() - changes[changes.size() - 2], 0.07) << "slow at the end";
    EXPECT_FALSE(hurt->activeSelf());
    EXPECT_TRUE(own->enabled());
    // The blink must leave no tint behind, so the colour is compared with the one the boss keeps
    // as its own.
    EXPECT_EQ(own->color, boss->myColor);
    EXPECT_FALSE(boss->stopedAnim) << "the attack resumes";
}

// ---- defeat, tumble, respawn ----------------------------------------------------------------

TEST_F(BossTest, ExplodedBossClearsTheLevelTwoSecondsLaterByItsName) {
    carrier(R"({"ShieldOnTime":0,"maxHealth":1})");
    // The clear sets this static flag, so it starts out false and its turning true marks the
    // moment of the clear.
    Timer::stop = false;
    boss->HurtBoss();
    EXPECT_FALSE(boss->node().activeSelf());
    EXPECT_NE(engine->find("BomberBurst"), nullptr);
    // The two waits enclose the two-second delay: no clear at 1.9 seconds, cleared at 2.1.
    runFor(1.9);
    EXPECT_FALSE(Timer::stop);
    runFor(0.2);
    EXPECT_TRUE(Timer::stop);
    ASSERT_TRUE(LevelClear::instance);
    EXPECT_EQ(LevelClear::instance->BossName, "Boss1");
}

TEST_F(BossTest, HeroDeadBeforeTheClearBringsTheBossBackWhole) {
    carrier(R"({"ShieldOnTime":0,"maxHealth":1})");
    Timer::stop = false;
    boss->HurtBoss();
    lm->healthCount = 0;  // the hero died in the two seconds
    runFor(2.2);
    ASSERT_TRUE(LevelClear::instance);
    EXPECT_EQ(LevelClear::instance->BossName, "") << "no clear for a dead hero";
    ResetOnRespawn* reset = boss->get<ResetOnRespawn>();
    // Does the respawn's part by hand: the defeated boss is inactive, so its object comes on first
    // and is then reset.
    boss->node().setActive(true);
    reset->ResetObject();
    // With the hero alive again, a clear still waiting would no longer be held back by the death;
    // the three seconds below give it time to show.
    lm->healthCount = 2;
    EXPECT_EQ(boss->healthCount, 1);
    // The health bar has to start over with the boss, not stay where the defeat left it.
    EXPECT_TRUE(boss->barRunning());
    runFor(3);
    EXPECT_EQ(LevelClear::instance->BossName, "") << "the respawn cancelled the pending clear";
    EXPECT_TRUE(boss->node().activeSelf());
}

TEST_F(BossTest, TumbleSpinsTheBossOffUnderGravityAndClearsFourSecondsLater) {
    fight("Bosses/ThrowerFight", "Boss2", R"({"maxHealth":1})", 0, 10);  // in the air: nothing to land on soon
    Timer::stop = false;
    float y0 = boss->node().position().y;
    boss->HurtBoss();
    step(2);
    Body* body = boss->get<Body>();
    EXPECT_EQ(body->bodyType(), BodyType::Dynamic);
    EXPECT_FLOAT_EQ(body->gravityScale(), 3);
    // Unlike the carrier, which vanishes when beaten, this boss stays active so that its fall can
    // be seen.
    EXPECT_TRUE(boss->node().activeSelf());
    runFor(0.5);
    EXPECT_LT(boss->node().position().y, y0 - 0.5) << "falls";
    EXPECT_GT(std::fabs(boss->node().eulerAngles().z - 0), 20) << "spins";
    // With the half second before it this makes about 3.7 seconds, and the next wait 4.2, on
    // either side of the four-second delay.
    runFor(3.2);
    EXPECT_FALSE(Timer::stop);
    runFor(0.5);
    EXPECT_TRUE(Timer::stop);
    EXPECT_EQ(LevelClear::instance->BossName, "Boss2");
}

TEST_F(BossTest, RespawnRestoresHealthSpeedsAndTheStartDelay) {
    carrier(R"({"ShieldOnTime":0,"moveSpeed":2,"fireTime":3,"damageSpeedMultiplier":2})");
    boss->HurtBoss();
    // Lets the three-second blink run out, so that the second hit counts.
    runFor(3.1);
    boss->HurtBoss();
    // Two of three health are gone, hence the 2/3. The fire time may pass below zero: 3 - 4 = -1.
    // The move speed takes half the effect: 2 + 4 x 2/3 x 0.5 = 3.33.
    EXPECT_NEAR(boss->fireTime, -1, 1e-4) << "3 - 2 * 3 * (2/3)";
    EXPECT_NEAR(boss->moveSpeed, 2 + 2 * 2 * (2.0f / 3) * 0.5f, 1e-4);
    boss->get<ResetOnRespawn>()->ResetObject();
    EXPECT_EQ(boss->healthCount, 3);
    EXPECT_FLOAT_EQ(boss->fireTime, 3);
    EXPECT_FLOAT_EQ(boss->moveSpeed, 2);
    EXPECT_EQ(boss->round, 1);
    // The reset has to queue the delayed start again, or the boss would stand idle after a
    // respawn.
    EXPECT_TRUE(boss->isInvoking("StartNow"));
}

// ---- the bomb carrier -------------------------------------------------------------------------

TEST_F(BossTest, CarrierTakesABombAfterTheStartDelayAndDropsItFireTimeLater) {
    // The first bomb is due at 1 second and its drop at 3. The checks fall at 0.9, 1.1, 2.9 and
    // 3.2, just before and after each.
    carrier(R"({"ShieldOnTime":0,"fireTime":2,"startDelay":1})");
    runFor(0.9);
    EXPECT_EQ(held(), nullptr);
    runFor(0.2);
    ASSERT_NE(held(), nullptr) << "a bomb under the carrier after the start delay";
    EXPECT_FALSE(boss->rocketCollder->enabled()) << "a held bomb cannot hurt";
    Node* first = held();
    runFor(1.8);
    EXPECT_EQ(held(), first);
    runFor(0.3);
    EXPECT_NE(held(), first) << "dropped, and the next one taken";
    // Free once it is 1.5 below the hold point: no longer a child, its collider on.
    Bomb* dropped = nullptr;
    // Stops at the first frame in which the bomb is free, so the height measured below is the
    // height of its release. Sixty frames without one fail the test.
    for (int i = 0; i < 60 && !dropped; ++i) {
        step();
        dropped = freeProjectile();
    }
    ASSERT_TRUE(dropped);
    // Measured in the boss's own space, because the boss may have moved since the drop.
    Vec3 local = boss->node().inverseTransformPoint(dropped->node().position());
    EXPECT_LT(local.y, boss->startPosition.y - 1.5f);
    // The 0.4 below the line allows for the distance a falling bomb covers within a frame.
    EXPECT_GT(local.y, boss->startPosition.y - 1.9f);
    EXPECT_TRUE(dropped->node().get<Collider>()->enabled());
}

TEST_F(BossTest, HeroDeathStopsTheBombs) {
    carrier(R"({"ShieldOnTime":0,"fireTime":1,"startDelay":0.5})");
    runFor(0.7);
    Node* waiting = held();
    ASSERT_TRUE(waiting);
    lm->healthCount = 0;
    // The bomb taken at 0.5 seconds would drop at 1.5; the wait runs to 2.7, well past it.
    runFor(2);
    EXPECT_TRUE(boss->dead);
    EXPECT_EQ(held(), waiting) << "the pending drop is cancelled";
}

TEST_F(BossTest, HKeyHurtsTheBoss) {
    carrier(R"({"ShieldOnTime":0})");
    input().feedKey(Key::H, true);
    step();
    input().feedKey(Key::H, false);
    step();
    // Pressed for one frame and then released, the key takes one health, not one per frame.
    EXPECT_EQ(boss->healthCount, 2);
    EXPECT_TRUE(boss->dontHurt);
}

// ---- the stone thrower ------------------------------------------------------------------------

// Runs the throw cycle by its two events, as the throw animation calls them.
struct ThrowerTest : BossTest {
    std::vector<std::string> thrown;  // template names of the stones let go
    void throwOne() {
        boss->GetStone();
        Node* s = held();
        ASSERT_TRUE(s);
        // The tag is read while the stone is still held, since DropStone lets go of it.
        thrown.push_back(s->tag);
        boss->DropStone();
    }
};

TEST_F(ThrowerTest, BlueStoneComesAfterTheRoundsThreshold) {
    thrower(R"({"Round1Stone":3,"Round2Stone":2,"startDelay":0})");
    step();
    // The start delay of 0 has to be over by now; until the attack is on, the throws below would
    // prove nothing.
    ASSERT_FALSE(boss->stopedAnim);
    for (int i = 0; i < 7; ++i) throwOne();
    // The count of stones starts at 0, and three red ones bring it to 3, equal to the threshold,
    // so a purple one comes. Its own throw makes the new count 1, so two reds are enough before
    // the next.
    std::vector<std::string> round1 = {"RedStone", "RedStone", "RedStone", "PurpleStone", "RedStone", "RedStone", "PurpleStone"};
    EXPECT_EQ(thrown, round1) << "equal to the threshold in round 1";
    thrown.clear();
    boss->round = 2;
    boss->rocks = 1;  // the last blue one's own throw
    for (int i = 0; i < 4; ++i) throwOne();
    // From 1, two reds bring the count to 3, the first value above 2. The purple one follows, the
    // count is 1 again, and the next stone is red.
    std::vector<std::string> round2 = {"RedStone", "RedStone", "PurpleStone", "RedStone"};
    EXPECT_EQ(thrown, round2) << "more than the threshold in round 2";
}

TEST_F(ThrowerTest, StoneRidesThePathInStepWithTheThrowAndFliesAtTheHero) {
    thrower(R"({"startDelay":0,"fireSpeed":7})");
    SplineWalker* walker = boss->get<SplineWalker>();
    ASSERT_TRUE(walker);
    // The animation's own pick-up event comes first in each throw.
    for (int i = 0; i < 30 && !held(); ++i) step();
    Node* stone = held();
    ASSERT_TRUE(stone);
    EXPECT_EQ(walker->moveObject.get(), stone);
    Vec3 before = stone->position();
    step(20);
    EXPECT_GT((stone->position() - before).length(), 0.2f) << "carried along the path";
    EXPECT_GT(walker->progress, 0);
    // The release comes from the throw animation's own event, so the test waits for it, 120 frames
    // at the longest.
    for (int i = 0; i < 120 && held(); ++i) step();
    ASSERT_EQ(held(), nullptr) << "let go at the release event";
    EXPECT_EQ(stone->parent(), nullptr);
    Vec2 v = stone->get<Body>()->velocity();
    Vec3 toHero = heroNode().position() - stone->position();
    // The hero stands to the left. The sign matters because the slope compared next would be the
    // same for a stone flying directly away from him.
    EXPECT_LT(v.x, 0);
    EXPECT_NEAR(v.y / v.x, toHero.y / toHero.x, 0.05) << "straight at the hero";
    EXPECT_EQ(boss->rocks, 1);
}

TEST_F(ThrowerTest, HitDuringAThrowDropsTheStoneAndShowsTheHurtPicture) {
    thrower(R"({"startDelay":0})");
    for (int i = 0; i < 30 && !held(); ++i) step();
    // Twenty frames into the throw, so that the phase compared below is that of a throw under way.
    step(20);
    Node* stone = held();
    ASSERT_TRUE(stone);
    Animator* anim = boss->get<Animator>();
    // The whole part counts finished loops and the fraction is the place within the current one:
    // 2.35 gives 0.35.
    float phase = anim->normalizedTime() - std::floor(anim->normalizedTime());
    boss->HurtBoss();
    EXPECT_EQ(stone->parent(), nullptr) << "falls away";
    EXPECT_FLOAT_EQ(stone->get<Body>()->gravityScale(), 1);
    EXPECT_TRUE(stone->get<Collider>()->enabled());
    EXPECT_FALSE(anim->getBool("start"));
    EXPECT_NEAR(anim->getFloat("time"), phase, 0.02) << "the pose held at the phase of the hit";
    EXPECT_EQ(boss->get<SplineWalker>()->moveObject.get(), nullptr) << "the path lets go of the fallen stone";
    // The pictures change over in the frame after the hit, not inside HurtBoss.
    step();
    EXPECT_TRUE(boss->hurtDummy->activeSelf());
    EXPECT_FALSE(boss->yetiArm->activeSelf());
    runFor(3.1);
    EXPECT_FALSE(boss->hurtDummy->activeSelf());
    // The arm is a separate object, so it has to be hidden and brought back together with the
    // boss's own picture.
    EXPECT_TRUE(boss->yetiArm->activeSelf());
    EXPECT_TRUE(anim->getBool("start")) << "throwing again";
}

TEST_F(ThrowerTest, KickedBackStoneHurtsEvenABlinkingBossAndRestartsTheBlink) {
    thrower(R"({"startDelay":0})");
    boss->HurtBoss();
    // Two of the blink's three seconds pass, so the boss is still blinking when the stone arrives.
    runFor(2);
    double blinkEnd = boss->flickingTime;
    // A stone the hero kicked back, flying at the boss.
    Node* stone = engine->spawn("Bosses/BlueStone", boss->node().position() + Vec3{-3, 0, 0});
    ASSERT_TRUE(stone);
    stone->name = "ReboundStone";
    // A solid collider instead of a trigger, so the stone strikes the boss as a collision.
    stone->get<Collider>()->setIsTrigger(false);
    stone->get<Collider>()->setEnabled(true);
    stone->get<Body>()->setVelocity({8, 0});
    // The handle turns empty when the stone is destroyed, so it can still be tested at the end,
    // when the plain pointer may no longer be used.
    eng::Handle<eng::Node> flying = stone;
    // Three units at 8 per second take at most 0.375 seconds, so the hit falls within this wait.
    runFor(0.6);
    EXPECT_EQ(boss->healthCount, 1);
    EXPECT_EQ(boss->round, 2);
    // The old blink ended 3 seconds after the first hit. The new one ends 3 seconds after a hit at
    // about 2.4, which is 2.4 later.
    EXPECT_NEAR(boss->flickingTime, blinkEnd + 2.4, 0.2) << "a full blink from the new hit";
    EXPECT_FALSE(flying) << "the stone burst on the boss";
}

TEST_F(ThrowerTest, NoStoneOnceTheHeroIsDead) {
    thrower(R"({"startDelay":0})");
    step();
    lm->healthCount = 0;
    // Called directly, as the animation's event would call it, so the refusal is seen at once.
    boss->GetStone();
    EXPECT_EQ(held(), nullptr);
    EXPECT_TRUE(boss->stopedAnim) << "the pick-up stops the throw instead";
}

}  // namespace

namespace {

// A boss placed without its shield or patrol ends says which fields are missing and stays idle;
// the level plays on, and the H key does nothing to it.
TEST_F(BossTest, BossWithoutItsRequiredFieldsSaysSoAndStaysIdle) {
    // Set up before the level is built, so that a message logged while the boss starts is caught
    // too.
    eng::LogCapture log;
    build(-30, 0.05f, R"({"name":"Lone","components":[{"type":"SpriteRenderer"},{"type":"Animator"},{"type":"BossController"}]})");
    BossController* lone = engine->findFirst<BossController>();
    ASSERT_TRUE(lone);
    step(5);
    EXPECT_TRUE(log.contains("'Shield', 'startPoint' and 'endPoint'", eng::LogLevel::Error));
    input().feedKey(Key::H, true);
    step();
    input().feedKey(Key::H, false);
    runFor(4);
    // Zero means that the health was never filled from maxHealth, not that the boss was beaten.
    EXPECT_EQ(lone->healthCount, 0) << "never started, never hurt";
    EXPECT_FALSE(lone->barRunning());
    EXPECT_TRUE(heroNode().activeInHierarchy());
}

}  // namespace
