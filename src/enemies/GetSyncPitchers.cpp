/*
 * Drives the pitchers from one endless coroutine that raises a shared count once a beat and tests
 * it against each pitcher's interval. Pitchers destroyed since the start are skipped.
 */
#include "enemies/GetSyncPitchers.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "enemies/Pitcher.h"

using namespace eng;

namespace {
constexpr float kBeat = 1;  // seconds per count (scaled)
}

void GetSyncPitchers::onStart() {
    pitchers.clear();
    for (Pitcher* p : node().getAllInChildren<Pitcher>(true)) pitchers.emplace_back(p);
    startRoutine(attackRoutine());
}

Routine GetSyncPitchers::attackRoutine() {
    for (;;) {
        time += 1;
        co_await wait(kBeat);
        // Intervals of 2 and 3 attack at counts 2, 4, 6 and 3, 6, so they meet at 6. An interval
        // of 1.5 attacks only at whole counts it divides: 3, 6, 9.
        for (auto& h : pitchers) {
            Pitcher* p = h.get();
            // fmod by 0 is NaN, never 0: an interval of 0 never attacks.
            if (p && std::fmod(float(time), p->attackInterval) == 0) p->Attack();
        }
    }
}

namespace {
const eng::Registrar<GetSyncPitchers> kRegister("GetSyncPitchers", [](eng::TypeBuilder<GetSyncPitchers>& t) {
    (void)t;
});
}  // namespace
