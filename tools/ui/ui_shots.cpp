// Draws a scene with some of its panels opened, for looking at them as a player would:
//
//   ui_shots OUT.png SCENE WxH LANGUAGE [FRAMES] [OBJECT:Component.Operation | key:KEY | pad:BUTTON ...]
//
// LANGUAGE "-" saves none, as on a first run. key:Down taps a key, pad:South a controller
// button (names as the controls file writes them), so menus show their keyboard focus.
//
// The operations run in order, each followed by FRAMES frames (default 60), then the picture
// is written. "OBJECT:press" taps the object's button; "set:KEY=N" saves the int N under KEY
// before the scene loads (found stories, stars). Saved state goes to a fresh temporary folder, so a real player's is untouched.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/interface/Button.h"
#include "platform/render/Renderer.h"
#include "state/PreferenceStore.h"

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: ui_shots OUT.png SCENE WxH LANGUAGE [FRAMES] [OBJECT:Component.Operation ...]\n");
        return 2;
    }
    eng::EngineConfig config;
    config.contentDir = std::filesystem::path(LR_SOURCE_DIR) / "content";
    config.dataDir = std::filesystem::temp_directory_path() / "leafrunner-ui-shots";
    std::filesystem::remove_all(config.dataDir);
    config.headless = true;
    config.mute = true;
    if (std::sscanf(argv[3], "%dx%d", &config.width, &config.height) != 2) return 2;
    int frames = argc > 5 ? std::atoi(argv[5]) : 60;
    if (frames <= 0) frames = 60;
    eng::Engine engine(config);
    // "-": no language saved, as on a first run
    if (std::string(argv[4]) != "-") state::PreferenceStore::SetString("currentLanguage", argv[4]);
    for (int i = 6; i < argc; ++i) {
        std::string arg = argv[i];
        size_t eq = arg.find('=');
        if (arg.rfind("set:", 0) == 0 && eq != std::string::npos)
            state::PreferenceStore::SetInt(arg.substr(4, eq - 4), std::atoi(arg.c_str() + eq + 1));
    }
    if (!engine.loadSceneNow(argv[2])) return 1;
    engine.runFrames(frames);
    for (int i = 6; i < argc; ++i) {
        std::string target = argv[i];
        if (target.rfind("key:", 0) == 0 || target.rfind("pad:", 0) == 0) {
            auto* input = engine.service<eng::Input>();
            std::string name = target.substr(4);
            auto key = eng::keyFromName(name);
            auto pad = eng::padButtonFromName(name);
            if (!input || (target[0] == 'k' ? !key : !pad)) {
                std::fprintf(stderr, "no such key or button: %s\n", target.c_str());
                return 2;
            }
            auto press = [&](bool down) {
                if (target[0] == 'k') input->feedKey(*key, down);
                else input->feedPadButton(*pad, down);
            };
            press(true);
            engine.runFrames(1);
            press(false);
            engine.runFrames(frames);
            continue;
        }
        if (target.rfind("set:", 0) == 0) continue;
        if (target.size() > 6 && target.compare(target.size() - 6, 6, ":press") == 0) {
            eng::Node* node = engine.find(target.substr(0, target.size() - 6));
            eng::Button* b = node ? node->get<eng::Button>() : nullptr;
            if (!b) {
                std::fprintf(stderr, "no button %s\n", target.c_str());
                return 1;
            }
            b->press();
            engine.runFrames(frames);
            continue;
        }
        size_t colon = target.rfind(':'), dot = target.rfind('.');
        if (colon == std::string::npos || dot == std::string::npos || dot < colon) return 2;
        eng::Node* node = engine.find(target.substr(0, colon), true);
        eng::Component* c = node ? node->getByTypeName(target.substr(colon + 1, dot - colon - 1)) : nullptr;
        if (!c || !c->call(target.substr(dot + 1))) {
            std::fprintf(stderr, "no operation %s\n", target.c_str());
            return 1;
        }
        engine.runFrames(frames);
    }
    auto* renderer = engine.service<eng::Renderer>();
    return renderer && renderer->saveScreenshot(argv[1]) ? 0 : 1;
}
