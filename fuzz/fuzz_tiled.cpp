// Tiled maps: the input is levels/Fuzz.tmj beside the real tilesets, object templates and
// bases (a content folder of links to the real one), loaded as the game loads a level; a few
// frames run after it.
#define LR_FUZZ_JSON_MUTATOR
#include "JsonMutator.h"

#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "platform/core/Engine.h"

namespace {

constexpr int kFramesPerInput = 3;

// The real content, every entry linked, with a levels folder of its own for the fuzzed map.
std::filesystem::path linkedContent() {
    namespace fs = std::filesystem;
    fs::path real = fuzz::contentDir(), dir = fuzz::scratchDir("tiled") / "content";
    std::error_code ec;
    fs::create_directories(dir / "levels", ec);
    for (const auto& e : fs::directory_iterator(real, ec))
        if (e.path().filename() != "levels") fs::create_symlink(e.path(), dir / e.path().filename(), ec);
    for (const auto& e : fs::directory_iterator(real / "levels", ec))
        if (e.path().extension() != ".tmj") fs::create_symlink(e.path(), dir / "levels" / e.path().filename(), ec);
    return dir;
}

// Never destroyed: libFuzzer ends the process through exit(), after the engine's own statics
// may already be gone.
eng::Engine& engine() {
    static eng::Engine* e = [] {
        fuzz::quietHeadless();
        eng::EngineConfig c;
        c.contentDir = linkedContent();
        c.dataDir = fuzz::scratchDir("tiled") / "data";
        c.headless = true;
        c.mute = true;
        return new eng::Engine(c);
    }();
    return *e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Engine& e = engine();
    {
        std::ofstream out(e.config().contentDir / "levels" / "Fuzz.tmj", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    e.loadSceneNow("Fuzz");
    e.runFrames(kFramesPerInput);
    return 0;
}
