// A component that writes down every contact and trigger event it receives, as
// "kind:OtherObjectName", and can run a test's own reaction to each one.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace test {

struct ContactProbe : eng::Component {
    std::vector<std::string> events;
    eng::Contact last;
    // Called after recording; the test may change the world from here.
    std::function<void(ContactProbe&, const std::string& kind, const eng::Contact&)> react;

    void note(const char* kind, const eng::Contact& c) {
        events.push_back(std::string(kind) + ":" + c.other->name);
        last = c;
        if (react) react(*this, kind, c);
    }
    void onContactBegin(const eng::Contact& c) override { note("begin", c); }
    void onContactStay(const eng::Contact& c) override { note("stay", c); }
    void onContactEnd(const eng::Contact& c) override { note("end", c); }
    void onTriggerEnter(const eng::Contact& c) override { note("enter", c); }
    void onTriggerStay(const eng::Contact& c) override { note("tstay", c); }
    void onTriggerExit(const eng::Contact& c) override { note("exit", c); }

    int count(const std::string& entry) const { return int(std::count(events.begin(), events.end(), entry)); }
    // The entries with runs of the same entry collapsed: the shape of a contact's life.
    std::vector<std::string> phases() const {
        std::vector<std::string> out;
        for (auto& e : events)
            if (out.empty() || out.back() != e) out.push_back(e);
        return out;
    }
};

inline const eng::Registrar<ContactProbe> kContactProbe("ContactProbe", nullptr);

}  // namespace test
