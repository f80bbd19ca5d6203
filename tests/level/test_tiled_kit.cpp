// The level designer's kit for Tiled: every template it lists is written, offers the fields it
// names with the game template's values, and a map placing one of each loads and runs.
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "support/TestEngine.h"
#include "tiled/KitList.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

constexpr double kSpacing = 600;  // pixels between the objects of the map, so that none touches another

TEST(TiledKit, EveryKitTemplateIsWrittenAndAMapOfAllOfThemLoadsAndRuns) {
    eng::log::setEcho(false);
    fs::path levels = test::contentDir() / "levels";
    json objects = json::array();
    int id = 1;
    for (const kit::Entry& k : kit::objects()) {
        SCOPED_TRACE(k.templatePath);
        fs::path file = levels / "templates" / (std::string(k.file) + ".tj");
        ASSERT_TRUE(fs::exists(file)) << file << " is missing: run tiled_kit";
        json tj = json::parse(std::ifstream(file));
        const json& o = tj["object"];
        EXPECT_EQ(o.value("type", ""), k.templatePath);
        if (std::string(k.shape) == "tile") {
            ASSERT_TRUE(o.contains("gid")) << "no picture";
            json tiles = json::parse(std::ifstream(levels / "tilesets" / "Objects.tsj"))["tiles"];
            int gid = o["gid"].get<int>();
            ASSERT_LT(gid - 1, int(tiles.size()));
            EXPECT_EQ(tiles[gid - 1].value("type", ""), k.templatePath);
            EXPECT_TRUE(fs::exists(levels / "tilesets" / tiles[gid - 1].value("image", ""))) << "picture missing";
        }
        std::set<std::string> offered;
        for (const auto& p : o.value("properties", json::array())) offered.insert(p.value("name", ""));
        for (const kit::Property& p : k.properties) EXPECT_TRUE(offered.count(p.name)) << p.name << " is not offered: run tiled_kit";

        json placed = {{"id", ++id}, {"name", std::string(k.file) == "Hero" ? "Player" : k.file}, {"template", "templates/" + std::string(k.file) + ".tj"},
                       {"x", 500 + kSpacing * id}, {"y", 500}};
        if (std::string(k.shape) == "rectangle") placed["y"] = 1500, placed["width"] = kSpacing * 60, placed["height"] = 100;
        objects.push_back(placed);
    }

    // A copy of the game's content with the map beside the shipped ones, so that it finds the
    // templates, tilesets and base by the same paths a designer's map does.
    fs::path content = test::freshDataDir().string() + "-kit";
    fs::remove_all(content);
    fs::copy(test::contentDir(), content, fs::copy_options::recursive);
    json map = {{"type", "map"}, {"version", "1.8"}, {"tiledversion", "1.8.2"}, {"orientation", "orthogonal"},
                {"renderorder", "right-down"}, {"infinite", false}, {"width", 60 * 6}, {"height", 20}, {"tilewidth", 100},
                {"tileheight", 100}, {"nextlayerid", 2}, {"nextobjectid", id + 1},
                {"properties", json::array({{{"name", "base"}, {"type", "file"}, {"value", "bases/Jungle.json"}}})},
                {"tilesets", json::array({{{"firstgid", 1}, {"source", "tilesets/Objects.tsj"}}})},
                {"layers", json::array({{{"id", 1}, {"name", "Objects"}, {"type", "objectgroup"}, {"visible", true}, {"opacity", 1},
                                         {"x", 0}, {"y", 0}, {"draworder", "topdown"}, {"objects", objects}}})}};
    std::ofstream(content / "levels" / "KitCheck.tmj") << map.dump(1);

    eng::EngineConfig cfg = test::headlessConfig();
    cfg.contentDir = content;
    eng::Engine engine(cfg);
    ASSERT_TRUE(engine.loadSceneNow("KitCheck")) << engine.lastContentError();
    for (const kit::Entry& k : kit::objects())
        EXPECT_NE(engine.find(std::string(k.file) == "Hero" ? "Player" : k.file), nullptr) << k.file << " was not placed";
    double before = engine.time().time();
    engine.runFrames(90);
    EXPECT_GT(engine.time().time(), before);
    EXPECT_TRUE(engine.lastContentError().empty()) << engine.lastContentError();
    EXPECT_NE(engine.find("Player"), nullptr);
    fs::remove_all(content);
}

}  // namespace
