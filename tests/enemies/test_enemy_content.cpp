// The enemy and hazard templates as level designers place them: each spawns and runs without a
// content error, the hero's own stomp box deals with each walker as its damage component
// says, and the two showcase scenes show every enemy and hazard at work.
#include <filesystem>
#include <map>

#include "enemies/BatTriggerScript.h"
#include "enemies/Crush.h"
#include "enemies/EnemyController.h"
#include "enemies/IcicleScript.h"
#include "enemies/MovingSnale.h"
#include "enemies/RhinoController.h"
#include "enemies/Robot.h"
#include "enemies/Sabertooth.h"
#include "enemies/TigerController.h"
#include "level/LevelManager.h"
#include "level/PlayerController.h"
#include "platform/animation/Animator.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Log.h"
#include "platform/physics/Body.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestEngine.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// The scan does not descend into subfolders, so a nested folder such as Enemies/Effects needs its
// own call. Each result is the folder plus the file name without its extension, the form the
// "template" field of a scene takes: Walker.json in Enemies becomes "Enemies/Walker". Files with
// ".sprite." in their name are skipped. Sorting matters because directory iteration has no fixed
// order, and the failure order should not change between machines.
std::vector<std::string> templatesUnder(const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(test::contentDir() / "resources" / folder))
        if (e.is_regular_file() && e.path().extension() == ".json" &&
            e.path().filename().string().find(".sprite.") == std::string::npos)
            out.push_back(folder + "/" + e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

struct EnemyContentTest : test::EngineFixture {
    // PlayerController::instance is static and outlives the engine, so it is cleared here to keep
    // a pointer into a destroyed scene from reaching the next test.
    void TearDown() override {
        PlayerController::instance = nullptr;
        EngineFixture::TearDown();
    }
    // Gives each loop pass a new engine, so nothing left by one template or drop height can affect
    // the next. Every Node or component pointer taken before the call is dead afterwards.
    void fresh() {
        // The old engine has to go first: make_unique alone would build the new one while the old
        // was still alive, since assignment destroys the old object last.
        engine.reset();
        PlayerController::instance = nullptr;
        engine = std::make_unique<Engine>(test::headlessConfig());
    }
};

// Two scene objects without enclosing brackets, to be spliced into an "objects" array. The ground
// is 1 high and centred at y = -0.5, so its top lies at y = 0, and it reaches from x = -50 to 50.
const char* kFloor = R"({"name":"Main Camera","tag":"MainCamera","components":[{"type":"Camera"},{"type":"SoundSource","playOnEnable":false}]},
    {"name":"Ground","tag":"Ground","layer":8,"position":[0,-0.5],"components":[{"type":"BoxCollider","size":[100,1]}]})";

TEST_F(EnemyContentTest, EveryEnemyAndHazardTemplateRunsWithoutAContentError) {
    std::vector<std::string> paths = templatesUnder("Enemies");
    for (const auto& p : templatesUnder("Enemies/Effects")) paths.push_back(p);
    for (const auto& p : templatesUnder("Hazards")) paths.push_back(p);
    // Guards the folder scan itself: with a template missing or renamed, the loop below would
    // simply run fewer times and still pass.
    for (const char* expected : {"Enemies/Walker", "Enemies/BobbingBird", "Enemies/Rhino", "Enemies/Tiger",
                                 "Enemies/Sabertooth", "Enemies/Snail", "Enemies/Robot", "Enemies/Bats",
                                 "Hazards/Icicles-Snow", "Hazards/Icicles-Ruins", "Hazards/Crusher-Snow",
                                 "Hazards/Crusher-Ruins", "Hazards/IceSplatter-Snow", "Hazards/IceSplatter-Ruins"})
        EXPECT_NE(std::find(paths.begin(), paths.end(), expected), paths.end()) << expected << " is missing";
    for (const std::string& path : paths) {
        fresh();
        // Made anew for each template and before the load, so errors raised while loading count
        // too and are reported against the right path.
        LogCapture log;
        ASSERT_TRUE(load(std::string(R"({"objects":[)") + kFloor + R"(,{"name":"Under Test","template":")" + path +
                         R"(","position":[0,0]}]})"))
            << path << ": " << engine->lastContentError();
        step(120);
        for (const LogLine& line : log.lines())
            if (line.level == LogLevel::Error) ADD_FAILURE() << path << ": " << line.text;
        // An object may have removed itself during the run, so a missing node is accepted here and
        // only the renderers still present are checked.
        if (Node* n = engine->find("Under Test", true))
            for (SpriteRenderer* sr : n->getAllInChildren<SpriteRenderer>(true))
                EXPECT_NE(sr->sprite, nullptr) << path << ": " << sr->node().path();
    }
}

// The hero as the levels have it, dropped on each walker as the levels have it.
TEST_F(EnemyContentTest, HeroStompsEachWalkerAsItsDamageComponentSays) {
    // gone means the walker became inactive at some point after the drop; hurt means the hero fell
    // below the starting 2 health. The rhino is the one row that survives the stomp and costs
    // health.
    struct Case {
        const char* tmpl;
        const char* walker;  // the moving object in the template
        bool gone;
        bool hurt;
    } cases[] = {{"Enemies/Walker", "Beetle", true, false}, {"Enemies/BobbingBird", "Parrot", true, false},
                 {"Enemies/Tiger", "Tiger", true, false},   {"Enemies/Sabertooth", "Sabertooth", true, false},
                 {"Enemies/Snail", "Hitbox", true, false},  {"Enemies/Rhino", "Rhino", false, true}};
    for (const Case& c : cases) {
        // Different heights give different impact speeds, and so different depths of overlap in
        // the frame of contact; the outcome must be the same for all four.
        for (float height : {1.5f, 3.0f, 5.0f, 8.0f}) {
            fresh();
            std::string placed = std::string(R"({"name":"Foe","template":")") + c.tmpl + R"(","position":[0,0]})";
            ASSERT_TRUE(load(std::string(R"({"objects":[)") + kFloor + R"(,
                {"name":"Transition","components":[{"type":"Animator"}]},{"name":"HealthBar"},
                {"name":"LevelManager","template":"LevelManager","overrides":{".":{"LevelManager":{
                  "TransitionScreen":"/Transition","healthBar":"/HealthBar","BossLevel":true}}}},
                {"name":"Player","template":"Hero","position":[-30,0.05]},)" + placed + "]}"))
                << c.tmpl << ": " << engine->lastContentError();
            step(2);
            auto* lm = engine->findFirst<LevelManager>();
            Node* walker = engine->find(std::string("Foe/") + c.walker);
            Node* hero = engine->find("Player");
            ASSERT_TRUE(lm && walker && hero) << c.tmpl;
            // The hurt check below compares against 2, so a different starting health would make
            // it meaningless.
            ASSERT_EQ(lm->healthCount, 2);
            // Let the walker settle, then drop the hero straight onto it, keeping above it as it walks.
            step(20);
            Vec3 at = walker->position();
            hero->setPosition({at.x, at.y + height, 0});
            // Clears whatever speed the hero had at its parking place, so that each fall starts
            // from rest.
            hero->get<Body>()->setVelocity({0, 0});
            float fastestUp = -100;
            bool goneSeen = false, landed = false;
            for (int f = 0; f < 60; ++f) {
                // Only x follows the walker; y keeps the hero's own value so the fall goes on
                // undisturbed. The steering ends at landing or once the walker is inactive,
                // leaving the bounce to the physics.
                if (!landed && walker->activeInHierarchy()) hero->setPosition({walker->position().x, hero->position().y, 0});
                step();
                // While falling the vertical speed is negative, so the first value of zero or more
                // marks the contact, whether a bounce or a rest. The flag stays set, so the later
                // descent from a bounce is not steered again.
                landed = landed || hero->get<Body>()->velocity().y >= 0;
                fastestUp = std::max(fastestUp, hero->get<Body>()->velocity().y);
                if (!walker->activeInHierarchy()) goneSeen = true;
            }
            EXPECT_EQ(goneSeen, c.gone) << c.tmpl << " from " << height;
            EXPECT_EQ(lm->healthCount < 2, c.hurt) << c.tmpl << " from " << height;
            // The bounce is required only where the stomp removes the walker, so the rhino row is
            // left out.
            if (c.gone) EXPECT_GT(fastestUp, 9) << c.tmpl << " bounces the hero";
        }
    }
}

// Every enemy is on show and in motion; the sabertooth spots the stand-in and attacks, and the
// bats fly out when it walks under them.
TEST_F(EnemyContentTest, BestiaryShowsEveryEnemyAtWork) {
    LogCapture log;
    ASSERT_TRUE(engine->loadSceneNow("Bestiary")) << engine->lastContentError();
    std::map<std::string, Node*> movers = {
        {"beetle", engine->find("Walker/Beetle")},
        {"parrot", engine->find("Bobbing Bird/Parrot")}, {"rhino", engine->find("Rhino/Rhino")},
        {"tiger", engine->find("Tiger/Tiger")},           {"sabertooth", engine->find("Sabertooth/Sabertooth")},
        {"snail", engine->find("Snail/Shell")}};
    std::map<std::string, Vec3> first;
    // Start positions are kept by name for comparison after the run; the null check comes first
    // because a missing node would otherwise be dereferenced.
    for (auto& [name, n] : movers) {
        ASSERT_NE(n, nullptr) << name;
        first[name] = n->position();
    }
    auto* saber = engine->findFirst<Sabertooth>();
    auto* bats = engine->findFirst<BatTriggerScript>();
    auto* robot = engine->findFirst<Robot>();
    ASSERT_TRUE(saber && bats && robot);
    // These states come and go, so they are sampled after every step and latched; looking only at
    // the last frame could miss an attack that had already ended.
    bool attacked = false, batsOut = false, roared = false;
    float robotReach = 0;
    for (int f = 0; f < 600; ++f) {
        step();
        attacked = attacked || saber->get<Animator>()->isInState("Attack");
        roared = roared || saber->get<SoundSource>()->isPlaying();
        batsOut = batsOut || (bats->bats && bats->bats->activeSelf());
        // Keeps the lowest value seen, which is the furthest push: folded frame 0 gives 0 and
        // frame 12 gives -0.61, past the -0.5 required below.
        robotReach = std::min(robotReach, -robot->foldedFrame() / 12 * 0.61f);
    }
    for (auto& [name, n] : movers) EXPECT_FALSE(Vec3::same(n->position(), first[name])) << name << " moves";
    EXPECT_TRUE(attacked) << "the sabertooth attacks the stand-in";
    EXPECT_TRUE(roared);
    EXPECT_TRUE(batsOut) << "the bats fly out";
    EXPECT_LT(robotReach, -0.5f) << "the robot pushes";
    for (const LogLine& line : log.lines())
        if (line.level == LogLevel::Error) ADD_FAILURE() << line.text;
}

TEST_F(EnemyContentTest, HazardsSceneDropsIciclesAndRunsTheCrushers) {
    LogCapture log;
    ASSERT_TRUE(engine->loadSceneNow("Hazards")) << engine->lastContentError();
    auto icicles = engine->findAll<IcicleScript>();
    auto crushers = engine->findAll<Crush>();
    ASSERT_EQ(icicles.size(), 8u);
    ASSERT_EQ(crushers.size(), 2u);
    int slams = 0;
    // One flag per crusher, since their cycles need not coincide and a shared flag would mix up
    // their transitions.
    std::vector<bool> wasSlamming(crushers.size(), false);
    int fallen = 0;
    for (int f = 0; f < 600; ++f) {
        step();
        for (size_t i = 0; i < crushers.size(); ++i) {
            // A slam counts when it ends, so one lasting many frames adds one: the sequence false,
            // true, true, false gives a single count. A slam still under way at the last frame is
            // not counted.
            if (wasSlamming[i] && !crushers[i]->slamming()) ++slams;
            wasSlamming[i] = crushers[i]->slamming();
        }
    }
    // An icicle that has come down is recognised by its node being switched off, and each such
    // node adds 1.
    for (auto* ice : icicles) fallen += !ice->node().activeSelf();
    EXPECT_EQ(fallen, 8) << "every icicle the stand-in passed under came down";
    EXPECT_GE(slams, 4) << "both crushers keep slamming";
    for (const LogLine& line : log.lines())
        if (line.level == LogLevel::Error) ADD_FAILURE() << line.text;
}

}  // namespace
