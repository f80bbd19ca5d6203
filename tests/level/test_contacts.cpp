// The hero's contacts with pickups and checkpoints, and the damage components' rules.
#include "level/CheckpointController.h"
#include "level/FacingHurtPlayer.h"
#include "level/HeroScene.h"
#include "level/HurtPlayer.h"
#include "level/SheildHurtEnemy.h"
#include "flow/LevelClear.h"
#include "level/CameraController.h"
#include "platform/core/Log.h"
#include "state/PreferenceStore.h"
#include "state/SavedKeys.h"
#include "support/ContactProbe.h"

using namespace eng;

namespace {

using state::PreferenceStore;
using state::SavedKeys;

struct ContactsTest : test::HeroScene {
    // Runs right until the object is gone or inactive (at most two seconds).
    void runInto(const char* name) {
        axis(1);
        for (int i = 0; i < 120; ++i) {
            Node* n = engine->find(name);
            if (!n) break;
            step();
        }
        axis(0);
    }
    // A probe after the hero's controller: it sees each contact event once the hero has handled it.
    test::ContactProbe* probeOnHero() { return heroNode().add<test::ContactProbe>(); }
};

// A pickup standing where the hero stands.
std::string pickup(const char* name, const char* tag, float x = 0) {
    return std::string(R"({"name":")") + name + R"(","tag":")" + tag + R"(","position":[)" + std::to_string(x) +
           R"(,0.6],"components":[{"type":"BoxCollider","isTrigger":true,"size":[0.6,0.6]}]})";
}

TEST_F(ContactsTest, HealthPickupAtFullHealthIsUsedUpWithoutGain) {
    struct Case {
        int health;
        int after;
        bool shield;
    } cases[] = {{3, 3, true}, {2, 3, true}, {1, 2, false}};
    for (const Case& c : cases) {
        restart();
        build(-3, 0.05f, pickup("Heart", "HealthUP"));
        step();
        lm->healthCount = c.health;
        PlayerController::waitBGM = false;
        axis(1);
        for (int i = 0; i < 60 && engine->find("Heart"); ++i) step();
        EXPECT_EQ(engine->find("Heart"), nullptr) << "the pickup is used up";
        EXPECT_EQ(lm->healthCount, c.after) << "from " << c.health;
        if (c.health == 2) {
            EXPECT_TRUE(PlayerController::waitBGM) << "the music stays off while the drum plays";
            EXPECT_GT(hero->shieldAudio()->oneShotCount(), 0);
        }
        axis(0);
    }
}

// A checkpoint counts once, and not when the kick volume reaches it first.
TEST_F(ContactsTest, CheckpointPassedOnceAndNotByTheKick) {
    build(-3, 0.05f, R"({"name":"Flag","tag":"Checkpoint","position":[0,1],"components":[
        {"type":"BoxCollider","isTrigger":true,"size":[0.6,2]},{"type":"CheckpointController"}]})");
    step();
    Node* flag = engine->find("Flag");
    // The kick volume alone touches the flag: no pass.
    hero->Kick->setActive(true);
    heroNode().setPosition({-0.9f, 0.05f, 0});
    step(3);
    EXPECT_EQ(flag->tag, "Checkpoint");
    EXPECT_FALSE(flag->get<CheckpointController>()->passed);
    hero->Kick->setActive(false);
    step(2);
    axis(1);
    for (int i = 0; i < 60 && flag->tag == "Checkpoint"; ++i) step();
    EXPECT_EQ(flag->tag, "CheckpointPassed");
    EXPECT_TRUE(flag->get<CheckpointController>()->passed);
    EXPECT_NEAR(hero->respawnPosition().x, 0, 1e-3);
}

// Each row: the hero's state and the component's settings, and what a touch does.
TEST_F(ContactsTest, HurtPlayerDefeatRules) {
    struct Case {
        const char* name;
        bool trigger, kicking, shield, deathEffect, destoyable;
        int damage;
        bool destroyed;
        int healthAfter;
    } cases[] = {
        {"Walker", false, true, false, true, false, 1, true, 2},       // kicked walker: destroyed, no harm
        {"Rocket", false, true, false, true, false, 1, true, 1},       // rocket by collision: hurts and explodes
        {"Spikes", true, false, false, false, false, 1, false, 1},     // plain hazard hurts
        {"Crate", false, false, true, true, true, 1, true, 3},         // shielded hero destroys a destructible
        {"Spikes", true, false, true, false, false, 1, false, 3},      // the shield takes no damage
    };
    for (const Case& c : cases) {
        restart();
        std::string json = std::string(R"({"name":")") + c.name + R"(","position":[1.2,0.5],"components":[{"type":"BoxCollider","size":[0.8,1],"isTrigger":)" +
                           (c.trigger ? "true" : "false") + R"(},{"type":"HurtPlayer","damageToGive":)" + std::to_string(c.damage) +
                           (c.deathEffect ? R"(,"deathSplosion":"StoneCollect")" : "") + (c.destoyable ? R"(,"destoyable":true)" : "") + "}]}";
        build(0, 0.05f, json, R"(,"BossLevel":true)");
        step();
        lm->healthCount = c.shield ? 3 : 2;
        step();
        if (c.kicking) tap("Kick");
        axis(1);
        Node* thing = engine->find(c.name);
        ASSERT_NE(thing, nullptr);
        for (int i = 0; i < 30; ++i) step();
        EXPECT_EQ(engine->find(c.name) == nullptr, c.destroyed) << c.name;
        EXPECT_EQ(lm->healthCount, c.healthAfter) << c.name;
        axis(0);
    }
}

TEST_F(ContactsTest, FacingHurtPlayerKickedFromTheFrontOrBehind) {
    struct Case {
        const char* name;
        float enemyX;  // unturned enemies face -x: in front of a hero on their left
        bool grounded;
        bool hurts;
    } cases[] = {
        {"Boar", 1, true, false},         // from the front
        {"Boar", -1, true, true},         // from behind
        {"Stegasaurus", 1, false, true},  // airborne kick on a stegosaurus
        {"Stegasaurus", 1, true, false},
    };
    for (const Case& c : cases) {
        restart();
        build(0, 0.05f, std::string(R"({"name":")") + c.name + R"(","position":[)" + std::to_string(c.enemyX) +
                            R"(,0.5],"components":[{"type":"FacingHurtPlayer","damageToGive":1,"deathSplosion":"StoneCollect"}]})",
              R"(,"BossLevel":true)");
        step();
        auto* enemy = engine->find(c.name)->get<FacingHurtPlayer>();
        if (!c.grounded) {
            heroNode().setPosition(heroNode().position() + Vec3{0, 3, 0});
            step();
        }
        tap("Kick");
        ASSERT_TRUE(hero->kicking());
        ASSERT_EQ(hero->isGrounded(), c.grounded) << c.name;
        Contact contact;
        contact.other = &heroNode();
        contact.otherCollider = heroNode().get<Collider>();
        enemy->onTriggerEnter(contact);
        EXPECT_EQ(lm->healthCount, c.hurts ? 1 : 2) << c.name << " at " << c.enemyX;
        runFor(0.1);
        EXPECT_EQ(engine->find(c.name), nullptr) << "a kick with a death effect always destroys it";
    }
}

TEST_F(ContactsTest, StompOnSheildHurtEnemyHurtsAndLeavesItAlive) {
    build(0, 0.05f, R"({"name":"Hedgehog","position":[5,0.5],"components":[{"type":"SheildHurtEnemy","damageToGive":1,"deathSplosion":"StoneCollect"}]})",
          R"(,"BossLevel":true)");
    step();
    auto* enemy = engine->find("Hedgehog")->get<SheildHurtEnemy>();
    enemy->Jumped();
    EXPECT_EQ(lm->healthCount, 1);
    runFor(0.2);
    EXPECT_NE(engine->find("Hedgehog"), nullptr);
}

// Shielded, the hero touches the enemy again before it is gone: it dies once, with one effect.
TEST_F(ContactsTest, AnEnemyTheShieldMeetsTwiceDiesOnce) {
    build(0, 0.05f, R"({"name":"Hedgehog","position":[5,0.5],"components":[{"type":"SheildHurtEnemy","damageToGive":1,"deathSplosion":"StoneCollect","deathSpeed":0.3}]})");
    step();
    lm->healthCount = 3;
    step();
    ASSERT_TRUE(hero->shieldUp());
    auto* enemy = engine->find("Hedgehog")->get<SheildHurtEnemy>();
    Contact contact;
    contact.other = &heroNode();
    contact.otherCollider = heroNode().get<Collider>();
    enemy->onContactBegin(contact);
    runFor(0.1);
    enemy->onTriggerEnter(contact);
    runFor(0.5);
    int effects = 0;
    for (Node* n : engine->roots()) effects += n->name == "StoneCollect";
    EXPECT_EQ(effects, 1);
    EXPECT_FALSE(engine->find("Hedgehog", true)->activeSelf());
}

// Stones count in the saved values the moment they are picked up; a story paper saves its key.
TEST_F(ContactsTest, StonesAndStoryPapersAreSavedAtOnce) {
    const std::string story = SavedKeys::story("7");
    build(-3, 0.05f, pickup("Stone A", "VarooStone", -1.5f) + "," + pickup("Stone B", "VarooStone", 0) + "," +
                         R"({"name":"Paper","tag":"PaperLevel","position":[1.5,0.6],"components":[
                            {"type":"BoxCollider","isTrigger":true,"size":[0.6,0.6]},{"type":"CollectionPaper","storyID":"7"}]})");
    step();
    ASSERT_TRUE(PreferenceStore::SetInt(SavedKeys::kVarooStones, 4));  // stones of earlier levels
    EXPECT_EQ(PreferenceStore::GetInt(SavedKeys::kLevelStone), 0);
    runInto("Stone A");
    EXPECT_EQ(engine->find("Stone A"), nullptr);
    EXPECT_EQ(PreferenceStore::GetInt(SavedKeys::kLevelStone), 1);
    EXPECT_EQ(PreferenceStore::GetInt(SavedKeys::kVarooStones), 5);
    EXPECT_NE(engine->find("StoneCollect"), nullptr) << "the pickup effect shows";
    runInto("Stone B");
    EXPECT_EQ(PreferenceStore::GetInt(SavedKeys::kVarooStones), 6);
    EXPECT_EQ(PreferenceStore::GetInt(story), 0);
    runInto("Paper");
    EXPECT_EQ(PreferenceStore::GetInt(story), 1);
    ASSERT_NE(engine->find("Paper", true), nullptr);
    EXPECT_FALSE(engine->find("Paper", true)->activeSelf());
    EXPECT_NE(engine->find("PaperCollect"), nullptr);
    runFor(3.1);
    EXPECT_EQ(engine->find("StoneCollect"), nullptr) << "pickup effects go after 3 s";
    EXPECT_EQ(engine->find("PaperCollect"), nullptr);
}

// A paper without its component, or with no key, is reported; it is still picked up.
TEST_F(ContactsTest, StoryPaperWithoutItsKeyIsReported) {
    struct Case {
        const char* component;
        const char* message;
    } cases[] = {{"", "needs a CollectionPaper"}, {R"(,{"type":"CollectionPaper"})", "CollectionPaper.prefsKey"}};
    for (const Case& c : cases) {
        restart();
        build(-1.5f, 0.05f, std::string(R"({"name":"Paper","tag":"PaperLevel","position":[0,0.6],"components":[
                            {"type":"BoxCollider","isTrigger":true,"size":[0.6,0.6]})") + c.component + "]}");
        LogCapture log;
        step();
        runInto("Paper");
        EXPECT_TRUE(log.contains(c.message, LogLevel::Error)) << c.message;
        EXPECT_FALSE(engine->find("Paper", true)->activeSelf());
        EXPECT_FALSE(PreferenceStore::HasKey(""));
    }
}

// Grass: -3 running speed; the entering step lowers the jump by 2, each later step by
// bushLowJump. The shield walks through grass at full speed. Leaving restores both.
TEST_F(ContactsTest, GrassSlowsTheHeroAndLowersItsJumpUnlessShielded) {
    for (bool shielded : {false, true}) {
        restart();
        build(-3, 0.05f, R"({"name":"Grass","template":"Props/TallGrass","position":[0,0]})");
        hero->bushLowJump = 5;
        step();
        if (shielded) lm->healthCount = 3;
        step();
        ASSERT_EQ(hero->Shield->activeSelf(), shielded);
        const float start = hero->startJumpSpeed();
        ASSERT_EQ(start, 14);
        std::vector<std::pair<std::string, float>> seen;  // trigger event, jump speed after it
        probeOnHero()->react = [&](test::ContactProbe&, const std::string& kind, const Contact& ct) {
            if (ct.otherCollider && ct.otherCollider->node().name == "Grass") seen.emplace_back(kind, hero->jumpSpeed);
        };
        axis(1);
        float inGrassSpeed = 0;
        for (int i = 0; i < 120 && heroNode().position().x < 3; ++i) {
            step();
            if (std::abs(heroNode().position().x) < 0.3f) {
                inGrassSpeed = velocity().x;
                EXPECT_TRUE(hero->playGrassSound());
            }
        }
        ASSERT_GE(seen.size(), 3u);
        EXPECT_EQ(seen[0].first, "enter");
        EXPECT_EQ(seen[0].second, shielded ? start : start - 2);
        EXPECT_EQ(seen[1].first, "tstay");
        EXPECT_EQ(seen[1].second, shielded ? start : start - 5);
        EXPECT_NEAR(inGrassSpeed, shielded ? 6 : 3, 1e-3) << "shielded " << shielded;
        EXPECT_EQ(seen.back().first, "exit");
        EXPECT_EQ(hero->jumpSpeed, start);
        EXPECT_EQ(hero->moveFactor(), 0);
        EXPECT_FALSE(hero->playGrassSound());
        EXPECT_NEAR(velocity().x, 6, 1e-3);
        axis(0);
    }
}

// In a hiding bush the hero (layer 9) and the enemies (layer 11) pass through each other; on
// leaving the bush, and when the hero is disabled inside it, they collide again.
TEST_F(ContactsTest, HidingBushSwitchesHeroAndEnemyLayers) {
    build(-3, 0.05f, R"({"name":"Bush","template":"Props/HidingBush","position":[0,0]})");
    PhysicsWorld* world = engine->service<PhysicsWorld>();
    ASSERT_NE(world, nullptr);
    step();
    ASSERT_TRUE(world->layersCollide(9, 11));
    axis(1);
    for (int i = 0; i < 120 && heroNode().position().x < 0; ++i) step();
    EXPECT_FALSE(world->layersCollide(9, 11)) << "hidden in the bush";
    step(5);
    EXPECT_FALSE(world->layersCollide(9, 11)) << "staying keeps it hidden";
    for (int i = 0; i < 120 && heroNode().position().x < 3; ++i) step();
    EXPECT_TRUE(world->layersCollide(9, 11)) << "out of the bush";
    axis(-1);
    for (int i = 0; i < 120 && heroNode().position().x > 0; ++i) step();
    ASSERT_FALSE(world->layersCollide(9, 11));
    hero->setEnabled(false);
    EXPECT_TRUE(world->layersCollide(9, 11)) << "the disable reset restores the layers";
}

// While the shield is up a pushing robot is destroyed (through the HurtPlayer on its parent)
// and the hero is not pushed. The robot has no death effect, so its own rules never remove it.
TEST_F(ContactsTest, ShieldedHeroDestroysAPushingRobot) {
    build(0, 0.05f, R"({"name":"Robot","tag":"RobotPush","position":[1.5,0.75],"components":[
        {"type":"Body","bodyType":"kinematic"},{"type":"HurtPlayer","damageToGive":1}],
        "children":[{"name":"Hull","components":[{"type":"BoxCollider","size":[1,1.5]}]}]})");
    step();
    lm->healthCount = 3;
    step();
    ASSERT_TRUE(hero->Shield->activeSelf());
    axis(1);
    Node* robot = engine->find("Robot");
    for (int i = 0; i < 60 && robot->activeSelf(); ++i) step();
    EXPECT_FALSE(robot->activeSelf()) << "the robot is destroyed";
    EXPECT_FALSE(hero->ignoreInput) << "and the hero is not pushed";
    EXPECT_EQ(hero->remainingDistance(), 0);
    EXPECT_EQ(lm->healthCount, 3);
}

// A fruit adds its coins once; its effect sits at the fruit, one unit in front of the hero.
TEST_F(ContactsTest, FruitAddsItsCoinsAndShowsItsEffectInFrontOfTheHero) {
    build(-2, 0.05f, R"({"name":"Fruit","template":"Pickups/Fruit","position":[0,0.6,0.5],
                        "overrides":{".":{"Fruit":{"coinValue":3}}}})");
    step();
    heroNode().setPosition({-2, 0.05f, -2});
    Node* fruit = engine->find("Fruit");
    axis(1);
    for (int i = 0; i < 120 && fruit->activeSelf(); ++i) step();
    ASSERT_FALSE(fruit->activeSelf());
    EXPECT_EQ(LevelManager::coinCount, 3);
    Node* fx = engine->find("CoinCollect");
    ASSERT_NE(fx, nullptr);
    EXPECT_NEAR(fx->position().x, 0, 1e-4);
    EXPECT_NEAR(fx->position().y, 0.6f, 1e-4);
    EXPECT_NEAR(fx->position().z, -1, 1e-4) << "the hero's depth + 1";
    step(70);
    EXPECT_EQ(engine->find("CoinCollect"), nullptr) << "gone after a second";
    EXPECT_EQ(LevelManager::coinCount, 3);
}

TEST_F(ContactsTest, TimeFreezePickupFreezesTheClock) {
    build(-2, 0.05f, R"({"name":"Freeze","template":"Pickups/TimeFreeze","position":[0,0.6]})");
    step();
    ASSERT_FALSE(Timer::froze);
    runInto("Freeze");
    EXPECT_TRUE(Timer::froze);
    EXPECT_FALSE(engine->find("Freeze", true)->activeSelf());
    Node* fx = engine->find("TimeFreezeEffect");
    ASSERT_NE(fx, nullptr);
    EXPECT_NEAR(fx->position().x, 0, 1e-4);
    runFor(3.1);
    EXPECT_EQ(engine->find("TimeFreezeEffect"), nullptr);
}

// The finish ends the level, the blue-star exit also stops game time; the kick volume reaching
// a finish alone does not count, and a level without its level clear is reported.
TEST_F(ContactsTest, FinishesCallTheLevelClear) {
    struct Case {
        const char* tag;
        bool levelClear;
        bool byKick;
        bool cleared;
        float timeScale;
    } cases[] = {
        {"Finish", true, false, true, 1},
        {"BlueStarFinish", true, false, true, 0},
        {"Finish", true, true, false, 1},
        {"BlueStarFinish", true, true, false, 1},
        {"Finish", false, false, false, 1},
    };
    for (const Case& c : cases) {
        restart();
        std::string finish = std::string(R"({"name":"Gate","tag":")") + c.tag +
                             R"(","position":[0,1],"components":[{"type":"BoxCollider","isTrigger":true,"size":[0.6,2]}]})";
        if (c.levelClear) finish += R"(,{"name":"Results","components":[{"type":"LevelClear"}]})";
        build(-3, 0.05f, finish);
        LogCapture log;
        step();
        ASSERT_EQ(LevelClear::instance != nullptr, c.levelClear);
        Timer::stop = false;  // the level is in play
        if (c.byKick) {
            hero->Kick->setActive(true);
            heroNode().setPosition({-0.9f, 0.05f, 0});
            step(5);
        } else {
            // Into the gate, letting go as the hero enters it: held input would start the clock again.
            probeOnHero()->react = [&](test::ContactProbe&, const std::string& kind, const Contact& ct) {
                if (kind == "enter" && ct.otherCollider && ct.otherCollider->node().name == "Gate") axis(0);
            };
            axis(1);
            for (int i = 0; i < 90 && heroNode().position().x < 0.5f; ++i) step();
            axis(0);
        }
        EXPECT_EQ(Timer::stop, c.cleared) << c.tag << (c.byKick ? " by kick" : "");
        EXPECT_EQ(engine->time().timeScale(), c.timeScale) << c.tag;
        if (!c.levelClear) {
            EXPECT_TRUE(log.contains("needs a LevelClear", LogLevel::Error));
        }
    }
    engine.reset();
    EXPECT_EQ(LevelClear::instance, nullptr) << "the level clear goes with its scene";
}

// The components other code reaches through a static instance forget it when their scene
// goes, so the next scene never reads a freed object.
TEST_F(ContactsTest, PublishedInstancesGoWithTheirScene) {
    build(0, 0.05f, R"({"name":"Flag","tag":"Checkpoint","position":[5,1],"components":[{"type":"BoxCollider","isTrigger":true},{"type":"CheckpointController"}]},
        {"name":"Results","components":[{"type":"LevelClear"}]},
        {"name":"Rig","components":[{"type":"CameraController"}],"children":[{"name":"Main Camera","children":[{"name":"1 - Background"}]}]})");
    step();
    ASSERT_EQ(PlayerController::instance, hero);
    ASSERT_NE(CheckpointController::instance, nullptr);
    ASSERT_NE(LevelClear::instance, nullptr);
    ASSERT_NE(CameraController::instance, nullptr);
    ASSERT_TRUE(load(R"({"objects":[{"name":"Empty"}]})")) << engine->lastContentError();
    step(2);
    EXPECT_EQ(PlayerController::instance, nullptr);
    EXPECT_EQ(CheckpointController::instance, nullptr);
    EXPECT_EQ(LevelClear::instance, nullptr);
    EXPECT_EQ(CameraController::instance, nullptr);
}

}  // namespace
