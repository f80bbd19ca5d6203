/*
 * Moves a component between its created, live and sleeping states and forwards routines and
 * delayed calls to the engine. wake() and sleep() keep created_ and live_ in step with the
 * engine's live lists. Any hook they call may free the component, so they hold a handle to it and
 * look at that before touching members again.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"

namespace eng {

Component::~Component() = default;

Engine& Component::engine() const { return Engine::current(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // On an inactive object only the flag changes; wake() reads it later.
    if (!node_ || !node_->activeInHierarchy() || destroyed_) return;
    if (on) wake();
    else sleep(false);
}

void Component::wake() {
    Engine* engine = Engine::currentOrNull();
    Handle<Component> self(this);
    if (!created_) {
        // Set before the hook, so a nested wake() cannot create twice. onCreate runs even for a
        // disabled component.
        created_ = true;
        onCreate();
        if (!self) return;
    }
    // onCreate may have disabled the component or deactivated its object, so the conditions are
    // read after it.
    if (!enabled_ || live_ || destroyed_ || !node_->activeInHierarchy()) return;
    live_ = true;
    if (engine) engine->addLive(this);
    onEnable();
    if (self && !started_ && engine) engine->queueStart(this);
}

void Component::sleep(bool endRoutines) {
    Engine* engine = Engine::currentOrNull();
    Handle<Component> self(this);
    if (live_) {
        live_ = false;
        if (engine) engine->removeLive(this);
        onDisable();
        if (!self) return;
    }
    // Disabling passes false here, so routines go on while just the component is off.
    if (endRoutines && engine) engine->stopRoutines(this);
}

RoutineId Component::startRoutine(Routine routine) {
    if (!node_ || !node_->activeInHierarchy() || destroyed_) {
        log::error("routine on '" + (node_ ? node_->path() : std::string("?")) +
                   "' not started: its object is inactive");
        return {};
    }
    return engine().startRoutine(this, std::move(routine));
}

void Component::stopRoutine(RoutineId id) { engine().stopRoutine(this, id); }
void Component::stopAllRoutines() { engine().stopRoutines(this); }
bool Component::isRunning(RoutineId id) const { return engine().routineRunning(id); }

void Component::invoke(std::string_view op, float delay) { engine().addInvoke(this, op, delay, -1); }
void Component::invokeRepeating(std::string_view op, float delay, float interval) {
    engine().addInvoke(this, op, delay, interval);
}
void Component::cancelInvoke(std::string_view op) { engine().cancelInvoke(this, op, false); }
void Component::cancelInvoke() { engine().cancelInvoke(this, {}, true); }
bool Component::isInvoking(std::string_view op) const { return engine().invoking(this, op, false); }
bool Component::isInvoking() const { return engine().invoking(this, {}, true); }

bool Component::call(std::string_view operation) {
    // type_ is null until the component is attached, and then no operation is found.
    const OpFn* fn = type_ ? type_->op(operation) : nullptr;
    if (!fn) return false;
    (*fn)(*this, OpArg{});
    return true;
}

}  // namespace eng
