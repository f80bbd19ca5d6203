// Levels drawn in Tiled: a small map in tests/data/tiled covers tile layers (merged colliders,
// one-way rows, tile offsets, flips), object layers (classes from templates and tiles, every
// property type, child fields, waypoints, sizes), groups with offsets and the base with map
// properties; its broken copies name the file, layer, object and property of each fault.
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/core/Registry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// A component with a field of every kind a map property can set.
struct TiledProbe : eng::Component {
    int i = 0;
    float f = 0;
    bool b = false;
    std::string s;
    eng::Color c;
    eng::Sprite* sprite = nullptr;
    eng::Handle<eng::Node> target;
    eng::Vec2 where, size;
    std::vector<eng::Vec2> path;
    std::vector<eng::Handle<eng::Node>> stops;
};
const eng::Registrar<TiledProbe> kProbe("TiledProbe", [](eng::TypeBuilder<TiledProbe>& t) {
    t.field("i", &TiledProbe::i);
    t.field("f", &TiledProbe::f);
    t.field("b", &TiledProbe::b);
    t.field("s", &TiledProbe::s);
    t.field("c", &TiledProbe::c);
    t.field("sprite", &TiledProbe::sprite);
    t.field("target", &TiledProbe::target);
    t.field("where", &TiledProbe::where);
    t.field("size", &TiledProbe::size);
    t.field("path", &TiledProbe::path);
    t.field("stops", &TiledProbe::stops);
});

fs::path fixtureDir() { return fs::path(LR_SOURCE_DIR) / "tests" / "data" / "tiled"; }

// A copy of the fixture to change, beside (not inside) the test's data folder, which every new
// engine of the test empties.
fs::path fixtureCopy() {
    fs::path dir = test::freshDataDir().string() + "-content";
    fs::remove_all(dir);
    fs::copy(fixtureDir(), dir, fs::copy_options::recursive);
    return dir;
}

void expectAt(eng::Node* n, float x, float y) {
    ASSERT_NE(n, nullptr);
    EXPECT_NEAR(n->position().x, x, 1e-5f) << n->path();
    EXPECT_NEAR(n->position().y, y, 1e-5f) << n->path();
}

struct TiledMapTest : ::testing::Test {
    std::unique_ptr<eng::Engine> engine;
    fs::path content = fixtureDir();

    void SetUp() override { eng::log::setEcho(false); }
    void start() {
        eng::EngineConfig cfg = test::headlessConfig();
        cfg.contentDir = content;
        engine = std::make_unique<eng::Engine>(cfg);
    }
    // A copy of the fixture with one file changed, for the error cases.
    void breakCopy(const std::string& file, const std::function<void(json&)>& change) {
        content = fixtureCopy();
        std::ifstream in(content / file);
        json j = json::parse(in);
        in.close();
        change(j);
        std::ofstream(content / file) << j.dump(1);
    }
};

TEST_F(TiledMapTest, TileLayerBuildsMergedCollidersAndDrawsEachTileWithItsFlips) {
    start();
    ASSERT_TRUE(engine->loadSceneNow("Fixture")) << engine->lastContentError();
    EXPECT_EQ(engine->activeScene()->bounds(), (eng::Rect{0, -1, 6, 4}));
    eng::Node* ground = engine->find("Ground");
    ASSERT_NE(ground, nullptr);
    struct Expect {
        const char* name;
        float x, y, w, h;
        bool oneWay;
    };
    for (const Expect& e : {Expect{"Ground Solid 0", 1.5f, -0.5f, 3, 1, false}, Expect{"Ground Solid 1", 5.5f, -0.5f, 1, 1, false},
                            Expect{"Ground OneWay 0", 4.0f, 0.85f, 2, 0.3f, true}}) {
        eng::Node* n = ground->find(e.name);
        expectAt(n, e.x, e.y);
        if (!n) continue;
        EXPECT_EQ(n->tag, "Ground");
        EXPECT_EQ(n->layer(), 8);
        auto* box = n->get<eng::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_NEAR(box->size().x, e.w, 1e-6f);
        EXPECT_NEAR(box->size().y, e.h, 1e-6f);
        EXPECT_EQ(box->oneWay(), e.oneWay);
    }
    EXPECT_EQ(ground->find("Ground Solid 2"), nullptr);
    EXPECT_EQ(ground->find("Ground OneWay 1"), nullptr);

    // Tiles in row order from the top: the three flipped ones, the planks, the boxes.
    std::vector<eng::SpriteRenderer*> tiles;
    for (int i = 0; i < ground->childCount(); ++i)
        if (auto* sr = ground->child(i)->get<eng::SpriteRenderer>()) tiles.push_back(sr);
    ASSERT_EQ(tiles.size(), 9u);
    EXPECT_TRUE(tiles[0]->flipX);
    EXPECT_FALSE(tiles[0]->flipY);
    EXPECT_FALSE(tiles[1]->flipX);
    EXPECT_TRUE(tiles[1]->flipY);
    // The diagonal flip is a quarter turn and a mirror.
    EXPECT_TRUE(tiles[2]->flipX);
    float turn = tiles[2]->node().rotation().angleZ();
    EXPECT_NEAR(std::fabs(std::remainder(turn, 360.0f)), 90.0f, 1e-3f);
    expectAt(&tiles[0]->node(), 0.5f, 0.5f);
    // A plank hangs from the top of its cell by the tileset's offset, drawn from its sprite.
    expectAt(&tiles[3]->node(), 3.5f, 0.85f);
    EXPECT_EQ(tiles[3]->sprite->resourcePath(), "Plank");
    EXPECT_EQ(tiles[8]->sprite->resourcePath(), "Box");
}

TEST_F(TiledMapTest, ObjectsPlaceTemplatesWithEveryPropertyType) {
    start();
    ASSERT_TRUE(engine->loadSceneNow("Fixture")) << engine->lastContentError();
    // A tile object takes its class from its tile; it stands at its picture's centre, mirrored.
    eng::Node* box = engine->find("Box");
    expectAt(box, 1.5f, 0.5f);
    EXPECT_FLOAT_EQ(box->position().z, 2);  // the template's own depth
    EXPECT_FLOAT_EQ(box->localScale().x, -1);
    auto* p = box->get<TiledProbe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->i, 3);
    EXPECT_FLOAT_EQ(p->f, 1.5f);
    EXPECT_TRUE(p->b);
    EXPECT_EQ(p->s, "hi");
    EXPECT_NEAR(p->c.r, 1, 1e-6f);
    EXPECT_NEAR(p->c.g, 0, 1e-6f);
    EXPECT_NEAR(p->c.a, 128 / 255.0f, 1e-6f);
    ASSERT_NE(p->sprite, nullptr);
    EXPECT_EQ(p->sprite->resourcePath(), "Plank");
    EXPECT_EQ(p->target.get(), engine->find("Goal"));
    EXPECT_NEAR(p->where.x, 5, 1e-5f);
    EXPECT_NEAR(p->where.y, 2, 1e-5f);
    EXPECT_NEAR(p->size.x, 2, 1e-6f);
    EXPECT_NEAR(p->size.y, 3, 1e-6f);
    ASSERT_EQ(p->path.size(), 3u);
    EXPECT_NEAR(p->path[1].x, 3, 1e-5f);
    EXPECT_NEAR(p->path[2].y, 1, 1e-5f);
    // The same polyline as a list of objects: its points.
    ASSERT_EQ(p->stops.size(), 3u);
    expectAt(p->stops[2].get(), 3, 1);
    EXPECT_EQ(box->find("Lid")->get<eng::SpriteRenderer>()->sortingOrder, 9);

    // Waypoints: a point and a polyline without a class; a group moves what it holds.
    expectAt(engine->find("Goal"), 5, 2);
    expectAt(engine->find("Route"), 1, 2);
    expectAt(engine->find("Route/Point 1"), 3, 2);
    expectAt(engine->find("Shifted"), 1, -1);

    // An instance of an object template: the template's class and properties, the instance's
    // own values over them, and the rectangle's size through sizeField.
    eng::Node* crate = nullptr;
    for (eng::Node* n : engine->roots())
        if (n->name == "Crate") crate = n;
    expectAt(crate, 5, 2.5f);
    auto* cp = crate->get<TiledProbe>();
    EXPECT_EQ(cp->i, 6);
    EXPECT_NEAR(cp->size.x, 4, 1e-6f);
    EXPECT_NEAR(cp->size.y, 1, 1e-6f);
}

TEST_F(TiledMapTest, TheBaseComesFirstAndMapPropertiesSetItsFields) {
    start();
    ASSERT_TRUE(engine->loadSceneNow("Fixture")) << engine->lastContentError();
    EXPECT_EQ(engine->roots().front()->name, "Rig");
    EXPECT_FLOAT_EQ(engine->find("Rig")->get<TiledProbe>()->f, 2.5f);
    EXPECT_EQ(engine->find("Rig/Arm")->get<TiledProbe>()->s, "arm");
}

// Each fault: the file to break, how, and what the message must name.
struct Fault {
    const char* what;
    const char* file;
    std::function<void(json&)> change;
    std::vector<std::string> named;
};

json& object(json& map, int id) {
    for (auto& o : map["layers"][1]["objects"])
        if (o["id"] == id) return o;
    throw std::runtime_error("no object");
}
json& property(json& o, const std::string& name) {
    for (auto& p : o["properties"])
        if (p["name"] == name) return p;
    throw std::runtime_error("no property");
}

TEST_F(TiledMapTest, BrokenMapsFailWithTheFileLayerObjectAndProperty) {
    const char* map = "levels/Fixture.tmj";
    const std::string box = "layer 'Things', object 1 'Box'";
    std::vector<Fault> faults = {
        {"unknown class", map, [](json& m) { object(m, 1)["type"] = "Nope"; }, {map, box, "unknown class 'Nope'"}},
        {"unknown field", map, [](json& m) { property(object(m, 1), "TiledProbe.i")["name"] = "TiledProbe.nope"; },
         {map, box, "property 'TiledProbe.nope'", "no field 'nope'"}},
        {"unknown component", map, [](json& m) { property(object(m, 1), "TiledProbe.i")["name"] = "Other.i"; },
         {box, "no component 'Other'"}},
        {"wrong property type", map, [](json& m) { property(object(m, 1), "TiledProbe.i")["type"] = "bool"; },
         {box, "property 'TiledProbe.i'"}},
        {"a bool where a number goes", map,
         [](json& m) {
             auto& p = property(object(m, 1), "TiledProbe.f");
             p["type"] = "bool";
             p["value"] = true;
         },
         {box, "property 'TiledProbe.f'", "cannot set"}},
        {"missing object", map, [](json& m) { property(object(m, 1), "TiledProbe.target")["value"] = 99; },
         {box, "property 'TiledProbe.target'", "object 99"}},
        {"gid outside every tileset", map, [](json& m) { m["layers"][0]["data"][0] = 50; },
         {map, "layer 'Ground'", "tile 50"}},
        // found by the fuzzer: negative tile ids were converted out of range
        {"negative tile id", map, [](json& m) { m["layers"][0]["data"][0] = -1; }, {map, "layer 'Ground'", "tile id"}},
        // found by the fuzzer: a layer's width times height overflowed
        {"a layer too large to hold", map, [](json& m) { m["layers"][0]["width"] = 14000001; }, {map, "layer 'Ground'", "tiles a side"}},
        {"a layer of no tiles", map, [](json& m) { m["layers"][0]["height"] = 0; }, {map, "layer 'Ground'", "tiles a side"}},
        {"a map too large", map, [](json& m) { m["width"] = 20000; }, {map, "at most 10000 tiles a side"}},
        {"negative firstgid", map, [](json& m) { m["tilesets"][0]["firstgid"] = -1; }, {map, "firstgid"}},
        {"missing tileset", map, [](json& m) { m["tilesets"][1]["source"] = "tilesets/Gone.tsj"; }, {map, "levels/tilesets/Gone.tsj"}},
        {"missing image", "levels/tilesets/Tiles.tsj", [](json& t) { t["tiles"][0]["image"] = "../images/Gone.png"; },
         {"levels/tilesets/Tiles.tsj", "tile 0", "missing image"}},
        {"missing base", map, [](json& m) { m["properties"][2]["value"] = "bases/Gone.json"; }, {map, "property 'base'", "missing base"}},
        {"map property for no base object", map, [](json& m) { m["properties"][0]["name"] = "Other.f"; },
         {map, "property 'Other.f'", "no object of the base"}},
        {"a file outside the resources", map, [](json& m) { property(object(m, 1), "TiledProbe.sprite")["value"] = "bases/Base.json"; },
         {box, "property 'TiledProbe.sprite'", "not inside content/resources"}},
        {"compressed tile data", map,
         [](json& m) {
             m["layers"][0]["encoding"] = "base64";
             m["layers"][0]["data"] = "AAAA";
         },
         {"layer 'Ground'", "CSV"}},
        {"bad JSON", "levels/tilesets/Planks.tsj", [](json& t) { t = "not a tileset"; }, {"levels/tilesets/Planks.tsj"}},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.what);
        breakCopy(f.file, f.change);
        start();
        ASSERT_TRUE(engine->loadSceneFromJson(R"({"objects": [{"name": "Before"}]})"));
        EXPECT_FALSE(engine->loadSceneNow("Fixture"));
        for (const auto& s : f.named) EXPECT_NE(engine->lastContentError().find(s), std::string::npos) << engine->lastContentError();
        EXPECT_NE(engine->find("Before"), nullptr) << "the scene before stays";
        engine.reset();
    }
}

TEST_F(TiledMapTest, ASceneWrittenBothAsFileAndMapIsRefused) {
    content = fixtureCopy();
    fs::create_directories(content / "scenes");
    std::ofstream(content / "scenes" / "Fixture.json") << R"({"objects": []})";
    start();
    EXPECT_FALSE(engine->loadSceneNow("Fixture"));
    EXPECT_NE(engine->lastContentError().find("keep one of them"), std::string::npos) << engine->lastContentError();
}

TEST(ShippedMaps, EveryMapOfTheGameLoads) {
    eng::log::setEcho(false);
    int maps = 0;
    for (const auto& e : fs::directory_iterator(test::contentDir() / "levels")) {
        if (e.path().extension() != ".tmj") continue;
        ++maps;
        eng::Engine engine(test::headlessConfig());
        std::string name = e.path().stem().string();
        EXPECT_TRUE(engine.loadSceneNow(name)) << name << ": " << engine.lastContentError();
        EXPECT_GE(engine.sceneIndex(name), 0) << name << " is not in the scene list";
    }
    EXPECT_GE(maps, 1);
}

}  // namespace

namespace {

// The designer's kit: every object template of Tiled names a template the game has.
TEST(ShippedMaps, EveryKitTemplateNamesATemplateOfTheGame) {
    eng::log::setEcho(false);
    eng::Engine engine(test::headlessConfig());
    int kits = 0;
    for (const auto& e : fs::directory_iterator(test::contentDir() / "levels" / "templates")) {
        ++kits;
        json tj = json::parse(std::ifstream(e.path()));
        std::string cls = tj["object"].value("type", "");
        std::string err;
        EXPECT_NE(engine.resources().load<eng::Template>(cls, &err), nullptr) << e.path().filename() << ": " << err;
    }
    EXPECT_GE(kits, 1);
}

}  // namespace
