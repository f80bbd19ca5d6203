// Damage, the hurt flicker, death and the respawn timeline, the health meter and coins.
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/audio/Audio.h"

#include "level/CheckpointController.h"
#include "level/HeroScene.h"
#include "level/ResetOnRespawn.h"
#include "level/UIController.h"
#include "platform/core/Engine.h"
#include "platform/input/TouchButton.h"

using namespace eng;

namespace {

using LevelManagerTest = test::HeroScene;

bool heroPassesEnemies(Engine& e) { return !e.service<PhysicsWorld>()->layersCollide(9, 11); }

// At health 1, one point kills without a flicker; two points flicker, and both die next frame.
TEST_F(LevelManagerTest, DamageAtHealthOne) {
    struct Case {
        int damage;
        int health;
        bool flicker;
    } cases[] = {{1, 0, false}, {2, -1, true}};
    for (const Case& c : cases) {
        restart();
        build();
        step();
        ASSERT_EQ(lm->healthCount, 1);
        lm->HurtPlayer(c.damage);
        EXPECT_EQ(lm->healthCount, c.health);
        EXPECT_TRUE(hero->hurtSound->isPlaying());
        EXPECT_EQ(lm->dontHurt, c.flicker);
        EXPECT_EQ(hero->isHurt(), c.flicker);
        EXPECT_EQ(heroPassesEnemies(*engine), c.flicker);
        EXPECT_FALSE(lm->respawning);
        step();
        EXPECT_TRUE(lm->respawning) << "death detected the next frame";
        EXPECT_FALSE(heroNode().activeSelf());
    }
}

TEST_F(LevelManagerTest, HitsIgnoredWhileFlickeringOrShielded) {
    build(0, 0.05f, "", R"(,"BossLevel":true)");
    step();
    ASSERT_EQ(lm->healthCount, 2);
    lm->HurtPlayer(1);
    EXPECT_EQ(lm->healthCount, 1);
    lm->HurtPlayer(1);
    EXPECT_EQ(lm->healthCount, 1) << "second hit during the flicker";
    runFor(3.2);
    EXPECT_FALSE(lm->dontHurt) << "the flicker ends after FlickerTime";
    EXPECT_FALSE(heroPassesEnemies(*engine));
    lm->healthCount = 3;
    step();
    ASSERT_TRUE(hero->Shield->activeSelf());
    hero->hurtSound->stop();
    lm->HurtPlayer(2);
    EXPECT_EQ(lm->healthCount, 3);
    EXPECT_FALSE(hero->hurtSound->isPlaying()) << "no sound for an ignored hit";
}

// Defaults: at 0 s the hero vanishes; at 2 s the hero is back at its respawn position, with the
// level in view.
TEST_F(LevelManagerTest, RespawnTimelineWithDefaults) {
    build(3, 0.05f, R"({"name":"Crate","position":[8,0.5],"components":[{"type":"Body"},{"type":"BoxCollider"},{"type":"ResetOnRespawn"}]})");
    step();
    Node* crate = engine->find("Crate");
    crate->setPosition({10, 4, 0});
    crate->setLocalScale({-1, 1, 1});
    crate->setActive(false);
    hero->setRespawnPosition({5, 1, 0});
    LevelManager::coinCount = 4;
    heroNode().setPosition({20, 0.05f, 0});
    lm->HurtPlayer(1);
    step();
    ASSERT_TRUE(lm->respawning);
    EXPECT_EQ(lm->healthCount, 0);
    runFor(1.9);
    EXPECT_FALSE(heroNode().activeSelf());
    EXPECT_FALSE(lm->dead);
    runFor(0.2);
    EXPECT_TRUE(heroNode().activeSelf());
    EXPECT_NEAR(heroNode().position().x, 5, 1e-3);
    EXPECT_EQ(lm->healthCount, 1);
    EXPECT_FALSE(lm->respawning);
    EXPECT_EQ(LevelManager::coinCount, 0);
    runFor(1);
    EXPECT_EQ(screenCover(), 0.0f) << "the player sees the hero back";
    // The resettable crate is back, active, unflipped, where it started.
    EXPECT_TRUE(crate->activeSelf());
    EXPECT_NEAR(crate->position().x, 8, 1e-3);
    EXPECT_EQ(crate->localScale().x, 1);
}

// Whatever the two delays, the player sees the level again once the hero is back; the screen
// hides the view (with its closing sound) only when it has time to close before the hero returns.
TEST_F(LevelManagerTest, TheScreenOpensAfterEveryRespawnWhateverTheDelays) {
    struct Case {
        float transitionDelay, blackScreenTime;
        bool covers;  // the view goes fully black while the hero is away
    } cases[] = {{2, 2, false}, {1, 2, true}, {1.2f, 2, true}, {3, 2, false}, {0.5f, 0.8f, false}, {0, 0.7f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "transitionDelay " << c.transitionDelay << ", BlackScreenTime " << c.blackScreenTime);
        restart();
        char fields[96];
        std::snprintf(fields, sizeof fields, R"(,"transitionDelay":%g,"BlackScreenTime":%g)", c.transitionDelay, c.blackScreenTime);
        build(0, 0.05f, "", fields);
        runFor(1);
        ASSERT_EQ(screenCover(), 0.0f) << "the level starts in view";
        Audio* audio = engine->service<Audio>();
        audio->clearStartedClips();
        lm->HurtPlayer(1);
        step();
        ASSERT_FALSE(heroNode().activeSelf()) << "the hero died";
        float mostCovered = 0;
        for (int i = 0; i < 600 && !heroNode().activeSelf(); ++i) {
            step();
            mostCovered = std::max(mostCovered, screenCover());
        }
        ASSERT_TRUE(heroNode().activeSelf()) << "the hero is back";
        EXPECT_EQ(mostCovered == 1.0f, c.covers) << "most covered " << mostCovered;
        runFor(1.5);
        EXPECT_EQ(screenCover(), 0.0f) << "the level is in view again";
        runFor(2);
        EXPECT_EQ(screenCover(), 0.0f) << "and stays in view";
        int closes = audio->startedCount("Sounds/transition-close");
        EXPECT_EQ(closes, audio->startedCount("Sounds/transition-open")) << "every close is followed by an open";
        EXPECT_LE(closes, 1);
    }
}

// The clock restarts only when the hero comes back where the level began: passing any flag,
// the first of two included, keeps it running.
TEST_F(LevelManagerTest, DeathRestartsTheClockOnlyWhenTheHeroComesBackAtTheStart) {
    struct Case {
        const char* what;
        const char* flagPassed;  // nullptr: none
        bool clockStopped;
    } cases[] = {{"no flag passed", nullptr, true}, {"the first flag passed", "Flag1", false}, {"the last flag passed", "Flag2", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        build(0, 0.05f, R"({"name":"Flag1","tag":"Checkpoint","position":[20,0],"components":[{"type":"CheckpointController"}]},
                           {"name":"Flag2","tag":"Checkpoint","position":[40,0],"components":[{"type":"CheckpointController"}]})");
        step();
        if (c.flagPassed) {
            // What the hero's contact with the flag does.
            Node* flag = engine->find(c.flagPassed);
            flag->get<CheckpointController>()->Passed();
            flag->tag = "CheckpointPassed";
            hero->setRespawnPosition(flag->position());
        }
        Timer::stop = false;
        Timer::startTime = 12;
        lm->HurtPlayer(1);
        runFor(2.2);
        ASSERT_TRUE(heroNode().activeSelf());
        EXPECT_EQ(Timer::stop, c.clockStopped);
        EXPECT_EQ(Timer::startTime == -1, c.clockStopped);
    }
}

// The hurt sound of a fatal blow or a fall is heard whole, though the hero is gone at once.
TEST_F(LevelManagerTest, TheLastHurtSoundIsHeardWhole) {
    for (bool fall : {false, true}) {
        SCOPED_TRACE(fall ? "kill plane" : "fatal hit");
        restart();
        build(0, fall ? 3.0f : 0.05f,
              fall ? R"({"name":"Pit","tag":"KillPlane","position":[0,1.5],"components":[{"type":"BoxCollider","size":[4,0.5],"isTrigger":true}]})" : "");
        step();
        if (!fall) lm->HurtPlayer(1);
        for (int i = 0; i < 60 && heroNode().activeSelf(); ++i) step();
        ASSERT_FALSE(heroNode().activeSelf());
        float length = float(hero->hurtSound->clip->length());
        ASSERT_GT(length, 0.15f);
        int sounding = 0;
        for (SoundSource* s : engine->findAll<SoundSource>())
            if (s->isPlaying() && !s->loop && s->node().name != "Main Camera") ++sounding;  // not the screen's sounds
        EXPECT_EQ(sounding, 1) << "the hurt sound goes on";
        runFor(length - 0.1f);
        sounding = 0;
        for (SoundSource* s : engine->findAll<SoundSource>())
            if (s->isPlaying() && !s->loop && s->node().name != "Main Camera") ++sounding;  // not the screen's sounds
        EXPECT_EQ(sounding, 1) << "to its end";
    }
}

// A fall into a kill plane leaves the touch controls alive throughout (a fatal hit would kill
// them until the hero is back) and shows no death effect.
TEST_F(LevelManagerTest, KillPlaneRespawnKeepsButtonsAndSkipsDeathEffect) {
    build(0, 3, R"({"name":"Pit","tag":"KillPlane","position":[0,1.5],"components":[{"type":"BoxCollider","size":[4,0.5],"isTrigger":true}]},
                   {"name":"LevelInterface","template":"UI/LevelInterface"})");
    step();
    auto* ui = engine->findFirst<UIController>();
    ASSERT_NE(ui, nullptr);
    auto controls = ui->gameplayPanel->getAllInChildren<TouchButton>(true);
    ASSERT_FALSE(controls.empty());
    auto allLive = [&] {
        for (TouchButton* t : controls)
            if (!t->isActiveAndEnabled()) return false;
        return true;
    };
    hero->setRespawnPosition({10, 0.05f, 0});
    bool alwaysLive = true;
    for (int i = 0; i < 30; ++i) {
        step();
        alwaysLive = alwaysLive && allLive();
    }
    EXPECT_TRUE(lm->respawning);
    EXPECT_FALSE(heroNode().activeSelf());
    EXPECT_EQ(engine->find("DeathEffect"), nullptr);
    for (int i = 0; i < 130; ++i) {
        step();
        alwaysLive = alwaysLive && allLive();
    }
    EXPECT_TRUE(alwaysLive) << "the controls stay alive through a fall";
    EXPECT_EQ(lm->healthCount, 1);
    EXPECT_TRUE(heroNode().activeSelf());
    EXPECT_NEAR(heroNode().position().x, 10, 1e-3);

    // A fatal hit, for contrast: dead controls until the hero is back.
    lm->HurtPlayer(1);
    step(2);
    EXPECT_FALSE(allLive());
    for (int i = 0; i < 300 && !heroNode().activeSelf(); ++i) step();
    ASSERT_TRUE(heroNode().activeSelf());
    EXPECT_TRUE(allLive());
}

// The meter slides one frame at a time toward 14 per health point and never shows frame 00.
TEST_F(LevelManagerTest, HealthMeterSlidesAndNeverShowsFrameZero) {
    build();
    step();
    lm->healthCount = 2;
    runFor(1);
    EXPECT_EQ(lm->shownFrame(), 28);
    lm->healthCount = 0;
    lm->respawning = true;  // hold the death sequence off: only the meter is watched
    int lowest = 42;
    for (int i = 0; i < 90; ++i) {
        step();
        lowest = std::min(lowest, lm->shownFrame());
    }
    EXPECT_EQ(lowest, 1);
    EXPECT_EQ(LevelManager::meterSpritePath(1), "healthbar/Jungle01");
    EXPECT_EQ(LevelManager::meterSpritePath(42), "healthbar/Jungle42");
    for (int f = 1; f <= 42; ++f)
        EXPECT_TRUE(engine->resources().findFile(LevelManager::meterSpritePath(f), {".svg", ".png"}).has_filename()) << f;
}

// The meter runs at its rate, 42 frames a second, at any frame rate.
TEST_F(LevelManagerTest, HealthMeterRunsAtItsRateAtAnyFrameRate) {
    for (double fps : {60.0, 30.0, 50.0, 144.0, 24.0}) {
        SCOPED_TRACE(testing::Message() << fps << " frames a second");
        restart();
        build();
        for (int i = 0; i < 240; ++i) engine->frame(1 / fps);
        ASSERT_EQ(lm->shownFrame(), 14) << "one health point";
        lm->healthCount = 3;
        double start = engine->time().time();
        while (engine->time().time() - start < 0.5 - 1e-9) engine->frame(1 / fps);
        EXPECT_NEAR(lm->shownFrame(), 14 + 21, 1) << "half a second: 21 frames of the meter";
    }
}

TEST_F(LevelManagerTest, CoinsAddUpForThisLife) {
    build();
    step();
    lm->AddCoins(2);
    lm->AddCoins(3);
    EXPECT_EQ(LevelManager::coinCount, 5);
}

// A knocked-away, turned, flipped and destroyed enemy is back at its start, standing still, in
// the frame the hero comes back; one that was inactive when the level began is never touched.
TEST_F(LevelManagerTest, RespawnRestoresResettableObjectsAsTheyStarted) {
    build(0, 0.05f, R"({"name":"Boulder","position":[6,0.5],"rotation":[0,0,30],"scale":[1,1,1],"components":[
                          {"type":"Body"},{"type":"BoxCollider","size":[1,1]},{"type":"ResetOnRespawn"}]},
                       {"name":"Sleeper","active":false,"position":[9,0.5],"components":[{"type":"ResetOnRespawn"}]})");
    step();
    Node* boulder = engine->find("Boulder");
    Node* sleeper = engine->find("Sleeper", true);
    ASSERT_TRUE(boulder && sleeper);
    const Vec3 startPos = boulder->position();
    const Quat startRot = boulder->rotation();
    ASSERT_NEAR(startRot.eulerAngles().z, 30, 1e-3);
    boulder->setPosition({15, 6, 0});
    boulder->setRotation(Quat::euler(0, 0, 200));
    boulder->setLocalScale({-1, 1, 1});
    boulder->get<Body>()->setVelocity({12, 4});
    step();
    boulder->setActive(false);
    sleeper->setPosition({1, 1, 0});
    lm->HurtPlayer(1);
    for (int i = 0; i < 30 && heroNode().activeSelf(); ++i) step();
    ASSERT_FALSE(heroNode().activeSelf()) << "the hero died";
    for (int i = 0; i < 200 && !heroNode().activeSelf(); ++i) step();
    ASSERT_TRUE(heroNode().activeSelf()) << "the hero came back";
    EXPECT_TRUE(boulder->activeSelf());
    EXPECT_NEAR(Vec3::distance(boulder->position(), startPos), 0, 1e-4f);
    EXPECT_NEAR(boulder->rotation().eulerAngles().z, 30, 1e-3);
    EXPECT_EQ(boulder->localScale().x, 1);
    EXPECT_NEAR(boulder->get<Body>()->velocity().x, 0, 1e-4);
    EXPECT_NEAR(boulder->get<Body>()->velocity().y, 0, 1e-4);
    EXPECT_FALSE(sleeper->activeSelf()) << "not registered: it was inactive at level start";
    EXPECT_NEAR(sleeper->position().x, 1, 1e-4);
}

}  // namespace
