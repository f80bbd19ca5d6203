// An orthographic 2D camera. Its object's world position is the middle of the view (z plays
// no part in the projection); rotation is not applied. The Renderer draws the main camera.
//
// Screen points are output pixels from the bottom-left corner, y up, with z the distance from
// the camera along the view (world z minus the camera's z). Viewport points are 0..1 across
// the view with the same z. The conversions ignore the shake offset: it only moves the picture.
#pragma once
#include "platform/render/CameraView.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {

class Renderer;

class Camera : public Component {
public:
    // Half the view's height in world units; the width follows from the aspect.
    float orthographicSize = 5.0f;
    // What shows where nothing is drawn.
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    // Output width / height (the window's drawable size, or the off-screen size headless).
    float aspect() const { return view().aspect(); }
    int pixelWidth() const;
    int pixelHeight() const;

    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 worldToViewportPoint(Vec3 world) const;
    Vec3 viewportToWorldPoint(Vec3 viewport) const;
    // The world rectangle in view (without shake).
    Rect viewRect() const { return view().worldRect(); }

    // An offset in world units added to the view when drawing only. The shake facility sets it
    // after the late-frame hooks each frame; it stays until set again.
    void setShakeOffset(Vec3 offset) { shake_ = offset; }
    Vec3 shakeOffset() const { return shake_; }

    // The projection now; withShake adds the shake offset (what is drawn).
    CameraView view(bool withShake = false) const;

    // The live camera on an object tagged "MainCamera", else on one named "Main Camera", else
    // the first live camera; nullptr when there is none.
    static Camera* main();

    void onEnable() override;
    void onDisable() override;
    ~Camera() override;

private:
    friend class Renderer;
    Vec3 shake_;
    Renderer* renderer_ = nullptr;  // the Renderer this camera is listed with
    int listIndex_ = -1;
};

}  // namespace eng
