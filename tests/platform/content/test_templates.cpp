// Templates from files: one template used by another, with overrides, instanced in scenes and
// spawned; each use builds from the same prepared description, and no use changes it.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/interface/UIRect.h"
#include "support/TestEngine.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

struct TemplateFiles : ::testing::Test {
    fs::path content;
    std::unique_ptr<Engine> engine;
    void SetUp() override {
        log::setEcho(false);
        content = test::freshDataDir() / "content";
        fs::create_directories(content / "resources");
        EngineConfig c;
        c.contentDir = content;
        c.dataDir = content.parent_path() / "data";
        c.headless = true;
        c.mute = true;
        engine = std::make_unique<Engine>(c);
    }
    void write(const std::string& rel, const std::string& text) {
        fs::create_directories((content / rel).parent_path());
        std::ofstream(content / rel, std::ios::binary) << text;
    }
    static Vec2 size(Node* n) { return n ? n->get<UIRect>()->sizeDelta : Vec2{-1, -1}; }
};

TEST_F(TemplateFiles, OverridesOfOneUseNeverReachTheNextUse) {
    write("resources/Panel.json", R"({"name": "Panel", "tag": "Panel", "components": [{"type": "UIRect", "sizeDelta": [10, 20]}],
        "children": [{"name": "Knob", "components": [{"type": "UIRect", "sizeDelta": [1, 1]}]}]})");
    write("resources/Door.json", R"({"name": "Door", "children": [{"name": "Frame", "template": "Panel",
        "overrides": {"Knob": {"UIRect": {"sizeDelta": [2, 2]}}}}]})");
    ASSERT_TRUE(engine->loadSceneFromJson(R"({"objects": [
        {"name": "Big", "template": "Panel", "tag": "Big",
         "overrides": {".": {"UIRect": {"sizeDelta": [99, 99]}}, "Knob": {"UIRect": {"sizeDelta": [7, 7]}}},
         "children": [{"name": "Extra"}]},
        {"name": "Plain", "template": "Panel"},
        {"name": "Door", "template": "Door"}]})",
                                          "scenes/Room.json"))
        << engine->lastContentError();
    EXPECT_EQ(size(engine->find("Big")), (Vec2{99, 99}));
    EXPECT_EQ(size(engine->find("Big/Knob")), (Vec2{7, 7}));
    EXPECT_EQ(engine->find("Big")->tag, "Big");
    EXPECT_NE(engine->find("Big/Extra"), nullptr);
    // The same template again, in the scene and spawned twice: as its file says.
    EXPECT_EQ(size(engine->find("Plain")), (Vec2{10, 20}));
    EXPECT_EQ(engine->find("Plain/Extra"), nullptr);
    EXPECT_EQ(size(engine->find("Door/Frame/Knob")), (Vec2{2, 2}));
    for (int i = 0; i < 2; ++i) {
        Node* spawned = engine->spawn("Panel", Vec3{float(i), 0, 0});
        ASSERT_NE(spawned, nullptr) << engine->lastContentError();
        EXPECT_EQ(spawned->tag, "Panel");
        EXPECT_EQ(size(spawned), (Vec2{10, 20}));
        EXPECT_EQ(size(spawned->find("Knob")), (Vec2{1, 1}));
        EXPECT_EQ(spawned->find("Extra"), nullptr);
        spawned->get<UIRect>()->sizeDelta = {5, 5};  // run-time changes stay with the object
    }
    Node* door = engine->spawn("Door", Vec3{});
    ASSERT_NE(door, nullptr) << engine->lastContentError();
    EXPECT_EQ(size(door->find("Frame")), (Vec2{10, 20}));
    EXPECT_EQ(size(door->find("Frame/Knob")), (Vec2{2, 2}));
}

// A template that uses itself, at once or through another, is a content error naming it, on
// every use (a failed preparation is not kept as if it had worked), and never a crash.
TEST_F(TemplateFiles, ATemplateThatUsesItselfIsAContentErrorOnEveryUse) {
    write("resources/Loop.json", R"({"name": "Loop", "children": [{"name": "Again", "template": "Loop"}]})");
    write("resources/Ping.json", R"({"name": "Ping", "children": [{"template": "Pong"}]})");
    write("resources/Pong.json", R"({"name": "Pong", "children": [{"template": "Ping"}]})");
    for (const char* name : {"Loop", "Ping", "Pong"}) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            EXPECT_EQ(engine->spawn(name, Vec3{}), nullptr) << name;
            EXPECT_NE(engine->lastContentError().find("uses itself"), std::string::npos) << engine->lastContentError();
            std::string scene = std::string(R"({"objects": [{"name": "A", "template": ")") + name + R"("}]})";
            EXPECT_FALSE(engine->loadSceneFromJson(scene, "scenes/Loop.json")) << name;
            EXPECT_NE(engine->lastContentError().find("uses itself"), std::string::npos) << engine->lastContentError();
        }
    }
    // A healthy template still spawns afterwards.
    write("resources/Fine.json", R"({"name": "Fine"})");
    EXPECT_NE(engine->spawn("Fine", Vec3{}), nullptr) << engine->lastContentError();
}

}  // namespace
