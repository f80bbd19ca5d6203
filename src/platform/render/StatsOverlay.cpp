/*
 * Draws a line of run figures over a translucent box in the top-left corner of the screen. The
 * line is drawn into a pixel buffer and uploaded as a texture, which later calls reuse until the
 * refresh time passes or the texture is dropped.
 */
#include "platform/render/StatsOverlay.h"

#include <algorithm>
#include <climits>

#include "platform/core/Engine.h"
#include "platform/render/DrawItem.h"
#include "platform/render/Font.h"
#include "platform/render/Renderer.h"

namespace eng {

namespace {
constexpr int kTextPx = 14;             // text size, pixels
constexpr int kPaddingPx = 4;           // box margin around the text, pixels
constexpr double kRefreshSeconds = 0.5;  // the figures change this often, real seconds
const Color kBoxColor{0, 0, 0, 0.6f};
}  // namespace

StatsOverlay::~StatsOverlay() = default;

void StatsOverlay::collectDrawItems(Renderer& renderer) {
    if (!visible_) return;
    double now = RunStats::sinceStart();
    // A missing texture forces a rebuild at once, without waiting out the half second.
    if (now >= nextUpdate_ || !texture_) {
        nextUpdate_ = now + kRefreshSeconds;
        text_ = engine_.runStats().overlayLine();
        Font* font = Font::standard(engine_.resources());
        texture_.reset();
        if (font) {
            // At least 1 x 1, so an empty line still asks for a texture of usable size.
            int w = std::max(1, font->width(text_, kTextPx, false)), h = std::max(1, font->lineSkip(kTextPx, false));
            pixels_.assign(size_t(w) * size_t(h) * 4, 0);
            font->drawLine(text_, kTextPx, false, pixels_, w, h, 0, 0);
            texture_ = renderer.createTexture(w, h, pixels_.data(), w * 4);
        }
    }
    PixelSize out = renderer.outputSize();
    float w = texture_ ? float(texture_->width()) : 200.0f, h = texture_ ? float(texture_->height()) : float(kTextPx);
    // Screen y grows upward. With a 720 pixel output and h 16, top is 716, the text spans 700 to
    // 716 and the box 696 to 720.
    float top = float(out.height) - kPaddingPx;
    DrawItem box;
    box.color = kBoxColor;
    box.sortingLayer = INT_MAX;
    box.setRect({0, top - h - kPaddingPx, w + 2 * kPaddingPx, h + 2 * kPaddingPx});
    renderer.submitScreen(box);
    if (!texture_) return;
    DrawItem text;
    text.texture = texture_.get();
    text.sortingLayer = INT_MAX;
    text.sortingOrder = 1;
    text.setRect({float(kPaddingPx), top - h, w, h});
    renderer.submitScreen(text);
}

}  // namespace eng
