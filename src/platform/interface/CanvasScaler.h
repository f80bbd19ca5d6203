// Scales a canvas from the resolution its interface was designed for to the screen:
// scale = 2 ^ lerp(log2(screen width / reference width), log2(screen height / reference
// height), match). Match 0 fits the width, 1 the height, between blends the two. With
// fitInside the interface fits inside the screen both ways instead: the smaller of the two
// ratios, so that on a narrower or a shorter screen it keeps its share of both (controls at
// the screen's edges stay at the edges). The fields may change at run time; the next layout
// (each frame) applies them.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {

class CanvasScaler : public Component {
public:
    Vec2 referenceResolution{800, 600};  // pixels; both must be above 0
    float matchWidthOrHeight = 0;        // 0..1
    bool fitInside = false;

    // Screen pixels per canvas unit on a screen of this size (pixels).
    float scaleFactor(Vec2 screen) const;
    // The rule itself. A reference or screen size that is not above 0 gives 1.
    static float scaleFor(Vec2 screen, Vec2 reference, float match);
    static float scaleInside(Vec2 screen, Vec2 reference);

    void onCreate() override;
};

}  // namespace eng
