// Image fills: the strip a horizontal or vertical fill shows, and the sweep of a radial one.
#include "platform/interface/Image.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

TEST(ImageFill, StripsShowTheirFractionFromTheirOrigin) {
    const Rect r{0, 0, 200, 100}, uv{0, 0, 1, 1};
    struct Case {
        Image::FillMethod method;
        int origin;
        Rect part, partUv;  // uv y runs down from the top row
    };
    const Case cases[] = {
        {Image::FillMethod::Horizontal, Image::kOriginLeft, {0, 0, 50, 100}, {0, 0, 0.25f, 1}},
        {Image::FillMethod::Horizontal, Image::kOriginRight, {150, 0, 50, 100}, {0.75f, 0, 0.25f, 1}},
        {Image::FillMethod::Vertical, Image::kOriginBottom, {0, 0, 200, 25}, {0, 0.75f, 1, 0.25f}},
        {Image::FillMethod::Vertical, Image::kOriginTop, {0, 75, 200, 25}, {0, 0, 1, 0.25f}},
    };
    for (const auto& c : cases) {
        UIMesh m;
        Image::addFill(m, r, uv, Color::white(), c.method, c.origin, 0.25f, true);
        ASSERT_EQ(m.quads.size(), 1u);
        const UIQuad& q = m.quads[0];
        EXPECT_EQ((Rect{q.corners[0].x, q.corners[0].y, q.corners[2].x - q.corners[0].x, q.corners[2].y - q.corners[0].y}), c.part)
            << int(c.method) << "/" << c.origin;
        EXPECT_EQ(q.uv, c.partUv) << int(c.method) << "/" << c.origin;
    }
    UIMesh none;
    Image::addFill(none, r, uv, Color::white(), Image::FillMethod::Horizontal, 0, 0, true);
    EXPECT_TRUE(none.quads.empty()) << "an empty fill draws nothing";
    Image::addFill(none, r, uv, Color::white(), Image::FillMethod::Horizontal, 0, 3, true);
    EXPECT_EQ(none.quads[0].corners[2].x, 200) << "amounts are clamped to 1";
}

TEST(ImageFill, RadialSweepCoversTheRightQuarter) {
    // A quarter turn clockwise from the top covers the upper-right quarter only.
    EXPECT_TRUE(Image::radialCovers({0.9f, 0.9f}, Image::kOrigin360Top, 0.25f, true));
    EXPECT_FALSE(Image::radialCovers({0.1f, 0.9f}, Image::kOrigin360Top, 0.25f, true));
    EXPECT_FALSE(Image::radialCovers({0.9f, 0.1f}, Image::kOrigin360Top, 0.25f, true));
    // Counter-clockwise it is the upper-left one.
    EXPECT_TRUE(Image::radialCovers({0.1f, 0.9f}, Image::kOrigin360Top, 0.25f, false));
    // Three quarters from the bottom, clockwise: everything but the lower-right quarter.
    for (Vec2 f : {Vec2{0.1f, 0.1f}, Vec2{0.1f, 0.9f}, Vec2{0.9f, 0.9f}})
        EXPECT_TRUE(Image::radialCovers(f, Image::kOrigin360Bottom, 0.75f, true)) << f.x << "," << f.y;
    EXPECT_FALSE(Image::radialCovers({0.9f, 0.1f}, Image::kOrigin360Bottom, 0.75f, true));
    EXPECT_FALSE(Image::radialCovers({0.5f, 0.9f}, Image::kOrigin360Right, 0, true));
    EXPECT_TRUE(Image::radialCovers({0.5f, 0.9f}, Image::kOrigin360Right, 1, true));

    UIMesh m;
    Image::addFill(m, {0, 0, 10, 10}, {0, 0, 1, 1}, Color::white(), Image::FillMethod::Radial360, 7, 0.5f, false);
    EXPECT_TRUE(m.radial);
    EXPECT_EQ(m.radialOrigin, 3) << "an origin past the last is the last";
    EXPECT_FALSE(m.radialClockwise);
}

}  // namespace
