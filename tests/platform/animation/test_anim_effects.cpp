// Camera shake, the Bézier spline and the rain effect.
#include "platform/animation/BezierSpline.h"
#include "platform/render/Camera.h"
#include "platform/animation/CameraShake.h"
#include "platform/core/Engine.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/animation/Rain2D.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

// Runs the camera shake, the spline and the rain in a test engine and compares what they report
// with numbers worked out by hand. A test loads a small JSON scene, may step frames, then reads
// the results. The shake is an engine service reached through shake(), so its tests can use an
// empty scene. peak() steps frames while it measures, so calling it also moves fades along, and
// some tests use it just to let time pass.
struct EffectsTest : test::EngineFixture {
    CameraShake& shake() { return *engine->service<CameraShake>(); }
    // The largest offset seen over some frames.
    float peak(double seconds) {
        float most = 0;
        double end = engine->time().realtime() + seconds;
        // Real time runs on at time scale 0, so the loop also ends while the game is paused. The
        // margin of 1e-9 keeps rounding in the summed frame times from costing one frame more.
        while (engine->time().realtime() < end - 1e-9) {
            step();
            most = std::max(most, shake().positionOffset().length());
        }
        return most;
    }
};

TEST_F(EffectsTest, SustainedShakeHoldsUntilFadedOutThenEnds) {
    ASSERT_TRUE(load(R"({"objects":[]})"));
    ShakeHandle h = shake().startShake(5, 4, 0.5f);
    EXPECT_TRUE(shake().isShaking(h));
    float early = peak(0.1);
    float full = peak(2);
    EXPECT_GT(full, 0.2f);      // 5 × 0.15 at full strength, times the noise
    EXPECT_LE(full, 5 * 0.15f * 1.5f);
    EXPECT_LT(early, full);     // still fading in
    EXPECT_TRUE(shake().isShaking(h));
    shake().fadeOut(h, 1);
    // 0.9 s into a fade of 1 s the handle is still live; the 0.2 s after that takes it to 1.1 s,
    // past the end.
    peak(0.9);
    EXPECT_TRUE(shake().isShaking(h));
    peak(0.2);
    EXPECT_FALSE(shake().isShaking(h));
    EXPECT_EQ(shake().positionOffset(), Vec3{});
    EXPECT_EQ(shake().rotationOffset(), 0);
    shake().fadeOut(h, 1);  // an ended handle is ignored
    shake().fadeOut(ShakeHandle{}, 0);
    EXPECT_EQ(shake().activeShakeCount(), 0);
}

TEST_F(EffectsTest, FadeOutOfZeroEndsAtOnceAndSingleShakesEndByThemselves) {
    ASSERT_TRUE(load(R"({"objects":[]})"));
    ShakeHandle sustained = shake().startShake(5, 4, 0);
    ShakeHandle once = shake().shakeOnce(5, 4, 0, 1);
    EXPECT_NE(sustained, once);
    EXPECT_GT(peak(0.3), 0);
    shake().fadeOut(sustained, 0);
    EXPECT_FALSE(shake().isShaking(sustained));
    EXPECT_TRUE(shake().isShaking(once));
    peak(0.75);
    EXPECT_FALSE(shake().isShaking(once));
    EXPECT_EQ(shake().positionOffset(), Vec3{});
    // Paused, a shake neither moves nor runs out.
    ShakeHandle paused = shake().shakeOnce(5, 4, 0, 0.5f);
    step();
    Vec3 held = shake().positionOffset();
    engine->time().setTimeScale(0);
    // One second of real time is twice the shake's 0.5 s, so a shake that ran on real time would
    // have ended.
    peak(1);
    EXPECT_TRUE(shake().isShaking(paused));
    EXPECT_EQ(shake().positionOffset(), held);
}

TEST_F(EffectsTest, ShakeMovesTheMainCamerasPictureNotItsPosition) {
    ASSERT_TRUE(load(R"({"objects":[{"name":"Main Camera","tag":"MainCamera","position":[3, 1, -10],
                                     "components":[{"type":"Camera"}]}]})"));
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    shake().shakeOnce(5, 4, 0, 0.5f);
    step(5);
    EXPECT_EQ(cam->shakeOffset(), shake().positionOffset());
    EXPECT_GT(cam->shakeOffset().length(), 0);
    EXPECT_TRUE(Vec3::same(cam->node().position(), {3, 1, -10}));
    runFor(0.5);
    EXPECT_EQ(cam->shakeOffset(), Vec3{});
}

TEST_F(EffectsTest, SplineEndPointsAndTangentsInWorldSpace) {
    ASSERT_TRUE(load(R"({"objects":[{"name":"Path","position":[10, 0],"components":[
        {"type":"BezierSpline","points":[[0,0],[0,1],[2,1],[2,0],[2,-1],[4,-1],[4,0]]}]}]})"))
        << engine->lastContentError();
    auto* s = engine->find("Path")->get<BezierSpline>();
    EXPECT_EQ(s->curveCount(), 2);
    struct Case {
        float t;
        Vec3 point, direction;
    };
    // Points are local, so the object's x of 10 is added. t spans the whole path, which puts 0.25
    // at the middle of the first curve. There the points weigh 1/8, 3/8, 3/8 and 1/8: x = (3 × 2 +
    // 2) / 8 = 1 and y = (3 + 3) / 8 = 0.75, so (11, 0.75) in the world.
    const Case cases[] = {
        {0, {10, 0}, {0, 1}},      // leaves along its first handle
        {0.5f, {12, 0}, {0, -1}},  // the join, where both curves agree
        {1, {14, 0}, {0, 1}},      // arrives along its last handle
        {-3, {10, 0}, {0, 1}},     // clamped
        {7, {14, 0}, {0, 1}},
        {0.25f, {11, 0.75f}, {1, 0}},  // a symmetric curve's middle: top of the arch
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_TRUE(Vec3::same(s->getPoint(c.t), c.point)) << s->getPoint(c.t).x << ", " << s->getPoint(c.t).y;
        EXPECT_TRUE(Vec3::same(s->getDirection(c.t), c.direction));
    }
    // Turning the object turns the path and its directions.
    s->node().setLocalRotation(Quat::angleAxisZ(90));
    // The local end (4, 0) turned by 90° is (0, 4); adding the object's (10, 0) gives (10, 4).
    EXPECT_TRUE(Vec3::same(s->getPoint(1), {10, 4}));
    EXPECT_TRUE(Vec3::same(s->getDirection(0), {-1, 0}));
    // Edited control points take effect at once.
    s->setControlPoint(6, {4, 2});
    EXPECT_TRUE(Vec3::same(s->getPoint(1), {8, 4}));
    s->addCurve();
    // A new curve shares the old last point and adds three: 7 + 3 = 10. t = 1 then means the new
    // end, index 9.
    EXPECT_EQ(s->controlPointCount(), 10);
    EXPECT_TRUE(Vec3::same(s->getPoint(1), s->node().transformPoint(s->controlPoint(9))));
}

TEST_F(EffectsTest, SplineNeedsThreeNPlusOnePoints) {
    EXPECT_FALSE(load(R"({"objects":[{"name":"Path","components":[{"type":"BezierSpline","points":[[0,0],[1,1],[2,0]]}]}]})"));
    EXPECT_NE(engine->lastContentError().find("BezierSpline.points"), std::string::npos);
    EXPECT_NE(engine->lastContentError().find("3n + 1 control points"), std::string::npos);
}

TEST_F(EffectsTest, RainFollowsItsIntensityAndReappliesWhenForgotten) {
    ASSERT_TRUE(load(R"({"objects":[{"name":"Rain","components":[
        {"type":"ParticleSystem","rateOverTime":1,"startLifetime":0.5},
        {"type":"Rain2D","intensity":0.5,"fullRate":200}]}]})"));
    auto* rain = engine->find("Rain")->get<Rain2D>();
    auto* particles = engine->find("Rain")->get<ParticleSystem>();
    step();
    EXPECT_FLOAT_EQ(particles->rateOverTime, 100);
    EXPECT_FLOAT_EQ(rain->lastIntensity, 0.5f);
    rain->intensity = 0;
    step();
    EXPECT_FALSE(particles->emissionEnabled);
    // Turning emission off leaves live particles to age; one second outlasts their 0.5 s lifetime.
    runFor(1);
    EXPECT_EQ(particles->particleCount(), 0);
    // Something else changed the system; a reset makes the rain apply its own intensity again.
    rain->intensity = 1;
    step();
    particles->rateOverTime = 5;
    step();
    // The rain writes its rate when the intensity differs from lastIntensity. Here both are 1, so
    // the outside value stays.
    EXPECT_FLOAT_EQ(particles->rateOverTime, 5);
    rain->forgetIntensity();
    // -1 equals no intensity used here, so the next step sees a change and writes 1 × 200 again.
    EXPECT_FLOAT_EQ(rain->lastIntensity, -1);
    step();
    EXPECT_FLOAT_EQ(particles->rateOverTime, 200);
    EXPECT_TRUE(particles->emissionEnabled);
    EXPECT_GT(particles->particleCount(), 0);
}

}  // namespace
