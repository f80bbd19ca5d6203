// Hostile content: every value that would crash the game, hand the physics or the drawing a
// number they do not take, or allocate without a bound is one content error naming the file
// and the field, quoting a short excerpt of the value. None of these may crash.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include <gtest/gtest.h>

#include "level/FollowPath.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/core/Registry.h"
#include "platform/physics/Body.h"
#include "platform/content/Resources.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "support/TestEngine.h"
#include "platform/core/Engine.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

struct HostileContent : test::EngineFixture {
    // Loads a scene of one object and returns the content error ("" when it loaded).
    std::string loadError(const std::string& object) {
        if (load(R"({"objects": [)" + object + "]}")) return {};
        return engine->lastContentError();
    }
};

TEST_F(HostileContent, NumbersThePhysicsOrDrawingDoNotTakeAreErrorsNamingTheField) {
    struct Case {
        const char* object;
        const char* field;
    } cases[] = {
        // Read as infinity without the check.
        {R"({"name": "A", "position": [1e39, 0, 0]})", "'position'"},
        {R"({"name": "A", "rotation": 1e39})", "'rotation'"},
        {R"({"name": "A", "rotation": [0, 0, -1e39]})", "'rotation'"},
        {R"({"name": "A", "scale": 1e39})", "'scale'"},
        {R"({"name": "A", "components": [{"type": "Body", "velocity": [1e39, 0]}]})", "'Body.velocity'"},
        {R"({"name": "A", "components": [{"type": "Body", "angularVelocity": 1e39}]})", "'Body.angularVelocity'"},
        // The physics library asserts on these.
        {R"({"name": "A", "components": [{"type": "Body", "drag": -1}]})", "'Body.drag'"},
        {R"({"name": "A", "components": [{"type": "Body", "angularDrag": -0.5}]})", "'Body.angularDrag'"},
        {R"({"name": "A", "components": [{"type": "BoxCollider", "density": -2}]})", "'BoxCollider.density'"},
        {R"({"name": "A", "components": [{"type": "CircleCollider", "radius": 1e30}]})", "'CircleCollider.radius'"},
        // Finite, yet far past any level.
        {R"({"name": "A", "position": [3e38, 0, 0]})", "'position'"},
        // Sizes that allocate.
        {R"({"name": "A", "components": [{"type": "ParticleSystem", "maxParticles": 2000000000}]})", "'ParticleSystem.maxParticles'"},
        {R"({"name": "A", "components": [{"type": "ParticleSystem", "bursts": [{"time": 0, "count": 100000000}]}]})",
         "'ParticleSystem.bursts[0]'"},
        {R"({"name": "A", "components": [{"type": "ParticleSystem", "rateOverTime": 1e30}]})", "'ParticleSystem.rateOverTime'"},
    };
    for (const auto& c : cases) {
        std::string error = loadError(c.object);
        EXPECT_EQ(error.rfind("content error: Test", 0), 0u) << c.object << "\n" << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << c.object << "\n" << error;
    }
    // The same fields at sane values load.
    EXPECT_EQ(loadError(R"({"name": "A", "position": [3, 4, 0], "components": [{"type": "Body", "drag": 0.5, "angularDrag": 0.05},
                             {"type": "ParticleSystem", "maxParticles": 500, "bursts": [{"time": 0, "count": 30}]}]})"),
              "");
}

// Overrides and children of the wrong JSON type used to end the game with an exception the
// loader did not catch.
TEST_F(HostileContent, WrongJsonTypesInTemplatesAndTreesAreOneContentError) {
    const char* objects[] = {
        R"({"name": "A", "__base": "x"})",
        R"({"name": "A", "children": [3]})",
        R"({"name": "A", "children": {"B": {}}})",
        R"({"template": "Pickups/Fruit", "children": {"a": 1}})",
        R"({"template": "Pickups/Fruit", "components": "SpriteRenderer"})",
        R"({"template": "Pickups/Fruit", "overrides": {".": "x"}})",
        R"({"template": "Pickups/Fruit", "overrides": {".": {"children": [7]}}})",
        R"({"template": "Pickups/Fruit", "overrides": {".": {"components": {"type": "Body"}}}})",
        R"({"template": "Pickups/Fruit", "overrides": {".": {"Fruit": 5}}})",
        R"({"template": 12})",
    };
    for (const char* o : objects) {
        LogCapture logs;
        std::string error = loadError(o);
        EXPECT_EQ(error.rfind("content error", 0), 0u) << o << "\n" << error;
        EXPECT_EQ(logs.count(LogLevel::Error), 1) << o;
    }
}

// Code may still move an object somewhere no content could put it (a script dividing by
// zero): the physics library is never handed that pose, and says so instead of aborting.
TEST_F(HostileContent, PhysicsIsNeverHandedAPoseItCannotTake) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "Crate", "position": [1, 2, 0], "components": [{"type": "Body"}, {"type": "BoxCollider"}]},
                                     {"name": "Wall", "components": [{"type": "BoxCollider"}]}]})"));
    step(2);
    Node* crate = engine->find("Crate");
    Node* wall = engine->find("Wall");
    ASSERT_TRUE(crate && wall);
    crate->setPosition({std::numeric_limits<float>::infinity(), 0, 0});
    wall->setPosition({3e30f, 0, 0});
    step(5);
    // The body stayed where it was and the physics put the object back there.
    EXPECT_TRUE(std::isfinite(crate->position().x));
    EXPECT_LT(std::fabs(crate->position().x - 1), 1.0f);
    LogCapture logs;
    Node* far = engine->createNode("Far");
    far->setPosition({std::nanf(""), 0, 0});
    far->add<Body>();
    step(2);
    EXPECT_TRUE(logs.contains("'Far' Body", LogLevel::Error));
}

// Buttons and animation events bind operations with an argument from content; a float far
// past an int's range given to an int operation has no int value and counts as 0.
TEST_F(HostileContent, OperationArgumentsOutsideAnIntCountAsZero) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "Sparks", "components": [{"type": "ParticleSystem", "playOnAwake": false, "maxParticles": 100}]}]})"));
    auto* sparks = engine->find("Sparks")->get<ParticleSystem>();
    const OpFn* emit = TypeInfo::find("ParticleSystem")->op("Emit");
    ASSERT_TRUE(sparks && emit);
    (*emit)(*sparks, OpArg(3e30f));
    (*emit)(*sparks, OpArg(-std::numeric_limits<float>::infinity()));
    EXPECT_EQ(sparks->particleCount(), 0);
    (*emit)(*sparks, OpArg(5.0f));
    EXPECT_EQ(sparks->particleCount(), 5);
}

TEST_F(HostileContent, MessagesQuoteOnlyAShortExcerptOfTheValue) {
    std::string big = "[";
    for (int i = 0; i < 2000; ++i) big += std::to_string(i) + ",";
    big += "0]";
    std::string error = loadError(R"({"name": "A", "position": )" + big + "}");
    ASSERT_NE(error.find("'position'"), std::string::npos) << error;
    EXPECT_LT(error.size(), 300u) << error;
    EXPECT_NE(error.find("[0,1,2,3"), std::string::npos) << error;
}

// A scratch content folder of its own: templates and sprites that are broken on purpose.
struct HostileFiles : ::testing::Test {
    fs::path content;
    std::unique_ptr<Engine> engine;
    void SetUp() override {
        log::setEcho(false);
        content = test::freshDataDir() / "content";
        fs::create_directories(content / "resources");
        fs::create_directories(content / "scenes");
    }
    void write(const std::string& rel, const std::string& text) {
        fs::create_directories((content / rel).parent_path());
        std::ofstream(content / rel, std::ios::binary) << text;
    }
    Engine& start() {
        // Not headlessConfig(): that would start the test's folder afresh, content and all.
        EngineConfig c;
        c.contentDir = content;
        c.dataDir = content.parent_path() / "data";
        c.headless = true;
        c.mute = true;
        engine = std::make_unique<Engine>(c);
        return *engine;
    }
};

TEST_F(HostileFiles, AnErrorInATemplateNamesTheTemplatesFile) {
    write("resources/Crate.json", R"({"name": "Crate", "children": [{"name": "Lid", "components": [{"type": "Body", "drag": -3}]}]})");
    Engine& e = start();
    ASSERT_FALSE(e.loadSceneFromJson(R"({"objects": [{"name": "Room", "children": [{"template": "Crate"}]}]})", "scenes/Store.json"));
    const std::string& error = e.lastContentError();
    EXPECT_NE(error.find("resources/Crate.json (used by scenes/Store.json)"), std::string::npos) << error;
    EXPECT_NE(error.find("'Body.drag'"), std::string::npos) << error;
    // The scene's own mistakes still name the scene alone.
    ASSERT_FALSE(e.loadSceneFromJson(R"({"objects": [{"name": "Room", "layer": 99}]})", "scenes/Store.json"));
    EXPECT_EQ(e.lastContentError().rfind("content error: scenes/Store.json:", 0), 0u) << e.lastContentError();
}

TEST_F(HostileFiles, EmptyOrHugePicturesAreRefusedNotCrashedOn) {
    write("resources/Empty.svg", "");
    write("resources/EmptyPng.png", "");
    write("resources/Huge.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="400000" height="10"><rect width="1" height="1"/></svg>)");
    write("resources/HugeBox.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 90000"><rect width="1" height="1"/></svg>)");
    write("resources/Inches.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="200in" height="1in"><rect width="1" height="1"/></svg>)");
    write("resources/Fine.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20"><rect width="40" height="20"/></svg>)");
    Resources res(content);
    struct Case {
        const char* path;
        const char* says;
    } cases[] = {
        {"Empty", "is empty"},
        {"EmptyPng", "is empty"},
        {"Huge", "larger than"},
        {"HugeBox", "larger than"},
        {"Inches", "larger than"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(res.load<Sprite>(c.path, &error), nullptr) << c.path;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.path << ": " << error;
    }
    std::string error;
    Sprite* fine = res.load<Sprite>("Fine", &error);
    ASSERT_NE(fine, nullptr) << error;
    EXPECT_EQ(fine->pixelWidth(), 40);
}

// A walker told to start past its waypoints, or given a waypoint that is not there, stays put
// with one error instead of reading past its list.
TEST_F(HostileContent, FollowPathOutsideItsWaypointsStaysPut) {
    struct Case {
        const char* waypoints;
        int index;
    } cases[] = {{R"(["W0", "W1"])", 5}, {R"(["W0", "W1"])", -2}, {R"([null, "W1"])", 0}, {"[]", 3}};
    for (const auto& c : cases) {
        std::string scene = R"({"objects": [{"name": "W0", "position": [1, 0, 0]}, {"name": "W1", "position": [2, 0, 0]},
            {"name": "Walker", "position": [9, 9, 0], "components": [{"type": "FollowPath", "moveSpeed": 2, "waypoints": )" +
                            std::string(c.waypoints) + R"(, "waypointIndex": )" + std::to_string(c.index) + "}]}]}";
        ASSERT_TRUE(load(scene)) << engine->lastContentError();
        step(30);
        Node* walker = engine->find("Walker");
        ASSERT_NE(walker, nullptr);
        EXPECT_FLOAT_EQ(walker->position().x, 9) << c.waypoints << " " << c.index;
        EXPECT_FLOAT_EQ(walker->position().y, 9) << c.waypoints << " " << c.index;
    }
}

}  // namespace
