// Platforms with physics bodies: the platform that drops and comes back, and the swing.
#include <cmath>
#include <ostream>
#include <string>

#include "level/ReturningPlatform.h"
#include "level/SwingObject.h"
#include "platform/core/Engine.h"
#include "platform/physics/Body.h"
#include "platform/audio/SoundSource.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

struct PlatformBodyTest : test::EngineFixture {};

TEST_F(PlatformBodyTest, ReturningPlatformFallsAtHalfASecondReturnsFromTwoAndAHalfAndIsSolidAgain) {
    ASSERT_TRUE(load(R"({"objects":[
        {"name":"Drop","position":[0,5,0],"layer":8,"components":[
            {"type":"Body","bodyType":"kinematic","constraints":"freezeRotation"},
            {"type":"BoxCollider","size":[2,0.5]},
            {"type":"ReturningPlatform"}]}
    ]})"));
    Node* drop = engine->find("Drop");
    auto* rp = drop->get<ReturningPlatform>();
    auto* body = drop->get<Body>();
    ASSERT_NE(rp->asource.get(), nullptr);
    ASSERT_NE(rp->fallSound, nullptr);
    step();
    double t0 = engine->time().time();
    rp->drop();  // stood on at t0
    auto since = [&] { return engine->time().time() - t0; };
    // Runs up to the last frame before the given time from t0.
    auto runToJustBefore = [&](double s) {
        while (since() + 1.0 / 60 < s - 1e-6) step();
    };
    runToJustBefore(0.5);
    EXPECT_EQ(body->bodyType(), BodyType::Kinematic);
    EXPECT_FLOAT_EQ(drop->position().y, 5);
    EXPECT_EQ(rp->asource->oneShotCount(), 0);
    step();  // t0 + 0.5
    EXPECT_EQ(body->bodyType(), BodyType::Dynamic);
    EXPECT_EQ(rp->asource->oneShotCount(), 1);  // the fall sound, once
    EXPECT_TRUE(rp->soundOnce);
    runToJustBefore(2.5);
    EXPECT_EQ(body->bodyType(), BodyType::Dynamic);
    EXPECT_FALSE(rp->platformMovingBack);
    step();  // t0 + 2.5
    EXPECT_EQ(body->bodyType(), BodyType::Kinematic);
    EXPECT_TRUE(rp->platformMovingBack);
    EXPECT_FALSE(rp->soundOnce);
    EXPECT_EQ(body->velocity(), (Vec2{0, 0}));
    float lowest = drop->position().y;
    EXPECT_LT(lowest, 5 - 9.0f);  // about 2 s of free fall
    // Standing on it on the way home does nothing.
    rp->drop();
    EXPECT_FALSE(rp->isInvoking("DropPlatform"));
    step(30);  // half a second at 5 units per second
    EXPECT_NEAR(drop->position().y - lowest, 2.5f, 1e-3f);
    runFor(5.0);
    EXPECT_FALSE(rp->platformMovingBack);
    EXPECT_EQ(drop->position().y, 5.0f);
    EXPECT_FLOAT_EQ(drop->position().x, 0);
    EXPECT_EQ(body->bodyType(), BodyType::Kinematic);
    // Solid again: a crate dropped on it comes to rest on its top.
    std::string err;
    auto crate = Template::fromJson(R"({"name":"Crate","components":[{"type":"Body"},{"type":"BoxCollider","size":[0.5,0.5]}]})",
                                    "crate.json", err);
    Node* c = engine->spawn(crate.get(), Vec3{0, 7, 0});
    ASSERT_NE(c, nullptr) << err;
    runFor(2.0);
    EXPECT_NEAR(c->position().y, 5.5f, 0.05f);
    EXPECT_EQ(drop->position().y, 5.0f);
}

TEST_F(PlatformBodyTest, EveryDropCallSchedulesItsOwnFall) {
    ASSERT_TRUE(load(R"({"objects":[
        {"name":"Drop","position":[0,5,0],"components":[
            {"type":"Body","bodyType":"kinematic"},{"type":"BoxCollider","size":[2,0.5]},{"type":"ReturningPlatform"}]}
    ]})"));
    auto* rp = engine->find("Drop")->get<ReturningPlatform>();
    step();
    for (int i = 0; i < 3; ++i) {
        rp->drop();
        step();
    }
    runFor(0.6);
    // Three falls, but the sound plays for the first only.
    EXPECT_EQ(rp->asource->oneShotCount(), 1);
    EXPECT_TRUE(rp->isInvoking("GetPlatformBack"));
}

TEST_F(PlatformBodyTest, ReturningPlatformWithoutBodyReportsAndDoesNotCrash) {
    LogCapture log;
    ASSERT_TRUE(load(R"({"objects":[{"name":"Drop","components":[{"type":"ReturningPlatform"}]}]})"));
    auto* rp = engine->find("Drop")->get<ReturningPlatform>();
    rp->drop();
    runFor(3.0);
    EXPECT_TRUE(log.contains("needs a Body", LogLevel::Error));
}

// The swing's push rule, on a body turning freely without gravity: q = sin(θ/2).
struct SwingCase {
    float angleDeg;   // where the swing is
    float omega;      // its angular velocity, degrees per second
    float expected;   // angular velocity after one frame
};
// Test names stay readable and the same from build to build.
std::string swingName(const SwingCase& c) {
    auto signedNumber = [](float v) { return (v < 0 ? "Minus" : "") + std::to_string(int(std::fabs(v))); };
    return "At" + signedNumber(c.angleDeg) + "Turning" + signedNumber(c.omega);
}
void PrintTo(const SwingCase& c, std::ostream* os) {
    *os << c.angleDeg << " deg turning " << c.omega << " deg/s becomes " << c.expected;
}

class SwingPushTest : public PlatformBodyTest, public ::testing::WithParamInterface<SwingCase> {};

TEST_P(SwingPushTest, KicksOnlyWhenSwingingOutwardTooSlowlyInsideTheRange) {
    const SwingCase& c = GetParam();
    ASSERT_TRUE(load(R"({"objects":[{"name":"Swing","components":[
        {"type":"Body","bodyType":"kinematic"},
        {"type":"SwingObject","leftPushRange":-0.2,"rightPushRange":0.2,"velocityThreshold":40}]}]})"));
    Node* swing = engine->find("Swing");
    auto* body = swing->get<Body>();
    EXPECT_FLOAT_EQ(body->angularVelocity(), 40);  // set going when created
    swing->setRotation(Quat::angleAxisZ(c.angleDeg));
    body->setAngularVelocity(c.omega);
    engine->frame(0.001f);  // less than a physics step: the rule alone decides
    EXPECT_NEAR(body->angularVelocity(), c.expected, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, SwingPushTest,
                         ::testing::Values(SwingCase{10, 5, 40},     // right side, outward, slow: kick
                                           SwingCase{-10, -5, -40},  // left side, outward, slow: kick
                                           SwingCase{10, -5, -5},    // right side, falling back: left alone
                                           SwingCase{10, 50, 50},    // already fast enough
                                           SwingCase{30, 5, 5},      // past the range (sin 15° > 0.2)
                                           SwingCase{-30, -5, -5}),
                         [](const ::testing::TestParamInfo<SwingCase>& i) { return swingName(i.param); });

TEST_F(PlatformBodyTest, SwingCreaksNearItsLowestPointWhenNotAlreadyCreaking) {
    ASSERT_TRUE(load(R"({"objects":[{"name":"Swing","components":[
        {"type":"Body","bodyType":"kinematic"},
        {"type":"SoundSource","clip":"Sounds/platform-fall","playOnEnable":false},
        {"type":"SwingObject","leftPushRange":-0.2,"rightPushRange":0.2,"velocityThreshold":40}]}]})"));
    Node* swing = engine->find("Swing");
    auto* body = swing->get<Body>();
    auto* src = swing->get<SoundSource>();
    swing->setRotation(Quat::angleAxisZ(40));  // out of the range: no kick, too far to creak
    body->setAngularVelocity(0);
    engine->frame(0.001f);
    EXPECT_FALSE(src->isPlaying());
    swing->setRotation(Quat::angleAxisZ(-5));  // near the bottom, swinging back the other way
    body->setAngularVelocity(30);
    engine->frame(0.001f);
    EXPECT_TRUE(src->isPlaying());
}

}  // namespace
