// The projection of an orthographic 2D camera: which world rectangle lands on which pixels.
// Plain math, no device: the Camera component and the Renderer both use it.
//
// Viewport points run 0..1 from the bottom-left of the view; screen points are output pixels
// from the bottom-left, y up.
#pragma once
#include <algorithm>

#include "platform/core/Math.h"

namespace eng {

struct CameraView {
    Vec2 center;             // world point at the middle of the view
    float halfHeight = 5;    // world units from the middle to the top edge
    int pixelWidth = 1280;   // output size in pixels
    int pixelHeight = 720;

    float aspect() const { return float(std::max(pixelWidth, 1)) / float(std::max(pixelHeight, 1)); }
    float safeHalfHeight() const { return std::max(halfHeight, 1e-6f); }
    float halfWidth() const { return safeHalfHeight() * aspect(); }
    // Output pixels per world unit.
    float pixelsPerUnit() const { return float(std::max(pixelHeight, 1)) / (2.0f * safeHalfHeight()); }
    // The world rectangle the view shows.
    Rect worldRect() const {
        return {center.x - halfWidth(), center.y - safeHalfHeight(), 2 * halfWidth(), 2 * safeHalfHeight()};
    }

    Vec2 worldToViewport(Vec2 w) const {
        return {(w.x - center.x) / (2 * halfWidth()) + 0.5f, (w.y - center.y) / (2 * safeHalfHeight()) + 0.5f};
    }
    Vec2 viewportToWorld(Vec2 v) const {
        return {center.x + (v.x - 0.5f) * 2 * halfWidth(), center.y + (v.y - 0.5f) * 2 * safeHalfHeight()};
    }
    Vec2 worldToScreen(Vec2 w) const {
        Vec2 v = worldToViewport(w);
        return {v.x * float(pixelWidth), v.y * float(pixelHeight)};
    }
    Vec2 screenToWorld(Vec2 s) const {
        return viewportToWorld({s.x / float(std::max(pixelWidth, 1)), s.y / float(std::max(pixelHeight, 1))});
    }
};

}  // namespace eng
