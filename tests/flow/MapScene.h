// The world map scene from content, headless, with a fresh save or saved values given first.
#pragma once
#include <string>

#include "flow/LoadLevel.h"
#include "flow/MapLockController.h"
#include "level/UIController.h"
#include "platform/animation/Animator.h"
#include "platform/interface/Interface.h"
#include "platform/interface/UIRect.h"
#include "presentation/monitorDone.h"
#include "support/TestEngine.h"

namespace test {

struct MapScene : EngineFixture {
    void SetUp() override {
        EngineFixture::SetUp();
        LoadLevel::LoadedLevelName.clear();
        LoadLevel::RewardTime.clear();
        monitorDone::scenetoLoad.clear();
    }
    void open() {
        ASSERT_TRUE(engine->loadSceneNow("Map")) << engine->lastContentError();
        step(60);  // the transition screen has opened
    }
    eng::Node* at(const std::string& path) const { return engine->find(path, true); }
    bool visible(const std::string& path) const {
        eng::Node* n = at(path);
        return n && n->activeInHierarchy();
    }
    eng::Animator* animator(const std::string& path) const {
        eng::Node* n = at(path);
        return n ? n->get<eng::Animator>() : nullptr;
    }
    // Taps the centre of an interface object with the mouse, as a player would.
    void tap(const std::string& path) {
        eng::Node* n = engine->find(path);
        ASSERT_NE(n, nullptr) << path << " is not showing";
        eng::Rect r = n->get<eng::UIRect>()->screenRect();
        eng::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
        auto* ui = engine->service<eng::Interface>();
        ui->injectPointer(-1, centre, true);
        step(2);
        ui->injectPointer(-1, centre, false);
        step(2);
    }
    static std::string level(int n) { return "MapCanvas/Scroll/Content/Levels/Level-" + std::to_string(n); }
    static std::string comic(int n) { return "MapCanvas/Scroll/Content/Comics/Level-" + std::to_string(n); }
    static std::string panel(int area) { return "MenuCanvas/Area" + std::to_string(area) + "Unlock"; }
};

}  // namespace test
