#pragma once
#include <string>

#include "platform/Engine.h"

// Only what other components call today; its own work comes with the feature that needs it.
class Timer : public eng::Component {
public:
    // The level clock; shared through statics with the hero, the level manager and the level clear.
    static bool stop;
    static bool froze;
    static float startTime;
    static float t;
    static std::string CurrentTime;
    static std::string CalculatedTime;
    static Timer* instance;

    int offset = 0;

    // Takes one second per coin off the measured time and formats the result.
    static void CalculateTime();
    // Shows a time text on the clock.
    void ShowTime(const std::string&) {}
    // MM:SS:hh of a time in seconds.
    static std::string Format(float seconds);
};
