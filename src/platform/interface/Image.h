// A picture on an interface object: a sprite (or a flat colour without one) stretched over
// its rectangle, tinted by color (alpha included). A filled image shows only fillAmount
// (0..1) of itself: a horizontal or vertical strip from fillOrigin, or a radial sweep
// around its centre (health meters, timers, slider fills).
#pragma once
#include <string>

#include "platform/interface/Graphic.h"

namespace eng {

class Sprite;

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin values by method.
    enum OriginHorizontal { kOriginLeft = 0, kOriginRight = 1 };
    enum OriginVertical { kOriginBottom = 0, kOriginTop = 1 };
    enum Origin360 { kOrigin360Bottom = 0, kOrigin360Right = 1, kOrigin360Top = 2, kOrigin360Left = 3 };

    const Sprite* sprite = nullptr;
    Type imageType = Type::Simple;  // "type" in content names the component itself
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1;  // 0..1; values outside are clamped when drawn
    bool fillClockwise = true;
    // Shrinks the drawn picture to the sprite's aspect ratio inside the rectangle, about the pivot.
    bool preserveAspect = false;

    // For content bindings (a slider driving a meter); clamps to 0..1.
    void setFillAmount(float v) { fillAmount = clamp01(v); }

    // The rectangle drawn, in local canvas units (the layout rectangle, or less with preserveAspect).
    Rect drawnRect() const;
    void buildMesh(UIMesh& out) override;

    // Filled geometry alone: the part of rectangle r (with texture area uv) that a fill shows.
    static void addFill(UIMesh& out, Rect r, Rect uv, Color c, FillMethod method, int origin, float amount, bool clockwise);
    // Whether a radial fill shows the point at fraction f (0..1 from the bottom-left) of its rectangle.
    static bool radialCovers(Vec2 f, int origin, float amount, bool clockwise);
};

bool enumFromName(const std::string& name, Image::Type& v);
bool enumFromName(const std::string& name, Image::FillMethod& v);

}  // namespace eng
