// One textured (or flat) quad for the Renderer: what particles, interface widgets and sprite
// renderers hand over each frame. Plain data, cheap to copy; the Renderer copies it on submit.
//
// Spaces: a world item's corners are in world units and go through the main camera; a screen
// item's corners are in output pixels with the origin at the bottom-left, y up (the same
// screen points Camera::worldToScreenPoint gives). Screen items are drawn after all world items.
#pragma once
#include <cstdint>

#include "platform/core/Math.h"

namespace eng {

class Texture;

enum class BlendMode : uint8_t {
    Alpha,     // ordinary see-through drawing
    Additive,  // light: adds colour (glows, sparks)
};

struct DrawItem {
    // nullptr: a flat quad of `color`.
    const Texture* texture = nullptr;
    // Bottom-left, bottom-right, top-right, top-left as the picture is meant to be seen.
    // Any quad works (rotated, mirrored, sheared); the order decides which way the picture faces.
    Vec2 corners[4];
    // The part of the texture, as fractions of its size, x right and y DOWN from its top-left
    // pixel row: corners[3] (top-left) samples (uv.x, uv.y), corners[1] (uv.x+uv.w, uv.y+uv.h).
    Rect uv{0, 0, 1, 1};
    // Multiplies the texture; alpha included.
    Color color = Color::white();
    BlendMode blend = BlendMode::Alpha;

    // Drawing order: sortingLayer, then sortingOrder (lower first), then, for world items,
    // depth (world z: larger is farther and drawn first), then submission order.
    int sortingLayer = 0;
    int sortingOrder = 0;
    float depth = 0;

    // Only pixels inside clipRect are drawn (output pixels, origin bottom-left).
    bool clipped = false;
    Rect clipRect;
    // An upright quad's edges are moved to whole pixels when drawn, so that neighbours meet
    // exactly; one cut from a larger quad whose edges were moved already keeps its own.
    bool keepEdges = false;

    // Corners of an axis-aligned rectangle.
    void setRect(Rect r) {
        corners[0] = {r.x, r.y};
        corners[1] = {r.x + r.w, r.y};
        corners[2] = {r.x + r.w, r.y + r.h};
        corners[3] = {r.x, r.y + r.h};
    }
    // Corners of a size-by-size rectangle turned angleDeg (counter-clockwise) about center.
    void setQuad(Vec2 center, Vec2 size, float angleDeg) {
        float c = std::cos(angleDeg * kDeg2Rad), s = std::sin(angleDeg * kDeg2Rad);
        Vec2 hx{c * size.x * 0.5f, s * size.x * 0.5f}, hy{-s * size.y * 0.5f, c * size.y * 0.5f};
        corners[0] = center - hx - hy;
        corners[1] = center + hx - hy;
        corners[2] = center + hx + hy;
        corners[3] = center - hx + hy;
    }
};

}  // namespace eng
