/*
 * Reads the calls that content binds to interface events and runs them when an event fires.
 * Reading has two stages: readUIBinding checks keys, component type and operation against the type
 * registry at once, then leaves finding the target to a deferred step, because the target may not
 * exist yet. UIBinding::call later uses the resolved handle, and the stored path serves only its
 * messages.
 */
#include "platform/interface/UIEvent.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace eng {

bool UIBinding::call(const OpArg& eventValue) const {
    Node* n = target.get();
    if (!n || n->destroyed()) {
        log::error("interface event: the target '" + targetPath + "' of " + component + "." + op + " is gone");
        return false;
    }
    // Looked up by name on each call rather than kept, so a component removed since loading gives
    // an error line instead of a stale pointer.
    Component* c = n->getByTypeName(component);
    const OpFn* fn = c ? c->type().op(op) : nullptr;
    if (!fn) {
        log::error("interface event: '" + targetPath + "' has no " + component + " with operation " + op);
        return false;
    }
    (*fn)(*c, hasArg ? arg : eventValue);
    return true;
}

void readUIBinding(const nlohmann::json& j, UIBinding& b, ContentReader& r) {
    if (!j.is_object()) r.fail("expected a call {\"target\", \"component\", \"op\"}, got " + jsonTypeName(j));
    for (auto& [key, _] : j.items())
        if (key != "target" && key != "component" && key != "op" && key != "arg")
            r.fail("unknown key '" + key + "' in a bound call (expected target, component, op, arg)");
    auto text = [&](const char* key) {
        if (!j.contains(key) || !j[key].is_string()) r.fail(std::string("a bound call needs \"") + key + "\" as a string");
        return j[key].get<std::string>();
    };
    b.targetPath = text("target");
    b.component = text("component");
    b.op = text("op");
    const TypeInfo* type = TypeInfo::find(b.component);
    if (!type) r.fail("unknown component type '" + b.component + "'");
    if (!type->op(b.op)) r.fail("component '" + b.component + "' has no operation '" + b.op + "'");
    b.hasArg = j.contains("arg");
    if (b.hasArg) {
        const auto& a = j["arg"];
        // The integer test must precede is_number, which is true for integers too: 3 is stored as
        // an int, 3.5 as a float.
        if (a.is_boolean()) b.arg = a.get<bool>();
        else if (a.is_number_integer()) b.arg = a.get<int>();
        else if (a.is_number()) b.arg = finiteFloat(a, r);
        else if (a.is_string()) b.arg = a.get<std::string>();
        else r.fail("\"arg\" must be a number, a bool or a string, got " + jsonTypeName(a));
    }
    // The reader has moved on to other fields by the time the deferred step runs, so its place is
    // copied here and put back there; otherwise a failure would name the wrong object.
    std::string objectPath = r.objectPath, field = r.fieldName;
    Node* base = r.base;
    // The deferred step writes through this pointer, so the binding must not move or be freed
    // before then.
    UIBinding* target = &b;
    r.defer([target, objectPath, field, base, &r] {
        r.objectPath = objectPath;
        r.fieldName = field;
        Node* n = r.resolveNode(target->targetPath, base);
        if (!n->getByTypeName(target->component))
            r.fail("object '" + target->targetPath + "' has no component " + target->component);
        target->target = n;
    });
}

void readUIBindings(const nlohmann::json& j, std::vector<UIBinding>& out, ContentReader& r) {
    if (!j.is_array()) r.fail("expected a list of calls [{\"target\", \"component\", \"op\", \"arg\"}], got " + jsonTypeName(j));
    out.clear();
    // Sized once before the loop, since growing the list later could move elements that deferred
    // steps point to.
    out.resize(j.size());
    std::string field = r.fieldName;
    for (size_t i = 0; i < j.size(); ++i) {
        // A failure in the second call of "onClick" is reported under onClick[1].
        r.fieldName = field + "[" + std::to_string(i) + "]";
        readUIBinding(j[i], out[i], r);
    }
    r.fieldName = field;
}

}  // namespace eng
