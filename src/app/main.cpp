// Leafrunner: command line, engine, first scene, the loop.
#include <algorithm>
#include <climits>
#include <memory>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameInfo.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Numbers.h"
#include "platform/core/RunStats.h"
#include "platform/render/RasterCache.h"
#include "platform/storage/PrefStorage.h"
#include "state/PreferenceStore.h"

namespace {
// The log file in the data folder and the size at which it starts afresh (the previous one is kept).
const char* const kLogFile = "leafrunner.log";
constexpr long kLogFileBytes = 512 * 1024;

// The running program itself: argv[0] is only a name when the game was started from the PATH.
std::filesystem::path programPath(const char* argv0) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) return self;
    auto guess = std::filesystem::weakly_canonical(std::filesystem::path(argv0), ec);
    return ec ? std::filesystem::path() : guess;
}

std::filesystem::path findContentDir(const std::string& given, const char* argv0) {
    if (!given.empty()) return given;
    std::error_code ec;
    std::vector<std::filesystem::path> candidates;
    auto exe = programPath(argv0);
    // An installed game first (bin/leafrunner beside share/leafrunner/content), wherever it
    // is started from; then the working folder and the build tree.
    if (!exe.empty()) candidates.push_back(exe.parent_path().parent_path() / "share" / "leafrunner" / "content");
    candidates.push_back("content");
    if (!exe.empty()) {
        candidates.push_back(exe.parent_path() / "content");
        candidates.push_back(exe.parent_path().parent_path() / "content");
    }
    candidates.push_back(std::filesystem::path(LR_SOURCE_DIR) / "content");
    for (auto& c : candidates)
        if (std::filesystem::is_directory(c / "scenes", ec)) return c;
    return "content";
}

bool hasContentError(const eng::LogCapture& log) {
    for (const auto& line : log.lines())
        if (line.level == eng::LogLevel::Error && line.text.rfind("content error", 0) == 0) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // Before anything formats a number: saved-value checks and time texts must read the
    // same on every machine.
    eng::RunStats::markProcessStart();
    eng::useInvariantLocale();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto parsed = app::parseCommandLine(args, error);
    if (!parsed) {
        std::fprintf(stderr, "leafrunner: %s\n%s", error.c_str(), app::usage().c_str());
        return 2;
    }
    const app::Options& o = *parsed;
    for (const auto& [path, option] : {std::pair{o.screenshot, "--screenshot"}, std::pair{o.record, "--record"}}) {
        if (path.empty() || o.help || o.version) continue;
        if (!app::checkOutputFile(path, option, error)) {
            std::fprintf(stderr, "leafrunner: %s\n", error.c_str());
            return 2;
        }
    }
    if (o.help) {
        std::printf("%s %s\n%s", app::kGameName, app::kGameVersion, app::usage().c_str());
        return 0;
    }
    if (o.version) {
        std::printf("%s %s\n", app::kGameName, app::kGameVersion);
        return 0;
    }

    eng::EngineConfig cfg;
    cfg.contentDir = findContentDir(o.contentDir, argv[0]);
    cfg.dataDir = o.dataDir;
    cfg.headless = o.headless;
    cfg.frameTime = o.frameTime;
    cfg.width = o.width;
    cfg.height = o.height;
    cfg.fullscreen = o.fullscreen;
    cfg.mute = o.mute;
    cfg.screenshotPath = o.screenshot;
    cfg.replayPath = o.replay;
    cfg.recordPath = o.record;
    cfg.cacheDir = eng::RasterCache::userCacheDir(cfg.appName);
    // A player who started the game for fun sees its errors only; the rest is in the log file.
    eng::log::setConsoleLevel(o.verbose && !o.quiet ? eng::LogLevel::Info : eng::LogLevel::Error);
    {
        std::filesystem::path dir = cfg.dataDir.empty() ? eng::PrefStorage::userDataDir(cfg.appName) : cfg.dataDir;
        std::error_code ec;
        if (!dir.empty() && (std::filesystem::create_directories(dir, ec), !ec))
            eng::log::openFile((dir / kLogFile).string(), kLogFileBytes);
    }

    eng::log::info("content from " + cfg.contentDir.string());
    // Content errors met while the game starts (the scene, its templates, what its objects
    // look up when they first run) stop a headless run: nobody is watching to notice them.
    eng::LogCapture startLog;
    auto engineOwner = std::make_unique<eng::Engine>(cfg);
    eng::Engine& engine = *engineOwner;
    // Saved state first: a broken database is moved aside now, and without its check
    // settings the game would silently forget everything the player did.
    if (auto* storage = engine.service<eng::PrefStorage>()) storage->open();
    if (!state::PreferenceStore::ready()) {
        std::fprintf(stderr, "leafrunner: cannot start without the saved-value settings (see the error above)\n");
        return 1;
    }
    // Without its controls file nobody could play: say so instead of opening a dead game.
    if (auto* input = engine.service<eng::Input>(); input && !input->controlsLoaded()) {
        std::fprintf(stderr, "leafrunner: cannot start without the controls (see the error above)\n");
        return 1;
    }
    std::string first = o.scene;
    if (first.empty()) {
        if (engine.sceneList().empty()) {
            std::fprintf(stderr, "leafrunner: no scenes: %s has no scenes/index.json\n", cfg.contentDir.c_str());
            return 1;
        }
        first = engine.sceneList().front();
    }
    if (!engine.loadSceneNow(first)) return 1;

    int status = 0;
    if (o.headless) {
        // A replay runs until its input runs out (it then asks to quit), unless told otherwise.
        int frames = o.frames >= 0 ? o.frames : !cfg.replayPath.empty() ? INT_MAX : 600;
        engine.runFrames(std::min(frames, 1));
        if (hasContentError(startLog)) {
            std::fprintf(stderr, "leafrunner: the scene %s has content errors (see above)\n", first.c_str());
            return 1;
        }
        if (frames > 1) engine.runFrames(frames - 1);
        if (!engine.lastContentError().empty()) status = 1;
        if (auto* input = engine.service<eng::Input>(); input && input->replayFailed()) status = 1;
        if (status == 0)
            eng::log::info("headless run ended after " + std::to_string(engine.time().frameCount()) + " frames in scene " +
                           (engine.activeScene() ? engine.activeScene()->name() : std::string("(none)")));
    } else {
        engine.run(o.frames);
        if (!engine.lastContentError().empty()) status = 1;
    }
    if (o.stats) std::fputs(engine.runStats().report().c_str(), stdout);
    // The engine writes the --screenshot picture and the --record file as it stops; a run
    // whose result was not written did not succeed.
    eng::LogCapture endLog;
    engineOwner.reset();
    if (endLog.count(eng::LogLevel::Error) > 0) status = status ? status : 1;
    return status;
}
