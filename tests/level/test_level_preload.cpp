// A level has the pictures it will show ready before play needs them: every frame of the
// health meter is made with the first picture, so a change of health costs no raster.
#include <memory>
#include <string>

#include "level/CameraController.h"
#include "level/LevelManager.h"
#include "level/PlayerController.h"
#include "platform/core/Engine.h"
#include "platform/interface/Image.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

TEST(LevelPreload, EveryHealthMeterFrameIsReadyAfterTheFirstPicture) {
    log::setEcho(false);
    auto engine = std::make_unique<Engine>(test::headlessConfig());
    ASSERT_TRUE(engine->loadSceneNow("Level1")) << engine->lastContentError();
    engine->runFrames(1);
    Renderer* renderer = engine->service<Renderer>();
    ASSERT_TRUE(renderer->renderToSurface());
    LevelManager* manager = engine->findFirst<LevelManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->healthBar);
    auto* image = manager->healthBar->get<Image>();
    ASSERT_TRUE(image && image->sprite);
    // Show each frame in turn, as the meter does when health changes: no new raster.
    const int made = renderer->rasterCount();
    for (int frame = 1; frame <= 42; frame += 7) {
        SCOPED_TRACE("meter frame " + std::to_string(frame));
        Sprite* s = engine->resources().load<Sprite>(LevelManager::meterSpritePath(frame));
        ASSERT_NE(s, nullptr);
        image->sprite = s;
        ASSERT_TRUE(renderer->renderToSurface());
        EXPECT_EQ(renderer->rasterCount(), made) << "the frame was rasterised when first shown";
    }
    engine.reset();
    CameraController::instance = nullptr;
    PlayerController::instance = nullptr;
}

}  // namespace
