/*
 * Turns the program's arguments into an Options value, supplies the help text, and tests whether
 * an output file can be written. Parsing goes left to right and stops at the first mistake, giving
 * back nullopt with a message in error, so a caller never sees half-filled options. Numbers pass
 * through two strict helpers before their ranges are checked. The output file test is separate:
 * parsing stores paths without looking at the disk.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace app {
namespace {
// The whole string has to be a number: "12a" stops at the 'a' and fails, as do an empty string and
// a value too large for int. On failure out may already have changed, here to 12.
bool parseInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
// As parseInt, but from_chars also reads "inf" and "nan", which the isfinite test turns away.
bool parseFloat(const std::string& s, float& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}
}  // namespace

// Nothing ties this text to the chain in parseCommandLine, so a new option or a changed default
// has to be entered here as well.
std::string usage() {
    return "usage: leafrunner [options]\n"
           "  --help               show this help and exit\n"
           "  --version            show the version and exit\n"
           "  --scene NAME         start in scene NAME (default: the first of the scene list)\n"
           "  --headless           run without a window, with a fixed frame time\n"
           "  --frames N           stop after N frames (headless default 600; a replay: until it ends)\n"
           "  --frame-time S       seconds per headless frame (default 0.016667)\n"
           "  --data-dir DIR       where saved progress and settings live\n"
           "  --content-dir DIR    where the game's content lives (default: the installed one, else ./content)\n"
           "  --size WxH           window size in pixels (default 1280x720)\n"
           "  --fullscreen         start in full screen (F11 toggles)\n"
           "  --mute               no sound at all\n"
           "  --screenshot FILE    write a PNG of the last frame\n"
           "  --replay FILE        play recorded input from FILE\n"
           "  --record FILE        record the input of this run to FILE\n"
           "  --quiet              only errors on the console (the default)\n"
           "  --verbose            every log line on the console too\n"
           "  --stats              print what the run cost at exit (first frame, memory, CPU per\n"
           "                       frame); F3 shows the same live\n"
           "Information lines go to leafrunner.log in the data folder (the older half in\n"
           "leafrunner.log.1); the console shows errors.\n";
}

// A repeated option overwrites the earlier one. --help does not end the parsing, so "--help
// --bogus" still fails.
std::optional<Options> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, so the loop's own ++i then goes past it. The reference a stays
        // on the option, which lets messages name it.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            // An empty folder or file name would quietly mean "the default" or "here".
            if (out.empty()) {
                error = "option " + a + " needs a value, got ''";
                return false;
            }
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--mute") o.mute = true;
        else if (a == "--quiet") o.quiet = true;
        else if (a == "--verbose") o.verbose = true;
        else if (a == "--stats") o.stats = true;
        else if (a == "--scene") { if (!value(o.scene)) return std::nullopt; }
        else if (a == "--data-dir") { if (!value(o.dataDir)) return std::nullopt; }
        else if (a == "--content-dir") { if (!value(o.contentDir)) return std::nullopt; }
        else if (a == "--screenshot") { if (!value(o.screenshot)) return std::nullopt; }
        else if (a == "--replay") { if (!value(o.replay)) return std::nullopt; }
        else if (a == "--record") { if (!value(o.record)) return std::nullopt; }
        else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            if (!parseInt(v, o.frames) || o.frames < 0) {
                error = "--frames needs a whole number of at least 0, got '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--frame-time") {
            if (!value(v)) return std::nullopt;
            if (!parseFloat(v, o.frameTime) || o.frameTime <= 0 || o.frameTime > 1) {
                error = "--frame-time needs seconds between 0 and 1, got '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            size_t x = v.find('x');
            // For "1280x720" x is 4, giving "1280" and "720". The npos test comes first because
            // npos + 1 wraps to 0, and "800" would then pass as 800 by 800. A second 'x' stays in
            // the height and fails there.
            if (x == std::string::npos || !parseInt(v.substr(0, x), o.width) || !parseInt(v.substr(x + 1), o.height) ||
                o.width < 64 || o.height < 64 || o.width > 8192 || o.height > 8192) {
                error = "--size needs WIDTHxHEIGHT in pixels (64 to 8192), got '" + v + "'";
                return std::nullopt;
            }
        } else {
            error = "unknown option '" + a + "' (see --help)";
            return std::nullopt;
        }
    }
    return o;
}

bool checkOutputFile(const std::string& path, const std::string& option, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path file(path);
    // A bare name such as "shot.png" has an empty parent path, which is no directory, so the
    // current folder stands in.
    fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec)) {
        error = option + " " + path + ": the folder " + folder.string() + " does not exist";
        return false;
    }
    if (fs::is_directory(file, ec)) {
        error = option + " " + path + ": is a folder";
        return false;
    }
    // Has to be asked before fopen, because append mode creates a file that is not there.
    bool existed = fs::exists(file, ec);
    // Opened for appending, so that an existing file is not touched by the check.
    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) {
        error = option + " " + path + ": cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    std::fclose(f);
    // Removes only a file this check created; a failure to remove it is ignored.
    if (!existed) fs::remove(file, ec);
    return true;
}

}  // namespace app
