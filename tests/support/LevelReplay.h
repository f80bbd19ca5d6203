// A level played headless from one of the recorded replays in content/replays, as a fresh run of
// the game would play it: the statics that outlive scenes cleared, a new engine, the level's
// scene fed its recorded input until the replay ends. The lives lost on the way are counted, and
// a test may look at the hero after every frame. The engine stays alive for what the test
// checks afterwards.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "flow/LevelClear.h"
#include "flow/LoadLevel.h"
#include "level/LevelManager.h"
#include "level/PlayerController.h"
#include "platform/input/Input.h"
#include "support/TestEngine.h"

namespace test {

struct LevelReplay {
    std::unique_ptr<eng::Engine> engine;
    bool loaded = false;
    int deaths = 0;
    int frames = 0;
};

// Plays `replay` (a file name under content/replays) in `scene` with `config` (its data folder
// holds the save the run starts from and leaves behind). Expects the replay file to be good.
inline LevelReplay playLevelReplay(const std::string& scene, const std::string& replay,
                                   eng::EngineConfig config = headlessConfig(), int maxFrames = 60 * 180,
                                   const std::function<void(PlayerController&)>& eachFrame = {}) {
    eng::log::setEcho(false);
    LoadLevel::LoadedLevelName.clear();
    LoadLevel::RewardTime.clear();
    config.replayPath = (contentDir() / "replays" / replay).string();
    LevelReplay run;
    run.engine = std::make_unique<eng::Engine>(config);
    run.loaded = run.engine->loadSceneNow(scene);
    EXPECT_TRUE(run.loaded) << replay << ": " << run.engine->lastContentError();
    if (!run.loaded) return run;
    bool wasRespawning = false;
    while (!run.engine->quitRequested() && run.frames < maxFrames) {
        run.engine->frame(config.frameTime);
        ++run.frames;
        PlayerController* hero = PlayerController::instance;
        LevelManager* lm = hero ? hero->levelManager() : nullptr;
        if (!lm) continue;
        if (lm->respawning && !wasRespawning) ++run.deaths;
        wasRespawning = lm->respawning;
        if (eachFrame) eachFrame(*hero);
    }
    EXPECT_FALSE(run.engine->service<eng::Input>()->replayFailed()) << replay;
    return run;
}

// A clock text "MM:SS:hh" in seconds, read the way the level clear reads it.
inline float clockSeconds(const std::string& text) {
    float seconds = 0;
    EXPECT_TRUE(LevelClear::ParseTime(text, seconds)) << text;
    return seconds;
}

}  // namespace test
