// The pace of a boss health bar: its frame walks one frame at a time toward the boss's health,
// a set number of frames a second. Each boss runs it from a routine of its own.
#pragma once
#include <algorithm>

class BossBarPace {
public:
    static constexpr int kFrames = 42;  // "Healthbar01".."42"

    explicit BossBarPace(double now) : last_(now) {}

    // Seconds between steps at framesPerSecond (a speed of 0 in the content waits, not divides).
    static float interval(float framesPerSecond) { return 1.0f / std::max(framesPerSecond, 0.01f); }

    // After a wait of about `interval`: steps `frame` toward fill * kFrames (fill 0..1, more shows
    // a full bar) once for every interval passed. A wait resumes on a frame boundary, later than
    // asked, so the time owed carries over and the bar keeps its pace whatever the frame rate.
    void advance(double now, float interval, float fill, int& frame);

private:
    double owed_ = 0;
    double last_;
};
