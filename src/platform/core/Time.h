// Frame time, the fixed physics step, the global time scale and the two clocks.
#pragma once
#include <cstdint>

namespace eng {

class Time {
public:
    // Seconds of the current frame, scaled by the time scale; inside a physics step, the step.
    float deltaTime() const { return inPhysicsStep_ ? kFixedStep : deltaTime_; }
    // Seconds of the current frame in real time, never scaled.
    float unscaledDeltaTime() const { return unscaledDelta_; }
    // The fixed physics step in scaled seconds.
    static constexpr float kFixedStep = 0.02f;
    float fixedDeltaTime() const { return kFixedStep; }
    // 0 pauses physics and scaled waits; frame work still runs with a zero frame time.
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    // The game clock: scaled seconds since the game started.
    double time() const { return time_; }
    // Real seconds since the game started.
    double realtime() const { return realtime_; }
    int64_t frameCount() const { return frameCount_; }
    bool inPhysicsStep() const { return inPhysicsStep_; }

private:
    friend class Engine;
    float deltaTime_ = 0, unscaledDelta_ = 0, timeScale_ = 1;
    double time_ = 0, realtime_ = 0, fixedTime_ = 0;
    int64_t frameCount_ = 0;
    bool inPhysicsStep_ = false;
};

}  // namespace eng
