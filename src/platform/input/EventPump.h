// Polls the window system's events once at the start of every frame and hands each one to
// the engine systems that subscribed (input, window, interface). Engine-internal: game code
// never sees these events.
#pragma once
#include <functional>
#include <vector>

#include "platform/core/System.h"

union SDL_Event;

namespace eng {

class Engine;

class EventPump : public System {
public:
    explicit EventPump(Engine& engine);
    ~EventPump() override;
    using Listener = std::function<void(const SDL_Event&)>;
    // Listeners are called in subscription order; keep them for the engine's lifetime.
    void subscribe(Listener listener) { listeners_.push_back(std::move(listener)); }
    void beginFrame() override;
    // True when the window system's event queue can be used (a window or video driver exists).
    bool active() const { return active_; }
    // Waits up to `seconds` for the next event without taking it from the queue (the next
    // frame handles it); returns at once when one is waiting. Sleeps when there is no queue.
    void waitForEvent(double seconds);

private:
    Engine& engine_;
    std::vector<Listener> listeners_;
    bool active_ = false;
};

}  // namespace eng
