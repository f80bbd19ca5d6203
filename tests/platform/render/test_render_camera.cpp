// The orthographic camera: projections both ways for several screen shapes, and which camera
// is the main one.
#include "platform/render/Camera.h"
#include "support/RenderFixture.h"

using namespace eng;

namespace {

// Width and height are in pixels; orthographicSize is half the view's height in world units. For
// 1280 x 720 and size 5 the view is 10 units high and about 17.8 wide.
struct Shape {
    int width, height;
    float orthographicSize;
    Vec3 cameraAt;
};

// 16:9, 4:3, 16:10, 2:1, a portrait phone, and an odd size with the camera away from the origin.
const Shape kShapes[] = {
    {1280, 720, 5, {0, 0, -10}}, {1024, 768, 5, {0, 0, -10}}, {1280, 800, 6.2f, {3, -2, -10}},
    {1440, 720, 5, {0, 0, -10}}, {720, 1280, 8, {-40, 12.5f, -10}}, {333, 97, 0.75f, {1000, -250, -3}},
};

struct CameraProjection : test::RenderFixture {
    Camera* camera = nullptr;
    // Must run before a test uses camera, and again for each shape: the pointer is fetched anew
    // because the camera belongs to the scene just loaded. Size and position are set in code, so
    // one scene text serves every shape.
    void startWith(const Shape& s) {
        start(s.width, s.height);
        ASSERT_TRUE(load(R"({"objects":[{"name":"Cam","components":[{"type":"Camera"}]}]})"));
        camera = engine->find("Cam")->get<Camera>();
        camera->orthographicSize = s.orthographicSize;
        camera->node().setPosition(s.cameraAt);
    }
};

TEST_F(CameraProjection, EdgesAndCentreLandOnTheScreenCornersAndMiddle) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        startWith(s);
        float aspect = float(s.width) / float(s.height);
        EXPECT_FLOAT_EQ(camera->aspect(), aspect);
        EXPECT_EQ(camera->pixelWidth(), s.width);
        EXPECT_EQ(camera->pixelHeight(), s.height);
        // The size fixes the height and the width follows from the aspect: 5 * 1280 / 720 gives
        // about 8.89 units to each side.
        float halfW = s.orthographicSize * aspect;
        Vec3 c = s.cameraAt;
        Vec3 middle = camera->worldToScreenPoint({c.x, c.y, 0});
        EXPECT_NEAR(middle.x, s.width / 2.0f, 1e-2);
        EXPECT_NEAR(middle.y, s.height / 2.0f, 1e-2);
        EXPECT_NEAR(middle.z, -c.z, 1e-4);  // distance in front of the camera
        // Screen y grows upwards, so the top of the view lands on the full height and not on 0.
        Vec3 topRight = camera->worldToScreenPoint({c.x + halfW, c.y + s.orthographicSize, 0});
        EXPECT_NEAR(topRight.x, s.width, 1e-2);
        EXPECT_NEAR(topRight.y, s.height, 1e-2);
        Vec3 bottomLeft = camera->worldToViewportPoint({c.x - halfW, c.y - s.orthographicSize, 0});
        EXPECT_NEAR(bottomLeft.x, 0, 1e-5);
        EXPECT_NEAR(bottomLeft.y, 0, 1e-5);
        Rect view = camera->viewRect();
        EXPECT_NEAR(view.w, 2 * halfW, 1e-3);
        EXPECT_NEAR(view.h, 2 * s.orthographicSize, 1e-3);
    }
}

TEST_F(CameraProjection, RoundTripsReturnThePointTheyStartedFrom) {
    // The offset (20, 20) lies outside every view here, the tallest reaching only 8 units up, so
    // the conversions must not clamp to the screen.
    const Vec2 offsets[] = {{0, 0}, {1.25f, -3.5f}, {-7, 4}, {20, 20}, {-0.01f, 0.02f}};
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        startWith(s);
        for (Vec2 o : offsets) {
            Vec3 world{s.cameraAt.x + o.x, s.cameraAt.y + o.y, 2.5f};
            // Floats get coarser away from the origin, so the tolerance grows with the camera's
            // distance: 1e-4 at (0, 0), but about 0.125 at (1000, -250).
            float tol = 1e-4f * (1 + std::fabs(s.cameraAt.x) + std::fabs(s.cameraAt.y));
            // The converted point carries its depth in z, 12.5 for a camera at z -10, and that is
            // what lets the way back recover the world z of 2.5.
            Vec3 viaScreen = camera->screenToWorldPoint(camera->worldToScreenPoint(world));
            Vec3 viaViewport = camera->viewportToWorldPoint(camera->worldToViewportPoint(world));
            for (Vec3 back : {viaScreen, viaViewport}) {
                EXPECT_NEAR(back.x, world.x, tol);
                EXPECT_NEAR(back.y, world.y, tol);
                EXPECT_NEAR(back.z, world.z, 1e-4);
            }
        }
        // And from the screen side: pixel corners and a point outside the screen.
        for (Vec3 px : {Vec3{0, 0, 10}, Vec3{float(s.width), float(s.height), 10}, Vec3{-50, 3.5f, 1}}) {
            // The tolerance is in pixels. The last shape has about 65 pixels to a unit, and floats
            // near 1000 are some 6e-5 apart, so rounding alone can cost about 0.004 pixels.
            Vec3 back = camera->worldToScreenPoint(camera->screenToWorldPoint(px));
            EXPECT_NEAR(back.x, px.x, 2e-2);
            EXPECT_NEAR(back.y, px.y, 2e-2);
            EXPECT_NEAR(back.z, px.z, 1e-4);
        }
    }
}

TEST_F(CameraProjection, ShakeMovesThePictureButNotTheConversions) {
    startWith(kShapes[0]);
    Vec3 before = camera->worldToScreenPoint({1, 1, 0});
    camera->setShakeOffset({0.5f, -0.25f, 0});
    Vec3 after = camera->worldToScreenPoint({1, 1, 0});
    EXPECT_FLOAT_EQ(after.x, before.x);
    EXPECT_FLOAT_EQ(after.y, before.y);
    // The first shape's camera stands at x and y 0, so the centre of the shaken view equals the
    // offset itself.
    EXPECT_FLOAT_EQ(camera->view(true).center.x, 0.5f);
    EXPECT_FLOAT_EQ(camera->view(true).center.y, -0.25f);
}

using MainCamera = test::RenderFixture;

TEST_F(MainCamera, TagThenNameThenFirstLiveCamera) {
    start();
    ASSERT_TRUE(load(R"({"objects":[
        {"name":"First","components":[{"type":"Camera"}]},
        {"name":"Main Camera","components":[{"type":"Camera"}]},
        {"name":"Tagged","tag":"MainCamera","components":[{"type":"Camera"}]}
    ]})"));
    Camera* first = engine->find("First")->get<Camera>();
    Camera* named = engine->find("Main Camera")->get<Camera>();
    Camera* tagged = engine->find("Tagged")->get<Camera>();
    EXPECT_EQ(Camera::main(), tagged);
    tagged->setEnabled(false);
    EXPECT_EQ(Camera::main(), named);
    named->node().setActive(false);
    EXPECT_EQ(Camera::main(), first);
    // Switching the tagged camera back on must win again, so the choice cannot stick with an
    // earlier answer.
    tagged->setEnabled(true);
    EXPECT_EQ(Camera::main(), tagged);
    engine->destroy(&tagged->node());
    EXPECT_EQ(Camera::main(), first);  // a destroyed camera stops counting at once
    engine->destroy(&first->node());
    step();
    // The camera named Main Camera still exists, but its object is inactive, so it does not count.
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
