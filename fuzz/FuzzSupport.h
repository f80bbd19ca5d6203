// What every harness needs: the repository's content, a scratch folder of its own, no
// window, no sound, and a quiet log (libFuzzer's own lines are the ones worth reading).
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/core/Log.h"

namespace fuzz {

inline std::filesystem::path contentDir() { return std::filesystem::path(LR_SOURCE_DIR) / "content"; }

// A folder that belongs to this process alone; parallel jobs never share files.
// In memory when the machine offers it: the preference store syncs every write.
inline std::filesystem::path scratchDir(const std::string& harness) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
    static std::filesystem::path dir = base / ("leafrunner-fuzz-" + harness + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // Forked jobs come and go by the hundred; each takes its folder along.
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    });
    return dir;
}

inline void quietHeadless() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    eng::log::setEcho(std::getenv("LR_FUZZ_VERBOSE") != nullptr);
}

}  // namespace fuzz
