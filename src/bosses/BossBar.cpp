#include "bosses/BossBar.h"

#include <algorithm>

#include "platform/core/Engine.h"

eng::Routine BossBar::follow(const eng::Component& owner, const float& framesPerSecond, const float& fill, int& frame) {
    // A wait resumes on a frame boundary, later than asked: the time owed carries over, so that
    // the bar keeps its pace whatever the frame rate.
    eng::Engine& engine = owner.engine();
    double owed = 0, last = engine.time().time();
    for (;;) {
        float interval = 1.0f / framesPerSecond;
        co_await eng::wait(interval);
        double now = engine.time().time();
        owed += now - last;
        last = now;
        for (; owed >= interval - 1e-6; owed -= interval) {
            // A boss of more health than the bar was drawn for would ask for frames past the last.
            int target = std::min(int(fill * kFrames), kFrames);
            if (frame < target) ++frame;
            else if (frame > target) --frame;
        }
    }
}
