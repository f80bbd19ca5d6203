/*
 * Turns a sprite, a layout rectangle and fill settings into at most one quad. buildMesh finds the
 * drawn rectangle, shrunk if the aspect is kept, then adds it whole or through addFill. Strip
 * fills cut the quad and its texture part together, while radial fills keep the full quad and
 * leave the masking to the painter, which calls radialCovers for each pixel.
 */
#include "platform/interface/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/interface/UIRect.h"

namespace eng {

namespace {
const Registrar<Image> kRegister("Image", [](TypeBuilder<Image>& t) {
    t.base<Graphic>();
    t.field("sprite", &Image::sprite);
    t.field("imageType", &Image::imageType);
    t.field("fillMethod", &Image::fillMethod);
    t.field("fillOrigin", &Image::fillOrigin);
    t.field("fillAmount", &Image::fillAmount);
    t.field("fillClockwise", &Image::fillClockwise);
    t.field("preserveAspect", &Image::preserveAspect);
    t.op("SetFillAmount", &Image::setFillAmount);
});

// A sprite is one whole picture file: its natural size in pixels, all of its texture.
Vec2 spriteSize(const Sprite* s) { return s ? Vec2{float(s->pixelWidth()), float(s->pixelHeight())} : Vec2{}; }
Rect spriteUv(const Sprite*) { return {0, 0, 1, 1}; }

}  // namespace

// An unknown name returns false and leaves v as it was.
bool enumFromName(const std::string& n, Image::Type& v) {
    if (n == "Simple") v = Image::Type::Simple;
    else if (n == "Filled") v = Image::Type::Filled;
    else return false;
    return true;
}

bool enumFromName(const std::string& n, Image::FillMethod& v) {
    if (n == "Horizontal") v = Image::FillMethod::Horizontal;
    else if (n == "Vertical") v = Image::FillMethod::Vertical;
    else if (n == "Radial360") v = Image::FillMethod::Radial360;
    else return false;
    return true;
}

void Image::addFill(UIMesh& out, Rect r, Rect uv, Color c, FillMethod method, int origin, float amount, bool clockwise) {
    amount = clamp01(amount);
    // No quad at all for an empty fill, which the painter takes as nothing to draw.
    if (amount <= 0) return;
    if (method == FillMethod::Radial360) {
        out.addQuad(r, uv, c);
        // A full turn needs no mask, so it is left as an ordinary quad.
        out.radial = amount < 1;
        out.radialOrigin = std::clamp(origin, 0, 3);
        out.radialAmount = amount;
        out.radialClockwise = clockwise;
        return;
    }
    Rect part = r, partUv = uv;
    if (method == FillMethod::Horizontal) {
        part.w = r.w * amount;
        partUv.w = uv.w * amount;
        // Any origin other than kOriginRight fills from the left, where position and uv start
        // already fit.
        if (origin == kOriginRight) {
            part.x = r.x + r.w - part.w;
            partUv.x = uv.x + uv.w - partUv.w;
        }
    } else {
        // Example: amount 0.25 from the bottom with a full uv gives partUv.h 0.25 and partUv.y
        // 0.75, the lowest quarter of the picture. From the top only the rectangle moves.
        part.h = r.h * amount;
        partUv.h = uv.h * amount;
        // uv rows run from the top: the bottom strip is the last part of the texture.
        if (origin == kOriginTop) part.y = r.y + r.h - part.h;
        else partUv.y = uv.y + uv.h - partUv.h;
    }
    out.addQuad(part, partUv, c);
}

bool Image::radialCovers(Vec2 f, int origin, float amount, bool clockwise) {
    if (amount >= 1) return true;
    // Needed because a point exactly on the start angle has turned 0 and would pass the final
    // comparison even with an empty fill.
    if (amount <= 0) return false;
    const float startAngles[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
    float start = startAngles[std::clamp(origin, 0, 3)];
    float a = std::atan2(f.y - 0.5f, f.x - 0.5f);
    float turned = (clockwise ? start - a : a - start) / (2 * kPi);
    // Wraps the turn into 0 to 1. Clockwise from the bottom, a point straight left of centre has
    // angle pi: (-pi/2 - pi) / 2pi is -0.75, which wraps to 0.25, so it shows from a quarter fill
    // onwards.
    turned -= std::floor(turned);
    return turned <= amount;
}

Rect Image::drawnRect() const {
    UIRect* ui = uiRect();
    if (!ui) return {};
    Rect r = ui->rect();
    Vec2 size = spriteSize(sprite);
    // Also guards the divisions below: a missing sprite or a flat rectangle returns the layout
    // rectangle unchanged.
    if (!preserveAspect || size.x <= 0 || size.y <= 0 || r.w <= 0 || r.h <= 0) return r;
    float aspect = size.x / size.y;
    Vec2 pivot = ui->pivot;
    if (r.w / r.h > aspect) {
        float w = r.h * aspect;
        // The spare width is shared out by the pivot. A square sprite in a 200x100 rectangle is
        // 100 wide; pivot 0.5 shifts it by 50, pivot 0 keeps it at the left edge.
        r.x += (r.w - w) * pivot.x;
        r.w = w;
    } else {
        float h = r.w / aspect;
        r.y += (r.h - h) * pivot.y;
        r.h = h;
    }
    return r;
}

void Image::buildMesh(UIMesh& out) {
    out.clear();
    out.sprite = sprite;
    Rect r = drawnRect();
    if (r.w <= 0 || r.h <= 0) return;
    Rect uv = spriteUv(sprite);
    Color c = drawColor();
    if (imageType == Type::Filled) addFill(out, r, uv, c, fillMethod, fillOrigin, fillAmount, fillClockwise);
    else out.addQuad(r, uv, c);
}

}  // namespace eng
