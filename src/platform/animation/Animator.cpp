/*
 * Plays an AnimatorController on a node: it keeps the parameter values, the current state and its
 * time, and writes the sampled pose to the objects the clip names. The Animation system calls
 * `advance`, which moves the time, applies the pose, fires events and then takes at most one
 * transition. Poses and events can run other objects' code, which may destroy, disable or redirect
 * this animator, so those steps check a handle and serial_ afterwards and stop if something
 * changed. States are entered through `enter`, which bumps serial_ and binds the tracks again.
 */
#include "platform/animation/Animator.h"

#include <cmath>

#include "platform/animation/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace eng {

namespace {

const Registrar<Animator> kAnimator("Animator", [](TypeBuilder<Animator>& t) {
    t.field("controller", &Animator::controller);
    t.field("speed", &Animator::speed);
    t.field("updateMode", &Animator::updateMode);
    t.field("keepStateOnDisable", &Animator::keepStateOnDisable);
});

// A state with a very short clip at a high speed could wrap thousands of times in one frame;
// events beyond this many passes per frame are dropped rather than stalling the frame.
constexpr int kMaxPassesPerAdvance = 64;

}  // namespace

// An unknown name leaves `out` as it was.
bool enumFromName(const std::string& name, AnimatorUpdateMode& out) {
    if (name == "normal") out = AnimatorUpdateMode::Normal;
    else if (name == "unscaledTime") out = AnimatorUpdateMode::UnscaledTime;
    else return false;
    return true;
}

Animator::~Animator() {
    // Does nothing if `onDisable` has already taken the animator off the list.
    if (system_) system_->remove(this);
}

void Animator::onCreate() { reset(); }

void Animator::onEnable() {
    // The first enable skips this, since `onCreate` already set the state up. Later ones go back
    // to the default state and default parameters unless keepStateOnDisable is set.
    if (disabledOnce_ && !keepStateOnDisable) reset();
    if (!system_) system_ = engine().service<Animation>();
    if (system_) system_->add(this);
}

void Animator::onDisable() {
    disabledOnce_ = true;
    if (system_) system_->remove(this);
}

void Animator::setController(AnimatorController* c) {
    // Restarts even when given the controller already in use, unlike a direct assignment to the
    // field, which `sync` notices only by a changed pointer.
    controller = c;
    reset();
}

void Animator::reset() {
    values_.clear();
    bindings_.clear();
    // Stays -1 without a controller; the state queries and `advance` test for it.
    state_ = -1;
    active_ = controller;
    if (!active_) return;
    // One value per parameter, in the controller's order, so a parameter index also indexes
    // values_.
    for (const auto& p : active_->parameters()) values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    enter(active_->defaultState(), 0);
}

// The controller field may have been reassigned directly; start over on the new one.
void Animator::sync() {
    // Setters, `play` and `advance` call this first. The getters are const and don't, so after a
    // direct assignment they still read the old controller until one of those runs.
    if (controller != active_) reset();
}

// ---- parameters -------------------------------------------------------------------------

void Animator::warnOnce(const std::string& key, const std::string& text) const {
    // `insert` tells whether the key was new, so a mistake repeated each frame is logged once per
    // animator.
    if (!warned_.insert(key).second) return;
    log::error("Animator on '" + node().path() + "': " + text);
}

const Animator::Value* Animator::slot(std::string_view name, ParamType type, bool orTrigger) const {
    if (!active_) {
        warnOnce("no controller", "has no controller; parameter '" + std::string(name) + "' ignored");
        return nullptr;
    }
    int i = active_->parameterIndex(name);
    if (i < 0) {
        warnOnce(std::string(name), "parameter '" + std::string(name) + "' does not exist");
        return nullptr;
    }
    ParamType actual = active_->parameters()[size_t(i)].type;
    // Triggers keep their flag in `b` just as bools do, so `setBool` and `getBool` may use them.
    // Other mismatches yield null, and the getters then return false or zero.
    if (actual != type && !(orTrigger && actual == ParamType::Trigger)) {
        warnOnce(std::string(name), "parameter '" + std::string(name) + "' is a " + AnimatorController::typeName(actual) +
                                        ", not a " + AnimatorController::typeName(type));
        return nullptr;
    }
    return &values_[size_t(i)];
}

Animator::Value* Animator::slot(std::string_view name, ParamType type, bool orTrigger) {
    // The const can be cast away because this overload runs on a non-const animator, which owns
    // the values.
    return const_cast<Value*>(static_cast<const Animator*>(this)->slot(name, type, orTrigger));
}

void Animator::setBool(std::string_view name, bool value) {
    sync();
    if (Value* v = slot(name, ParamType::Bool, true)) v->b = value;
}
bool Animator::getBool(std::string_view name) const {
    const Value* v = slot(name, ParamType::Bool, true);
    return v && v->b;
}
void Animator::setFloat(std::string_view name, float value) {
    sync();
    if (Value* v = slot(name, ParamType::Float)) v->f = value;
}
float Animator::getFloat(std::string_view name) const {
    const Value* v = slot(name, ParamType::Float);
    return v ? v->f : 0.0f;
}
void Animator::setInteger(std::string_view name, int value) {
    sync();
    if (Value* v = slot(name, ParamType::Int)) v->i = value;
}
int Animator::getInteger(std::string_view name) const {
    const Value* v = slot(name, ParamType::Int);
    return v ? v->i : 0;
}
void Animator::setTrigger(std::string_view name) {
    sync();
    // Stays set until a transition that tests it is taken, or until `resetTrigger`, `setBool` or a
    // reset clears it.
    if (Value* v = slot(name, ParamType::Trigger)) v->b = true;
}
void Animator::resetTrigger(std::string_view name) {
    sync();
    if (Value* v = slot(name, ParamType::Trigger)) v->b = false;
}
bool Animator::hasParameter(std::string_view name) const { return active_ && active_->parameterIndex(name) >= 0; }

// ---- states -----------------------------------------------------------------------------

void Animator::play(std::string_view stateName, float normalizedTime) {
    sync();
    int s = active_ ? active_->stateIndex(stateName) : -1;
    if (s < 0) {
        warnOnce("state:" + std::string(stateName), "no state '" + std::string(stateName) + "' to play");
        return;
    }
    // The pose is not written here but at the next `advance`. When an event calls this, the
    // changed serial_ also ends the advance in progress.
    enter(s, normalizedTime);
}

std::string_view Animator::currentStateName() const {
    if (!active_ || state_ < 0) return {};
    return active_->states()[size_t(state_)].name;
}

float Animator::currentStateLength() const {
    if (!active_ || state_ < 0) return 0;
    return active_->states()[size_t(state_)].length();
}

float Animator::normalizedTime() const {
    if (!active_ || state_ < 0) return 0;
    // Counts passes, since time_ isn't wrapped on loops: 2.0 seconds into a 0.8 second state gives
    // 2.5.
    return time_ / active_->states()[size_t(state_)].length();
}

void Animator::enter(int state, float normalizedTime) {
    state_ = state;
    // A normalizedTime of 0.5 in a 0.8 second state starts at 0.4 seconds.
    time_ = normalizedTime * active_->states()[size_t(state)].length();
    // Lets the next `advance` also fire events that lie exactly on the start time.
    freshState_ = true;
    // Comparing this number also catches a state that was entered again, where state_ would look
    // unchanged.
    ++serial_;
    bind();
}

// Looks the tracks' objects up once per state entry, not once per frame.
void Animator::bind() {
    bindings_.clear();
    const AnimationClip* clip = active_->states()[size_t(state_)].clip;
    if (!clip) return;
    // Objects added or renamed after this are picked up only at the next state entry.
    for (const auto& t : clip->tracks()) {
        Binding b;
        Node* n = node().find(t.path);
        b.node = n;
        if (n && t.target == AnimationClip::Target::Field) b.component = n->getByTypeName(t.component);
        // Pushed even when nothing was found, so that bindings_[i] belongs to tracks[i];
        // `applyPose` skips the empty ones.
        bindings_.push_back(b);
    }
}

// ---- advancing --------------------------------------------------------------------------

void Animator::advance(float seconds) {
    sync();
    if (!active_ || state_ < 0) return;
    // Tells whether code set off below destroyed this animator; it must be tested before any
    // member is read.
    Handle<Animator> self(this);
    const State& s = active_->states()[size_t(state_)];
    float length = s.length();
    float from = time_;
    // Read and cleared up front, so a state entered during this advance can set the flag again for
    // its own first one.
    bool inclusive = freshState_;
    freshState_ = false;
    if (s.timeParameter >= 0) {
        // The parameter holds a normalized time: 0.25 in a 2 second state means 0.5 seconds.
        // Speeds and elapsed time play no part.
        time_ = values_[size_t(s.timeParameter)].f * length;
    } else {
        // The factors multiply: 0.02 seconds with speed 2, state speed 1.5 and no speed parameter
        // moves time_ by 0.06.
        float rate = speed * s.speed * (s.speedParameter >= 0 ? values_[size_t(s.speedParameter)].f : 1.0f);
        time_ += seconds * rate;
    }
    unsigned serial = serial_;
    // The pose comes first, so event receivers see the objects as they are at the new time.
    applyPose(time_);
    if (!self || serial != serial_ || !isActiveAndEnabled()) return;
    if (!fireEvents(from, time_, inclusive)) return;
    // Both ends are passed because a looping exit time depends on what this step crossed.
    if (const Transition* t = chooseTransition(from / length, time_ / length)) take(*t);
}

void Animator::applyPose(float seconds) {
    const State& s = active_->states()[size_t(state_)];
    const AnimationClip* clip = s.clip;
    if (!clip) return;
    float length = clip->length();
    float t = seconds;
    // Avoids fmod by zero; a clip with no length is sampled at 0.
    if (length <= 0) t = 0;
    else if (s.loop) {
        // With a 0.8 second clip, 2.0 gives 0.4. fmod keeps the sign, so -0.2 is lifted to 0.6
        // below. s.loop decides here, not clip->loop().
        t = std::fmod(seconds, length);
        if (t < 0) t += length;
    } else
        t = std::clamp(seconds, 0.0f, length);

    using Target = AnimationClip::Target;
    using V = AnimationClip::Value;
    const auto& tracks = clip->tracks();
    for (size_t i = 0; i < tracks.size() && i < bindings_.size(); ++i) {
        const AnimationClip::Track& tr = tracks[i];
        Node* n = bindings_[i].node.get();
        if (!n) continue;
        AnimationClip::Key k = tr.sample(t);
        switch (tr.target) {
            case Target::Position:
            case Target::Scale: {
                Vec3 v = tr.target == Target::Position ? n->localPosition() : n->localScale();
                // Keys of two numbers keep the object's present z.
                Vec3 w{k.v[0], k.v[1], tr.dims == 3 ? k.v[2] : v.z};
                if (w == v) break;
                if (tr.target == Target::Position) n->setLocalPosition(w);
                else n->setLocalScale(w);
                break;
            }
            case Target::RotationZ: {
                Quat q = n->localRotation();
                // A 2D object turns about z only; keep any x and y tilt the content gave it.
                if (q.x == 0 && q.y == 0) n->setLocalRotation(Quat::angleAxisZ(k.v[0]));
                else {
                    Vec3 e = n->localEulerAngles();
                    n->setLocalEulerAngles({e.x, e.y, k.v[0]});
                }
                break;
            }
            case Target::Active: {
                bool on = k.v[0] > 0.5f;
                // Calling setActive only on a change keeps a held key from switching the object
                // again each frame.
                if (n->activeSelf() != on) {
                    Handle<Animator> self(this);
                    unsigned serial = serial_;
                    n->setActive(on);
                    // Switching objects runs their hooks, which may stop this animator.
                    if (!self || serial != serial_ || !isActiveAndEnabled()) return;
                }
                break;
            }
            case Target::Field: {
                Component* c = bindings_[i].component.get();
                if (!c) break;
                // Values go straight into the field's storage. The casts below must match its real
                // type, which is what the clip parser derived tr.value from.
                void* addr = tr.field->address(*c, tr.field->member.get());
                switch (tr.value) {
                    case V::Bool: *static_cast<bool*>(addr) = k.v[0] > 0.5f; break;
                    case V::Int: *static_cast<int*>(addr) = int(std::lround(k.v[0])); break;
                    case V::Float: *static_cast<float*>(addr) = k.v[0]; break;
                    case V::Vec2: *static_cast<Vec2*>(addr) = {k.v[0], k.v[1]}; break;
                    case V::Vec3: {
                        Vec3& v = *static_cast<Vec3*>(addr);
                        v = {k.v[0], k.v[1], tr.dims == 3 ? k.v[2] : v.z};
                        break;
                    }
                    case V::Color: *static_cast<Color*>(addr) = {k.v[0], k.v[1], k.v[2], k.v[3]}; break;
                    case V::Resource: tr.assignResource(addr, k.resource); break;
                }
                break;
            }
        }
    }
}

// Fires each event whose time lies in (from, to] (or [from, to] on a state's first advance),
// once per pass of a looping clip. False when an event changed the state or stopped this
// animator: the rest of this advance is then dropped.
bool Animator::fireEvents(float from, float to, bool inclusive) {
    const State& s = active_->states()[size_t(state_)];
    // Playing backwards fires no events.
    if (!s.clip || s.clip->events().empty() || to < from) return true;
    float length = s.clip->length();
    bool wraps = s.loop && length > 0;
    // Passes are whole clip lengths. With length 1, from 0.9 and to 2.3, passes 0 to 2 are
    // visited, and an event at 0.2 fires at 1.2 and 2.2.
    int firstPass = wraps ? int(std::floor(from / length)) : 0;
    int lastPass = wraps ? int(std::floor(to / length)) : 0;
    lastPass = std::min(lastPass, firstPass + kMaxPassesPerAdvance);
    Handle<Animator> self(this);
    unsigned serial = serial_;
    for (int pass = firstPass; pass <= lastPass; ++pass) {
        for (const auto& e : s.clip->events()) {
            float at = float(pass) * length + e.time;
            // Events are sorted by time, so the rest of this pass lies no earlier.
            if (at > to) break;
            // An event exactly at `from` was covered by the previous advance, which ended there.
            if (at < from || (at == from && !inclusive)) continue;
            dispatch(e);
            if (!self || serial != serial_ || !isActiveAndEnabled()) return false;
        }
    }
    return true;
}

void Animator::dispatch(const AnimationClip::Event& e) {
    std::vector<Handle<Component>> receivers;
    // Receivers are collected before any is called, because an operation may add or remove
    // components and upset a loop over them.
    for (const auto& c : node().components())
        if (c->isActiveAndEnabled() && c->type().op(e.function)) receivers.emplace_back(c.get());
    if (receivers.empty()) {
        warnOnce("event:" + e.function, "animation event '" + e.function + "' of state '" + std::string(currentStateName()) +
                                            "' has no receiver (no component on the object has that operation)");
        return;
    }
    // Each is checked again, as an earlier receiver may have destroyed or disabled it. The loop
    // reads no members of this animator, which may itself be gone by now.
    for (auto& h : receivers)
        if (Component* c = h.get(); c && c->isActiveAndEnabled()) (*c->type().op(e.function))(*c, e.argument);
}

// ---- transitions ------------------------------------------------------------------------

bool Animator::conditionsHold(const Transition& t) const {
    using M = AnimatorController::Mode;
    // All conditions must hold; an empty list passes.
    for (const auto& c : t.conditions) {
        const Value& v = values_[size_t(c.parameter)];
        ParamType type = active_->parameters()[size_t(c.parameter)].type;
        float number = type == ParamType::Int ? float(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
            case M::If: ok = v.b; break;
            case M::IfNot: ok = !v.b; break;
            case M::Greater: ok = number > c.threshold; break;
            case M::Less: ok = number < c.threshold; break;
            // Equality uses the int value, and the threshold loses its fraction, so 2.7 tests for
            // 2.
            case M::Equals: ok = v.i == int(c.threshold); break;
            case M::NotEqual: ok = v.i != int(c.threshold); break;
        }
        if (!ok) return false;
    }
    return true;
}

// An exit time below 1 on a looping state recurs every pass: it is reached when this advance
// crossed it. Otherwise it is reached once the state has run that far, and stays reached.
bool Animator::exitReached(const Transition& t, float fromNorm, float toNorm) const {
    const State& s = active_->states()[size_t(state_)];
    if (!s.loop || t.exitTime >= 1) return toNorm >= t.exitTime;
    // The floor rises when the step passes exitTime in some pass. For 0.75, going from 1.6 to 1.8
    // gives 1 > 0, reached; from 1.8 to 2.1 gives 1 > 1, not reached.
    return std::floor(toNorm - t.exitTime) > std::floor(fromNorm - t.exitTime);
}

const AnimatorController::Transition* Animator::chooseTransition(float fromNorm, float toNorm) const {
    // Any-state transitions are tried first and ignore exit times. Within each list the first
    // match wins, so order is priority.
    for (const auto& t : active_->anyStateTransitions()) {
        // Otherwise a condition that stays true would restart the state on each advance.
        if (t.to == state_ && !t.canTransitionToSelf) continue;
        if (conditionsHold(t)) return &t;
    }
    for (const auto& t : active_->states()[size_t(state_)].transitions) {
        if (t.hasExitTime && !exitReached(t, fromNorm, toNorm)) continue;
        if (conditionsHold(t)) return &t;
    }
    return nullptr;
}

void Animator::take(const Transition& t) {
    // The triggers that let it through are used up.
    for (const auto& c : t.conditions)
        if (active_->parameters()[size_t(c.parameter)].type == ParamType::Trigger) values_[size_t(c.parameter)].b = false;
    // Events at the offset don't fire here; the next `advance` includes them through freshState_.
    enter(t.to, t.offset);
    // The frame of the switch already shows the new state.
    applyPose(time_);
}

}  // namespace eng
