// The hero's movement, jump buffer, push, glow-ball freeze, landing sound, level clock and shield.
#include "enemies/FireBall.h"
#include "level/HeroScene.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SoundSource.h"
#include "platform/render/SpriteRenderer.h"

using namespace eng;

namespace {

struct HeroTest : test::HeroScene {
    // A fresh engine and level, for runs that must start from the same state.
    void rebuild(float x, float y) {
        restart();
        build(x, y);
    }
};

// The jump button pressed a few frames before landing: 0.05 s still jumps, 0.15 s does not.
TEST_F(HeroTest, JumpPressedJustBeforeLandingIsBuffered) {
    build(0, 3);
    int landing = framesUntilGrounded();
    ASSERT_GT(landing, 20);
    struct Case {
        int framesEarly;  // at 60 frames per second
        bool jumps;
    } cases[] = {{3, true}, {9, false}};
    for (const Case& c : cases) {
        rebuild(0, 3);
        step(landing - c.framesEarly);
        ASSERT_FALSE(hero->isGrounded());
        tap("Jump");
        float highest = 0;
        for (int i = 0; i < 40; ++i) {
            step();
            highest = std::max(highest, velocity().y);
        }
        EXPECT_EQ(highest > 5, c.jumps) << c.framesEarly << " frames early";
    }
}

// Frames faster than physics steps: a press, buffered or not, is one jump with one sound.
TEST_F(HeroTest, OnePressIsOneJumpAtAnyFrameRate) {
    constexpr double kFrame = 1.0 / 144;
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) engine->frame(kFrame);
    };
    rebuild(0, 3);
    int landing = 0;
    while (!hero->isGrounded() && landing < 2000) {
        frames(1);
        ++landing;
    }
    ASSERT_GT(landing, 40);
    for (int early : {0, 7}) {  // pressed on the ground, and a moment before landing
        SCOPED_TRACE(testing::Message() << early << " frames early");
        rebuild(0, 3);
        frames(early == 0 ? landing + 30 : landing - early);
        ASSERT_EQ(hero->isGrounded(), early == 0);
        Audio* audio = engine->service<Audio>();
        audio->clearStartedClips();
        press("Jump");
        frames(1);
        press("Jump", false);
        frames(100);
        EXPECT_EQ(audio->startedCount("Sounds/jump"), 1);
    }
}

TEST_F(HeroTest, FirstHorizontalInputStartsTheLevelClock) {
    build();
    step(30);
    EXPECT_TRUE(Timer::stop);
    EXPECT_NEAR(heroNode().position().x, 0, 1e-3);
    axis(-1);
    step(10);
    EXPECT_FALSE(Timer::stop);
    EXPECT_LT(heroNode().position().x, -0.5f);
    EXPECT_LT(heroNode().localScale().x, 0);
    EXPECT_FLOAT_EQ(hero->Shield->localScale().x, -1);
    EXPECT_FLOAT_EQ(hero->Shield->localPosition().x, -0.2f);
    axis(1);
    step(3);
    EXPECT_FLOAT_EQ(hero->Shield->localPosition().x, 0.1699982f);
    EXPECT_NEAR(velocity().x, 6, 1e-3);
}

// A robot's push carries the hero about `distance` units toward -x, then the controls come back.
TEST_F(HeroTest, RobotPushCarriesTheHeroLeftThenGivesControlBack) {
    build(0, 0.05f, R"({"name":"Robot","tag":"RobotPush","position":[1.5,0.75],"components":[{"type":"BoxCollider","size":[1,1.5]}]})");
    axis(1);
    int frames = 0;
    while (!hero->ignoreInput && frames++ < 120) step();
    ASSERT_TRUE(hero->ignoreInput) << "the hero never touched the robot";
    float startX = heroNode().position().x;
    float leftmost = startX;
    while (hero->ignoreInput && frames++ < 400) {
        step();
        leftmost = std::min(leftmost, heroNode().position().x);
    }
    EXPECT_FALSE(hero->ignoreInput);
    EXPECT_NEAR(startX - leftmost, hero->distance, 0.5f);
    step(5);
    EXPECT_GT(velocity().x, 0) << "the held input steers again";
}

TEST_F(HeroTest, GlowBallCaughtHeroFallsStraightAndFreezesOnLanding) {
    build(0, 4);
    step();
    hero->freezeInGlowBall();
    EXPECT_TRUE(hero->fireBalled());
    axis(1);
    float x = heroNode().position().x;
    ASSERT_GT(framesUntilGrounded(), 0);
    step(2);
    EXPECT_NEAR(heroNode().position().x, x, 1e-3);
    EXPECT_FALSE(hero->enabled());
    EXPECT_FALSE(hero->fireBalled());
    EXPECT_TRUE(hero->animator()->getBool("Ground"));
    EXPECT_FALSE(hero->animator()->getBool("Falling"));
    EXPECT_NEAR(velocity().x, 0, 1e-4);
    EXPECT_EQ(hero->remainingDistance(), 0) << "the disable reset ran";
}

// Only a fall faster than 2 u/s for more than 0.2 s ends in the landing sound.
TEST_F(HeroTest, LandingSoundNeedsALongFastFall) {
    struct Case {
        float height;
        bool sound;
    } cases[] = {{6, true}, {0.4f, false}};
    for (const Case& c : cases) {
        restart();
        build(0, c.height);
        bool played = false;
        for (int i = 0; i < 120; ++i) {
            step();
            played = played || hero->landingSound->isPlaying();
        }
        EXPECT_EQ(played, c.sound) << "height " << c.height;
        EXPECT_FALSE(hero->isJumpingSound());
    }
}

// A full meter raises the shield for 10 s: blinking from 7 s, then it costs the third point.
TEST_F(HeroTest, ShieldLastsTenSecondsAndCostsAHealthPoint) {
    build();
    step();
    lm->healthCount = 3;
    PlayerController::waitBGM = true;
    step();
    EXPECT_TRUE(hero->Shield->activeSelf());
    runFor(6.8);
    EXPECT_FALSE(hero->shielding());
    SoundSource* shieldSound = hero->Shield->get<SoundSource>();
    EXPECT_FLOAT_EQ(shieldSound->volume, 0.8f);
    runFor(0.3);
    EXPECT_TRUE(hero->shielding()) << "blinking from 7 s";
    EXPECT_LT(shieldSound->volume, 0.8f * 0.31f);
    runFor(2.8);
    EXPECT_TRUE(hero->Shield->activeSelf());
    EXPECT_EQ(lm->healthCount, 3);
    runFor(0.2);
    EXPECT_FALSE(hero->Shield->activeSelf());
    EXPECT_EQ(lm->healthCount, 2);
    EXPECT_FALSE(PlayerController::waitBGM) << "the music may come back";
    runFor(0.5);
    EXPECT_FALSE(hero->shielding()) << "the blink ends with the shield";
}

// A death while the shield blinks, caught with its glow transparent: the next shield shows
// whole from its first frame.
TEST_F(HeroTest, TheNextShieldIsOpaqueAfterADeathDuringTheBlink) {
    build();
    step();
    lm->healthCount = 3;
    runFor(7.1);
    ASSERT_TRUE(hero->shielding());
    Node* glow = hero->Shield->find("Glow");
    ASSERT_NE(glow, nullptr);
    auto* sprite = glow->get<SpriteRenderer>();
    for (int i = 0; i < 60 && sprite->color.a != 0; ++i) step();
    ASSERT_EQ(sprite->color.a, 0.0f) << "caught between blinks";
    lm->healthCount = 0;  // a fatal blow
    step();
    ASSERT_FALSE(heroNode().activeSelf());
    for (int i = 0; i < 300 && !heroNode().activeSelf(); ++i) step();
    ASSERT_TRUE(heroNode().activeSelf());
    lm->healthCount = 3;
    step();
    ASSERT_TRUE(hero->shieldUp());
    EXPECT_EQ(sprite->color.a, 1.0f);
    runFor(5);
    EXPECT_EQ(sprite->color.a, 1.0f) << "no blink before 7 s";
}

// A small cave entered from the left, its mouth marked by the level's cave marker (a trigger
// the hero walks through): the cave ambience rises on the way in, the jungle falls silent
// inside, and both come back on the way out.
TEST_F(HeroTest, ACaveMarkerStartsTheCaveAmbience) {
    build(0, 0.05f, R"({"template":"Props/CaveMarker","name":"Cave Mouth","position":[8,0]},
                       {"name":"Cave Roof","layer":8,"position":[18,3],"components":[{"type":"BoxCollider","size":[16,1]}]})",
          R"(,"caveSound":"Sounds/cave-ambience")");
    hero->caveMaskLeft.bits = 1u << 13;
    hero->caveMaskRight.bits = 1u << 14;
    hero->soundFadeDistance = 6;
    step();
    SoundSource* jungle = lm->backgroundSoundSource();
    ASSERT_NE(jungle, nullptr);
    SoundSource* cave = nullptr;
    for (SoundSource* s : jungle->node().getAll<SoundSource>())
        if (s != jungle) cave = s;
    ASSERT_NE(cave, nullptr);
    const float outside = jungle->volume;
    EXPECT_FALSE(cave->isPlaying());
    auto walkTo = [&](float x) {
        axis(x > heroNode().position().x ? 1.0f : -1.0f);
        for (int i = 0; i < 600 && std::abs(heroNode().position().x - x) > 0.2f; ++i) step();
        axis(0);
        step();
    };
    walkTo(5);  // 3 before the mouth
    EXPECT_TRUE(cave->isPlaying()) << "the marker ahead is seen";
    EXPECT_NEAR(cave->volume, 0.5f * 3 / 6, 0.05f);
    walkTo(13.5f);  // 5.5 inside
    EXPECT_GT(cave->volume, 0.9f);
    EXPECT_LT(jungle->volume, 0.1f * outside);
    walkTo(-2);  // out again, the mouth far behind
    EXPECT_NEAR(jungle->volume, outside, 0.05f * outside);
}

TEST_F(HeroTest, TestShieldHoldsTheShieldForGood) {
    build();
    hero->TestShield = true;
    runFor(12);
    EXPECT_TRUE(hero->Shield->activeSelf());
    EXPECT_EQ(hero->shieldTime(), 0);
    EXPECT_FALSE(hero->shielding());
    EXPECT_EQ(lm->healthCount, 1);
}

TEST_F(HeroTest, KickShowsTheVolumeUntilEndKick) {
    build();
    step();
    tap("Kick");
    EXPECT_TRUE(hero->kicking());
    hero->ShowKick();
    EXPECT_TRUE(hero->Kick->activeSelf());
    hero->EndKick();
    runFor(0.15);
    EXPECT_TRUE(hero->kicking());
    runFor(0.1);
    EXPECT_FALSE(hero->kicking());
    EXPECT_FALSE(hero->Kick->activeSelf());
}

TEST_F(HeroTest, HeroWithoutLevelManagerReportsAContentError) {
    LogCapture logs;
    ASSERT_TRUE(load(R"({"objects":[{"name":"Hero","components":[{"type":"Body"},{"type":"Animator"},{"type":"PlayerController"}]}]})"));
    step(2);
    EXPECT_TRUE(logs.contains("the hero needs a LevelManager", LogLevel::Error));
    EXPECT_FALSE(engine->findFirst<PlayerController>()->enabled());
}

}  // namespace
