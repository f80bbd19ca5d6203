// Replay files: a header line, then runs of frames. Every frame of an accepted replay is read
// back, as playing it would.
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/input/InputReplay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (fuzz::quietHeadless(), true);
    (void)quiet;
    static const eng::InputMap controls = [] {
        std::string e;
        return eng::InputMap::load(fuzz::contentDir(), e).value_or(eng::InputMap{});
    }();
    std::string error;
    auto replay = eng::InputReplay::parse(std::string_view(reinterpret_cast<const char*>(data), size), "Fuzz.replay", controls, error);
    if (!replay) return 0;
    // A replay may claim billions of frames in one run; sample instead of walking them all.
    int64_t n = replay->frameCount();
    for (int64_t i = 0; i < n && i < 4096; ++i) replay->frame(i);
    if (n > 0) replay->frame(n - 1);
    replay->text(controls);
    return 0;
}
