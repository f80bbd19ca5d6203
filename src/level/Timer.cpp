/*
 * Measures the level time by subtraction from the moment the clock first runs, instead of adding
 * up frames. A frame either measures, formats and shows t, or advances a freeze while t keeps its
 * last value, or does nothing when the clock is stopped. Other code steers this through the static
 * flags stop and froze; a freeze ends itself by clearing froze and counting up offset, which the
 * next measurement subtracts. CalculateTime works on the t left by the last measured frame.
 */
#include "level/Timer.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/core/Engine.h"
#include "level/LevelManager.h"

using namespace eng;

bool Timer::stop = true;
bool Timer::froze = false;
float Timer::startTime = -1;
float Timer::t = 0;
std::string Timer::CurrentTime;
std::string Timer::CalculatedTime;
Timer* Timer::instance = nullptr;

namespace {
// Seconds each completed freeze takes off the clock, whatever the freeze's own length.
constexpr float kSecondsPerFreeze = 3;
constexpr float kDefaultFreezeTime = 3;
const char* kFreezeEndSound = "Sounds/Timer";

// Two digits at least, with the sign in front of them when negative ("-02").
std::string twoDigits(long long v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%02lld", v < 0 ? "-" : "", std::llabs(v));
    return buf;
}
// A float as the log shows it: up to 7 significant digits, no trailing zeros ("65", "75.46").
std::string shortNumber(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", double(v));
    return buf;
}
}  // namespace

std::string Timer::Format(float seconds) {
    if (!std::isfinite(seconds)) {
        log::error("Timer: cannot show a time that is not a number; showing 00:00:00");
        return "00:00:00";
    }
    // Far beyond any level; keeps the integer part representable.
    constexpr float kLimit = float(INT_MAX / 2);
    if (seconds > kLimit) seconds = kLimit;
    if (seconds < -kLimit) seconds = -kLimit;
    // For 75.46 n is 75 and the fraction 15.46 - 15 = 0.46, giving "01:15:46". For -2.5 n is -2
    // and the sign stays with the seconds: "00:-02:50".
    int n = int(seconds);  // toward zero
    float f = std::fmod(seconds, 60.0f) - float(n % 60);
    char frac[32];
    std::snprintf(frac, sizeof frac, "%.2f", double(f));
    // The two digits after the point: 0.46 -> 46, 1.00 -> 00 (no carry), -0.50 -> 50.
    const char* point = std::strchr(frac, '.');
    std::string hundredths = point ? std::string(point + 1, 2) : "00";
    return twoDigits(n / 60) + ":" + twoDigits(n % 60) + ":" + hundredths;
}

// Changes t itself, so a second call takes the coins off again, and a running clock overwrites the
// result on its next frame.
void Timer::CalculateTime() {
    log::info(" " + shortNumber(t));
    t -= float(LevelManager::coinCount);
    log::info(" " + shortNumber(t));
    CalculatedTime = Format(t);
}

void Timer::ShowTime(const std::string& text) {
    if (Text* label = timerText.get()) label->text = text;
}

void Timer::onStart() {
    instance = this;
    if (!timerText) timerText = get<Text>();
    if (!timerText) log::error("Timer on '" + node().path() + "': no Text on its object; the time is not shown");
    // Statics outlive the scene, so the previous level's start time and running state must be
    // cleared here.
    startTime = -1;
    stop = true;
    if (FreezeTime == 0) FreezeTime = kDefaultFreezeTime;
    if (node().childCount() > 0) frozen = node().child(0)->get<Image>();
    if (Image* overlay = frozen.get()) frozeSound = overlay->get<SoundSource>();
    endSound_ = engine().resources().load<SoundClip>(kFreezeEndSound);
}

void Timer::onFrame() {
    // The freeze branch does not look at stop: a freeze under way runs to its end even on a
    // stopped clock.
    if (!stop && !froze) {
        float clock = float(engine().time().time());
        if (startTime == -1) startTime = clock;
        // Started at 10, now 25, one freeze completed: 25 - 10 - 3 = 12 seconds.
        t = clock - startTime - kSecondsPerFreeze * float(offset);
        CurrentTime = Format(t);
        ShowTime(CurrentTime);
    } else if (froze) {
        runFreeze();
    }
}

void Timer::runFreeze() {
    SoundSource* sound = frozeSound.get();
    if (!once) {
        if (sound) sound->play();
        once = true;
    }
    freezeOn += engine().time().deltaTime();
    if (frozen) {
        float fade = FreezeTime - TransitionStart;
        // With FreezeTime 3 and TransitionStart 1 the overlay is opaque for the first second and
        // at half alpha after 2 s: (3 - 2) / 2. The fade <= 0 test prevents a division by zero and
        // keeps the overlay opaque to the end.
        setOverlayAlpha(freezeOn < TransitionStart || fade <= 0 ? 1.0f : (FreezeTime - freezeOn) / fade);
    }
    // Everything is reset together so that the next freeze starts from zero and plays its sound
    // again. The final alpha of 0 also replaces the slightly negative one computed above on this
    // last frame.
    if (freezeOn > FreezeTime) {
        freezeOn = 0;
        offset += 1;
        froze = false;
        once = false;
        if (sound && endSound_) sound->playOneShot(endSound_);
        setOverlayAlpha(0);
    }
}

void Timer::setOverlayAlpha(float alpha) {
    if (Image* overlay = frozen.get()) overlay->color = Color{1, 1, 1, alpha};
}

// froze is static and would otherwise carry an unfinished freeze into the next level's clock.
void Timer::onDestroy() {
    freezeOn = 0;
    offset = 0;
    froze = false;
    once = false;
    if (instance == this) instance = nullptr;
}

namespace {
const eng::Registrar<Timer> kRegister("Timer", [](eng::TypeBuilder<Timer>& t) {
    t.field("timerText", &Timer::timerText);
    t.field("frozen", &Timer::frozen);
    t.field("FreezeTime", &Timer::FreezeTime);
    t.field("offset", &Timer::offset);
    t.field("TransitionStart", &Timer::TransitionStart);
    t.field("frozeSound", &Timer::frozeSound);
    t.field("freezeOn", &Timer::freezeOn);
    t.field("once", &Timer::once);
    t.opFn("CalculateTime", [](Timer&, const eng::OpArg&) { Timer::CalculateTime(); });
});
}  // namespace
