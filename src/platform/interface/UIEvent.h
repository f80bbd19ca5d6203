// An interface event (a button's tap, a slider's value change): the calls bound in content,
// then the listeners added at run time, in the order they were added.
//
// Content writes the bound calls as a list of named operations:
//   "onClick": [{"target": "Canvas/Menu", "component": "LevelMenu", "op": "Play", "arg": 3}]
// "arg" is optional: without it an event that carries a number passes that number
// (a slider's value), any other passes nothing.
#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Registry.h"

namespace eng {

// One call bound in content.
struct UIBinding {
    Handle<Node> target;
    std::string targetPath;  // as content wrote it, for messages
    std::string component;   // registered type name
    std::string op;          // operation name
    OpArg arg;
    bool hasArg = false;

    // Runs the operation on the target's component; false (with an error line) when the
    // target or its component is gone.
    bool call(const OpArg& eventValue) const;
};

template <class... A>
class UIEvent {
public:
    using Listener = std::function<void(A...)>;

    // Adds a run-time listener; the id (never 0) removes it again.
    int addListener(Listener fn) {
        listeners_.push_back({nextId_, std::move(fn)});
        return nextId_++;
    }
    // False when no listener has that id. Safe while the event is being fired.
    bool removeListener(int id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->first == id) {
                listeners_.erase(it);
                return true;
            }
        return false;
    }
    // Removes the listeners added at run time; the calls bound in content stay.
    void removeAllListeners() { listeners_.clear(); }
    // Bound calls plus run-time listeners, or only the bound calls.
    int listenerCount(bool persistentOnly = false) const {
        return int(bindings.size()) + (persistentOnly ? 0 : int(listeners_.size()));
    }
    int runtimeListenerCount() const { return int(listeners_.size()); }

    // Fires the event. Listeners added or removed by a listener take effect next time.
    void invoke(A... args) {
        OpArg value;
        (setValue(value, args), ...);
        auto bound = bindings;
        for (const UIBinding& b : bound) b.call(value);
        auto copy = listeners_;
        for (auto& [id, fn] : copy)
            if (fn) fn(args...);
    }

    // An event that carries one number passes it to bound calls that name no argument.
    template <class T> static void setValue(OpArg& out, const T& v) {
        if constexpr (sizeof...(A) == 1 && (std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, bool>))
            out = v;
    }

    // The calls bound in content (read from content; code rarely edits them).
    std::vector<UIBinding> bindings;

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

// Reads and checks one bound call: the component type and operation must exist; the target
// is resolved once the document's objects exist and must carry that component.
void readUIBinding(const nlohmann::json& j, UIBinding& b, ContentReader& r);
// The whole list of an event's bound calls.
void readUIBindings(const nlohmann::json& j, std::vector<UIBinding>& out, ContentReader& r);

template <class... A> struct FieldIO<UIEvent<A...>> {
    static std::string typeName() { return "event"; }
    static void read(const nlohmann::json& j, UIEvent<A...>& ev, ContentReader& r) { readUIBindings(j, ev.bindings, r); }
};

}  // namespace eng
