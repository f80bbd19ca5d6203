#include "platform/input/EventPump.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/core/Engine.h"

namespace eng {

namespace {
const SystemRegistrar<EventPump> kRegister(5);
}

EventPump::EventPump(Engine& engine) : engine_(engine) {
    engine.provide<EventPump>(this);
    // Headless runs never touch the window system: same inputs, same frames, any machine.
    if (!engine.config().headless) active_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
}

EventPump::~EventPump() {
    if (active_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void EventPump::beginFrame() {
    if (!active_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) engine_.requestQuit();
        if (e.type == SDL_WINDOWEVENT) {
            // A window in the background or minimised is an application in the background.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                e.window.event == SDL_WINDOWEVENT_HIDDEN)
                engine_.setApplicationPaused(true);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine_.setApplicationPaused(false);
        }
        for (auto& l : listeners_) l(e);
    }
}

}  // namespace eng

namespace eng {

void EventPump::waitForEvent(double seconds) {
    if (!(seconds > 0)) return;
    if (!active_) {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        return;
    }
    SDL_WaitEventTimeout(nullptr, std::max(1, int(seconds * 1000.0)));
}

}  // namespace eng
