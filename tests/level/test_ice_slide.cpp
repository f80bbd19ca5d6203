// The slide of ice the snow levels lay as a turned slope: while the hero touches it the controls
// do not steer and gravity alone carries the hero down; a jump off it keeps its speed and the
// controls stay dead until the hero lands; on the ground past its foot they steer again.
#include <cmath>
#include <string>

#include "level/HeroScene.h"

namespace {

// A slope whose surface runs from (0, 4) down to (8, 0) off the edge of a ledge, placed the way
// the level writer places one: the turned collider's centre half its thickness under the middle
// of the surface.
std::string slide() {
    const double a = std::atan2(-4.0, 8.0), length = std::hypot(8.0, 4.0), half = 0.15;
    const double cx = 4 + std::sin(a) * half, cy = 2 - std::cos(a) * half;
    const std::string size = std::to_string(length);
    return R"({"name":"Ledge","tag":"Ground","layer":8,"position":[-2,2],"components":[{"type":"BoxCollider","size":[4,4]}]},)"
           R"({"name":"Slide","template":"Props/IceSlide","position":[)" + std::to_string(cx) + "," + std::to_string(cy) +
           R"(],"rotation":)" + std::to_string(a * 180 / M_PI) + R"(,"overrides":{"":{"BoxCollider":{"size":[)" + size +
           R"(,0.3]},"SpriteRenderer":{"size":[)" + size + R"(,0.4]}}}})";
}

struct IceSlideTest : test::HeroScene {
    // Frames until the hero first stands on the ice (at most `limit`); -1 if it never does.
    int framesUntilSliding(int limit = 120) {
        for (int i = 0; i < limit; ++i) {
            if (hero->sliding() && hero->isGrounded()) return i;
            step();
        }
        return -1;
    }
};

TEST_F(IceSlideTest, GravityCarriesTheHeroDownhillWhateverTheControlsSayUntilItIsOffTheIce) {
    build(2.0f, 3.2f, slide());
    ASSERT_GE(framesUntilSliding(), 0) << "the hero never landed on the slide";
    axis(-1);  // held against the slope from here to the foot
    float lastX = heroNode().position().x, fastest = 0;
    int frames = 0;
    while (heroNode().position().x < 8.6f && frames++ < 240) {
        step();
        if (hero->sliding()) {
            EXPECT_GE(heroNode().position().x, lastX) << "the controls turned the hero back on the ice";
            fastest = std::max(fastest, velocity().x);
        }
        lastX = heroNode().position().x;
    }
    ASSERT_GE(heroNode().position().x, 8.6f) << "the hero did not reach the slide's foot";
    EXPECT_GT(fastest, 6.5f) << "the ice should carry the hero faster than it runs";

    // Past the foot, on plain ground, the held control steers again at once.
    frames = 0;
    while ((hero->sliding() || !hero->isGrounded()) && frames++ < 60) step();
    step(2);
    EXPECT_FALSE(hero->sliding());
    EXPECT_TRUE(hero->isGrounded());
    EXPECT_FLOAT_EQ(velocity().x, -6.0f);
}

TEST_F(IceSlideTest, AJumpOffTheIceKeepsItsSpeedAndTheControlsStayDeadUntilTheLanding) {
    build(2.0f, 3.2f, slide());
    axis(1);
    ASSERT_GE(framesUntilSliding(), 0);
    while (heroNode().position().x < 6.0f) step();
    const float takeOff = velocity().x;
    ASSERT_GT(takeOff, 6.5f);
    axis(-1);
    tap("Jump");
    step(3);
    ASSERT_FALSE(hero->isGrounded()) << "the jump did not leave the ice";
    int frames = 0;
    while (!hero->isGrounded() && frames++ < 120) {
        EXPECT_GT(velocity().x, 6.0f) << "the controls steered in the air after a jump off the ice";
        step();
    }
    ASSERT_TRUE(hero->isGrounded());
    EXPECT_GT(heroNode().position().x, 10.0f) << "the jump should carry the slide's speed well past its foot";
    step(3);
    EXPECT_FLOAT_EQ(velocity().x, -6.0f) << "landed on the ground, the held control steers again";
}

}  // namespace
