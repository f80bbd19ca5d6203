// Plays an AnimatorController on its object: keeps the parameter values, the current state
// and its time, applies the state's clip to the object and its children, and fires the clip's
// events as named operations on the components of its own object.
//
// Content: {"type": "Animator", "controller": "Anim/Hero", "speed": 1, "updateMode": "normal"}
// ("unscaledTime" advances on real time, so the animation runs while the time scale is 0).
//
// The Animation system advances every live Animator once per frame, after routines and before
// the late-frame hooks. A parameter set during the frame is seen by that frame's advance.
// A disabled Animator holds its pose. When it is enabled again it starts over from the default
// state with default parameters, unless keepStateOnDisable is set.
#pragma once
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Component.h"

namespace eng {

class Animation;

enum class AnimatorUpdateMode { Normal, UnscaledTime };
bool enumFromName(const std::string& name, AnimatorUpdateMode& out);

class Animator : public Component {
public:
    ~Animator() override;

    // ---- content fields ------------------------------------------------------------------
    AnimatorController* controller = nullptr;
    // Playback speed of the whole controller (multiplies each state's own speed).
    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool keepStateOnDisable = false;

    // Switches controller: parameters back to their defaults, the default state from its start.
    void setController(AnimatorController* c);

    // ---- parameters ----------------------------------------------------------------------
    // A name the controller does not declare with that type logs one error line per name and
    // is otherwise ignored (getters then return 0 / false).
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    // A trigger stays set until a transition that tests it is taken (which clears it) or it is reset.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool hasParameter(std::string_view name) const;

    // ---- states --------------------------------------------------------------------------
    // Restarts a state at a normalized time (0 = its start, 0.5 = half way through one pass).
    // Takes effect at once; the pose follows at the next advance. Unknown names log an error.
    void play(std::string_view stateName, float normalizedTime = 0);
    // "" when there is no controller.
    std::string_view currentStateName() const;
    bool isInState(std::string_view name) const { return currentStateName() == name; }
    // Passes through the current state: 0 at its start, 1 at the end of the first pass; it keeps
    // growing past 1 (a looping state's fraction is its phase, a finished one holds at its end).
    float normalizedTime() const;
    // Seconds of one pass of the current state.
    float currentStateLength() const;

    // Advances by the given seconds (scaled or real per updateMode); the Animation system calls
    // it. Applies the pose, fires events, then takes at most one transition.
    void advance(float seconds);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Binding {
        Handle<Node> node;
        Handle<Component> component;
    };
    using ParamType = AnimatorController::ParamType;
    using State = AnimatorController::State;
    using Transition = AnimatorController::Transition;

    void reset();
    void sync();
    void enter(int state, float normalizedTime);
    void bind();
    void applyPose(float seconds);
    bool fireEvents(float from, float to, bool inclusive);
    void dispatch(const AnimationClip::Event& e);
    bool conditionsHold(const Transition& t) const;
    bool exitReached(const Transition& t, float fromNorm, float toNorm) const;
    const Transition* chooseTransition(float fromNorm, float toNorm) const;
    void take(const Transition& t);
    // The slot of a parameter of the given type, or nullptr after one error line.
    Value* slot(std::string_view name, ParamType type, bool orTrigger = false);
    const Value* slot(std::string_view name, ParamType type, bool orTrigger = false) const;
    void warnOnce(const std::string& key, const std::string& text) const;

    const AnimatorController* active_ = nullptr;  // the controller values_ and state_ belong to
    std::vector<Value> values_;
    int state_ = -1;
    float time_ = 0;          // seconds into the current state, not wrapped
    bool freshState_ = true;  // the next advance is the state's first: events at its start fire
    unsigned serial_ = 0;     // bumped on every state change, to notice changes made by events
    std::vector<Binding> bindings_;
    Animation* system_ = nullptr;
    bool disabledOnce_ = false;
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace eng
