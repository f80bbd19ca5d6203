// A state machine of clips, shared by every Animator that plays it. Loaded from
// content/resources/<path>.controller.json:
//
//   {"parameters": [{"name": "open", "type": "bool"}, {"name": "Blend", "type": "float", "default": 0},
//                   {"name": "stars", "type": "int"}, {"name": "transition", "type": "trigger"}],
//    "defaultState": "Closed",
//    "states": [{"name": "Closed", "clip": "Anim/Transition-Closed"},
//               {"name": "Opening", "clip": {"length": 0.5, "tracks": [...]}, "speed": 1, "loop": false}],
//    "transitions": [
//      {"from": "Closed", "to": "Opening", "conditions": [{"parameter": "open", "mode": "if"}]},
//      {"from": "any", "to": "Closing", "conditions": [{"parameter": "transition", "mode": "if"}]},
//      {"from": "Opening", "to": "Open", "hasExitTime": true, "exitTime": 1}]}
//
// Parameter types: bool, float, int, trigger. Condition modes: "if" / "ifNot" (bool; a trigger
// takes "if" only), "greater" / "less" (float and int, against "threshold"), "equals" /
// "notEqual" (int). A transition from "any" is tried before the current state's own, in
// file order; "canTransitionToSelf" (default false) lets an any-state transition restart the
// state it leads to. "duration" is accepted and ignored: switches are immediate. "offset" is
// the normalized time the next state starts at. A state's "loop" defaults to its clip's;
// "speedParameter" names a float that multiplies its speed; "timeParameter" names a float that
// sets its normalized time directly (the state then does not advance by itself).
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/animation/AnimationClip.h"
#include "platform/content/Resources.h"

namespace eng {

class AnimatorController : public Resource {
public:
    enum class ParamType { Float, Int, Bool, Trigger };
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };

    struct Parameter {
        std::string name;
        ParamType type = ParamType::Float;
        float defaultFloat = 0;
        int defaultInt = 0;
        bool defaultBool = false;
    };
    struct Condition {
        int parameter = -1;  // index into parameters()
        Mode mode = Mode::If;
        float threshold = 0;
    };
    struct Transition {
        int to = -1;  // index into states()
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1;  // normalized time of the source state
        float duration = 0;
        float offset = 0;    // normalized start time in the destination
        bool canTransitionToSelf = false;
    };
    struct State {
        std::string name;
        const AnimationClip* clip = nullptr;  // may be empty: a state that only waits
        float speed = 1;
        bool loop = false;
        int speedParameter = -1;
        int timeParameter = -1;
        std::vector<Transition> transitions;
        // Seconds of one pass (the clip's length; 1 for a state without a clip or of length 0).
        float length() const { return clip && clip->length() > 0 ? clip->length() : 1.0f; }
    };

    const std::vector<Parameter>& parameters() const { return parameters_; }
    const std::vector<State>& states() const { return states_; }
    const std::vector<Transition>& anyStateTransitions() const { return anyTransitions_; }
    int defaultState() const { return defaultState_; }
    // Indices by name, -1 when absent.
    int parameterIndex(std::string_view name) const;
    int stateIndex(std::string_view name) const;

    static std::unique_ptr<AnimatorController> loadResource(Resources& res, const std::string& path, std::string& error);
    // A controller from JSON text (tests, tools); clip paths load through res.
    static std::unique_ptr<AnimatorController> fromJson(const std::string& text, Resources& res, const std::string& where,
                                                        std::string& error);

    static const char* typeName(ParamType t);

private:
    friend struct ControllerParser;
    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::vector<Transition> anyTransitions_;
    int defaultState_ = 0;
    std::vector<std::unique_ptr<AnimationClip>> inlineClips_;
};

}  // namespace eng
