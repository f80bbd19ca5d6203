// Leafrunner: command line, engine, first scene, the loop.
#include <climits>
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
#include "platform/storage/PrefStorage.h"
#include "state/PreferenceStore.h"

namespace {

std::filesystem::path findContentDir(const std::string& given, const char* argv0) {
    if (!given.empty()) return given;
    std::error_code ec;
    std::vector<std::filesystem::path> candidates = {"content"};
    auto exe = std::filesystem::weakly_canonical(std::filesystem::path(argv0), ec);
    if (!ec) {
        candidates.push_back(exe.parent_path() / "content");
        candidates.push_back(exe.parent_path().parent_path() / "content");
    }
    candidates.push_back(std::filesystem::path(LR_SOURCE_DIR) / "content");
    for (auto& c : candidates)
        if (std::filesystem::is_directory(c / "scenes", ec)) return c;
    return "content";
}

}  // namespace

int main(int argc, char** argv) {
    // Before anything formats a number: saved-value checks and time texts must read the
    // same on every machine.
    eng::useInvariantLocale();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto parsed = app::parseCommandLine(args, error);
    if (!parsed) {
        std::fprintf(stderr, "leafrunner: %s\n%s", error.c_str(), app::usage().c_str());
        return 2;
    }
    const app::Options& o = *parsed;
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
    if (o.quiet) eng::log::setEcho(false);

    eng::Engine engine(cfg);
    // Saved state first: a broken database is moved aside now, and without its check
    // settings the game would silently forget everything the player did.
    if (auto* storage = engine.service<eng::PrefStorage>()) storage->open();
    if (!state::PreferenceStore::ready()) {
        std::fprintf(stderr, "leafrunner: cannot start without the saved-value settings (see the error above)\n");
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

    if (o.headless) {
        // A replay runs until its input runs out (it then asks to quit), unless told otherwise.
        int frames = o.frames >= 0 ? o.frames : !cfg.replayPath.empty() ? INT_MAX : 600;
        engine.runFrames(frames);
        if (!engine.lastContentError().empty()) return 1;
        if (auto* input = engine.service<eng::Input>(); input && input->replayFailed()) return 1;
        eng::log::info("headless run ended after " + std::to_string(engine.time().frameCount()) + " frames in scene " +
                       (engine.activeScene() ? engine.activeScene()->name() : std::string("(none)")));
        return 0;
    }
    // The engine writes the --screenshot picture itself when it stops.
    engine.run(o.frames);
    return engine.lastContentError().empty() ? 0 : 1;
}
