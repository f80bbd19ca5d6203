// Particle systems: counts from bursts and emission, limits, lifetimes, seeds, shapes,
// simulation space, gravity and real time.
#include "platform/core/Engine.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

// Builds particle systems from short JSON fragments or in code, runs them for a known time, and
// checks counts, positions, colours and drawn pixels. system() loads a scene holding one system,
// and another() adds a second to that scene, so system() comes first. Many tests turn playOnAwake
// off and call emit(), which leaves an exact number of particles to inspect. Others let the rate
// and bursts run and work out the count from the time passed.
struct ParticleTest : test::EngineFixture {
    // The fields are pasted in as raw JSON after the type, so they must be comma-separated members
    // with no comma at either end. A failed load is reported with EXPECT because ASSERT needs a
    // function that returns void.
    ParticleSystem* system(const std::string& fields, const char* name = "Fx") {
        EXPECT_TRUE(load(std::string(R"({"objects":[{"name":")") + name + R"(","components":[{"type":"ParticleSystem",)" +
                         fields + "}]}]}"))
            << engine->lastContentError();
        return engine->find(name)->get<ParticleSystem>();
    }
    // Adds a second system to the loaded scene.
    ParticleSystem* another(const char* name) {
        Node* n = engine->createNode(name);
        auto* p = n->add<ParticleSystem>();
        p->stop();  // added in code, it has already started on its defaults
        return p;
    }
};

TEST_F(ParticleTest, BurstsAndEmissionCountWithALimit) {
    // A lifetime of 100 s outlasts the test, so no particle dies and the counts simply add up.
    ParticleSystem* p = system(R"("rateOverTime": 10, "startLifetime": 100, "duration": 1,
                                  "bursts": [{"time": 0, "count": 30}, {"time": 0.5, "count": 5}], "randomSeed": 3)");
    EXPECT_TRUE(p->isPlaying());
    EXPECT_EQ(p->particleCount(), 30);  // the start burst comes with play
    runFor(0.25);
    // The rate gives 0.25 × 10 = 2.5, and whole particles are counted: 2.
    EXPECT_EQ(p->particleCount(), 30 + 2);
    runFor(0.5);
    EXPECT_EQ(p->particleCount(), 30 + 5 + 7);
    runFor(0.5);  // the cycle wrapped: its start burst again
    // At 1.25 s the rate has given 12.5, so 12, and the start burst has come twice. The second
    // cycle's burst of 5 is not due until 1.5 s. The total is 77, and the emit(8) below makes it
    // 85.
    EXPECT_EQ(p->particleCount(), 30 + 5 + 30 + 12);
    p->emit(8);
    EXPECT_EQ(p->particleCount(), 85);
    p->emissionEnabled = false;
    runFor(1);
    EXPECT_EQ(p->particleCount(), 85);  // neither rate nor bursts while emission is off
    p->maxParticles = 90;
    // There is room for 5 more, so the other 95 are dropped.
    p->emit(100);
    EXPECT_EQ(p->particleCount(), 90);
    p->emissionEnabled = true;
    runFor(1);
    EXPECT_EQ(p->particleCount(), 90);  // the limit holds against emission too
    p->stop();
    EXPECT_FALSE(p->isEmitting());
    EXPECT_EQ(p->particleCount(), 90);
    p->stop(true);
    EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(ParticleTest, ParticlesRunOutTheirLivesAndAFinishedSystemStopsPlaying) {
    ParticleSystem* p = system(R"("rateOverTime": 20, "startLifetime": [0.5, 1], "looping": false, "duration": 1)");
    runFor(0.5);
    EXPECT_EQ(p->particleCount(), 10);
    runFor(0.5);
    EXPECT_FALSE(p->isEmitting());
    EXPECT_TRUE(p->isPlaying());  // its particles are still alive
    int atEnd = p->particleCount();
    // The shortest life is 0.5 s, so the particles born in the last half second, about 10 of the
    // 20 emitted, must still be alive.
    EXPECT_GT(atEnd, 9);
    EXPECT_LE(atEnd, 20);
    // The last particle is born by 1 s and lives 1 s at most, so at 2.05 s none is left.
    runFor(1.05);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isPlaying());
    p->play();
    runFor(0.5);
    EXPECT_EQ(p->particleCount(), 10);
}

TEST_F(ParticleTest, AFixedSeedRepeatsTheSameParticles) {
    const char* fields = R"("playOnAwake": false, "shape": "circle", "shapeRadius": 2, "startSpeed": [1, 3],
                           "startSize": [0.1, 0.5], "randomSeed": 42)";
    ParticleSystem* a = system(fields);
    a->emit(20);
    runFor(0.5);
    // This is a copy, so it survives the clear() and the second run it is compared with.
    std::vector<ParticleSystem::Particle> first = a->particles();
    a->clear();
    // Setting the seed again restarts the random sequence that the first emit drew from. Both runs
    // must then last equally long, as positions are compared exactly.
    a->setRandomSeed(42);
    a->emit(20);
    runFor(0.5);
    ASSERT_EQ(a->particleCount(), 20);
    bool differs = false;
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].position, a->particles()[i].position);
        EXPECT_EQ(first[i].size, a->particles()[i].size);
        differs |= first[i].size != first[0].size;
        // Inside the circle to start with, at 1..3 units per second outward since.
        float r = a->particles()[i].position.length();
        // After 0.5 s the farthest possible is 2 + 3 × 0.5 = 3.5 and the nearest 0 + 1 × 0.5 =
        // 0.5.
        EXPECT_LE(r, 2 + 3 * 0.5f + 1e-4f);
        EXPECT_GE(r, 0.5f - 1e-4f);
    }
    EXPECT_TRUE(differs);  // sizes are picked per particle
    a->clear();
    a->setRandomSeed(7);
    a->emit(20);
    EXPECT_NE(first[0].size, a->particles()[0].size);
}

TEST_F(ParticleTest, WorldSpaceParticlesStayBehindWhenTheEmitterMoves) {
    ParticleSystem* local = system(R"("playOnAwake": false, "startSpeed": 0, "shape": "point")", "Local");
    ParticleSystem* world = another("World");
    world->playOnAwake = false;
    world->startSpeed = 0;
    world->shape = ParticleShape::Point;
    world->simulationSpace = SimulationSpace::World;
    for (ParticleSystem* p : {local, world}) {
        p->node().setPosition({1, 1, 0});
        p->emit(1);
    }
    step();
    for (ParticleSystem* p : {local, world}) p->node().setPosition({6, 3, 0});
    step();
    EXPECT_TRUE(Vec3::same(local->worldPosition(local->particles()[0]), {6, 3, 0}));
    EXPECT_TRUE(Vec3::same(world->worldPosition(world->particles()[0]), {1, 1, 0}));
    // Switching space keeps every live particle where it is in the world.
    local->setSimulationSpace(SimulationSpace::World);
    // The switch converts the stored position. With its emitter at (6, 3), the particle at world
    // (1, 1) is stored as (-5, -2), which is where it shows once the emitter moves to the origin.
    world->setSimulationSpace(SimulationSpace::Local);
    for (ParticleSystem* p : {local, world}) p->node().setPosition({0, 0, 0});
    EXPECT_TRUE(Vec3::same(local->worldPosition(local->particles()[0]), {6, 3, 0}));
    EXPECT_TRUE(Vec3::same(world->worldPosition(world->particles()[0]), {-5, -2, 0}));
}

TEST_F(ParticleTest, ShapesAimAlongTheObjectsUpAxis) {
    ParticleSystem* p = system(R"("playOnAwake": false, "shape": "cone", "shapeRadius": 0.5, "shapeAngle": 30,
                                  "startSpeed": 2, "simulationSpace": "world")");
    p->node().setLocalRotation(Quat::angleAxisZ(-90));  // up now points to +x
    p->emit(50);
    for (const auto& q : p->particles()) {
        EXPECT_NEAR(q.velocity.length(), 2, 1e-4f);
        // World space gives velocities in world axes. atan2 measures from +x, which is the cone's
        // axis after the turn, so the result compares directly with the 30° limit.
        float angle = std::atan2(q.velocity.y, q.velocity.x) * kRad2Deg;
        EXPECT_LE(std::fabs(angle), 30 + 1e-3f);
        EXPECT_LE(std::fabs(q.position.y), 0.5f + 1e-5f);  // the base runs across the axis
    }
    p->clear();
    p->shape = ParticleShape::Box;
    p->shapeBoxSize = {4, 2};
    p->node().setLocalRotation({});
    p->emit(50);
    for (const auto& q : p->particles()) {
        EXPECT_TRUE(Vec3::same({q.velocity, 0}, {0, 2, 0}));
        // The box size is the full extent: a width of 4 reaches 2 to either side, a height of 2
        // reaches 1.
        EXPECT_LE(std::fabs(q.position.x), 2 + 1e-5f);
        EXPECT_LE(std::fabs(q.position.y), 1 + 1e-5f);
    }
}

TEST_F(ParticleTest, GravityPullsAndRealTimeRunsWhilePaused) {
    ParticleSystem* scaled = system(R"("playOnAwake": false, "startSpeed": 0, "gravityModifier": 1, "startLifetime": 10)");
    ParticleSystem* real = another("Real");
    real->useUnscaledTime = true;
    real->rateOverTime = 10;
    real->startLifetime = 10;
    real->play();
    scaled->emit(1);
    runFor(1);
    EXPECT_NEAR(scaled->particles()[0].velocity.y, -9.81f, 1e-3f);
    // Exact motion gives -9.81 / 2 = -4.905. Moving in frame steps strays a little from that,
    // hence a wider tolerance than for the velocity.
    EXPECT_NEAR(scaled->particles()[0].position.y, -9.81f / 2, 0.1f);
    EXPECT_EQ(real->particleCount(), 10);
    engine->time().setTimeScale(0);
    Vec2 held = scaled->particles()[0].position;
    // Frames go on at time scale 0: the scaled particle stays put while the real-time system adds
    // 10 more.
    runFor(1);
    EXPECT_EQ(scaled->particles()[0].position, held);
    EXPECT_EQ(real->particleCount(), 20);
}

TEST_F(ParticleTest, StartColourAndSizeFadeTowardTheirEndValues) {
    ParticleSystem* p = system(R"("playOnAwake": false, "startLifetime": 2, "startSize": 0.4,
                                  "startColor": [1, 0.5, 0, 0.8], "endColor": [1, 1, 1, 0], "endSize": 0.5)");
    p->emit(1);
    EXPECT_EQ(p->currentColor(p->particles()[0]), (Color{1, 0.5f, 0, 0.8f}));
    runFor(1);
    EXPECT_NEAR(p->currentColor(p->particles()[0]).a, 0.4f, 1e-3f);
    // The end colour multiplies the start colour: green stays 0.5 × 1, where a blend toward 1
    // would show 0.75 halfway.
    EXPECT_NEAR(p->currentColor(p->particles()[0]).g, 0.5f, 1e-5f);
    // The end size is a factor too: halfway it is 0.75, and 0.4 × 0.75 = 0.3.
    EXPECT_NEAR(p->currentSize(p->particles()[0]), 0.3f, 1e-3f);
}

TEST_F(ParticleTest, DeactivatingTheObjectClearsAndReactivatingPlaysAgain) {
    ParticleSystem* p = system(R"("rateOverTime": 30, "startLifetime": 10)");
    runFor(1);
    EXPECT_EQ(p->particleCount(), 30);
    p->node().setActive(false);
    EXPECT_EQ(p->particleCount(), 0);
    runFor(1);
    p->node().setActive(true);
    runFor(0.5);
    // Half a second at 30 per second: playing starts afresh, and the inactive second is not made
    // up for.
    EXPECT_EQ(p->particleCount(), 15);
}

TEST_F(ParticleTest, ParticlesAreDrawnAsSoftDotsWhereTheyAre) {
    ASSERT_TRUE(load(R"({"objects":[
        {"name":"Main Camera","tag":"MainCamera","position":[0, 0, -10],
         "components":[{"type":"Camera","orthographicSize":5,"backgroundColor":"#000000"}]},
        {"name":"Fx","position":[2, 0, 0],"components":[{"type":"ParticleSystem","playOnAwake":false,
          "startSpeed":0,"startSize":2,"startColor":"#ff0000ff","shape":"point"}]}]})"));
    auto* renderer = engine->service<Renderer>();
    auto* p = engine->find("Fx")->get<ParticleSystem>();
    PixelSize out = renderer->outputSize();
    // World x = 2 is 2 / 5 of the half-height right of the middle.
    int cx = out.width / 2 + int(2 * out.height / 10.0f), cy = out.height / 2;
    // Drawn once before emitting, to show that the spot is black without the particle.
    ASSERT_TRUE(renderer->renderToSurface());
    EXPECT_EQ(renderer->pixel(cx, cy).r, 0);
    p->emit(1);
    ASSERT_TRUE(renderer->renderToSurface());
    Color middle = renderer->pixel(cx, cy);
    // A size of 2 is a radius of 1 unit, a tenth of the picture's height, so this is 0.9 of the
    // way out.
    Color rim = renderer->pixel(cx + int(0.9f * out.height / 10.0f), cy);  // near the dot's edge
    EXPECT_GT(middle.r, 0.9f);
    EXPECT_LT(middle.g, 0.1f);
    EXPECT_LT(rim.r, middle.r);  // soft: it fades toward its rim
    EXPECT_EQ(renderer->pixel(out.width / 2 - int(2 * out.height / 10.0f), cy).r, 0);
}

// On a canvas a particle's size is in interface pixels: its picture is made once, at that size,
// however many pixels a world unit is (a map's clouds were also drawn at the world's scale:
// 4096-pixel pictures of 64 MiB each that were never shown).
TEST_F(ParticleTest, ParticlesOnACanvasMakeOnePictureAtTheirOwnSize) {
    // With orthographicSize 0.5 one world unit fills the picture's height, so a size of 100 read
    // as world units would ask for an enormous picture.
    ASSERT_TRUE(load(R"({"objects":[
        {"name":"Main Camera","tag":"MainCamera","components":[{"type":"Camera","orthographicSize":0.5}]},
        {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
          {"name":"Fx","components":[{"type":"ParticleSystem","playOnAwake":false,"startSpeed":0,"startSize":100,
            "shape":"point"}]}]}]})"));
    auto* renderer = engine->service<Renderer>();
    engine->find("Canvas/Fx")->get<ParticleSystem>()->emit(1);
    // Counted after loading and emitting, so the difference comes from drawing alone.
    const int before = renderer->rasterCount();
    ASSERT_TRUE(renderer->renderToSurface());
    EXPECT_EQ(renderer->rasterCount(), before + 1);
    // That picture is the one for 100 pixels: asking for it again makes none.
    const Sprite* dot = engine->resources().load<Sprite>("Effects/SoftDot");
    ASSERT_NE(dot, nullptr);
    EXPECT_NE(renderer->spriteTexture(*dot, 100), nullptr);
    EXPECT_EQ(renderer->rasterCount(), before + 1);
}

TEST_F(ParticleTest, BadFieldValuesAreContentErrors) {
    struct Case {
        const char* fields;
        const char* message;
    };
    const Case cases[] = {
        {R"("startSpeed": [1, 2, 3])", "ParticleSystem.startSpeed"},
        {R"("shape": "sphere")", "ParticleSystem.shape"},
        {R"("simulationSpace": "screen")", "ParticleSystem.simulationSpace"},
        {R"("bursts": [{"time": 0}])", "ParticleSystem.bursts[0]"},
        {R"("bursts": [{"time": 0, "count": -4}])", "must not be negative"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(load(std::string(R"({"objects":[{"name":"Fx","components":[{"type":"ParticleSystem",)") + c.fields + "}]}]}"));
        EXPECT_NE(engine->lastContentError().find(c.message), std::string::npos) << engine->lastContentError();
        // The message must also name the object, so that the faulty entry can be found in a large
        // scene.
        EXPECT_NE(engine->lastContentError().find("'Fx'"), std::string::npos);
    }
}

}  // namespace
