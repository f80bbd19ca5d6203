// Moving platforms and scenery motion: shuttles, circles, paths, chasers, spinners, parallax
// layers and the endless background strip.
#include <cmath>
#include <ostream>
#include <string>

#include "level/BackgroundMoveScript.h"
#include "level/CircularMovement.h"
#include "level/Follow.h"
#include "level/FollowCamera.h"
#include "level/FollowPath.h"
#include "level/MoveCircle.h"
#include "level/MovingObject.h"
#include "level/Parallaxing.h"
#include "level/RotateObject.h"
#include "support/TestEngine.h"
#include "platform/core/Engine.h"

using namespace eng;

namespace {

// Each test loads a small JSON level, advances the engine a frame at a time and compares where the
// moving node ends up with hand-worked distances. Expected frame counts follow from 1/60 s per
// step, so speeds and step counts in a test have to change together. The shuttle and circle tests
// also read the component's own state, such as its current target or angle, to catch the frame on
// which it turns or wraps. Nodes are looked up by name through a helper that records a failure for
// a missing one and still returns the null.
struct MotionTest : test::EngineFixture {
    Node* find(const std::string& path) {
        Node* n = engine->find(path);
        EXPECT_NE(n, nullptr) << path;
        return n;
    }
};

// Length of one engine step in seconds, for expectations that cover a single frame.
constexpr float kFrame = 1.0f / 60.0f;

// Arrival is detected by watching currentTarget flip to the other marker rather than by comparing
// positions. The 250 frames cover both 120-frame legs with ten to spare.
TEST_F(MotionTest, ShuttleTakesTwoSecondsPerLegAndTurnsExactlyAtEachMarker) {
    ASSERT_TRUE(load(R"({"objects":[
        {"name":"Start","position":[0,1,0]},
        {"name":"End","position":[4,1,0]},
        {"name":"Platform","position":[0,1,0]},
        {"name":"Path","components":[{"type":"MovingObject","objectToMove":"Platform",
            "startPoint":"Start","endPoint":"End","moveSpeed":2}]}
    ]})"));
    Node* platform = find("Platform");
    auto* mo = find("Path")->get<MovingObject>();
    EXPECT_TRUE(Vec3::same(mo->currentTarget, Vec3{4, 1, 0}));
    // Starts beyond the 4-unit path, so the first sampled x always replaces it.
    float farthest = 0, nearest = 10;
    int reachedEnd = -1, backAtStart = -1;
    for (int f = 1; f <= 250; ++f) {
        step();
        float x = platform->position().x;
        farthest = std::max(farthest, x);
        if (f > 1) nearest = std::min(nearest, x);
        EXPECT_NEAR(platform->position().y, 1.0f, 1e-6f);
        if (reachedEnd < 0 && Vec3::same(mo->currentTarget, Vec3{0, 1, 0})) reachedEnd = f;
        // The target is already the end marker after loading, so without the reachedEnd test this
        // would latch on the first frame.
        if (reachedEnd > 0 && backAtStart < 0 && Vec3::same(mo->currentTarget, Vec3{4, 1, 0})) backAtStart = f;
    }
    // 4 units at 2 units per second: 120 frames of 1/60 s per leg (one frame of rounding).
    EXPECT_NEAR(reachedEnd, 120, 1);
    // Measured from the turn, so rounding in the first leg does not count against the second.
    EXPECT_NEAR(backAtStart - reachedEnd, 120, 1);
    // It never overshoots a marker.
    EXPECT_LE(farthest, 4.0f + 1e-5f);
    EXPECT_GE(nearest, -1e-5f);
    // The upper bound above would also hold for a platform that stopped short; this one shows it
    // gets there.
    EXPECT_NEAR(farthest, 4.0f, 1e-5f);
}

// The timeline is 120 frames out, 30 resting, 120 back and 30 resting, 300 in all. Running 340
// frames leaves room to see the platform set off again.
TEST_F(MotionTest, ShuttleRestsAtEachMarkerForItsWaitThenCarriesOn) {
    ASSERT_TRUE(load(R"({"objects":[
        {"name":"Start","position":[0,1,0]},
        {"name":"End","position":[4,1,0]},
        {"name":"Platform","position":[0,1,0]},
        {"name":"Path","components":[{"type":"MovingObject","objectToMove":"Platform",
            "startPoint":"Start","endPoint":"End","moveSpeed":2,"waitAtEnds":0.5}]}
    ]})"));
    Node* platform = find("Platform");
    // Frames spent standing exactly on each marker, and when the platform first left each.
    int atEnd = 0, atStart = 0, leftEnd = -1, backAtStart = -1, leftStartAgain = -1;
    for (int f = 1; f <= 340; ++f) {
        step();
        float x = platform->position().x;
        if (std::fabs(x - 4) < 1e-5f) ++atEnd;
        else if (atEnd > 0 && leftEnd < 0) leftEnd = f;
        // The platform also begins at x 0, so frames at the start marker count only once it has
        // left the end marker.
        if (leftEnd > 0 && std::fabs(x) < 1e-5f) {
            ++atStart;
            if (backAtStart < 0) backAtStart = f;
        } else if (atStart > 0 && leftStartAgain < 0) {
            leftStartAgain = f;
        }
    }
    // 120 frames a leg, then half a second (30 frames) standing still at each end.
    EXPECT_NEAR(leftEnd, 150, 1);
    // 120 + 30 + 120 frames. The tolerance is 2 because the rounding of two legs can add up.
    EXPECT_NEAR(backAtStart, 270, 2);
    EXPECT_NEAR(atEnd, 30, 1);
    EXPECT_NEAR(atStart, 30, 1);
    EXPECT_NEAR(leftStartAgain - backAtStart, 30, 1);
}

// The higher marker is the end one here, so center takes its y of 5, and yOffset is that same
// height.
TEST_F(MotionTest, ShuttleCentreIsStartXWithTheHigherMarkerAndMarkersAreReadLive) {
    ASSERT_TRUE(load(R"({"objects":[
        {"name":"Start","position":[2,1,0]},
        {"name":"End","position":[2,5,0]},
        {"name":"Platform","position":[2,1,0]},
        {"name":"Path","components":[{"type":"MovingObject","objectToMove":"Platform",
            "startPoint":"Start","endPoint":"End","moveSpeed":60}]}
    ]})"));
    auto* mo = find("Path")->get<MovingObject>();
    EXPECT_TRUE(Vec3::same(mo->center, Vec3{2, 5, 0}));
    EXPECT_FLOAT_EQ(mo->yOffset, 5);
    step(4);  // 1 unit a frame: at the top after 4 frames, turning
    EXPECT_TRUE(Vec3::same(find("Platform")->position(), Vec3{2, 5, 0}));
    EXPECT_TRUE(Vec3::same(mo->currentTarget, Vec3{2, 1, 0}));
    // Moving the start marker moves the path at once.
    find("Start")->setPosition({2, 3, 0});
    step(2);
    EXPECT_TRUE(Vec3::same(find("Platform")->position(), Vec3{2, 3, 0}));
    // Two frames down from y 5 reach y 3 whichever marker is the goal, so the position alone
    // proves little. Only a platform heading for the moved marker has arrived and turned by now.
    EXPECT_TRUE(Vec3::same(mo->currentTarget, Vec3{2, 5, 0}));
}

TEST_F(MotionTest, ShuttleWithoutMarkersReportsAndStaysPut) {
    // Has to exist before the load, so that an error logged while the level starts up is captured
    // too.
    LogCapture log;
    ASSERT_TRUE(load(R"({"objects":[
        {"name":"Platform","position":[1,1,0]},
        {"name":"Path","components":[{"type":"MovingObject","objectToMove":"Platform","moveSpeed":2}]}
    ]})"));
    step(10);
    EXPECT_TRUE(log.contains("MovingObject needs", LogLevel::Error));
    EXPECT_TRUE(Vec3::same(find("Platform")->position(), Vec3{1, 1, 0}));
}

// One row per component and direction. Riders start at (2, 0), so a quarter turn ends at y 2 going
// anticlockwise and at y -2 going clockwise.
struct CircleCase {
    // Pasted into the JSON as the component type, and also the first part of the test's name.
    const char* type;
    bool clockWise;
    float quarterY;  // y a quarter turn in, about a centre at (0, 0) with radius 2
};
// Test names stay readable and the same from build to build.
std::string circleName(const CircleCase& c) { return std::string(c.type) + (c.clockWise ? "Clockwise" : "Anticlockwise"); }
// GoogleTest calls this to describe a parameter; without it the struct is printed as raw bytes,
// pointer included.
void PrintTo(const CircleCase& c, std::ostream* os) { *os << circleName(c); }

// MotionTest already brings in the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class CircleTest : public MotionTest, public ::testing::WithParamInterface<CircleCase> {};

// Neither the radius of 2 nor the angular speed of 2 is in the JSON, so this test also pins the
// components' defaults. A turn takes 2π/2 = π seconds, about 188.5 frames.
TEST_P(CircleTest, CompletesATurnInPiSecondsAtAngularSpeedTwo) {
    const CircleCase& c = GetParam();
    // Written only when true, so the anticlockwise rows run on the component's default.
    std::string extra = c.clockWise ? R"(,"clockWise":true)" : "";
    ASSERT_TRUE(load(std::string(R"({"objects":[
        {"name":"Centre","position":[0,0,0]},
        {"name":"Rider","components":[{"type":")") + c.type + R"(","rotationCenter":"Centre")" + extra + "}]}]}"));
    Node* rider = find("Rider");
    step();
    EXPECT_TRUE(Vec3::same(rider->position(), Vec3{2, 0, 0}));
    // A quarter turn is π/4 s: frame 47.12; placement lags the angle by one frame.
    step(47);
    // Frame 48 places the rider with the angle of 47 advances, 47 × 2/60 = 1.567 rad. That gives x
    // = 2cos(1.567), about 0.008, just inside the tolerance.
    EXPECT_NEAR(rider->position().x, 0.0f, 0.01f);
    EXPECT_NEAR(rider->position().y, c.quarterY, 0.01f);
    // The angle reaches 2π on frame ceil(60π) = 189 and wraps to 0 there.
    while (engine->time().frameCount() < 188) step();
    // The two components are unrelated types here, so the angle is read from whichever one the
    // rider carries.
    auto angleOf = [&]() {
        if (auto* cm = rider->get<CircularMovement>()) return cm->angle;
        return rider->get<MoveCircle>()->angle;
    };
    // 188 × 2/60 = 6.267, just short of 2π. The absolute value lets the check serve both
    // directions.
    EXPECT_GT(std::fabs(angleOf()), 6.2f);
    step();
    // Exactly zero: the angle is reset, not reduced by 2π, which would leave 6.3 - 6.283, about
    // 0.017.
    EXPECT_EQ(angleOf(), 0.0f);
    // Placement lags by a frame, so the reset angle shows in the position only after one more
    // step.
    step();
    EXPECT_TRUE(Vec3::same(rider->position(), Vec3{2, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, CircleTest,
                         ::testing::Values(CircleCase{"CircularMovement", false, 2.0f},
                                           CircleCase{"CircularMovement", true, -2.0f},
                                           CircleCase{"MoveCircle", false, 2.0f}),
                         [](const ::testing::TestParamInfo<CircleCase>& i) { return circleName(i.param); });

TEST_F(MotionTest, CircleFollowsAMovingCentre) {
    ASSERT_TRUE(load(R"({"objects":[
        {"name":"Centre","position":[5,3,0]},
        {"name":"Rider","components":[{"type":"CircularMovement","rotationCenter":"Centre","rotationRadius":1}]}
    ]})"));
    step();
    EXPECT_FLOAT_EQ(find("Rider")->get<CircularMovement>()->centerY, 3);
    EXPECT_TRUE(Vec3::same(find("Rider")->position(), Vec3{6, 3, 0}));
    find("Centre")->setPosition({0, 0, 0});
    step();
    // The angle has advanced by a frame, so the distance to the new centre is checked instead of
    // an exact point.
    EXPECT_NEAR(Vec3::distance(find("Rider")->position(), Vec3{0, 0, 0}), 1.0f, 1e-5f);
}

TEST_F(MotionTest, PathStopsAtItsLastWaypoint) {
    ASSERT_TRUE(load(R"({"objects":[
        {"name":"W0","position":[0,0,0]},
        {"name":"W1","position":[2,0,0]},
        {"name":"W2","position":[2,2,0]},
        {"name":"Walker","position":[9,9,0],"components":[{"type":"FollowPath","waypoints":["W0","W1","W2"],"moveSpeed":2}]}
    ]})"));
    Node* walker = find("Walker");
    auto* fp = walker->get<FollowPath>();
    EXPECT_TRUE(Vec3::same(walker->position(), Vec3{0, 0, 0}));  // placed at the first waypoint
    step();
    EXPECT_EQ(fp->waypointIndex, 1);  // already at waypoint 0: it moves on at once
    // Two units at speed 2, which is the whole first leg.
    runFor(1.0);
    EXPECT_NEAR(walker->position().x, 2.0f, 1e-4f);
    // The second leg needs 1.0 s; the extra tenth absorbs the frames lost in turning at the
    // waypoints.
    runFor(1.1);
    EXPECT_TRUE(Vec3::same(walker->position(), Vec3{2, 2, 0}));
    // One past the last index of the three waypoints, which marks the path as finished. The
    // further second below checks that it neither runs on nor starts over.
    EXPECT_EQ(fp->waypointIndex, 3);
    runFor(1.0);
    EXPECT_TRUE(Vec3::same(walker->position(), Vec3{2, 2, 0}));  // the path ends there
    EXPECT_EQ(fp->waypointIndex, 3);
}

TEST_F(MotionTest, FollowChasesThePlayerInTwoDimensions) {
    ASSERT_TRUE(load(R"({"objects":[
        {"name":"Hero","tag":"Player","position":[3,4,0]},
        {"name":"Bee","position":[0,0,5],"components":[{"type":"Follow","speed":3}]}
    ]})"));
    Node* bee = find("Bee");
    // 20 frames at 3 units per second is 1 unit, a fifth of the way along the 3-4-5 triangle,
    // hence (0.6, 0.8).
    step(20);  // 1 unit of the 5 to go
    EXPECT_NEAR(bee->position().x, 0.6f, 1e-4f);
    EXPECT_NEAR(bee->position().y, 0.8f, 1e-4f);
    // The bee was loaded at z 5; the chase puts it on the z 0 plane.
    EXPECT_EQ(bee->position().z, 0.0f);
    // The remaining 4 units take 1.33 s, so the bee also has to stop on the hero instead of
    // passing it.
    runFor(2.0);
    EXPECT_TRUE(Vec3::same(bee->position(), Vec3{3, 4, 0}));
}

TEST_F(MotionTest, FollowCameraKeepsTheCameraXAndTrailsItsHeight) {
    ASSERT_TRUE(load(R"({"objects":[
        {"name":"Cam","tag":"MainCamera","position":[0,0,-10]},
        {"name":"Mist","components":[{"type":"FollowCamera"}]}
    ]})"));
    Node* cam = find("Cam");
    Node* mist = find("Mist");
    step();
    cam->setPosition({7, 6, -10});
    step();
    EXPECT_FLOAT_EQ(mist->position().x, 7);
    // x jumps to the camera at once, while y covers only a sixtieth of the 6-unit gap in one
    // frame, 0.1.
    EXPECT_NEAR(mist->position().y, 6 * kFrame, 1e-5f);
    runFor(10);
    EXPECT_NEAR(mist->position().y, 6, 0.01f);
}

TEST_F(MotionTest, RotateObjectSpinsAboutZAtItsSpeed) {
    ASSERT_TRUE(load(R"({"objects":[{"name":"Fan","components":[{"type":"RotateObject","speed":90}]}]})"));
    Node* fan = find("Fan");
    runFor(1.0);
    // One frame turns the fan 1.5 degrees, so the tolerance admits rounding but not a missed or
    // extra frame.
    EXPECT_NEAR(fan->rotation().angleZ(), 90.0f, 0.05f);
    EXPECT_NEAR(fan->eulerAngles().x, 0.0f, 1e-3f);
}

TEST_F(MotionTest, ParallaxLayersMoveByDepthOverSmoothingAndZeroDepthNeverMoves) {
    ASSERT_TRUE(load(R"({"objects":[
        {"name":"Rig","components":[{"type":"Parallaxing","backgrounds":["Far","Near","Plane"],"smoothing":10}]},
        {"name":"Far","position":[0,0,5]},
        {"name":"Near","position":[1,1,-2]},
        {"name":"Plane","position":[3,3,0]}
    ]})"));
    auto* para = find("Rig")->get<Parallaxing>();
    // Each scale is the layer's negated z, and is already set when loading ends.
    EXPECT_EQ(para->parallaxScales, (std::vector<float>{-5, 2, 0}));
    // A layer shifts by (previous - current) × scale / smoothing. Far moves (0 - 4) × -5 / 10 = 2
    // in x, and Near moves (0 - 4) × 2 / 10 = -0.8, from 1 to 0.2.
    find("Rig")->setPosition({4, -2, 0});
    para->ManualUpdate();
    EXPECT_TRUE(Vec3::same(find("Far")->position(), Vec3{2, -1, 5}));      // follows at 5/10
    EXPECT_TRUE(Vec3::same(find("Near")->position(), Vec3{0.2f, 1.4f, -2}));  // against, at 2/10
    EXPECT_TRUE(Vec3::same(find("Plane")->position(), Vec3{3, 3, 0}));
    // No camera motion since the last call: nothing moves.
    para->ManualUpdate();
    EXPECT_TRUE(Vec3::same(find("Far")->position(), Vec3{2, -1, 5}));
    EXPECT_TRUE(Vec3::same(para->previousCameraPosition, Vec3{4, -2, 0}));
}

// The JSON leaves smoothing out, so its default counts as zero here. The shift is divided by
// smoothing, so the layer has to hold still while the rig moves.
TEST_F(MotionTest, ParallaxWithZeroSmoothingReportsAndHoldsLayers) {
    LogCapture log;
    ASSERT_TRUE(load(R"({"objects":[
        {"name":"Rig","components":[{"type":"Parallaxing","backgrounds":["Far"]}]},
        {"name":"Far","position":[0,0,5]}
    ]})"));
    EXPECT_TRUE(log.contains("smoothing", LogLevel::Error));
    find("Rig")->setPosition({4, 4, 0});
    find("Rig")->get<Parallaxing>()->ManualUpdate();
    EXPECT_TRUE(Vec3::same(find("Far")->position(), Vec3{0, 0, 5}));
}

TEST_F(MotionTest, BackgroundStripSlidesLeftAndWrapsEachLoop) {
    ASSERT_TRUE(load(R"({"objects":[
        {"name":"Strip","position":[10,2,3],"components":[{"type":"BackgroundMoveScript","scrollSpeed":2,"scrollOffset":4}]}
    ]})"));
    Node* strip = find("Strip");
    auto* bg = strip->get<BackgroundMoveScript>();
    double lastX = 0;
    int wraps = 0;
    for (int f = 1; f <= 300; ++f) {  // 5 s: 10 units of scrolling, 2.5 loops
        step();
        double t = engine->time().time();
        // The offset falls from 4 towards 0 in each loop: at 0.5 s it is 4 - 1 = 3. At 2 s the
        // inner fmod gives 0, and the outer one turns the resulting 4 into 0, keeping the range
        // below 4.
        double expect = std::fmod(4.0 - std::fmod(2.0 * t, 4.0), 4.0);
        EXPECT_NEAR(bg->newPos, expect, 1e-3) << "frame " << f;
        EXPECT_GE(bg->newPos, 0.0f);
        EXPECT_LT(bg->newPos, 4.0f);
        // The strip moves left by 1/30 unit a frame, so a rise of more than 1 can only be the jump
        // back. The first frame has no earlier x to compare with.
        if (f > 1 && strip->position().x > lastX + 1) ++wraps;
        lastX = strip->position().x;
        EXPECT_FLOAT_EQ(strip->position().y, 2);
        // Loaded at z 3: the script keeps y but sets z to 0.
        EXPECT_EQ(strip->position().z, 0.0f);
    }
    EXPECT_EQ(wraps, 2);
}

}  // namespace
