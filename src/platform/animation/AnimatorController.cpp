/*
 * Builds an AnimatorController from JSON text, either a file found through Resources or a string
 * passed in. ControllerParser fills the controller in place: parameters first, then states, then
 * transitions, because each section turns names into indices of the ones before it. The first
 * mistake throws a ControllerError that carries its position in the document. fromJson turns that,
 * or a JSON library exception, into an error string and a null result, so a half-filled controller
 * never reaches the caller.
 */
#include "platform/animation/AnimatorController.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

namespace eng {

namespace {
// Thrown to abandon the parse. An empty where means that detail already names its full location
// and is reported without a prefix.
struct ControllerError {
    std::string where, detail;
};
}  // namespace

const char* AnimatorController::typeName(ParamType t) {
    switch (t) {
        case ParamType::Float: return "float";
        case ParamType::Int: return "int";
        case ParamType::Bool: return "bool";
        case ParamType::Trigger: return "trigger";
    }
    // Reached only by a value outside the enum, since the switch covers all four types.
    return "?";
}

// A linear search in declaration order. The parser also calls it while the list is still growing,
// when it sees just the parameters added so far.
int AnimatorController::parameterIndex(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return int(i);
    return -1;
}

int AnimatorController::stateIndex(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return int(i);
    return -1;
}

// Stays outside the unnamed namespace because the header befriends eng::ControllerParser; a type
// of that name inside the unnamed namespace would be a different one and could not reach the
// private members.
struct ControllerParser {
    Resources& res;
    // Handed on to inline clips for their error locations. fail() leaves it out because fromJson
    // puts it in front of the message.
    std::string where;
    AnimatorController& c;

    [[noreturn]] void fail(const std::string& at, const std::string& detail) const { throw ControllerError{at, detail}; }

    // A missing key reads as an empty list, so a section can be left out. The empty array is
    // static because the function returns a reference that must outlive the call.
    const nlohmann::json& array(const nlohmann::json& j, const char* key) const {
        static const nlohmann::json empty = nlohmann::json::array();
        if (!j.contains(key)) return empty;
        // Subscripting a const json object with an absent key is undefined, so the contains test
        // has to come first, here and in the helpers below.
        if (!j[key].is_array()) fail(key, "expected an array");
        return j[key];
    }
    std::string string(const nlohmann::json& j, const char* key, const std::string& at) const {
        if (!j.contains(key) || !j[key].is_string()) fail(at + "." + key, "expected a string");
        return j[key].get<std::string>();
    }
    float number(const nlohmann::json& j, const char* key, float fallback, const std::string& at) const {
        if (!j.contains(key)) return fallback;
        if (!j[key].is_number()) fail(at + "." + key, "expected a number");
        return finite(j[key], at + "." + key);
    }
    // A number that float holds (1e39 would read as infinity).
    float finite(const nlohmann::json& j, const std::string& at) const {
        double d = j.get<double>();
        // Tested while still a double, before the narrowing. The negated form also rejects NaN,
        // for which every comparison is false.
        if (!(std::fabs(d) <= double(std::numeric_limits<float>::max()))) fail(at, "expected a finite number");
        return float(d);
    }
    bool flag(const nlohmann::json& j, const char* key, bool fallback, const std::string& at) const {
        if (!j.contains(key)) return fallback;
        if (!j[key].is_boolean()) fail(at + "." + key, "expected true or false");
        return j[key].get<bool>();
    }
    // Resolves an optional reference to a float parameter. An absent key gives -1, the value a
    // State holds for no parameter; an unknown name or another type is an error, not a silent -1.
    int floatParameter(const nlohmann::json& j, const char* key, const std::string& at) const {
        if (!j.contains(key)) return -1;
        std::string name = string(j, key, at);
        int p = c.parameterIndex(name);
        if (p < 0 || c.parameters_[size_t(p)].type != AnimatorController::ParamType::Float)
            fail(at + "." + key, "'" + name + "' is not a float parameter");
        return p;
    }

    void parameters(const nlohmann::json& j) {
        const auto& list = array(j, "parameters");
        for (size_t i = 0; i < list.size(); ++i) {
            std::string at = "parameters[" + std::to_string(i) + "]";
            const auto& pj = list[i];
            if (!pj.is_object()) fail(at, "a parameter must be an object");
            AnimatorController::Parameter p;
            p.name = string(pj, "name", at);
            // The parameter itself is not in the list yet, so a hit can only be an earlier one of
            // the same name.
            if (c.parameterIndex(p.name) >= 0) fail(at, "parameter '" + p.name + "' is declared twice");
            std::string type = string(pj, "type", at);
            using P = AnimatorController::ParamType;
            if (type == "float") p.type = P::Float;
            else if (type == "int") p.type = P::Int;
            else if (type == "bool") p.type = P::Bool;
            else if (type == "trigger") p.type = P::Trigger;
            else fail(at + ".type", "expected bool, float, int or trigger, got '" + type + "'");
            if (pj.contains("default")) {
                const auto& d = pj["default"];
                // A float accepts an integer literal, so 1 is a valid default for it, but an int
                // does not accept 1.0. Without a default the zero or false from the Parameter
                // struct stays.
                bool ok = (p.type == P::Float && d.is_number()) || (p.type == P::Int && d.is_number_integer()) ||
                          ((p.type == P::Bool || p.type == P::Trigger) && d.is_boolean());
                if (!ok) fail(at + ".default", std::string("expected a ") + AnimatorController::typeName(p.type) + " value");
                if (p.type == P::Float) p.defaultFloat = finite(d, at + ".default");
                if (p.type == P::Int) p.defaultInt = d.get<int>();
                if (p.type == P::Bool || p.type == P::Trigger) p.defaultBool = d.get<bool>();
            }
            c.parameters_.push_back(p);
        }
    }

    // Accepts null for no clip, a string as a resource path, or an inline definition. A loaded
    // clip is only pointed to, while an inline one is owned by the controller.
    const AnimationClip* clip(const nlohmann::json& j, const std::string& at) {
        if (j.is_null()) return nullptr;
        std::string err;
        if (j.is_string()) {
            const AnimationClip* clip = res.load<AnimationClip>(j.get<std::string>(), &err);
            if (!clip) fail(at, err);
            return clip;
        }
        auto inlineClip = AnimationClip::fromJson(j, res, where + ": " + at, err);
        // fromJson was given the full location above, so its message passes through with an empty
        // where and is not prefixed twice.
        if (!inlineClip) throw ControllerError{"", err};
        c.inlineClips_.push_back(std::move(inlineClip));
        // The pointer stays good when later inline clips make the vector grow: that moves the
        // unique_ptr, not the clip it owns.
        return c.inlineClips_.back().get();
    }

    void states(const nlohmann::json& j) {
        const auto& list = array(j, "states");
        if (list.empty()) fail("states", "a controller needs at least one state");
        for (size_t i = 0; i < list.size(); ++i) {
            std::string at = "states[" + std::to_string(i) + "]";
            const auto& sj = list[i];
            if (!sj.is_object()) fail(at, "a state must be an object");
            AnimatorController::State s;
            s.name = string(sj, "name", at);
            // A state with this name could never be the source of its own transitions, since
            // transitions() reads "any" as every state.
            if (s.name == "any") fail(at + ".name", "'any' is reserved for transitions from any state");
            if (c.stateIndex(s.name) >= 0) fail(at, "state '" + s.name + "' is declared twice");
            s.clip = sj.contains("clip") ? clip(sj["clip"], at + ".clip") : nullptr;
            s.speed = number(sj, "speed", 1, at);
            // Needs s.clip set first, as the clip supplies the fallback. A state without a clip
            // defaults to not looping.
            s.loop = flag(sj, "loop", s.clip && s.clip->loop(), at);
            s.speedParameter = floatParameter(sj, "speedParameter", at);
            s.timeParameter = floatParameter(sj, "timeParameter", at);
            c.states_.push_back(std::move(s));
        }
        // Resolved after the loop, so it may name any state in the list. Without the key the index
        // stays 0, the first state, which exists because an empty list was refused above.
        if (j.contains("defaultState")) {
            std::string name = string(j, "defaultState", "(controller)");
            c.defaultState_ = c.stateIndex(name);
            if (c.defaultState_ < 0) fail("defaultState", "no state '" + name + "'");
        }
    }

    // Resolves one condition to a parameter index and checks that its mode suits that parameter's
    // type, so a bad pairing is reported at load.
    AnimatorController::Condition condition(const nlohmann::json& cj, const std::string& at) const {
        using P = AnimatorController::ParamType;
        using M = AnimatorController::Mode;
        if (!cj.is_object()) fail(at, "a condition must be an object");
        AnimatorController::Condition k;
        std::string name = string(cj, "parameter", at);
        k.parameter = c.parameterIndex(name);
        if (k.parameter < 0) fail(at + ".parameter", "no parameter '" + name + "'");
        P type = c.parameters_[size_t(k.parameter)].type;
        std::string mode = string(cj, "mode", at);
        if (mode == "if") k.mode = M::If;
        else if (mode == "ifNot") k.mode = M::IfNot;
        else if (mode == "greater") k.mode = M::Greater;
        else if (mode == "less") k.mode = M::Less;
        else if (mode == "equals") k.mode = M::Equals;
        else if (mode == "notEqual") k.mode = M::NotEqual;
        else fail(at + ".mode", "expected if, ifNot, greater, less, equals or notEqual, got '" + mode + "'");
        // For example, "equals" passes for an int but fails for a float, and "ifNot" fails for a
        // trigger.
        bool ok = false;
        switch (type) {
            case P::Bool: ok = k.mode == M::If || k.mode == M::IfNot; break;
            case P::Trigger: ok = k.mode == M::If; break;
            case P::Float: ok = k.mode == M::Greater || k.mode == M::Less; break;
            case P::Int: ok = k.mode != M::If && k.mode != M::IfNot; break;
        }
        if (!ok) fail(at + ".mode", "mode '" + mode + "' does not apply to the " + AnimatorController::typeName(type) + " '" + name + "'");
        if (type == P::Float || type == P::Int) {
            // Checked here because number() would quietly fall back to 0. The threshold is kept as
            // a float for int parameters too; for bools and triggers the key is not read.
            if (!cj.contains("threshold")) fail(at + ".threshold", "a " + mode + " condition needs a threshold");
            k.threshold = number(cj, "threshold", 0, at);
        }
        return k;
    }

    // Runs once all states exist, so a transition may lead to a state declared further down. Each
    // one goes to its source state's list or to the any-state list, and both keep file order,
    // which decides what is tried first.
    void transitions(const nlohmann::json& j) {
        const auto& list = array(j, "transitions");
        for (size_t i = 0; i < list.size(); ++i) {
            std::string at = "transitions[" + std::to_string(i) + "]";
            const auto& tj = list[i];
            if (!tj.is_object()) fail(at, "a transition must be an object");
            std::string from = string(tj, "from", at), to = string(tj, "to", at);
            AnimatorController::Transition t;
            t.to = c.stateIndex(to);
            if (t.to < 0) fail(at + ".to", "no state '" + to + "'");
            // -1 stands for "any" here but is also what stateIndex returns for an unknown name, so
            // the next line tests the text again to tell them apart.
            int source = from == "any" ? -1 : c.stateIndex(from);
            if (from != "any" && source < 0) fail(at + ".from", "no state '" + from + "' (or \"any\")");
            t.hasExitTime = flag(tj, "hasExitTime", false, at);
            t.exitTime = number(tj, "exitTime", 1, at);
            t.duration = number(tj, "duration", 0, at);
            t.offset = number(tj, "offset", 0, at);
            t.canTransitionToSelf = flag(tj, "canTransitionToSelf", false, at);
            if (t.exitTime < 0) fail(at + ".exitTime", "must not be negative");
            if (source < 0 && t.hasExitTime) fail(at + ".hasExitTime", "a transition from any state cannot wait for an exit time");
            const auto& conds = array(tj, "conditions");
            for (size_t k = 0; k < conds.size(); ++k) t.conditions.push_back(condition(conds[k], at + ".conditions[" + std::to_string(k) + "]"));
            // With neither there would be nothing for the transition to wait for.
            if (t.conditions.empty() && !t.hasExitTime) fail(at, "a transition needs conditions, an exit time, or both");
            (source < 0 ? c.anyTransitions_ : c.states_[size_t(source)].transitions).push_back(std::move(t));
        }
    }

    void controller(const nlohmann::json& j) {
        if (!j.is_object()) fail("(controller)", "a controller must be a JSON object");
        // A misspelt section name fails here; otherwise it would read as an absent, empty section.
        for (auto& [key, _] : j.items())
            if (key != "parameters" && key != "states" && key != "transitions" && key != "defaultState")
                fail(key, "unknown controller key (expected parameters, states, transitions, defaultState)");
        // This order is required: states look up parameters, and transitions look up both.
        parameters(j);
        states(j);
        transitions(j);
    }
};

// Returns null and sets error on failure; on success error is left untouched.
std::unique_ptr<AnimatorController> AnimatorController::fromJson(const std::string& text, Resources& res,
                                                                 const std::string& where, std::string& error) {
    auto c = std::make_unique<AnimatorController>();
    try {
        nlohmann::json j = nlohmann::json::parse(text);
        ControllerParser{res, where, *c}.controller(j);
    } catch (const nlohmann::json::exception& e) {
        error = where + ": bad JSON: " + e.what();
        return nullptr;
    } catch (const ControllerError& e) {
        // A bad speed in the second state reads as "<where>: states[1].speed: expected a number".
        error = e.where.empty() ? e.detail : where + ": " + e.where + ": " + e.detail;
        return nullptr;
    }
    return c;
}

std::unique_ptr<AnimatorController> AnimatorController::loadResource(Resources& res, const std::string& path, std::string& error) {
    auto file = res.findFile(path, {".controller.json"});
    std::string where = "resources/" + path + ".controller.json";
    if (file.empty()) {
        error = "missing animator controller '" + path + "' (expected " + where + ")";
        return nullptr;
    }
    // A file that cannot be opened yields empty text, which the parser then reports as bad JSON.
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return fromJson(ss.str(), res, where, error);
}

}  // namespace eng
