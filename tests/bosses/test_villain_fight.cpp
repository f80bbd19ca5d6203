// The villain and its falling boxes: the real fight template stands on a long floor with the
// hero far to the left of the slots (x -20) unless a test puts it somewhere, and the fight runs
// on its own clock: the first attack 3 s after the start, each attack rising, hovering,
// settling and dropping its five boxes.
#include <algorithm>
#include <cmath>
#include <set>

#include "bosses/BoxController.h"
#include "bosses/VillainController.h"
#include "bosses/boxHurtPlayer.h"
#include "flow/LevelClear.h"
#include "flow/LoadLevel.h"
#include "level/HeroScene.h"
#include "level/ResetOnRespawn.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "support/LevelReplay.h"

using namespace eng;

namespace {

// LevelClear sits on its own canvas beside the fight, so that tests can read
// LevelClear::instance->BossName to learn whether the level was cleared and by which boss.
const char* kResults = R"({"name":"Results","components":[{"type":"Canvas"}],"children":[{"template":"UI/LevelClear","name":"LevelClear"}]})";

// villain and boxes stay null until fight() has run; a test that builds its level by hand has to
// look them up itself.
struct VillainTest : test::HeroScene {
    VillainController* villain = nullptr;
    BoxController* boxes = nullptr;

    // LoadedLevelName is static and outlives the engine, so it is emptied here or the next test
    // would start with this one's level name.
    void TearDown() override {
        LoadLevel::LoadedLevelName.clear();
        test::HeroScene::TearDown();
    }

    // The fight at the origin with the box controller's fields overridden; the hero at heroX.
    void fight(const std::string& boxFields = "{}", float heroX = -20) {
        LoadLevel::LoadedLevelName = "Level 26";
        // boxFields is spliced in as raw JSON, so it must be a whole object; "{}" overrides
        // nothing.
        std::string json = R"({"template":"Bosses/VillainFight","name":"Fight","overrides":{"Boxes":{"BoxController":)" + boxFields + "}}}";
        build(heroX, 0.05f, json + "," + kResults, R"(,"BossLevel":true)");
        villain = engine->findFirst<VillainController>(true);
        boxes = engine->findFirst<BoxController>(true);
        // A failed ASSERT in a helper leaves only the helper, and the calling test runs on unless
        // it checks HasFatalFailure().
        ASSERT_TRUE(villain && boxes);
        step();
        ASSERT_TRUE(villain->ready() && boxes->ready()) << engine->lastContentError();
    }

    // The list includes inactive boxes and leaves out empty handles. It is built anew at each
    // call, but tests also keep the raw pointers as map keys across steps, which relies on boxes
    // being switched off rather than destroyed.
    std::vector<Body*> boxBodies() {
        std::vector<Body*> out;
        for (auto& h : boxes->rigidbody2Ds)
            if (h) out.push_back(h.get());
        return out;
    }
    int activeBoxes() {
        int n = 0;
        for (Body* b : boxBodies()) n += b->node().activeInHierarchy();
        return n;
    }
    // The pointer is tested first because valuePairs can be null. The count alone is not enough:
    // moveNow must also be on, which tells the final settling from other phases of the attack.
    bool allSettled() { return boxes->valuePairs && float(boxes->valuePairs->size()) == boxes->activeBoxes && boxes->moveNow; }
    // Runs until `cond` holds, at most `seconds`; false when it never did.
    bool runUntil(const std::function<bool()>& cond, double seconds) {
        // The condition is tested before each step, so one that already holds costs no time, and
        // once more after the last step. Time is counted as 1/60 s a step and not read from the
        // clock: 5 s is about 300 steps.
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            if (cond()) return true;
            step();
        }
        return cond();
    }
    // The slots (0-based) the boxes lie over now.
    std::set<int> slotsTaken() {
        std::set<int> out;
        for (Body* b : boxBodies()) {
            if (!b->node().activeInHierarchy()) continue;
            // Turns a position back into a slot number: with startX 2.9 and slotDif 2.5, a box at
            // x 7.9 gives k = 2. The check below allows a thousandth of a slot before it calls the
            // box misplaced.
            float k = (b->node().position().x - boxes->startX) / boxes->slotDif;
            EXPECT_NEAR(k, std::round(k), 1e-3) << b->node().name << " lies between two slots";
            // Two boxes over one slot leave a single entry, so a set smaller than the number of
            // active boxes means that a slot is shared.
            out.insert(int(std::round(k)));
        }
        return out;
    }
    // Hands the villain a contact with the hero directly, so the hero can stay far off at x -20,
    // where no box reaches it.
    void touchVillain() {
        Contact c;
        c.other = &heroNode();
        villain->onTriggerEnter(c);
    }
    // Runs the fight until the current round's boxes have shattered and the villain stands open.
    bool untilOpen(double seconds = 60) {
        // Boxes at rest before the first attack are still active, so the zero count keeps this
        // from holding too early. After a hit the boxes are still gone, but hurt stays true
        // through the blink, so a call made then waits for the end of the next round.
        return runUntil([&] { return !villain->attackinig && !villain->hurt && activeBoxes() == 0 && villain->round >= 1; }, seconds);
    }
};

// ---- the slots and the final choice --------------------------------------------------------------

TEST_F(VillainTest, SlotsComeFromTheMarkersAndPatternSlotsAreTakenInOrder) {
    fight(R"({"r1Patterns":["3,1,2,9,5","1,2,3,4,5"]})");
    // Nine slots have eight gaps: (22.9 - 2.9) / 8 = 2.5. totalPositions is therefore the index of
    // the last slot, not the number of slots.
    EXPECT_FLOAT_EQ(boxes->slotDif, 2.5f);
    EXPECT_EQ(boxes->totalPositions, 8) << "nine slots from x 2.9 to 22.9";
    // The k-th box to choose takes the k-th entry, 1-based.
    boxes->cAttack = 0;
    // cAttack picks the pattern and currentBox the entry in it. SelectPattern moves currentBox on
    // by itself, which is why the loop below sets neither again.
    boxes->currentBox = 0;
    std::vector<int> chosen;
    for (int k = 0; k < 5; ++k) {
        boxes->SelectPattern();
        chosen.push_back(boxes->cRandom);
    }
    // Pattern entries count from 1 and cRandom from 0, so "3,1,2,9,5" gives 2, 0, 1, 8, 4.
    EXPECT_EQ(chosen, (std::vector<int>{2, 0, 1, 8, 4}));
    EXPECT_FALSE(boxes->stopAttack) << "the first of two attacks is not the round's last";
    boxes->cAttack = 1;
    boxes->currentBox = 0;
    boxes->SelectPattern();
    EXPECT_TRUE(boxes->stopAttack) << "choosing from the last pattern marks the round's last attack";

    // In play: the first attack's boxes settle exactly over the pattern's slots.
    boxes->cAttack = 0;
    // The direct calls above have moved the counters and set stopAttack; without this the played
    // attack would not begin at the first entry of the first pattern.
    boxes->currentBox = 0;
    boxes->stopAttack = false;
    ASSERT_TRUE(runUntil([&] { return allSettled(); }, 30)) << "every active box settles";
    EXPECT_EQ(slotsTaken(), (std::set<int>{2, 0, 1, 8, 4}));
}

TEST_F(VillainTest, ABadPatternEntryStillGivesEveryBoxASlot) {
    fight(R"({"r1Patterns":["3,x"]})");
    // Capture begins after the fight is built, so the message looked for below must come from the
    // SelectPattern calls.
    eng::LogCapture log;
    boxes->cAttack = 0;
    boxes->currentBox = 0;
    std::vector<int> chosen;
    for (int k = 0; k < 3; ++k) {
        boxes->SelectPattern();
        chosen.push_back(boxes->cRandom);
    }
    // Only "3" can be used, and it gives slot 2. The bad entry "x" and the missing third entry
    // give 1 and 2, the same as those boxes' own numbers counted from 0.
    EXPECT_EQ(chosen, (std::vector<int>{2, 1, 2}));
    EXPECT_TRUE(log.contains("pattern 1 '3,x' has no slot 1..9 at entry 2", eng::LogLevel::Error));
}

TEST_F(VillainTest, ARandomDrawFillsEverySlotButTheLastOnceAndNeverHangs) {
    fight(R"({"random":true})");
    const int n = boxes->totalPositions;
    // SelectRandom avoids the slots remembered in randoms, so the list has to be empty for n draws
    // to cover all n slots.
    boxes->randoms.clear();
    std::set<int> drawn;
    for (int k = 0; k < n; ++k) {
        boxes->SelectRandom();
        drawn.insert(boxes->cRandom);
    }
    std::set<int> every;
    for (int k = 0; k < n; ++k) every.insert(k);
    EXPECT_EQ(drawn, every) << "slots 0..N-1 each once; slot N is never a final slot";
    // One more box than slots: the draw would never end; it shares a slot instead.
    eng::LogCapture log;
    // With totalPositions at 8, eight draws have used slots 0 to 7 and this ninth finds none free.
    // Which slot it shares is random, so only the range is checked.
    boxes->SelectRandom();
    EXPECT_GE(boxes->cRandom, 0);
    EXPECT_LT(boxes->cRandom, n);
    EXPECT_TRUE(log.contains("boxes share slots", eng::LogLevel::Error));

    // In play: five different slots, none of them the last.
    boxes->randoms.clear();
    ASSERT_TRUE(runUntil([&] { return allSettled(); }, 30));
    std::set<int> taken = slotsTaken();
    EXPECT_EQ(taken.size(), 5u);
    EXPECT_EQ(taken.count(n), 0u);
}

// ---- the attack's motion ----------------------------------------------------------------------------

TEST_F(VillainTest, BoxesRiseToTheHoverHeightAndSwingBetweenMirroredSlots) {
    fight();
    runFor(3.1);
    EXPECT_TRUE(villain->attackinig);
    EXPECT_TRUE(villain->m_Anim->getBool("attack"));
    EXPECT_TRUE(boxes->monitor) << "the first attack lifts the boxes 3 s after the start";
    // mmoveRandom comes on once the lift is over, so the heights below are read while the boxes
    // hover and not on their way up.
    ASSERT_TRUE(runUntil([&] { return boxes->mmoveRandom; }, 10));
    const float top = boxes->upLimit->position().y;
    for (Body* b : boxBodies()) {
        EXPECT_GE(b->node().position().y, top - 1e-3f) << b->node().name;
        EXPECT_LT(b->node().position().y, top + 0.5f) << b->node().name;
        EXPECT_TRUE(b->node().get<Collider>()->isTrigger()) << "hovering boxes are triggers";
        EXPECT_TRUE(b->node().get<boxHurtPlayer>()->auraOn());
    }
    EXPECT_TRUE(boxes->blurEffect->activeSelf());
    // Over the hover time each box reaches its slot and turns back for the mirrored one.
    std::map<Body*, std::set<int>> visited;
    // The loop also ends when moveNow comes on, because from then on the boxes head for their
    // final slots and no longer swing.
    for (double t = 0; t < 2.4 && !boxes->moveNow; t += 1.0 / 60) {
        step();
        for (Body* b : boxBodies()) {
            float k = (b->node().position().x - boxes->startX) / boxes->slotDif;
            // A box counts as standing at a slot only when it is within 0.05 of a slot spacing,
            // 0.125 units, and has no sideways speed; one just passing over does not count.
            if (std::fabs(k - std::round(k)) < 0.05f && std::fabs(b->velocity().x) < 1e-3f) visited[b].insert(int(std::round(k)));
        }
    }
    int swung = 0;
    // Slot k mirrors to 8 - k, so a box seen at 2 and at 6 has swung. Slot 4 is its own mirror and
    // is left out, or a box that only ever stood there would count. Each pair is counted from both
    // ends, which does no harm as the sum need only be above zero.
    for (auto& [b, slots] : visited)
        for (int k : slots) swung += slots.count(boxes->totalPositions - k) && k != boxes->totalPositions - k;
    EXPECT_GT(swung, 0) << "some box stood at a slot k and at N - k";
}

TEST_F(VillainTest, TheDropIsStaggeredWithinAFifthOfASecondAndFasterFromRoundsThreeAndFive) {
    struct Case {
        int round;
        float speed;  // the boxes' speeds as a multiple of the start values
    };
    for (Case c : {Case{1, 1}, Case{3, 2}, Case{5, 4}}) {
        SCOPED_TRACE("round " + std::to_string(c.round));
        fight();
        // Rounds are entered one after another, as in a real fight: for round 5 this calls
        // changeRound with 2, 3, 4 and 5 and ends at four times the start speeds.
        for (int r = 2; r <= c.round; ++r) boxes->changeRound(r);
        EXPECT_FLOAT_EQ(boxes->moveSpeed, boxes->iniMoveSpeed * c.speed);
        EXPECT_FLOAT_EQ(boxes->switchSpeed, boxes->iniSwitchSpeed * c.speed);
        ASSERT_TRUE(runUntil([&] { return allSettled(); }, 40));
        const double settled = engine->time().time();
        std::map<Body*, double> dropAt;
        std::map<Body*, float> dropSpeed;
        ASSERT_TRUE(runUntil(
            [&] {
                // A gravity scale of 1 marks a box as let go. Only the first step that shows it is
                // recorded for each box, so the speed is read before gravity has added much to it.
                for (Body* b : boxBodies())
                    if (!dropAt.count(b) && b->gravityScale() == 1) {
                        dropAt[b] = engine->time().time();
                        dropSpeed[b] = b->velocity().y;
                    }
                return dropAt.size() == 5;
            },
            5));
        // The starting values lie outside the range of real times, so the first box replaces both.
        double first = 1e9, last = 0;
        for (auto& [b, t] : dropAt) {
            first = std::min(first, t);
            last = std::max(last, t);
            EXPECT_NEAR(dropSpeed[b], -boxes->iniDownSpeed * c.speed, 0.6f) << "let go at downSpeed";
            EXPECT_FALSE(b->node().get<Collider>()->isTrigger()) << "solid as it falls";
        }
        // The first box may itself wait for part of the 0.2 s stagger, so the tolerance has to be
        // wider than that.
        EXPECT_NEAR(first - settled, boxes->fallDelay, 0.25) << "fallDelay after the last box settled";
        // A drop is noticed only at the end of a step, which can stretch the measured spread by
        // one frame.
        EXPECT_LE(last - first, 0.2 + 1.0 / 60);
        // Four of the five boxes end the attack; the fifth counts toward the next one.
        ASSERT_TRUE(runUntil([&] { return villain->onceCalled; }, 5));
        runFor(0.5);
        // Five boxes have landed and four of them were used up in ending the attack, so one is
        // left in the count. The half second above gives the last box time to land.
        EXPECT_EQ(boxHurtPlayer::doneCount, 1);
        LoadLevel::LoadedLevelName.clear();
        restart();
    }
}

// ---- damage ------------------------------------------------------------------------------------------

TEST_F(VillainTest, AFallingBoxHurtsTheHeroBelowItAndABoxAtRestDoesNot) {
    // The first attack of round 1 fills slots 1, 3, 5, 7 and 9 (0, 2, 4, 6, 8 from 0).
    struct Case {
        int slot;
        bool hit;
    };
    // Slot 0 is in the first pattern and slot 3 is not. The hero at slot 3 stands at x 10.4,
    // between boxes coming down at 7.9 and 12.9.
    for (Case c : {Case{0, true}, Case{3, false}}) {
        SCOPED_TRACE("under slot " + std::to_string(c.slot));
        fight(R"({"r1Patterns":["1,3,5,7,9","2,4,6,8,1"]})", 2.9f + 2.5f * float(c.slot));
        ASSERT_EQ(lm->healthCount, 2);
        ASSERT_TRUE(runUntil([&] { return boxes->monitor; }, 5));
        // onceFall marks the moment of the drop, so the health check after it covers the whole
        // time the boxes spent overhead.
        ASSERT_TRUE(runUntil([&] { return boxes->onceFall; }, 40));
        EXPECT_EQ(lm->healthCount, 2) << "nothing hurts while the boxes hover and settle overhead";
        runFor(3);
        EXPECT_EQ(lm->healthCount, c.hit ? 1 : 2);
        EXPECT_EQ(activeBoxes(), c.hit ? 4 : 5) << "a box that lands on the hero shatters";
        if (c.hit) {
            bool returning = false;
            // activeSelf is false for a box switched off itself, and dissappeard must be set as
            // well, so a box that is merely inactive does not pass.
            for (Body* b : boxBodies()) returning |= !b->node().activeSelf() && b->node().get<boxHurtPlayer>()->dissappeard;
            EXPECT_TRUE(returning) << "the shattered box comes back in the next attack";
        }
        LoadLevel::LoadedLevelName.clear();
        restart();
    }
    // A box lying at rest outside an attack: the hero walks into it unharmed.
    fight("{}", 3.6f);
    axis(1);
    // The walk lasts 1.5 s and so ends well before the first attack at 3 s, while the boxes still
    // lie at rest. The box at slot 1 is centred at x 5.4.
    runFor(1.5);
    axis(0);
    EXPECT_EQ(lm->healthCount, 2);
    EXPECT_LT(heroNode().position().x, 4.8f) << "the box at slot 1 stops the hero";
}

TEST_F(VillainTest, TheVillainHurtsWhileItAttacksAndTakesAHitOnlyWhenOpen) {
    fight();
    runFor(3.2);
    ASSERT_TRUE(villain->attackinig);
    // The hero stands far from the villain and the boxes, so the one health lost can only come
    // from this contact.
    touchVillain();
    EXPECT_EQ(villain->healthCount, 5) << "never hurt while it attacks";
    EXPECT_EQ(lm->healthCount, 1) << "touching it costs the hero";
    ASSERT_TRUE(untilOpen()) << "the round's last attack shatters every box";
    EXPECT_FALSE(villain->m_Anim->getBool("attack"));
    for (Body* b : boxBodies()) EXPECT_FALSE(b->node().get<boxHurtPlayer>()->auraOn()) << "harmless between rounds";
    villain->jumped();
    EXPECT_EQ(villain->healthCount, 4);
    EXPECT_EQ(villain->round, 2);
    EXPECT_EQ(boxes->Round, 2);
    EXPECT_TRUE(villain->hurt);
    villain->jumped();
    EXPECT_EQ(villain->healthCount, 4) << "a second hit during the blink is ignored";
    // The two waits bracket the end of the 3 s blink: at 2.9 s the boxes must not have been lifted
    // yet, at 3.2 s the next attack must be under way.
    runFor(2.9);
    EXPECT_FALSE(boxes->monitor);
    runFor(0.3);
    EXPECT_FALSE(villain->hurt);
    EXPECT_TRUE(villain->attackinig) << "the next round's first attack starts as the blink ends";
    EXPECT_TRUE(boxes->monitor);
    // The returning boxes rise from the return point as triggers.
    for (Body* b : boxBodies()) EXPECT_TRUE(b->node().get<Collider>()->isTrigger()) << b->node().name;
}

TEST_F(VillainTest, TheFifthHitBeatsTheVillainAndClearsTheLevelTwoSecondsLater) {
    fight();
    for (int hit = 1; hit <= 4; ++hit) {
        ASSERT_TRUE(untilOpen(90)) << "round " << hit;
        villain->jumped();
        ASSERT_EQ(villain->round, hit + 1);
        // Half a second is well inside the blink, so the next untilOpen starts with hurt still
        // true and plays a whole round.
        runFor(0.5);
    }
    EXPECT_FLOAT_EQ(boxes->downSpeed, boxes->iniDownSpeed * 4) << "round 5 drops at four times the start speed";
    ASSERT_TRUE(untilOpen(90));
    // The last hit is a plain touch and not a stomp: the contact that costs the hero health during
    // an attack costs the villain health when it stands open.
    touchVillain();
    EXPECT_EQ(villain->healthCount, 0);
    EXPECT_FALSE(villain->node().activeSelf()) << "it bursts";
    // The level must not be cleared 1.5 s after the burst and must be by 2.2 s, which brackets the
    // two second delay.
    runFor(1.5);
    EXPECT_TRUE(LevelClear::instance->BossName.empty());
    runFor(0.7);
    EXPECT_EQ(LevelClear::instance->BossName, "Villain");
}

// ---- respawn --------------------------------------------------------------------------------------------

TEST_F(VillainTest, ARespawnPutsTheBoxesBackAndRestartsTheFightAtRoundOne) {
    fight();
    // Places are noted before the first attack moves anything; they are what the respawn is
    // measured against.
    std::map<Body*, Vec3> start;
    for (Body* b : boxBodies()) start[b] = b->node().position();
    // Through round 1 into round 2, then die with the boxes in the air.
    ASSERT_TRUE(untilOpen());
    villain->jumped();
    ASSERT_TRUE(runUntil([&] { return boxes->mmoveRandom; }, 15));
    ASSERT_EQ(villain->round, 2);
    // The hero starts with 2 health, so it takes this hit and the one 3.1 s later to bring about
    // the death.
    lm->HurtPlayer(1);
    runFor(3.1);
    lm->HurtPlayer(1);
    ASSERT_TRUE(runUntil([&] { return !lm->respawning && lm->healthCount > 0; }, 10));
    step();
    EXPECT_EQ(villain->round, 1);
    EXPECT_EQ(villain->healthCount, 5);
    EXPECT_FALSE(villain->attackinig);
    EXPECT_EQ(boxes->Round, 1);
    EXPECT_FLOAT_EQ(boxes->moveSpeed, boxes->iniMoveSpeed);
    EXPECT_FALSE(boxes->monitor || boxes->mmoveRandom || boxes->moveNow || boxes->stopAttack);
    EXPECT_FALSE(boxes->blurEffect->activeSelf());
    for (Body* b : boxBodies()) {
        SCOPED_TRACE(b->node().name);
        EXPECT_TRUE(b->node().activeSelf());
        EXPECT_LT(Vec3::distance(b->node().position(), start[b]), 1e-3f) << "back at its start place";
        EXPECT_FALSE(b->node().get<boxHurtPlayer>()->auraOn());
        EXPECT_FALSE(b->node().get<boxHurtPlayer>()->shouldCount);
        EXPECT_FALSE(b->node().get<boxHurtPlayer>()->dissappeard);
    }
    // The boxes stay put: the lost life's routines and drop are gone.
    runFor(2.5);
    // At 2.5 s the new life's first attack is not yet due, so a box that has moved would be driven
    // by something left from the lost life. The 0.8 s below then carries the clock past the 3 s
    // mark.
    for (Body* b : boxBodies()) EXPECT_LT(Vec3::distance(b->node().position(), start[b]), 1e-3f) << b->node().name;
    EXPECT_FALSE(villain->attackinig);
    runFor(0.8);
    EXPECT_TRUE(villain->attackinig) << "the first attack 3 s after the respawn";
    EXPECT_TRUE(boxes->monitor);
}

TEST_F(VillainTest, WithoutItsBoxesTheVillainSaysSoAndStaysIdle) {
    // fight() cannot be used here, as it insists on both controllers being ready. The capture
    // starts before the build so that an error logged while the fight starts up is caught too.
    eng::LogCapture log;
    LoadLevel::LoadedLevelName = "Level 26";
    build(-20, 0.05f, R"({"template":"Bosses/VillainFight","name":"Fight","overrides":{"Villain":{"VillainController":{"boxController":null}}}})");
    villain = engine->findFirst<VillainController>(true);
    // Four seconds go past the moment when a complete fight would have begun its first attack.
    runFor(4);
    ASSERT_TRUE(villain);
    EXPECT_FALSE(villain->ready());
    EXPECT_FALSE(villain->attackinig);
    EXPECT_TRUE(log.contains("field 'boxController' must be set", eng::LogLevel::Error));
}

// ---- in the hall --------------------------------------------------------------------------------------------

// The real hall and hero: the hero's stomp detector tells the villain it was jumped on.
struct VillainHall : test::EngineFixture {
    void TearDown() override {
        LoadLevel::LoadedLevelName.clear();
        test::EngineFixture::TearDown();
    }
};

TEST_F(VillainHall, AStompFromAboveHitsTheOpenVillainAndBouncesTheHero) {
    ASSERT_TRUE(engine->loadSceneNow("Level26")) << engine->lastContentError();
    step();
    VillainController* villain = VillainController::instance;
    ASSERT_TRUE(villain);
    PlayerController* hero = PlayerController::instance;
    ASSERT_TRUE(hero);
    // Fetched while the hero is active; the pointer is used again after the hero has been switched
    // off and on.
    LevelManager* lm = hero->levelManager();
    // Nowhere on the floor is out of the boxes' reach: the hero stays away until the first round is over.
    hero->node().setActive(false);
    bool open = false;
    for (int i = 0; i < 60 * 60 && !open; ++i) {
        step();
        // Shattered boxes are inactive and findAll passes over them, so an empty result means the
        // round's boxes are gone. The time limit below rules out a match before the first attack
        // has begun.
        open = !villain->attackinig && !villain->hurt && engine->findAll<boxHurtPlayer>().empty() && villain->round == 1 &&
               engine->time().time() > 5;
    }
    ASSERT_TRUE(open);
    const int health = lm->healthCount;
    hero->node().setPosition({villain->node().position().x, 5.5f, 0});
    hero->node().setActive(true);
    // Any speed kept from before would carry the hero sideways; from rest it drops straight onto
    // the villain.
    hero->body()->setVelocity({0, 0});
    float rise = 0;
    for (int i = 0; i < 120 && villain->healthCount == 5; ++i) step();
    // The bounce may show only in the steps after the hit, so the highest upward speed of three
    // more steps is kept.
    for (int i = 0; i < 3; ++i) {
        step();
        rise = std::max(rise, hero->body()->velocity().y);
    }
    EXPECT_EQ(villain->healthCount, 4) << "the stomp is a hit";
    EXPECT_EQ(villain->round, 2);
    EXPECT_GT(rise, 5) << "and bounces the hero off";
    for (int i = 0; i < 30; ++i) step();
    EXPECT_EQ(lm->healthCount, health) << "its body does not hurt the hero it was just hit by";
}

// ---- the recorded death ---------------------------------------------------------------------------------

TEST(VillainReplay, TheRecordedDeathComesInALaterRoundAndTheFightStartsOverAtRoundOne) {
    // Each round is read on a change of respawning: when it turns on, the villain still holds the
    // round of the death, and when it turns off, the round the fight starts again with. With
    // exactly one death in the run, each value is written once.
    int roundAtDeath = 0, roundAfter = 0;
    bool wasRespawning = false;
    // The run is capped at 14400 frames, four minutes at 60 a second.
    test::LevelReplay run = test::playLevelReplay("Level26", "Level26-death.replay", test::headlessConfig(), 60 * 240, [&](PlayerController& hero) {
        VillainController* v = VillainController::instance;
        LevelManager* lm = hero.levelManager();
        if (!v || !lm) return;
        if (lm->respawning && !wasRespawning) roundAtDeath = v->round;
        if (!lm->respawning && wasRespawning) roundAfter = v->round;
        wasRespawning = lm->respawning;
    });
    EXPECT_EQ(run.deaths, 1);
    EXPECT_GE(roundAtDeath, 2) << "the life is lost after the first round";
    EXPECT_EQ(roundAfter, 1);
    ASSERT_TRUE(LevelClear::instance);
    EXPECT_EQ(LevelClear::instance->BossName, "Villain") << "and the fight is still won";
}

}  // namespace
