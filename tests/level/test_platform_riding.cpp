// The hero riding each kind of platform with no input: it keeps its place on the platform for
// a whole trip, whether the platform is carried by a script (shuttle, circle), falls under
// gravity (drop) or swings on its hinge (swing).
#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "level/CameraController.h"
#include "level/HeroScene.h"

using namespace eng;

namespace {

struct Ride {
    const char* name;
    const char* platform;  // the template, placed at `at`
    Vec2 at;
    const char* deck;      // the object the hero stands on, under the placed template
    float heroX;           // where the hero is let go, a little above the deck
    float heroY;
    float seconds;         // one whole trip
    float minTravel;       // the deck covers at least this much ground meanwhile
    float alongDeck;       // how far the hero may drift along the deck
    float offDeck;         // how far its feet may part from or press into the deck
};
// Test names stay readable and the same from build to build.
void PrintTo(const Ride& r, std::ostream* os) { *os << r.name << " on " << r.platform; }

const Ride kRides[] = {
    // A leg of 4 units at 2 units a second, there and back, resting 1.5 s at each end: the hero
    // stays put through the stops and starts too.
    {"Shuttle", "Platforms/Shuttle", {0, 4}, "P/Platform staticcam", 0.3f, 4.3f, 7.0f, 7.9f, 0.03f, 0.02f},
    // One turn of radius 2 at 1 radian a second.
    {"Circle", "Platforms/Circle", {10, 4}, "P/Platform staticcam", 12.2f, 4.3f, 6.3f, 12.0f, 0.03f, 0.02f},
    // Stood on, it falls after half a second and lands on the ground 4 units below; the hero,
    // falling with it, sinks into it for a step as it lands and is pushed back out.
    {"Drop", "Platforms/Drop", {20, 4}, "P", 20.2f, 4.3f, 2.0f, 3.5f, 0.03f, 0.2f},
    // Swinging about 35 degrees each way on a rope of 2.5 units. The hero falls at three times
    // the seat's gravity and has no friction, so on the tilted seat it rocks a little to and
    // fro; the seat is 2 units wide, so it stays well on it.
    {"Swing", "Platforms/Swing", {30, 8}, "P/Seat", 30.2f, 5.7f, 4.0f, 5.0f, 0.5f, 0.05f},
};

struct RidingTest : test::HeroScene, ::testing::WithParamInterface<Ride> {
    void SetUp() override {
        HeroScene::SetUp();
        test::resetCameraStatics();
    }
    void TearDown() override {
        test::resetCameraStatics();
        HeroScene::TearDown();
    }
};

TEST_P(RidingTest, HeroKeepsItsPlaceOnThePlatformWithoutInput) {
    const Ride& r = GetParam();
    build(r.heroX, r.heroY,
          std::string(R"({"name":"P","template":")") + r.platform + R"(","position":[)" + std::to_string(r.at.x) + "," +
              std::to_string(r.at.y) + "]}");
    Node* deck = engine->find(r.deck);
    ASSERT_NE(deck, nullptr);
    // Where the hero stands, in the deck's own frame (along it and above it).
    auto onDeck = [&] { return deck->inverseTransformPoint(heroNode().position()).xy(); };
    ASSERT_GE(framesUntilGrounded(60), 0) << "the hero never landed on the " << r.name;
    step(3);
    const Vec2 start = onDeck();
    ASSERT_LT(std::fabs(start.x), 0.5f);  // it landed on the deck, not beside it
    float worstX = 0, worstY = 0, travel = 0;
    Vec3 last = deck->position();
    int airborne = 0;
    const int frames = int(r.seconds * 60);
    for (int i = 0; i < frames; ++i) {
        step();
        Vec2 now = onDeck();
        worstX = std::max(worstX, std::fabs(now.x - start.x));
        worstY = std::max(worstY, std::fabs(now.y - start.y));
        travel += Vec3::distance(deck->position(), last);
        last = deck->position();
        if (!hero->isGrounded()) ++airborne;
    }
    EXPECT_GT(travel, r.minTravel);  // the platform really went on its trip
    EXPECT_LT(worstX, r.alongDeck) << "the hero slid along the " << r.name;
    EXPECT_LT(worstY, r.offDeck) << "the hero lifted off or sank into the " << r.name;
    EXPECT_NEAR(onDeck().y, start.y, std::min(r.offDeck, 0.05f)) << "the hero does not stand on the " << r.name << " at the end";
    EXPECT_EQ(heroNode().parent() != nullptr, std::string(r.platform) != "Platforms/Drop")
        << "the hero rides moving platforms as their child, and stands on the drop";
    EXPECT_LE(airborne, 2) << "frames the hero's feet found nothing on the " << r.name;
}

INSTANTIATE_TEST_SUITE_P(EachKind, RidingTest, ::testing::ValuesIn(kRides),
                         [](const ::testing::TestParamInfo<Ride>& info) { return std::string(info.param.name); });

}  // namespace
