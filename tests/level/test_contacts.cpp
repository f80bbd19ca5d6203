// The hero's contacts with pickups and checkpoints, and the damage components' rules.
#include "level/CheckpointController.h"
#include "level/FacingHurtPlayer.h"
#include "level/HeroScene.h"
#include "level/HurtPlayer.h"
#include "level/SheildHurtEnemy.h"

using namespace eng;

namespace {

using ContactsTest = test::HeroScene;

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
        engine.reset();
        engine = std::make_unique<Engine>(test::headlessConfig());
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
            EXPECT_GT(hero->shieldAudio->oneShotCount(), 0);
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
    EXPECT_NEAR(hero->respawnPosition.x, 0, 1e-3);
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
        engine.reset();
        engine = std::make_unique<Engine>(test::headlessConfig());
        std::string json = std::string(R"({"name":")") + c.name + R"(","position":[1.2,0.5],"components":[{"type":"BoxCollider","size":[0.8,1],"isTrigger":)" +
                           (c.trigger ? "true" : "false") + R"(},{"type":"HurtPlayer","damageToGive":)" + std::to_string(c.damage) +
                           (c.deathEffect ? R"(,"deathSplosion":"StoneCollect")" : "") + (c.destoyable ? R"(,"destoyable":true)" : "") + "}]}";
        build(0, 0.05f, json, R"(,"BossLevel":true)");
        step();
        lm->healthCount = c.shield ? 3 : 2;
        step();
        hero->kicking = c.kicking;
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
        engine.reset();
        engine = std::make_unique<Engine>(test::headlessConfig());
        build(0, 0.05f, std::string(R"({"name":")") + c.name + R"(","position":[)" + std::to_string(c.enemyX) +
                            R"(,0.5],"components":[{"type":"FacingHurtPlayer","damageToGive":1,"deathSplosion":"StoneCollect"}]})",
              R"(,"BossLevel":true)");
        step();
        auto* enemy = engine->find(c.name)->get<FacingHurtPlayer>();
        hero->kicking = true;
        hero->isGrounded = c.grounded;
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

}  // namespace
