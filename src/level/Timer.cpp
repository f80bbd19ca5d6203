#include "level/Timer.h"

bool Timer::stop = true;
bool Timer::froze = false;
float Timer::startTime = -1;
float Timer::t = 0;
std::string Timer::CurrentTime;
std::string Timer::CalculatedTime;
Timer* Timer::instance = nullptr;

void Timer::CalculateTime() {}
std::string Timer::Format(float) { return "00:00:00"; }

namespace {
const eng::Registrar<Timer> kRegister("Timer", [](eng::TypeBuilder<Timer>& t) {
    (void)t;
});
}  // namespace
