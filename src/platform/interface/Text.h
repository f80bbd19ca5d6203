// A label: UTF-8 text (Latin and CJK) in one size, colour and style, placed in its object's
// rectangle by one of nine alignments. Lines break at "\n" and, with wrap on, wherever the
// rectangle's width runs out (between words, or between any two CJK characters). Lines that
// do not fit the height still show (they overflow). Glyphs are drawn at the screen's pixel
// size and kept until the text, size, style, width or screen scale change.
#pragma once
#include <string>
#include <vector>

#include "platform/interface/Graphic.h"

namespace eng {

class Font;

class Text : public Graphic {
public:
    enum class FontStyle { Normal, Bold };
    enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

    std::string text;
    Font* font = nullptr;  // the standard face when unset
    int fontSize = 14;           // canvas units
    FontStyle fontStyle = FontStyle::Normal;
    Alignment alignment = Alignment::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1;

    // For content bindings and animation events.
    void setText(std::string value) { text = std::move(value); }

    // The lines as laid out at the current size and width.
    std::vector<std::string> lines();
    // Size the text needs at the current width, in canvas units (what a scroll view's
    // content must be to show it all).
    float preferredWidth();
    float preferredHeight();

    void buildMesh(UIMesh& out) override;

    // The rendered glyphs (white, the alpha is the coverage; bytes R, G, B, A) and their size
    // in pixels, as of the last buildMesh or layout query.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    int pixelsWidth() const { return pixelsW_; }
    int pixelsHeight() const { return pixelsH_; }

private:
    struct Key {
        std::string text;
        int pixelSize = 0, wrapWidth = 0;
        bool bold = false;
        int column = 0;
        float lineSpacing = 1;
        const Font* font = nullptr;
        bool operator==(const Key&) const = default;
    };
    Font* resolveFont();
    float canvasScale() const;
    Key currentKey();
    void layoutLines(const Key& key);
    void render(const Key& key);

    Key laidOut_, rendered_;
    bool haveLayout_ = false, haveRender_ = false;
    std::vector<std::string> lines_;
    std::vector<int> widths_;
    int lineSkip_ = 0;
    std::vector<uint8_t> pixels_;
    int pixelsW_ = 0, pixelsH_ = 0;
    uint64_t version_ = 0;
    bool fontReported_ = false;
    bool tooTallReported_ = false;
};

bool enumFromName(const std::string& name, Text::FontStyle& v);
bool enumFromName(const std::string& name, Text::Alignment& v);

}  // namespace eng
