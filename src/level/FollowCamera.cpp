/*
 * Copies the camera's x each frame and closes part of the height gap, so vertical camera moves
 * arrive softened.
 */
#include "level/FollowCamera.h"

#include "platform/core/Engine.h"

namespace {
const char* const kMainCameraTag = "MainCamera";
}

void FollowCamera::onCreate() {
    if (!camera) camera = engine().findWithTag(kMainCameraTag);
    if (!camera) {
        eng::log::error(node().path() + ": FollowCamera found no object tagged MainCamera");
        return;
    }
    // Starting level with the camera avoids a glide up or down from 0.
    currentY = camera->position().y;
}

void FollowCamera::onFrame() {
    if (!camera) return;
    eng::Vec3 cam = camera->position();
    targetY = cam.y;
    // A 0.02 s frame closes 2 % of the gap; the clamp prevents overshoot when a frame lasts over a
    // second.
    currentY = eng::lerp(currentY, targetY, eng::clamp01(engine().time().deltaTime()));
    node().setPosition({cam.x, currentY, 0});
}

namespace {
const eng::Registrar<FollowCamera> kRegister("FollowCamera", [](eng::TypeBuilder<FollowCamera>& t) {
    t.field("camera", &FollowCamera::camera);
    t.field("currentY", &FollowCamera::currentY);
    t.field("targetY", &FollowCamera::targetY);
});
}  // namespace
