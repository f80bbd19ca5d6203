// A typeface for interface texts, loaded by path ("Fonts/Title" finds Fonts/Title.ttf, .otf
// or .ttc under the resources). "Fonts/Default" is the interface's standard face, with Latin
// and CJK glyphs: a file of that name in the content when there is one, else the system's
// WenQuanYi Micro Hei. Sizes are pixels. Bold is synthetic (the face is emboldened).
#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/content/Resources.h"

typedef struct _TTF_Font TTF_Font;

namespace eng {

class Font : public Resource {
public:
    static constexpr const char* kDefaultPath = "Fonts/Default";

    ~Font() override;
    static std::unique_ptr<Font> loadResource(Resources& resources, const std::string& path, std::string& error);
    // The standard face, or nullptr (and the error) when no font file exists.
    static Font* standard(Resources& resources, std::string* error = nullptr);

    // Distance between baselines of two lines, in pixels.
    int lineSkip(int pixelSize, bool bold);
    // True when the face draws the code point itself (not the box it shows for a missing one).
    bool hasGlyph(char32_t codePoint);
    // Width of one line of UTF-8 text in pixels.
    int width(const std::string& utf8, int pixelSize, bool bold);
    // How many bytes of the text's start fit in maxWidth pixels (whole characters).
    size_t fit(const std::string& utf8, int pixelSize, bool bold, int maxWidth);
    // Draws one line in white into an RGBA buffer (bytes R, G, B, A; rows top first) at
    // (x, y) pixels from its top-left corner, keeping what lies beneath (the larger alpha).
    void drawLine(const std::string& utf8, int pixelSize, bool bold, std::vector<uint8_t>& rgba, int bufferWidth,
                  int bufferHeight, int x, int y);

private:
    Font() = default;
    TTF_Font* face(int pixelSize, bool bold);
    std::string file_;  // each face reads from it as it needs glyphs
    std::map<std::pair<int, bool>, TTF_Font*> faces_;
    bool ttfStarted_ = false;
};

}  // namespace eng
