// Scenes and templates as content writes them: a document with "objects" is loaded as a
// scene, anything else as a template that is spawned into an empty scene; either way a few
// frames run, so that values which only matter once bodies and sprites exist are reached.
#define LR_FUZZ_JSON_MUTATOR
#include "JsonMutator.h"

#include <string>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "platform/content/Template.h"
#include "platform/core/Engine.h"

namespace {

constexpr int kFramesPerInput = 3;

// Never destroyed: libFuzzer ends the process through exit(), after the engine's own statics
// may already be gone.
eng::Engine& engine() {
    static eng::Engine* e = [] {
        fuzz::quietHeadless();
        eng::EngineConfig c;
        c.contentDir = fuzz::contentDir();
        c.dataDir = fuzz::scratchDir("scene");
        c.headless = true;
        c.mute = true;
        return new eng::Engine(c);
    }();
    return *e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    eng::Engine& e = engine();
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_object() && !doc.contains("objects") && !doc.is_discarded()) {
        e.loadSceneFromJson(R"({"objects": []})", "Fuzz");
        std::string error;
        auto t = eng::Template::fromJson(text, "resources/Fuzz.json", error);
        if (t) e.spawn(t.get(), eng::Vec3{}, eng::Quat{}, nullptr);
    } else {
        e.loadSceneFromJson(text, "Fuzz");
    }
    e.runFrames(kFramesPerInput);
    return 0;
}
