// Resumable routines: C++20 coroutines owned by a component.
//
//   eng::Routine Blink(MyComp* self) {
//       for (;;) { self->flip(); co_await eng::wait(0.1f); }
//   }
//   startRoutine(Blink(this));
//
// Starting a routine runs it at once up to its first wait. A routine ends when its
// owner's object is deactivated or destroyed, or when its owner stops it.
#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

enum class WaitKind : uint8_t {
    None,        // not suspended on anything (just started, or done)
    Scaled,      // until the game clock reaches a time
    Real,        // until the real clock reaches a time
    NextFrame,   // the next frame's routine phase
    EndOfFrame,  // this frame's end, after drawing
    Until,       // the first routine phase in which a condition holds
};

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    float seconds = 0;
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type {
        WaitRequest wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle release() { return std::exchange(h_, {}); }

private:
    Handle h_;
};

// The awaitable every wait builds; it only records what the scheduler should wait for.
struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(request); }
    void await_resume() const noexcept {}
};

// Waits for seconds of scaled time (stops while the time scale is 0).
inline WaitAwaiter wait(float seconds) { return {{WaitKind::Scaled, seconds, {}}}; }
// Waits for seconds of real time.
inline WaitAwaiter waitReal(float seconds) { return {{WaitKind::Real, seconds, {}}}; }
// Resumes in the next frame.
inline WaitAwaiter nextFrame() { return {{WaitKind::NextFrame, 0, {}}}; }
// Resumes at the end of this frame, after drawing.
inline WaitAwaiter endOfFrame() { return {{WaitKind::EndOfFrame, 0, {}}}; }
// Resumes in the first routine phase (this frame's or later) in which the condition holds.
inline WaitAwaiter waitUntil(std::function<bool()> condition) { return {{WaitKind::Until, 0, std::move(condition)}}; }

// Names one started routine so that its owner can stop it.
struct RoutineId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

}  // namespace eng
