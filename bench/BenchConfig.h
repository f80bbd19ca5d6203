// The engine every benchmark runs: headless, silent, on the repository's content.
#pragma once
#include "platform/core/Engine.h"

inline eng::EngineConfig benchConfig() {
    eng::EngineConfig cfg;
    cfg.contentDir = LR_SOURCE_DIR "/content";
    cfg.headless = true;
    cfg.mute = true;
    return cfg;
}
