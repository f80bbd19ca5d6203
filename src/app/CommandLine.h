// The game's command line.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool help = false;
    bool version = false;
    std::string scene;          // empty: the first scene of the scene list
    bool headless = false;
    int frames = -1;            // headless default: 600
    float frameTime = 1.0f / 60.0f;
    std::string dataDir;
    std::string contentDir;
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool mute = false;
    std::string screenshot;
    std::string replay;
    std::string record;
    bool quiet = false;
    bool verbose = false;  // every log line on the console, not only errors
    bool stats = false;    // print the run's cost at exit
};

// Parses argv; on an error returns nullopt and fills error with a message naming the option.
std::optional<Options> parseCommandLine(const std::vector<std::string>& args, std::string& error);
std::string usage();

// Whether the run can write the file an option names (--screenshot, --record) when it ends:
// its folder exists and the file can be opened for writing. Checked at start, so that a typo
// fails the run at once instead of losing its result at the end. Leaves no file behind.
bool checkOutputFile(const std::string& path, const std::string& option, std::string& error);

}  // namespace app
