// Pictures of the world map for the docs: the map with two areas open, a level menu and a boss
// level menu, each from a save made for it.
//
//   map_autopilot OUTPUT_DIR [WIDTHxHEIGHT]
//   map_autopilot journey OUTPUT.replay
//
// The journey is one run from the title (with a saved language) through the cover, the map
// (area 1 unlocked), the level menu of Level 1, the level itself (played from its clean
// replay), its results and back to the map. It is recorded, taps included, as a replay.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "flow/LevelStateHandler.h"
#include "flow/LoadLevel.h"
#include "flow/PlayerProgress.h"
#include "platform/core/Engine.h"
#include "platform/core/Numbers.h"
#include "platform/render/Renderer.h"
#include "platform/storage/PrefStorage.h"
#include "platform/input/Input.h"
#include "platform/input/InputReplay.h"
#include "platform/interface/Interface.h"
#include "platform/interface/UIRect.h"
#include "state/PreferenceStore.h"

using state::PreferenceStore;

namespace {

// Each picture gets its own engine and save. The save is in place before the map loads, `act` runs
// once the map has had 90 frames to settle, and 60 more pass before the picture is taken. False
// means that the scene did not load, there was no renderer, or the picture could not be drawn or
// saved.
bool shoot(const std::filesystem::path& file, int w, int h, const std::function<void(eng::Engine&)>& act) {
    eng::EngineConfig cfg;
    cfg.contentDir = LR_SOURCE_DIR "/content";
    cfg.dataDir = "/tmp/leafrunner-map-autopilot";
    // Must come before the engine is built: what one picture's `act` stores would otherwise carry
    // over into the next picture's save.
    std::filesystem::remove_all(cfg.dataDir);
    cfg.headless = true;
    cfg.mute = true;
    cfg.width = w;
    cfg.height = h;
    eng::Engine engine(cfg);
    if (auto* storage = engine.service<eng::PrefStorage>()) storage->open();
    PreferenceStore::SetInt("unlockedAreas", 2);
    PreferenceStore::SetInt("totalStars", 14);
    for (int n = 1; n <= 8; ++n) PreferenceStore::SetInt("Level" + std::to_string(n), 1);
    // These add up to the 14 in totalStars, so change both together. Level 6 has none, and Level 8
    // is open but has no stars entry.
    int stars[] = {3, 2, 3, 1, 2, 0, 3};
    for (int n = 1; n <= 7; ++n) PreferenceStore::SetInt("Level" + std::to_string(n) + "stars", stars[n - 1]);
    PreferenceStore::SetInt("Level1bluestar", 1);
    PreferenceStore::SetString("Level1besttime", "00:21:37");
    PreferenceStore::SetFloat("horizontalScroll", 0.12f);
    PreferenceStore::SetFloat("verticalScroll", 0.30f);
    if (!engine.loadSceneNow("Map")) return false;
    engine.runFrames(90);
    act(engine);
    engine.runFrames(60);
    auto* r = engine.service<eng::Renderer>();
    return r && r->renderPicture() && r->saveScreenshot(file.string());
}

// Six frames last 0.1 s, which is exactly five physics steps; no smaller number of frames makes a
// whole number of steps.
constexpr int kPhase = 6;  // frames after which 1/60 s frames and 0.02 s physics steps line up again

// Presses and releases at the middle of the node's rectangle, with frames run after each so that
// the two fall on different frames. A tap that succeeds takes 3 + 3 = 6 frames, one whole kPhase,
// so it does not shift the phase; one that fails runs no frames.
bool tap(eng::Engine& e, const std::string& path) {
    eng::Node* n = e.find(path);
    eng::UIRect* r = n ? n->get<eng::UIRect>() : nullptr;
    if (!r) {
        std::fprintf(stderr, "journey: '%s' is not showing\n", path.c_str());
        return false;
    }
    // Read once, so the release lands where the press did even if the node moves in between.
    eng::Rect s = r->screenRect();
    auto* ui = e.service<eng::Interface>();
    ui->injectPointer(-1, {s.x + s.w / 2, s.y + s.h / 2}, true);
    e.runFrames(3);
    ui->injectPointer(-1, {s.x + s.w / 2, s.y + s.h / 2}, false);
    e.runFrames(3);
    return true;
}

// Looks before each frame, so it returns with no further frame run once the scene is active;
// journey relies on this to read the level's first frame. The check after the loop covers a scene
// that arrives on the very last frame.
bool until(eng::Engine& e, const std::string& scene, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (e.activeScene() && e.activeScene()->name() == scene) return true;
        e.frame(e.config().frameTime);
    }
    return e.activeScene() && e.activeScene()->name() == scene;
}

// Plays the journey; returns the frame index on which Level 1 began, or -1.
int64_t journey(const std::string& record, int pad, bool& ok) {
    eng::EngineConfig cfg;
    cfg.contentDir = LR_SOURCE_DIR "/content";
    cfg.dataDir = "/tmp/leafrunner-map-journey";
    std::filesystem::remove_all(cfg.dataDir);
    cfg.headless = true;
    cfg.mute = true;
    cfg.recordPath = record;
    eng::Engine engine(cfg);
    if (auto* storage = engine.service<eng::PrefStorage>()) storage->open();
    PreferenceStore::SetString("currentLanguage", "english");
    // The caller passes the same flag to both runs, so it is cleared here for the early returns to
    // leave it false.
    ok = false;
    if (!engine.loadSceneNow("Title")) return -1;
    engine.runFrames(120);
    if (!tap(engine, "Title/CoverCanvas/Cover/Buttons/Play") || !until(engine, "Map", 300)) return -1;
    engine.runFrames(90);
    if (!tap(engine, "MenuCanvas/Area1Unlock/AreaButtons-Unlock")) return -1;
    engine.runFrames(60);
    if (!tap(engine, "MapCanvas/Scroll/Content/Levels/Level-1")) return -1;
    // The only wait that differs between the two runs: `pad` moves the start of Level 1 without
    // touching anything before this point.
    engine.runFrames(40 + pad);
    if (!tap(engine, "MenuCanvas/LevelMenu/Window/Play") || !until(engine, "Level1", 300)) return -1;
    int64_t start = engine.time().frameCount();
    std::string error;
    auto* input = engine.service<eng::Input>();
    const eng::InputMap& controls = input->controls();
    auto level = eng::InputReplay::load(LR_SOURCE_DIR "/content/replays/Level1-clean.replay", controls, error);
    if (!level) {
        std::fprintf(stderr, "journey: %s\n", error.c_str());
        return -1;
    }
    // The controls are set before the engine's frame runs, so replay frame i is played on the i-th
    // frame after `start`.
    for (int64_t i = 0; i < level->frameCount(); ++i) {
        const eng::InputFrame& f = level->frame(i);
        input->setVirtualAxisSource("journey", f.horizontal);
        for (const char* b : {"Jump", "Kick", "Pause"})
            input->setVirtualButton("journey", b, f.held(controls.buttonIndex(b).value_or(-1)));
        engine.frame(cfg.frameTime);
    }
    // Let go of whatever the last replay frame held before the results are tapped.
    input->setVirtualAxisSource("journey", 0);
    for (const char* b : {"Jump", "Kick", "Pause"}) input->setVirtualButton("journey", b, false);
    engine.runFrames(30);
    if (!tap(engine, "Results/LevelClear/Results/Map") || !until(engine, "Map", 300)) return -1;
    engine.runFrames(120);
    // Getting back to the map is not enough: the run must also have opened Level 2 and earned a
    // star.
    ok = PreferenceStore::GetInt("Level2") == 1 && PreferenceStore::GetInt("Level1stars") >= 1;
    std::printf("journey: Level 1 began on frame %lld; back on the map with Level2 = %d, Level1stars = %d\n",
                (long long)start, PreferenceStore::GetInt("Level2"), PreferenceStore::GetInt("Level1stars"));
    return start;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: map_autopilot OUTPUT_DIR [WIDTHxHEIGHT]\n");
        return 2;
    }
    eng::useInvariantLocale();
    if (std::string(argv[1]) == "journey") {
        if (argc < 3) return 2;
        // Level 1 must begin where its own replay began: in step with the physics.
        bool ok = false;
        // A trial run with no padding, recorded to a scratch file, just to learn on which frame
        // Level 1 begins.
        int64_t start = journey("/tmp/leafrunner-journey-probe.replay", 0, ok);
        if (start < 0) return 1;
        // Frames missing to the next multiple of six, 0 to 5. A start on frame 400 leaves 400 % 6
        // = 4, so pad is 2 and the level begins on 402; a start already in step gives 0.
        int pad = int((kPhase - start % kPhase) % kPhase);
        start = journey(argv[2], pad, ok);
        // The start is checked again, since the padding helps only if it moved the level by just
        // that many frames.
        return ok && start % kPhase == 0 ? 0 : 1;
    }
    std::filesystem::path out = argv[1];
    int w = 1280, h = 720;
    // Both numbers are needed: "1280" alone reads one value and is refused.
    if (argc >= 3 && std::sscanf(argv[2], "%dx%d", &w, &h) != 2) return 2;
    bool ok = shoot(out / "map-two-areas.png", w, h, [](eng::Engine&) {});
    // `&=` still calls shoot after an earlier failure, so one bad picture does not stop the rest.
    ok &= shoot(out / "map-level-menu.png", w, h, [](eng::Engine& e) {
        if (eng::Node* b = e.find("MapCanvas/Scroll/Content/Levels/Level-1")) LoadLevel::instance->tapped(b);
    });
    ok &= shoot(out / "map-boss-menu.png", w, h, [](eng::Engine& e) {
        eng::Node* b = e.find("MapCanvas/Scroll/Content/Levels/Level-6", true);
        if (!b || !LoadLevel::instance) return;
        // This path does not go through tapped, so the choice is filled in by hand before the menu
        // opens. The node's name has a hyphen, the preference key has none.
        LoadLevel::instance->levelName = "Level-6";
        LoadLevel::instance->prefsKey = "Level6";
        LoadLevel::instance->loadBossLevelMenu(b->get<LevelStateHandler>()->Boss);
    });
    ok &= shoot(out / "map-progress.png", w, h, [](eng::Engine& e) {
        // Stored on top of shoot's save, and before the menu opens. With shoot's own 60 frames,
        // the menu has 210 to settle.
        PreferenceStore::SetInt("VarooStones", 1);
        PreferenceStore::SetInt("totalBlue", 1);
        if (auto* p = e.findFirst<PlayerProgress>(true)) p->OpenProgressMenu();
        e.runFrames(150);
    });
    return ok ? 0 : 1;
}
