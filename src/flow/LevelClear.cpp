#include "flow/LevelClear.h"

#include "level/Timer.h"

LevelClear* LevelClear::instance = nullptr;

void LevelClear::onCreate() { instance = this; }

void LevelClear::onDestroy() {
    if (instance == this) instance = nullptr;
}

void LevelClear::Cleared() {
    if (Timer::stop) return;
    Timer::stop = true;
}

void LevelClear::ClearedBlueStar() {
    if (Timer::stop) return;
    Timer::stop = true;
    engine().time().setTimeScale(0);
}

namespace {
const eng::Registrar<LevelClear> kRegister("LevelClear", [](eng::TypeBuilder<LevelClear>& t) {
    (void)t;
});
}  // namespace
