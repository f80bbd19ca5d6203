/*
 * Turns elapsed game time into whole one-frame steps of the bar, keeping the remainder in owed_
 * between calls.
 */
#include "bosses/BossBarPace.h"

void BossBarPace::advance(double now, float interval, float fill, int& frame) {
    owed_ += now - last_;
    last_ = now;
    for (; owed_ >= interval - 1e-6; owed_ -= interval) {
        int target = std::min(int(fill * kFrames), kFrames);
        if (frame < target) ++frame;
        else if (frame > target) --frame;
    }
}
