// The snow beast's fight: its landings and the icicles they bring down round by round, the purple
// icicle kicked into it or away from it, its touch that hurts and throws the hero back, the row
// growing back, and a death of the hero resetting the row and the beast. Each test stands the real
// fight template in a small level, the hero well away from the row unless the test needs it near.
#include <set>

#include "bosses/Boss3Controller.h"
#include "bosses/IcicleBossController.h"
#include "bosses/PurpleIcicleSript.h"
#include "flow/LevelClear.h"
#include "flow/LoadLevel.h"
#include "level/HeroScene.h"
#include "level/ResetOnRespawn.h"
#include "level/Visuals.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"

using namespace eng;

namespace {

const char* kResults = R"({"name":"Results","components":[{"type":"Canvas"}],"children":[{"template":"UI/LevelClear","name":"LevelClear"}]})";
constexpr float kPurpleSlotX = -2.5f;  // the row's last slot, left of the beast standing at 0

uint64_t key(const Object& o) { return (uint64_t(o.objectId().index) << 32) | o.objectId().gen; }

struct JumperTest : test::HeroScene {
    Boss3Controller* boss = nullptr;
    IcicleBossController* row = nullptr;

    void TearDown() override {
        LoadLevel::LoadedLevelName.clear();
        test::HeroScene::TearDown();
    }

    // The fight with the beast's feet at the origin and its fields overridden; the hero at heroX.
    void fight(const std::string& fields = "{}", float heroX = -30, const std::string& rowFields = "{}") {
        LoadLevel::LoadedLevelName = "Level 22";
        std::string json = R"({"template":"Bosses/JumperFight","name":"Fight","overrides":{"Boss3":{"Boss3Controller":)" + fields +
                           R"(},"Icicle Row":{"IcicleBossController":)" + rowFields + "}}}";
        build(heroX, 0.05f, json + "," + kResults, R"(,"BossLevel":true)");
        boss = engine->findFirst<Boss3Controller>(true);
        row = engine->findFirst<IcicleBossController>(true);
        ASSERT_TRUE(boss && row);
        step();
    }

    // Icicles that have left the row and are still in the world.
    std::vector<PurpleIcicleSript*> loose() {
        std::vector<PurpleIcicleSript*> out;
        for (PurpleIcicleSript* p : engine->findAll<PurpleIcicleSript>())
            if (p->shouldFall && !p->node().destroyed()) out.push_back(p);
        return out;
    }
    PurpleIcicleSript* purpleOne() {
        for (PurpleIcicleSript* p : loose())
            if (p->purple) return p;
        return nullptr;
    }
    bool stuckInFloor(PurpleIcicleSript* p) {
        Body* b = p ? p->rigidbody.get() : nullptr;
        return b && !p->node().parent() && b->gravityScale() == 0 && p->node().position().y < 1.5f;
    }
    // Runs until the purple icicle stands in the floor; nullptr if it never does.
    PurpleIcicleSript* untilStuck(double limit = 20) {
        double end = engine->time().time() + limit;
        while (engine->time().time() < end) {
            step();
            if (PurpleIcicleSript* p = purpleOne(); p && stuckInFloor(p)) return p;
        }
        return nullptr;
    }

    struct Landing {
        int icicles = 0;    // icicles let go by this landing (within its 0.5 s)
        bool purple = false;
    };
    // Watches the beast land `count` times (at most `limit` seconds), then one more jump cycle,
    // and tells what each landing brought down; `extra` counts landings past `count`.
    std::vector<Landing> watchLandings(int count, int& extra, double limit = 40) {
        std::vector<Landing> out;
        std::set<uint64_t> seen;
        for (PurpleIcicleSript* p : loose()) seen.insert(key(*p));
        bool wasUp = boss->watchGround;
        double end = engine->time().time() + limit, quietUntil = -1;
        extra = 0;
        while (engine->time().time() < end) {
            step();
            if (wasUp && !boss->watchGround) {
                if (int(out.size()) < count) out.push_back({});
                else ++extra;
                if (int(out.size()) == count && quietUntil < 0) quietUntil = engine->time().time() + 4;
            }
            wasUp = boss->watchGround;
            for (PurpleIcicleSript* p : loose()) {
                if (!seen.insert(key(*p)).second || out.empty()) continue;
                out.back().icicles += 1;
                if (p->purple) out.back().purple = true;
            }
            if (quietUntil > 0 && engine->time().time() > quietUntil) break;
        }
        return out;
    }

    // The kick as a player does it: the button, and the kick volume its animation shows.
    void kick() {
        press("Kick");
        step();
        press("Kick", false);
        hero->ShowKick();
        step(3);  // a physics step or two: the volume meets the icicle
    }
};

// ---- the landings, round by round -------------------------------------------------------------

TEST_F(JumperTest, LandingsBringDownIciclesAndThePurpleOneAfterTheRoundsCount) {
    struct Case {
        int round;
        const char* fields;
        std::vector<Landing> expected;  // per landing: icicles let go, and whether the purple one came
    };
    const Case cases[] = {
        {1, R"({"jumpTime":1,"JumpSpeed":6,"Round1Icicle":3})", {{1, false}, {1, false}, {1, true}}},
        {2, R"({"jumpTime":1,"JumpSpeed":6,"Round2Icicle":2})", {{1, false}, {1, true}}},
        // The last round: two icicles a landing, the second half a second after the first, an
        // ordinary one even on the purple landing.
        {3, R"({"jumpTime":1,"JumpSpeed":6,"Round3Icicle":2})", {{2, false}, {2, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("round " + std::to_string(c.round));
        restart();
        fight(c.fields);
        if (HasFatalFailure()) return;
        boss->round = c.round;
        int extra = 0;
        std::vector<Landing> got = watchLandings(int(c.expected.size()), extra);
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].icicles, c.expected[i].icicles) << "landing " << i + 1;
            EXPECT_EQ(got[i].purple, c.expected[i].purple) << "landing " << i + 1;
        }
        EXPECT_EQ(extra, 0) << "after the purple icicle the beast stands still";
        EXPECT_TRUE(Boss3Controller::isDead);
        EXPECT_FALSE(boss->jumping());
        EXPECT_EQ(boss->rocks, 0);
        PurpleIcicleSript* purple = untilStuck(0.1);
        ASSERT_NE(purple, nullptr) << "the purple icicle stands in the floor";
        EXPECT_NEAR(purple->node().position().x, kPurpleSlotX, 0.01) << "the last icicle of the row";
        EXPECT_TRUE(PurpleIcicleSript::anotherExists);
    }
}

// ---- the purple icicle, kicked -----------------------------------------------------------------

TEST_F(JumperTest, PurpleIcicleKickedFromTheLeftHitsTheBeastWhichBlinksThenJumpsFaster) {
    fight(R"({"jumpTime":3,"JumpSpeed":6,"Round1Icicle":1})");
    PurpleIcicleSript* ice = untilStuck();
    ASSERT_NE(ice, nullptr);
    Vec3 at = ice->node().position();
    Handle<Node> held(&ice->node());
    heroNode().setPosition({at.x - 0.9f, 0.05f, 0});
    step(5);
    kick();
    EXPECT_EQ(ice->node().name, "ReboundStone");
    Vec2 v = ice->rigidbody->velocity();
    EXPECT_NEAR(v.x, boss->node().position().x - at.x, 0.05) << "reaches the beast in a second";
    EXPECT_TRUE(PurpleIcicleSript::anotherExists) << "still in the field until it breaks";
    runFor(1.2);
    EXPECT_EQ(boss->healthCount, 2);
    EXPECT_EQ(boss->round, 2);
    EXPECT_EQ(boss->rocks, 0);
    EXPECT_TRUE(boss->dontHurt());
    EXPECT_TRUE(boss->blinking());
    EXPECT_FALSE(held) << "it broke on the beast";
    EXPECT_NEAR(boss->jumpTime, 1.0f, 1e-4f) << "3 s less two thirds of it";
    EXPECT_FALSE(boss->watchGround) << "standing while it blinks";
    runFor(2.5);
    EXPECT_FALSE(boss->dontHurt());
    EXPECT_TRUE(boss->watchGround) << "the blink ends with a jump";
    EXPECT_FALSE(Boss3Controller::isDead);
    EXPECT_TRUE(boss->jumping());
}

TEST_F(JumperTest, ThirdHitBlowsTheBeastUpAndClearsTheLevelByItsName) {
    fight(R"({"jumpTime":3,"JumpSpeed":6,"Round1Icicle":1})");
    PurpleIcicleSript* ice = untilStuck();
    ASSERT_NE(ice, nullptr);
    boss->healthCount = 1;
    Timer::stop = false;
    heroNode().setPosition({ice->node().position().x - 0.9f, 0.05f, 0});
    step(5);
    kick();
    runFor(1.2);
    EXPECT_LE(boss->healthCount, 0);
    EXPECT_FALSE(boss->node().activeSelf());
    EXPECT_NE(engine->find("JumperBurst"), nullptr);
    EXPECT_FALSE(Timer::stop);
    runFor(1.0);
    EXPECT_TRUE(Timer::stop);
    ASSERT_TRUE(LevelClear::instance);
    EXPECT_EQ(LevelClear::instance->BossName, "Boss3");
}

TEST_F(JumperTest, PurpleIcicleKickedFromTheRightFliesAwayAndTheBeastJumpsAtOnce) {
    fight(R"({"jumpTime":3,"JumpSpeed":6,"Round1Icicle":1})");
    PurpleIcicleSript* ice = untilStuck();
    ASSERT_NE(ice, nullptr);
    Handle<Node> held(&ice->node());
    heroNode().setPosition({ice->node().position().x + 0.9f, 0.05f, 0});
    axis(-1);
    step(2);
    axis(0);
    heroNode().setPosition({ice->node().position().x + 0.9f, 0.05f, 0});
    step(3);
    ASSERT_FALSE(hero->facingRight());
    kick();
    EXPECT_EQ(ice->node().name, "ReboundStone");
    Vec2 v = ice->rigidbody->velocity();
    EXPECT_NEAR(v.x, -9, 0.3);
    EXPECT_GT(v.y, 3);
    EXPECT_FALSE(PurpleIcicleSript::anotherExists);
    EXPECT_TRUE(boss->watchGround) << "the beast jumps again without a hit";
    EXPECT_EQ(boss->healthCount, 3);
    runFor(2.1);
    EXPECT_FALSE(held) << "gone after 2 s";
}

// If the hero walks into the purple icicle instead of kicking it, the icicle breaks and hurts;
// once the hero's blink is over, the beast, with nothing left to wait for, jumps again.
TEST_F(JumperTest, PurpleIcicleBrokenOnTheHeroLetsTheBeastJumpAgainAfterTheHerosBlink) {
    fight(R"({"jumpTime":3,"JumpSpeed":6,"Round1Icicle":1})");
    PurpleIcicleSript* ice = untilStuck();
    ASSERT_NE(ice, nullptr);
    heroNode().setPosition({ice->node().position().x - 1.2f, 0.05f, 0});
    int health = lm->healthCount;
    axis(1);
    for (int i = 0; i < 60 && lm->healthCount == health; ++i) step();
    axis(0);
    EXPECT_EQ(lm->healthCount, health - 1);
    EXPECT_FALSE(PurpleIcicleSript::anotherExists);
    EXPECT_TRUE(Boss3Controller::isDead) << "waiting while the hero blinks";
    runFor(lm->FlickerTime + 0.3);
    EXPECT_FALSE(Boss3Controller::isDead);
    EXPECT_TRUE(boss->jumping());
    EXPECT_EQ(boss->healthCount, 3);
}

// ---- the beast's touch ----------------------------------------------------------------------------

TEST_F(JumperTest, TouchingTheBeastHurtsAndThrowsTheHeroAsideOrHighUp) {
    struct Case {
        const char* name;
        Vec3 start;      // the hero's position
        float axis;      // held until the touch
        float throwX;    // expected sideways speed
        bool thrownUp;   // came down on top: thrown up at 12
    };
    const Case cases[] = {
        {"from the left", {-1.6f, 0.05f, 0}, 1, -2, false},
        {"from the right", {1.6f, 0.05f, 0}, -1, 2, false},
        {"on top", {0.3f, 3.5f, 0}, 0, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        fight(R"({"jumpTime":30})");
        if (HasFatalFailure()) return;
        heroNode().setPosition(c.start);
        int health = lm->healthCount;
        axis(c.axis);
        int frames = 0;
        while (lm->healthCount == health && frames++ < 120) step();
        axis(0);
        ASSERT_EQ(lm->healthCount, health - 1) << "one touch, one health";
        Vec2 v = velocity();
        EXPECT_NEAR(v.x, c.throwX, 0.3);
        if (c.thrownUp) EXPECT_GT(v.y, 10);
        else EXPECT_LE(v.y, 0.1f);
        float y0 = heroNode().position().y;
        runFor(0.3);
        if (c.thrownUp) EXPECT_GT(heroNode().position().y, y0 + 1);
        EXPECT_GT(std::fabs(heroNode().position().x - c.start.x), 0.2f) << "thrown away from the beast";
    }
}

// ---- the row ----------------------------------------------------------------------------------------

TEST_F(JumperTest, RowKeepsItsSlotsAndADroppedIcicleGrowsBackInItsOwnSlotFadingIn) {
    fight(R"({"jumpTime":100})", -30, R"({"numberOfIcicle":5,"distanceBetween":0.7})");
    step();
    ASSERT_EQ(row->node().childCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(row->node().child(i)->name, std::to_string(i));
        EXPECT_NEAR(row->node().child(i)->localPosition().x, 0.7f * i, 1e-5f);
    }
    // Two icicles picked half a second apart each grow back in their own slot 0.3 s later.
    row->MakeTheFall();
    runFor(0.5);
    row->MakeTheFall();
    runFor(0.35);
    ASSERT_EQ(row->node().childCount(), 5);
    Node* fresh = nullptr;
    for (int i = 0; i < 5; ++i) {
        Node* c = row->node().child(i);
        EXPECT_EQ(c->name, std::to_string(i)) << "children stay in slot order";
        EXPECT_NEAR(c->localPosition().x, 0.7f * i, 1e-5f);
        if (visuals::color(*c).a < 1 && (!fresh || visuals::color(*c).a < visuals::color(*fresh).a)) fresh = c;
    }
    ASSERT_NE(fresh, nullptr) << "the second new icicle is still fading in";
    EXPECT_EQ(visuals::color(*fresh).a, 0) << "invisible for its first half second";
    Handle<Node> watched(fresh);
    double hidden = engine->time().time();
    while (watched && visuals::color(*watched).a == 0 && engine->time().time() - hidden < 2) step();
    EXPECT_NEAR(engine->time().time() - hidden, 0.45, 0.1) << "it starts to show half a second after it grew";
    int frames = 0;
    while (watched && visuals::color(*watched).a < 1 && frames < 80) {
        step();
        ++frames;
    }
    EXPECT_NEAR(frames, 49, 2) << "0.02 a frame";
    EXPECT_EQ(visuals::color(*watched).a, 1.0f) << "exactly opaque, and no further";
    // The purple one is always the icicle of the highest slot present.
    row->purple = true;
    row->MakeTheFall();
    EXPECT_FALSE(row->purple);
    PurpleIcicleSript* purple = purpleOne();
    ASSERT_NE(purple, nullptr);
    EXPECT_NEAR(purple->node().position().x, row->node().position().x + 2.8f, 1e-4f);
}

// ---- the hero's death ---------------------------------------------------------------------------------

TEST_F(JumperTest, DeathOfTheHeroClearsTheFallenIciclesAndRestartsTheFightAtRoundOne) {
    fight(R"({"jumpTime":1,"JumpSpeed":6,"Round1Icicle":2})");
    ASSERT_NE(untilStuck(), nullptr);
    boss->round = 3;  // as if deep in the fight
    boss->healthCount = 1;
    boss->jumpTime = 0.86f;
    row->MakeTheFall();  // one more on its way down
    step();
    ASSERT_GE(loose().size(), 2u);
    lm->healthCount = 1;
    lm->HurtPlayer(1);
    step(2);
    EXPECT_TRUE(loose().empty()) << "every icicle out of the row is gone";
    EXPECT_FALSE(PurpleIcicleSript::anotherExists);
    EXPECT_TRUE(Boss3Controller::isDead);
    for (int i = 0; i < 60 * 8 && lm->healthCount <= 0; ++i) step();
    ASSERT_GT(lm->healthCount, 0) << "the hero came back";
    runFor(1.0);
    EXPECT_EQ(boss->healthCount, boss->maxHealth);
    EXPECT_EQ(boss->round, 1);
    EXPECT_EQ(boss->rocks, 0);
    EXPECT_NEAR(boss->jumpTime, 1.0f, 1e-5f) << "the fight's first pace";
    EXPECT_EQ(row->node().childCount(), row->numberOfIcicle) << "the row is whole again";
    runFor(0.2);
    EXPECT_FALSE(Boss3Controller::isDead);
    EXPECT_TRUE(boss->jumping()) << "the jump cycle runs again";
    int extra = 0;
    std::vector<Landing> got = watchLandings(2, extra, 10);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].icicles, 1) << "round 1 again: one icicle a landing";
    EXPECT_TRUE(got[1].purple);
}

// A beast beaten just before the hero dies comes back whole, at the fight's first pace, and its
// defeat no longer clears the level.
TEST_F(JumperTest, BeatenBeastBroughtBackByTheRespawnStartsAgainAtItsFirstPace) {
    fight(R"({"jumpTime":3,"JumpSpeed":6,"Round1Icicle":1})");
    boss->jumpTime = 0.86f;  // as after two hits
    boss->healthCount = 1;
    PurpleIcicleSript* ice = untilStuck();
    ASSERT_NE(ice, nullptr);
    Timer::stop = false;
    heroNode().setPosition({ice->node().position().x - 0.9f, 0.05f, 0});
    step(5);
    kick();
    runFor(1.2);
    ASSERT_FALSE(boss->node().activeSelf());
    lm->healthCount = 0;  // the hero died in the two seconds
    boss->node().setActive(true);
    boss->get<ResetOnRespawn>()->ResetObject();
    lm->healthCount = 2;
    runFor(2.5);
    ASSERT_TRUE(LevelClear::instance);
    EXPECT_EQ(LevelClear::instance->BossName, "") << "the old defeat does not clear the level";
    EXPECT_EQ(boss->healthCount, 3);
    EXPECT_NEAR(boss->jumpTime, 3.0f, 1e-5f);
    EXPECT_TRUE(boss->barRunning());
    EXPECT_TRUE(boss->jumping());
}

}  // namespace
