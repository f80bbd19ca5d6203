/*
 * Turns an object's transform, its sprite's rectangle and the flip settings into the world corners
 * and box that the Renderer works from. place combines worldFrame and localRect and stores the
 * result beside the inputs it came from; placement returns that stored copy until an input
 * differs, and bounds reads it too. Enabling hands the component to the Renderer, and disabling or
 * destroying it takes it out again.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace eng {

// An unknown name returns false and leaves out as it was; case matters.
bool enumFromName(const std::string& name, MaskInteraction& out) {
    if (name == "None") out = MaskInteraction::None;
    else if (name == "VisibleInsideMask") out = MaskInteraction::VisibleInsideMask;
    else return false;
    return true;
}

bool enumFromName(const std::string& name, SpriteDrawMode& out) {
    if (name == "Simple") out = SpriteDrawMode::Simple;
    else if (name == "Tiled") out = SpriteDrawMode::Tiled;
    else return false;
    return true;
}

namespace {
const Registrar<SpriteRenderer> kRegister("SpriteRenderer", [](TypeBuilder<SpriteRenderer>& t) {
    t.field("sprite", &SpriteRenderer::sprite);
    t.field("color", &SpriteRenderer::color);
    t.field("sortingLayer", &SpriteRenderer::sortingLayer);
    t.field("sortingOrder", &SpriteRenderer::sortingOrder);
    t.field("flipX", &SpriteRenderer::flipX);
    t.field("flipY", &SpriteRenderer::flipY);
    t.field("maskInteraction", &SpriteRenderer::maskInteraction);
    t.field("drawMode", &SpriteRenderer::drawMode);
    t.field("size", &SpriteRenderer::size);
});
}  // namespace

Rect SpriteRenderer::localRect() const {
    if (!sprite) return {};
    if (drawMode == SpriteDrawMode::Simple) return sprite->localRect();
    Vec2 p = sprite->pivot();
    // Size 4 x 2 with a centre pivot gives {-2, -1, 4, 2}; with pivot (0.5, 1) y starts at -2, so
    // the area hangs below the origin.
    return {-p.x * size.x, -p.y * size.y, size.x, size.y};
}

SpriteRenderer::WorldFrame SpriteRenderer::worldFrame() const {
    const Node& n = node();
    Vec3 pos = n.position();
    Quat rot = n.rotation();
    Vec3 s = n.lossyScale();
    // The flip joins the scale before the rotation, so it mirrors along the object's own axes, and
    // a flip on a negative scale cancels out.
    float fx = flipX ? -s.x : s.x, fy = flipY ? -s.y : s.y;
    return {pos.xy(), rot.rotate({fx, 0, 0}).xy(), rot.rotate({0, fy, 0}).xy(), pos.z};
}

const SpriteRenderer::Placement& SpriteRenderer::place(const Node* cameraNode) const {
    const Node& n = node();
    // Every input that placement compares is recorded here. A new setting that affects the result
    // must be added in both places, or a stale placement stays in use.
    placedStamp_ = n.hierarchyStamp();
    placedSprite_ = sprite;
    placedCamera_ = cameraNode;
    placedFlipX_ = flipX, placedFlipY_ = flipY;
    placedMode_ = drawMode;
    placedSize_ = size;
    Placement& p = placed_;
    p.frame = worldFrame();
    p.area = localRect();
    const Rect& a = p.area;
    auto toWorld = [&f = p.frame](float u, float v) { return f.origin + f.ax * u + f.ay * v; };
    p.corners[0] = toWorld(a.x, a.y), p.corners[1] = toWorld(a.x + a.w, a.y);
    p.corners[2] = toWorld(a.x + a.w, a.y + a.h), p.corners[3] = toWorld(a.x, a.y + a.h);
    const Vec2* c = p.corners;
    // Rotation and mirroring can make any corner the outermost one, so all four are compared.
    float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    p.box = {x0, y0, x1 - x0, y1 - y0};
    // A sprite 2 units tall at y scale 3 gives 6. In Tiled mode this is still the height of one
    // tile, not of the area.
    p.height = sprite ? p.frame.ay.length() * sprite->size().y : 0.0f;
    p.pinned = false;
    // The walk starts at the object itself, so the camera's own node counts as pinned; a null
    // camera leaves pinned false.
    for (const Node* up = &n; up && cameraNode; up = up->parent())
        if (up == cameraNode) p.pinned = true;
    return p;
}

Bounds SpriteRenderer::bounds() const {
    // The renderer's own placement, made for whichever camera it last served (bounds do not
    // depend on it).
    const Placement& p = placement(placedCamera_);
    const Rect& b = p.box;
    return {Vec3(b.x + b.w * 0.5f, b.y + b.h * 0.5f, p.frame.depth), Vec3(b.w, b.h, 0)};
}

void SpriteRenderer::onEnable() {
    if (Renderer* r = engine().service<Renderer>()) r->addSprite(this);
}
void SpriteRenderer::onDisable() {
    if (renderer_) renderer_->removeSprite(this);
}
SpriteRenderer::~SpriteRenderer() {
    if (renderer_) renderer_->removeSprite(this);
}

}  // namespace eng
