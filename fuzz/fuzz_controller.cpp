// Animation controllers (and the clips they hold inline), read from their JSON text.
#define LR_FUZZ_JSON_MUTATOR
#include "JsonMutator.h"

#include <string>

#include "FuzzSupport.h"
#include "platform/animation/AnimatorController.h"
#include "platform/content/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static eng::Resources* res = [] {
        fuzz::quietHeadless();
        return new eng::Resources(fuzz::contentDir());
    }();
    std::string error;
    auto c = eng::AnimatorController::fromJson(std::string(reinterpret_cast<const char*>(data), size), *res,
                                               "resources/Fuzz.controller.json", error);
    // Look-ups a running animator makes on whatever was accepted.
    if (c) {
        c->parameterIndex("Speed");
        c->stateIndex("Idle");
    }
    return 0;
}
