// The level clock: its time text, the clock running on scaled time, time freezes and the
// final time less the coins.
#include <cmath>
#include <limits>

#include "level/LevelManager.h"
#include "level/Timer.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/interface/Image.h"
#include "platform/interface/Text.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

TEST(TimerFormat, MinutesSecondsAndHundredthsWithoutCarry) {
    struct Case {
        float seconds;
        const char* text;
    } cases[] = {
        {75.46f, "01:15:46"},
        {0.0f, "00:00:00"},
        {59.999f, "00:59:00"},  // the fraction rounds to 1.00: shows 00, the seconds stay 59
        {61.996f, "01:01:00"},
        {58.0f, "00:58:00"},
        {600.5f, "10:00:50"},
        {6000.25f, "100:00:25"},  // minutes keep every digit
        {9.05f, "00:09:05"},
    };
    for (const Case& c : cases) EXPECT_EQ(Timer::Format(c.seconds), c.text) << c.seconds;
}

TEST(TimerFormat, TimesThatAreNotNumbersAreReportedAndShownAsZero) {
    LogCapture logs;
    EXPECT_EQ(Timer::Format(std::numeric_limits<float>::quiet_NaN()), "00:00:00");
    EXPECT_EQ(Timer::Format(std::numeric_limits<float>::infinity()), "00:00:00");
    EXPECT_EQ(logs.count(LogLevel::Error), 2);
    // Absurdly long times still give a text rather than overflowing.
    EXPECT_FALSE(Timer::Format(1e30f).empty());
}

struct TimerTest : test::EngineFixture {
    Timer* timer = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        Timer::stop = true;
        Timer::froze = false;
        Timer::t = 0;
        LevelManager::coinCount = 0;
    }
    void TearDown() override {
        LevelManager::coinCount = 0;
        EngineFixture::TearDown();
    }
    void build(const std::string& timerFields = "") {
        ASSERT_TRUE(load(R"({"objects":[
          {"name":"Clock","components":[{"type":"Text"},{"type":"Timer")" + timerFields + R"(}],
           "children":[{"name":"Freeze","components":[{"type":"Image","color":"#ffffff00"},
             {"type":"SoundSource","clip":"Sounds/time-freeze","playOnEnable":false}]}]}]})"))
            << engine->lastContentError();
        step();
        timer = Timer::instance;
        ASSERT_TRUE(timer);
    }
    std::string shown() const { return timer->node().get<Text>()->text; }
    float overlayAlpha() const { return timer->node().child(0)->get<Image>()->color.a; }
    Audio& audio() { return *Engine::current().service<Audio>(); }
};

TEST_F(TimerTest, RunsFromTheFirstMoveOnScaledTimeOnly) {
    build();
    EXPECT_TRUE(Timer::stop);
    EXPECT_EQ(Timer::startTime, -1);
    step(30);
    EXPECT_EQ(Timer::t, 0);  // stopped: nothing measured

    Timer::stop = false;  // the hero's first horizontal input
    step(60);
    EXPECT_NEAR(Timer::t, 59.0f / 60.0f, 1e-3);  // the first running frame only notes the start
    EXPECT_EQ(shown(), Timer::CurrentTime);
    EXPECT_EQ(Timer::CurrentTime, Timer::Format(Timer::t));

    float before = Timer::t;
    engine->time().setTimeScale(0);
    step(120);
    EXPECT_EQ(Timer::t, before);  // a pause does not count
    engine->time().setTimeScale(1);
    step(60);
    EXPECT_NEAR(Timer::t, before + 1.0f, 1e-3);
}

TEST_F(TimerTest, FreezeAt12_34HoldsTheTextFadesTheOverlayAndTakesThreeSecondsOff) {
    build(R"(,"FreezeTime":0)");  // 0 in content means the standard 3 s
    EXPECT_EQ(timer->FreezeTime, 3);
    ASSERT_TRUE(timer->frozen);
    ASSERT_TRUE(timer->frozeSound);

    // Start the clock so that the next frame measures 12.34 s.
    Timer::stop = false;
    Timer::startTime = float(engine->time().time()) + 1.0f / 60.0f - 12.34f;
    step();
    ASSERT_EQ(shown(), "00:12:34");

    audio().clearStartedClips();
    Timer::froze = true;  // the hero touched a time-freeze
    float firstAlpha = -1;
    int frames = 0;
    bool faded = false;
    while (Timer::froze && frames < 400) {
        step();
        ++frames;
        if (firstAlpha < 0) firstAlpha = overlayAlpha();
        if (Timer::froze && timer->freezeOn > 2.5f && overlayAlpha() < 0.5f) faded = true;
        ASSERT_EQ(shown(), "00:12:34") << "frame " << frames;
    }
    EXPECT_FLOAT_EQ(firstAlpha, 1.0f);
    EXPECT_TRUE(faded);
    EXPECT_NEAR(frames, 181, 1);  // a little over 3 s
    EXPECT_FLOAT_EQ(overlayAlpha(), 0.0f);
    EXPECT_EQ(timer->offset, 1);
    EXPECT_EQ(timer->freezeOn, 0);
    EXPECT_FALSE(timer->once);
    EXPECT_EQ(audio().startedCount("Sounds/time-freeze"), 1);
    EXPECT_EQ(audio().startedCount("Sounds/Timer"), 1);

    step();
    // The frozen 3 s are not counted: the clock goes on from about 12.34 s.
    EXPECT_GT(Timer::t, 12.34f);
    EXPECT_LT(Timer::t, 12.40f);
}

TEST_F(TimerTest, DestroyedMidFreezeLeavesNoFreezeBehind) {
    build();
    Timer::stop = false;
    step(10);
    Timer::froze = true;
    step(30);
    ASSERT_TRUE(timer->once);
    engine->destroy(&timer->node());
    step();
    EXPECT_FALSE(Timer::froze);
}

TEST_F(TimerTest, CalculateTimeTakesASecondPerCoin) {
    LogCapture logs;
    Timer::t = 65.0f;
    LevelManager::coinCount = 7;
    Timer::CalculateTime();
    EXPECT_FLOAT_EQ(Timer::t, 58.0f);
    EXPECT_EQ(Timer::CalculatedTime, "00:58:00");
    EXPECT_TRUE(logs.contains(" 65", LogLevel::Info));
    EXPECT_TRUE(logs.contains(" 58", LogLevel::Info));
}

}  // namespace
