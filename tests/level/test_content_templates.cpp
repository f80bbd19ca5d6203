// Every template the levels place or spawn loads without a content error now that sprite
// renderers, masks and interface pictures are real, and the hero's tints reach its renderers.
#include <algorithm>
#include <filesystem>

#include "level/CameraController.h"
#include "level/CheckpointController.h"
#include "level/HeroScene.h"
#include "level/LevelManager.h"
#include "platform/core/Log.h"
#include "platform/audio/SoundSource.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Template paths (without ".json") at the top of the resources, and under Effects, Pickups, Props and
// Platforms. Animation controllers, sprite sheets and the art manifest are not templates.
std::vector<std::string> levelTemplates() {
    const fs::path root = test::contentDir() / "resources";
    std::vector<std::string> out;
    auto scan = [&](const fs::path& dir, const std::string& prefix) {
        for (const auto& e : fs::directory_iterator(dir)) {
            const std::string file = e.path().filename().string();
            if (!e.is_regular_file() || e.path().extension() != ".json") continue;
            if (file == "art-manifest.json" || file.find(".sprite.") != std::string::npos ||
                file.find(".controller.") != std::string::npos)
                continue;
            out.push_back(prefix + e.path().stem().string());
        }
    };
    scan(root, "");
    for (const char* sub : {"Effects", "Pickups", "Props", "Platforms"}) scan(root / sub, std::string(sub) + "/");
    std::sort(out.begin(), out.end());
    return out;
}

struct ContentTemplateTest : test::HeroScene {};

TEST_F(ContentTemplateTest, EveryLevelTemplateSpawnsWithoutAContentError) {
    const std::vector<std::string> paths = levelTemplates();

    for (const char* expected : {"Hero", "LevelManager", "CoinCollect", "HealthCircle", "StoneCollect", "PaperCollect",
                                 "TimeFreezeEffect", "DeathEffect", "Pickups/Fruit", "Pickups/HealthUp", "Props/Spikes",
                                 "Props/CheckpointFlag", "Props/HidingBush", "Props/TallGrass", "Props/KillPlane"})
        EXPECT_NE(std::find(paths.begin(), paths.end(), expected), paths.end()) << expected << " is missing from the content";
    for (const std::string& path : paths) {
        engine.reset();
        params.reset();
        PlayerController::instance = nullptr;
        CameraController::instance = nullptr;
        engine = std::make_unique<Engine>(test::headlessConfig());
        // The hero and the level manager each need the other; the level links the manager
        // to its transition screen and health meter.
        const std::string manager =
            R"({"name":"LevelManager","template":"LevelManager","overrides":{".":{"LevelManager":{"TransitionScreen":"/Transition","healthBar":"/HealthBar"}}}})";
        std::string placed = path == "LevelManager" ? manager : R"({"name":"Under Test","template":")" + path + R"("})";
        if (path == "Hero") placed += "," + manager;
        if (path == "LevelManager") placed += R"(,{"name":"Hero","template":"Hero"})";
        LogCapture log;
        ASSERT_TRUE(load(R"({"objects":[{"name":"Main Camera","tag":"MainCamera","components":[{"type":"Camera"}]},
            {"name":"Transition","components":[{"type":"Animator"}]},{"name":"HealthBar"},)" +
                         placed + "]}"))
            << path << ": " << engine->lastContentError();
        Node* n = engine->find(path == "LevelManager" ? "LevelManager" : "Under Test");
        ASSERT_NE(n, nullptr) << path;
        // The transition screen's own controller is the level interface's; this one has its parameters.
        std::string err;
        params = AnimatorController::fromJson(test::kHeroParams, engine->resources(), "screen", err);
        ASSERT_TRUE(params) << err;
        engine->find("Transition")->get<Animator>()->setController(params.get());
        step(3);  // start hooks load their own resources (effects, sounds, pictures)
        EXPECT_EQ(log.count(LogLevel::Error), 0) << path;
        for (const LogLine& line : log.lines())
            if (line.level == LogLevel::Error) ADD_FAILURE() << path << ": " << line.text;
        // Every sprite renderer in the template shows a picture.
        for (SpriteRenderer* sr : n->getAllInChildren<SpriteRenderer>(true))
            EXPECT_NE(sr->sprite, nullptr) << path << ": " << sr->node().path();
    }
}

// The hurt tint goes through the level manager onto the hero's own renderer; the shield's blink
// reaches every renderer under the shield, and it ends opaque.
TEST_F(ContentTemplateTest, HeroTintsReachItsSpriteRenderers) {
    ASSERT_TRUE(load(R"({"objects":[
        {"name":"Main Camera","tag":"MainCamera","components":[{"type":"Camera"},{"type":"SoundSource","playOnEnable":false}]},
        {"name":"Ground","layer":8,"position":[0,-0.5],"components":[{"type":"BoxCollider","size":[100,1]}]},
        {"name":"LevelManager","template":"LevelManager"},
        {"name":"Hero","template":"Hero","position":[0,0.05]}]})"))
        << engine->lastContentError();
    step();
    hero = engine->findFirst<PlayerController>();
    lm = engine->findFirst<LevelManager>();
    ASSERT_TRUE(hero && lm);
    auto* body = heroNode().get<SpriteRenderer>();
    ASSERT_NE(body, nullptr);
    lm->healthCount = 2;
    lm->HurtPlayer(1);
    bool tinted = false;
    for (int i = 0; i < 60 && !tinted; ++i) {
        step();
        tinted = body->color.r != 1 || body->color.g != 1 || body->color.b != 1 || body->color.a != 1;
    }
    ASSERT_TRUE(tinted) << "the hurt flicker tints the hero";
    EXPECT_EQ(body->color.r, lm->flickerColor1.r);
    EXPECT_EQ(body->color.g, lm->flickerColor1.g);
    EXPECT_EQ(body->color.b, lm->flickerColor1.b);
    runFor(3);
    EXPECT_EQ(body->color.a, 1) << "and leaves it as it was";

    // A full meter raises the shield; from 7 s on it blinks, at 10 s it drops.
    std::vector<SpriteRenderer*> shield = hero->Shield->getAllInChildren<SpriteRenderer>(true);
    ASSERT_EQ(shield.size(), 2u);
    lm->healthCount = 3;
    step();
    ASSERT_TRUE(hero->Shield->activeSelf());
    runFor(6.9);
    bool blinked[2] = {false, false};
    for (int i = 0; i < 60 * 4 && hero->Shield->activeSelf(); ++i) {
        step();
        for (size_t k = 0; k < 2; ++k) blinked[k] = blinked[k] || shield[k]->color.a == 0;
    }
    EXPECT_FALSE(hero->Shield->activeSelf());
    EXPECT_TRUE(blinked[0] && blinked[1]) << "both shield pictures blink";
    step(5);
    for (SpriteRenderer* sr : shield) EXPECT_EQ(sr->color.a, 1) << sr->node().path() << " is opaque again";
}

// The checkpoint flag shows down until passed, then raises and waves; its sound plays the
// first time only.
TEST_F(ContentTemplateTest, CheckpointFlagRaisesOnceAndSoundsOnce) {
    ASSERT_TRUE(load(R"({"objects":[{"name":"Flag","template":"Props/CheckpointFlag"}]})")) << engine->lastContentError();
    step(3);
    Node* flag = engine->find("Flag");
    auto* sr = flag->get<SpriteRenderer>();
    auto* cp = flag->get<CheckpointController>();
    ASSERT_TRUE(sr && cp && sr->sprite);
    EXPECT_EQ(sr->sprite->resourcePath(), "Props/Checkpoint-Flag-Down");
    cp->Passed();
    ASSERT_TRUE(cp->checkSound);
    EXPECT_TRUE(cp->checkSound->isPlaying());
    runFor(1);
    EXPECT_EQ(sr->sprite->resourcePath().rfind("Props/Checkpoint-Flag-Up-", 0), 0u) << sr->sprite->resourcePath();
    cp->checkSound->stop();
    cp->Passed();
    EXPECT_FALSE(cp->checkSound->isPlaying()) << "a second pass is silent";
}

}  // namespace
