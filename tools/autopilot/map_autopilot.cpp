// Pictures of the world map for the docs: the map with two areas open, a level menu and a boss
// level menu, each from a save made for it.
//
//   map_autopilot OUTPUT_DIR [WIDTHxHEIGHT]
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "flow/LevelStateHandler.h"
#include "flow/LoadLevel.h"
#include "platform/core/Engine.h"
#include "platform/core/Numbers.h"
#include "platform/render/Renderer.h"
#include "platform/storage/PrefStorage.h"
#include "state/PreferenceStore.h"

using state::PreferenceStore;

namespace {

bool shoot(const std::filesystem::path& file, int w, int h, const std::function<void(eng::Engine&)>& act) {
    eng::EngineConfig cfg;
    cfg.contentDir = LR_SOURCE_DIR "/content";
    cfg.dataDir = "/tmp/leafrunner-map-autopilot";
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

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: map_autopilot OUTPUT_DIR [WIDTHxHEIGHT]\n");
        return 2;
    }
    eng::useInvariantLocale();
    std::filesystem::path out = argv[1];
    int w = 1280, h = 720;
    if (argc >= 3 && std::sscanf(argv[2], "%dx%d", &w, &h) != 2) return 2;
    bool ok = shoot(out / "map-two-areas.png", w, h, [](eng::Engine&) {});
    ok &= shoot(out / "map-level-menu.png", w, h, [](eng::Engine& e) {
        if (eng::Node* b = e.find("MapCanvas/Scroll/Content/Levels/Level-1")) LoadLevel::instance->tapped(b);
    });
    ok &= shoot(out / "map-boss-menu.png", w, h, [](eng::Engine& e) {
        eng::Node* b = e.find("MapCanvas/Scroll/Content/Levels/Level-6", true);
        if (!b || !LoadLevel::instance) return;
        LoadLevel::instance->levelName = "Level-6";
        LoadLevel::instance->prefsKey = "Level6";
        LoadLevel::instance->loadBossLevelMenu(b->get<LevelStateHandler>()->Boss);
    });
    return ok ? 0 : 1;
}
