/*
 * Builds the triangles of a picture, whole or partly filled. buildMesh takes the rectangle from
 * drawnRect, its uv from spriteUv and the tinted colour, then adds one quad or, for Filled, calls
 * addFill. addFill cuts a strip for the straight methods and leaves partial circles to addRadial,
 * which fans triangles from the centre to points found by boundaryPoint. Position and uv are cut
 * by the same share, so a partial fill uncovers the picture instead of squeezing it.
 */
#include "platform/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/UIRect.h"

namespace eng {

namespace {
const Registrar<Image> kRegister("Image", [](TypeBuilder<Image>& t) {
    t.base<Graphic>();
    t.field("type", &Image::type);
    t.field("fillMethod", &Image::fillMethod);
    t.field("fillOrigin", &Image::fillOrigin);
    t.field("fillAmount", &Image::fillAmount);
    t.field("fillClockwise", &Image::fillClockwise);
    t.field("preserveAspect", &Image::preserveAspect);
});

// Until sprites are available every picture is the full texture, of no known size.
Vec2 spriteSize(const Sprite*) { return {}; }
Rect spriteUv(const Sprite*) { return {0, 0, 1, 1}; }

// The point of r's boundary in direction angle (radians) from its centre, with its uv.
UIVertex boundaryPoint(Rect r, Rect uv, Color c, float angle) {
    Vec2 centre = r.center();
    Vec2 d{std::cos(angle), std::sin(angle)};
    float hw = r.w * 0.5f, hh = r.h * 0.5f;
    // Distances along d to the side edges and to the top or bottom edge; the smaller one is where
    // the ray leaves the rectangle. A ray parallel to an edge gets 1e30 instead of a division by
    // zero. For 100 x 50 at angle 0, tx = 50 wins and the point is 50 right of the centre.
    float tx = std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e30f;
    float ty = std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e30f;
    Vec2 p = centre + d * std::min(tx, ty);
    float fx = r.w > 0 ? (p.x - r.x) / r.w : 0, fy = r.h > 0 ? (p.y - r.y) / r.h : 0;
    // fy grows upwards and uv y downwards, hence 1 - fy: the top edge (fy = 1) gets uv.y.
    return {p, {uv.x + fx * uv.w, uv.y + (1 - fy) * uv.h}, c};
}

void addRadial(UIMesh& out, Rect r, Rect uv, Color c, int origin, float amount, bool clockwise) {
    constexpr float kTwoPi = 2 * kPi;
    // Origins 0 to 3 start at the bottom, right, top and left, with y up and angles growing
    // counter-clockwise; other values are clamped to the nearest.
    const float startAngles[4] = {-kPi / 2, 0, kPi / 2, kPi};
    float start = startAngles[std::clamp(origin, 0, 3)];
    float dir = clockwise ? -1.0f : 1.0f;
    float sweep = amount * kTwoPi;
    // The sweep's corners, in sweep order, between its two ends.
    std::vector<float> rel;
    float hw = r.w * 0.5f, hh = r.h * 0.5f;
    for (Vec2 k : {Vec2{hw, hh}, Vec2{-hw, hh}, Vec2{-hw, -hh}, Vec2{hw, -hh}}) {
        float a = std::atan2(k.y, k.x);
        // The turn from the start to this corner in the sweep's direction, within 0 to 2 pi. fmod
        // keeps the sign of its argument, so two full turns are added to make it positive. On a
        // square, from the top and clockwise, the top right corner gives (pi/4 - pi/2) * -1 =
        // pi/4.
        float t = std::fmod((a - start) * dir + 2 * kTwoPi, kTwoPi);
        // Without the corners between its ends the fan would cut straight across them. A corner at
        // an end is left out, as the ends are added below. On that square an amount of 0.25 sweeps
        // pi/2 and keeps one corner: rel becomes 0, pi/4, pi/2, which makes two triangles.
        if (t > 1e-5f && t < sweep - 1e-5f) rel.push_back(t);
    }
    std::sort(rel.begin(), rel.end());
    rel.insert(rel.begin(), 0.0f);
    rel.push_back(sweep);
    int centre = int(out.vertices.size());
    Vec2 mid = r.center();
    out.vertices.push_back({mid, {uv.x + uv.w * 0.5f, uv.y + uv.h * 0.5f}, c});
    for (float t : rel) out.vertices.push_back(boundaryPoint(r, uv, c, start + dir * t));
    // The boundary points start at centre + 1, so triangle i joins the centre to points i and i +
    // 1.
    for (int i = 0; i + 1 < int(rel.size()); ++i) {
        out.indices.push_back(centre);
        out.indices.push_back(centre + 1 + i);
        out.indices.push_back(centre + 2 + i);
    }
}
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
    if (amount <= 0) return;
    if (method == FillMethod::Radial360) {
        // A full turn is the whole rectangle, so one quad does and addRadial only gets amounts
        // between 0 and 1.
        if (amount >= 1) out.addQuad(r, uv, c);
        else addRadial(out, r, uv, c, origin, amount, clockwise);
        return;
    }
    Rect part = r, partUv = uv;
    if (method == FillMethod::Horizontal) {
        part.w = r.w * amount;
        partUv.w = uv.w * amount;
        if (origin == kOriginRight) {
            // From the right, a width of 200 at 0.25 gives a strip 50 wide starting 150 in, with
            // uv 0.75 to 1. An origin other than kOriginRight fills from the left.
            part.x = r.x + r.w - part.w;
            partUv.x = uv.x + uv.w - partUv.w;
        }
    } else {
        part.h = r.h * amount;
        partUv.h = uv.h * amount;
        // uv rows run from the top: the bottom strip is the last part of the texture.
        if (origin == kOriginTop) part.y = r.y + r.h - part.h;
        else partUv.y = uv.y + uv.h - partUv.h;
    }
    out.addQuad(part, partUv, c);
}

Rect Image::drawnRect() const {
    UIRect* ui = uiRect();
    if (!ui) return {};
    Rect r = ui->rect();
    Vec2 size = spriteSize(sprite);
    // A sprite without a known size cannot give an aspect, so the layout rectangle is used as it
    // is; the checks also keep the divisions below from dividing by zero.
    if (!preserveAspect || size.x <= 0 || size.y <= 0 || r.w <= 0 || r.h <= 0) return r;
    float aspect = size.x / size.y;
    Vec2 pivot = ui->pivot;
    // The rectangle is wider than the picture: the height stays and the pivot shares out the spare
    // width. For 200 x 100 and aspect 1, w = 100 and a pivot x of 0.5 moves the left edge by 50.
    // The other branch does the same with the height.
    if (r.w / r.h > aspect) {
        float w = r.h * aspect;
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
    // An object without a UIRect ends here too, with an empty mesh, as drawnRect gives it an empty
    // rectangle.
    if (r.w <= 0 || r.h <= 0) return;
    Rect uv = spriteUv(sprite);
    Color c = drawColor();
    if (type == Type::Filled) addFill(out, r, uv, c, fillMethod, fillOrigin, fillAmount, fillClockwise);
    else out.addQuad(r, uv, c);
}

}  // namespace eng
