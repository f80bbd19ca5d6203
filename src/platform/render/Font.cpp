/*
 * Opens a font file at the pixel sizes and weights asked for, and measures, cuts and draws single
 * lines of UTF-8 text with it. loadResource finds the file, starts SDL_ttf and opens a trial face,
 * and hands the font out only when all of that worked. The measuring and drawing methods get their
 * face from face(), which opens it on first use and keeps it in faces_ until the destructor closes
 * it. When no face can be opened they return 0 or false, or draw nothing.
 */
#include "platform/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <iterator>


namespace eng {

namespace {
const char* kSystemCjkFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr int kMaxPixelSize = 512;  // larger requests are drawn at this size
}  // namespace

Font::~Font() {
    // Faces are closed before TTF_Quit, which may shut down the library they belong to.
    for (auto& [_, f] : faces_) TTF_CloseFont(f);
    if (ttfStarted_) TTF_Quit();
}

std::unique_ptr<Font> Font::loadResource(Resources& resources, const std::string& path, std::string& error) {
    std::filesystem::path file = resources.findFile(path, {".ttf", ".otf", ".ttc"});
    if (file.empty() && path == kDefaultPath) file = kSystemCjkFont;
    if (file.empty()) {
        error = "font '" + path + "' not found (looked for " + path + ".ttf, .otf and .ttc under the resources)";
        return nullptr;
    }
    // The faces read the file as they need glyphs: a large CJK face is neither read whole
    // nor kept in memory for an English interface.
    std::unique_ptr<Font> font(new Font());
    font->file_ = file.string();
    if (std::error_code ec; !std::filesystem::is_regular_file(file, ec)) {
        error = "font file " + file.string() + " could not be read";
        return nullptr;
    }
    if (TTF_Init() != 0) {
        error = std::string("the font library could not start: ") + TTF_GetError();
        return nullptr;
    }
    // Set only once TTF_Init has succeeded, so a font dropped by an earlier return does not call
    // TTF_Quit without a matching start.
    font->ttfStarted_ = true;
    // Opening one size tells whether the file is a font at all.
    if (!font->face(16, false)) {
        error = "font file " + file.string() + " is not a font: " + TTF_GetError();
        return nullptr;
    }
    return font;
}

Font* Font::standard(Resources& resources, std::string* error) { return resources.load<Font>(kDefaultPath, error); }

bool Font::hasGlyph(char32_t codePoint) {
    TTF_Font* f = face(16, false);
    return f && TTF_GlyphIsProvided32(f, Uint32(codePoint)) != 0;
}

TTF_Font* Font::face(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    // The key holds the clamped size, so requests for 512 and 600 pixels share one face.
    auto key = std::make_pair(pixelSize, bold);
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second;
    SDL_RWops* rw = SDL_RWFromFile(file_.c_str(), "rb");
    // The 1 hands rw over to SDL_ttf, which closes it with the face, or at once when opening
    // fails.
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!f) return nullptr;
    if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    faces_[key] = f;
    return f;
}

int Font::lineSkip(int pixelSize, bool bold) {
    TTF_Font* f = face(pixelSize, bold);
    return f ? TTF_FontLineSkip(f) : 0;
}

int Font::width(const std::string& utf8, int pixelSize, bool bold) {
    TTF_Font* f = face(pixelSize, bold);
    int w = 0, h = 0;
    if (!f || utf8.empty() || TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0) return 0;
    return w;
}

size_t Font::fit(const std::string& utf8, int pixelSize, bool bold, int maxWidth) {
    TTF_Font* f = face(pixelSize, bold);
    int extent = 0, count = 0;
    if (!f || utf8.empty() || TTF_MeasureUTF8(f, utf8.c_str(), maxWidth, &extent, &count) != 0) return 0;
    // count is in characters: walk that many UTF-8 sequences.
    size_t bytes = 0;
    for (int i = 0; i < count && bytes < utf8.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(utf8[bytes]);
        // The high bits of the first byte give the sequence length: 0xE4 >> 4 is 14, so three
        // bytes. A stray byte counts as one, so the walk moves on even through malformed text.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        bytes = std::min(utf8.size(), bytes + len);
    }
    return bytes;
}

void Font::drawLine(const std::string& utf8, int pixelSize, bool bold, std::vector<uint8_t>& rgba, int bw, int bh, int x, int y) {
    TTF_Font* f = face(pixelSize, bold);
    if (!f || utf8.empty()) return;
    SDL_Surface* line = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!line) return;
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(line);
    if (!conv) return;
    SDL_LockSurface(conv);
    const auto* src = static_cast<const uint8_t*>(conv->pixels);
    for (int row = 0; row < conv->h; ++row) {
        int ty = y + row;
        // Rows and columns outside the buffer are skipped, so x and y may be negative and the text
        // may run over the edge. rgba must already hold bw * bh * 4 bytes.
        if (ty < 0 || ty >= bh) continue;
        for (int col = 0; col < conv->w; ++col) {
            int tx = x + col;
            if (tx < 0 || tx >= bw) continue;
            const uint8_t* s = src + size_t(row) * size_t(conv->pitch) + size_t(col) * 4;
            uint8_t* d = rgba.data() + (size_t(ty) * size_t(bw) + size_t(tx)) * 4;
            d[0] = d[1] = d[2] = 255;
            d[3] = std::max(d[3], s[3]);
        }
    }
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
}

}  // namespace eng
