// Draws a sprite at its object's transform. The object's world position is the sprite's pivot;
// rotation and scale apply, and a negative scale mirrors the picture (as flipX / flipY do).
//
// Drawing order: sortingLayer, then sortingOrder (lower first), then depth (world z: larger is
// farther and drawn first), then the order in which renderers were first enabled.
#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/Texture.h"

namespace eng {

class Renderer;
class Sprite;

enum class MaskInteraction : uint8_t {
    None,               // masks do not matter
    VisibleInsideMask,  // only the parts inside an enabled SpriteMask show
};
enum class SpriteDrawMode : uint8_t {
    Simple,  // the sprite once, at its own size
    Tiled,   // the sprite repeated to fill `size` (backgrounds, ropes)
};
bool enumFromName(const std::string& name, MaskInteraction& out);
bool enumFromName(const std::string& name, SpriteDrawMode& out);

class SpriteRenderer : public Component {
public:
    Sprite* sprite = nullptr;  // nothing is drawn without one
    Color color = Color::white();  // tint, alpha included
    SortingLayer sortingLayer;
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
    MaskInteraction maskInteraction = MaskInteraction::None;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    // Tiled only: the area to fill, in the object's units (before its scale). The area hangs
    // from the sprite's pivot as the sprite itself does, and so does the grid of tiles: with a
    // centre pivot the tiles are centred, with a top pivot whole tiles start at the top.
    Vec2 size{1, 1};

    // The world box around what is drawn (zero size at the object's position without a sprite).
    Bounds bounds() const;
    // The rectangle drawn in the object's own units, pivot at the origin, before flipping.
    Rect localRect() const;

    void onEnable() override;
    void onDisable() override;
    ~SpriteRenderer() override;

private:
    friend class Renderer;
    // Where the object's units land in the world: local (u, v) is origin + ax*u + ay*v.
    // Flips and the object's rotation and scale are in the axes.
    struct WorldFrame {
        Vec2 origin, ax, ay;
        float depth;
    };
    WorldFrame worldFrame() const;
    // The drawn rectangle in the world, kept until the object, one above it or the renderer's
    // own settings change: most of a level stands still, and the renderer asks every frame.
    struct Placement {
        Rect box;         // the world box around the corners (first: the cull test reads it)
        WorldFrame frame;
        Rect area;        // localRect()
        Vec2 corners[4];  // area's corners in the world
        float height = 0;     // the sprite's height in world units as drawn
        bool pinned = false;  // moves with the main camera (is it or under it)
    };
    const Placement& placement(const Node* cameraNode) const {
        if (node().hierarchyStamp() == placedStamp_ && sprite == placedSprite_ && cameraNode == placedCamera_ &&
            flipX == placedFlipX_ && flipY == placedFlipY_ && drawMode == placedMode_ && size == placedSize_)
            return placed_;
        return place(cameraNode);
    }
    const Placement& place(const Node* cameraNode) const;  // makes placed_ anew

    // The picture last drawn and what it was drawn for, so a renderer that shows the same
    // sprite at the same height as before skips the renderer's lookups.
    struct ShownImage {
        const Sprite* sprite = nullptr;
        float heightPx = -1;
        bool pinned = false;
        uint64_t generation = 0;  // the renderer's picture generation it belongs to
        TextureRegion image;
    };

    // What placed_ was made for, read by every frame's check: kept together, before the rest.
    mutable uint64_t placedStamp_ = 0;  // the hierarchy stamp placed_ was made at; 0: never
    mutable const Sprite* placedSprite_ = nullptr;
    mutable const Node* placedCamera_ = nullptr;
    mutable bool placedFlipX_ = false, placedFlipY_ = false;
    mutable SpriteDrawMode placedMode_ = SpriteDrawMode::Simple;
    mutable Vec2 placedSize_;
    mutable Placement placed_;
    ShownImage shown_;

    Renderer* renderer_ = nullptr;
    bool tilesReported_ = false;  // a too-large tiled area was reported
    int listIndex_ = -1;
    uint64_t drawSerial_ = 0;  // first-enable order, for ties in drawing order
};

}  // namespace eng
