/*
 * Lays a string out into lines, draws them into a pixel buffer and hands that buffer to the mesh
 * as one textured quad. currentKey gathers the inputs that affect layout or pixels; layoutLines
 * and render each keep the key they last worked from and return early when it is the same. Asking
 * for lines or preferred sizes therefore lays out without drawing, while buildMesh does both.
 * Layout and drawing work in real pixels, and results are divided by canvasScale to get back to
 * canvas units.
 */
#include "platform/interface/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/interface/Canvas.h"
#include "platform/core/Engine.h"
#include "platform/render/Font.h"
#include "platform/interface/UIRect.h"

namespace eng {

namespace {
const Registrar<Text> kRegister("Text", [](TypeBuilder<Text>& t) {
    t.base<Graphic>();
    t.field("text", &Text::text);
    t.field("font", &Text::font);
    t.field("fontSize", &Text::fontSize);
    t.field("fontStyle", &Text::fontStyle);
    t.field("alignment", &Text::alignment);
    t.field("wrap", &Text::wrap);
    t.field("lineSpacing", &Text::lineSpacing);
    t.op("SetText", &Text::setText);
});

// Larger text than this is cut off (textures cannot be larger; credits are far below it).
constexpr int kMaxRasterHeightPx = 8192;
constexpr int kMaxRasterWidthPx = 8192;

// Reads the UTF-8 length from the lead byte. A stray byte counts as one character, and a sequence
// cut off by the end of the string is shortened, so callers neither stall nor read past the end.
size_t charLength(const std::string& s, size_t at) {
    unsigned char c = static_cast<unsigned char>(s[at]);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    return std::min(len, s.size() - at);
}

uint32_t codepoint(const std::string& s, size_t at) {
    size_t len = charLength(s, at);
    auto b = [&](size_t i) { return uint32_t(static_cast<unsigned char>(s[at + i])); };
    if (len == 1) return b(0);
    if (len == 2) return ((b(0) & 0x1f) << 6) | (b(1) & 0x3f);
    // The bytes E4 B8 AD give 0x4000 | 0xE00 | 0x2D, which is U+4E2D.
    if (len == 3) return ((b(0) & 0x0f) << 12) | ((b(1) & 0x3f) << 6) | (b(2) & 0x3f);
    return ((b(0) & 0x07) << 18) | ((b(1) & 0x3f) << 12) | ((b(2) & 0x3f) << 6) | (b(3) & 0x3f);
}

// Chinese, Japanese and Korean text has no spaces: a line may break between any two characters.
bool isCjk(uint32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Punctuation that must not start a line.
bool noLineStart(uint32_t c) {
    static const uint32_t kClosers[] = {0x3001, 0x3002, 0xFF0C, 0xFF01, 0xFF1F, 0xFF1B, 0xFF1A, 0xFF09, 0x300D, 0x300F,
                                        ',', '.', '!', '?', ';', ':', ')'};
    return std::find(std::begin(kClosers), std::end(kClosers), c) != std::end(kClosers);
}

// The byte offset of the last place at or before `limit` where the line may end.
size_t lastBreak(const std::string& s, size_t limit) {
    // 0 means no place was found. For "hello world" with limit 8 the space at 5 gives 6, so the
    // space stays on the upper line and is trimmed later.
    size_t best = 0;
    for (size_t i = 0; i < s.size() && i <= limit;) {
        size_t len = charLength(s, i);
        uint32_t c = codepoint(s, i);
        bool nextOk = i + len >= s.size() || !noLineStart(codepoint(s, i + len));
        if (c == ' ' && i + len <= limit) best = i + len;
        // A line may also end just before such a character, for example between a Latin word and
        // the Chinese text after it.
        if (isCjk(c) && i > 0 && !noLineStart(c) && i <= limit) best = std::max(best, i);
        // Breaking after the character is allowed only if what follows may start a line, which
        // keeps a full stop with its sentence.
        if (isCjk(c) && nextOk && i + len <= limit) best = i + len;
        i += len;
    }
    return best;
}

std::string trimEnd(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}
}  // namespace

bool enumFromName(const std::string& n, Text::FontStyle& v) {
    if (n == "Normal") v = Text::FontStyle::Normal;
    else if (n == "Bold") v = Text::FontStyle::Bold;
    else return false;
    return true;
}

bool enumFromName(const std::string& n, Text::Alignment& v) {
    // The index becomes the enum value, and elsewhere index % 3 is the column and index / 3 the
    // row, so this order must not change.
    static const char* kNames[] = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                   "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
    for (int i = 0; i < 9; ++i)
        if (n == kNames[i]) {
            v = Text::Alignment(i);
            return true;
        }
    return false;
}

Font* Text::resolveFont() {
    if (font) return font;
    std::string error;
    Font* f = Font::standard(engine().resources(), &error);
    // Layout asks for the font again and again, so a failure is logged once per object. The result
    // may still be null, and then no lines are made.
    if (!f && !fontReported_) {
        fontReported_ = true;
        log::error("object '" + node().path() + "': Text: " + error);
    }
    return f;
}

float Text::canvasScale() const {
    Canvas* c = node().getInParent<Canvas>();
    return c && c->scaleFactor() > 0 ? c->scaleFactor() : 1.0f;
}

// Colour and the vertical part of the alignment are left out: they only affect the quad, so
// changing them does not redraw the pixels. A new input that changes the pixels must be added
// here.
Text::Key Text::currentKey() {
    Key k;
    float s = canvasScale();
    k.text = text;
    // Text is drawn at its size on screen: size 14 at scale 1.5 is drawn at 21 pixels.
    k.pixelSize = std::max(0, int(std::lround(fontSize * s)));
    UIRect* r = uiRect();
    // 0 stands for no wrapping, so a wrapped rectangle without width counts as 1 pixel.
    k.wrapWidth = wrap && r ? std::max(1, int(std::floor(r->rect().w * s))) : 0;
    k.bold = fontStyle == FontStyle::Bold;
    k.column = int(alignment) % 3;
    k.lineSpacing = lineSpacing;
    k.font = resolveFont();
    return k;
}

void Text::layoutLines(const Key& key) {
    if (haveLayout_ && key == laidOut_) return;
    laidOut_ = key;
    haveLayout_ = true;
    lines_.clear();
    widths_.clear();
    Font* f = const_cast<Font*>(key.font);
    if (!f || key.pixelSize <= 0) return;
    // At least 1, since render divides by it.
    lineSkip_ = std::max(1, int(std::lround(f->lineSkip(key.pixelSize, key.bold) * std::max(0.0f, key.lineSpacing))));
    size_t start = 0;
    // start may equal the size, so text ending in a newline gets a last blank line; empty text
    // gets none.
    while (!key.text.empty() && start <= key.text.size()) {
        size_t end = key.text.find('\n', start);
        if (end == std::string::npos) end = key.text.size();
        std::string para = key.text.substr(start, end - start);
        // Drops the carriage return of Windows line ends.
        if (!para.empty() && para.back() == '\r') para.pop_back();
        do {
            if (key.wrapWidth <= 0 || f->width(para, key.pixelSize, key.bold) <= key.wrapWidth) {
                lines_.push_back(trimEnd(para));
                break;
            }
            size_t fits = f->fit(para, key.pixelSize, key.bold, key.wrapWidth);
            // Without this a very narrow box would cut nothing off and the loop would not end.
            if (fits == 0) fits = charLength(para, 0);  // at least one character a line
            size_t cut = fits < para.size() ? lastBreak(para, fits) : fits;
            // A word longer than the line is cut where it stops fitting.
            if (cut == 0) cut = fits;
            lines_.push_back(trimEnd(para.substr(0, cut)));
            // Spaces at the break are swallowed, so the next line starts with its first word.
            size_t next = cut;
            while (next < para.size() && para[next] == ' ') ++next;
            para = para.substr(next);
        } while (!para.empty());
        start = end + 1;
    }
    // Measured after trimming, so trailing spaces do not shift centred or right-aligned lines.
    for (auto& l : lines_) widths_.push_back(f->width(l, key.pixelSize, key.bold));
}

void Text::render(const Key& key) {
    layoutLines(key);
    if (haveRender_ && key == rendered_) return;
    rendered_ = key;
    haveRender_ = true;
    // Goes up with each redraw; buildMesh passes it on as pixelsVersion, which tells new contents
    // from old in the same buffer.
    ++version_;
    int w = 0;
    for (int lw : widths_) w = std::max(w, lw);
    int h = int(lines_.size()) * lineSkip_;
    if (h > kMaxRasterHeightPx && !tooTallReported_) {
        tooTallReported_ = true;
        log::error("object '" + node().path() + "': Text: " + std::to_string(lines_.size()) +
                   " lines are too tall to draw; only the first " + std::to_string(kMaxRasterHeightPx / lineSkip_) + " show");
    }
    h = std::min(h, kMaxRasterHeightPx);
    w = std::min(w, kMaxRasterWidthPx);
    pixelsW_ = w;
    // Blank lines alone have no width; zero height then makes buildMesh leave out the quad.
    pixelsH_ = w > 0 ? h : 0;
    pixels_.assign(size_t(pixelsW_) * size_t(pixelsH_) * 4, 0);
    Font* f = const_cast<Font*>(key.font);
    if (!f || pixelsH_ == 0) return;
    // Only whole lines are drawn: 300 lines of 30 pixels need 9000, so at 8192 the first 273 show.
    for (size_t i = 0; i < lines_.size() && int(i + 1) * lineSkip_ <= pixelsH_; ++i) {
        // In a buffer 100 wide, a 60 wide line starts at 0, 20 or 40 for left, centre and right.
        int x = key.column == 0 ? 0 : key.column == 1 ? (w - widths_[i]) / 2 : w - widths_[i];
        f->drawLine(lines_[i], key.pixelSize, key.bold, pixels_, pixelsW_, pixelsH_, x, int(i) * lineSkip_);
    }
}

std::vector<std::string> Text::lines() {
    layoutLines(currentKey());
    return lines_;
}

// The widest line after wrapping, in canvas units.
float Text::preferredWidth() {
    layoutLines(currentKey());
    int w = 0;
    for (int lw : widths_) w = std::max(w, lw);
    return w / canvasScale();
}

float Text::preferredHeight() {
    layoutLines(currentKey());
    return float(lines_.size()) * float(lineSkip_) / canvasScale();
}

void Text::buildMesh(UIMesh& out) {
    out.clear();
    UIRect* r = uiRect();
    if (!r || text.empty()) return;
    render(currentKey());
    if (pixelsW_ == 0 || pixelsH_ == 0) return;
    float s = canvasScale();
    float w = pixelsW_ / s, h = pixelsH_ / s;
    Rect box = r->rect();
    int column = int(alignment) % 3, row = int(alignment) / 3;
    float x = column == 0 ? box.x : column == 1 ? box.x + (box.w - w) * 0.5f : box.x + box.w - w;
    // y points up and top is the text's upper edge: in a box from 0 to 100, text 40 high gets 100,
    // 70 or 40 for upper, middle and lower.
    float top = row == 0 ? box.y + box.h : row == 1 ? box.y + (box.h + h) * 0.5f : box.y + h;
    out.addQuad({x, top - h, w, h}, {0, 0, 1, 1}, drawColor());
    // The mesh borrows this object's buffer, which the next render overwrites, so it must not be
    // used after this Text is gone.
    out.pixels = &pixels_;
    out.pixelsOwner = this;
    out.pixelsWidth = pixelsW_;
    out.pixelsHeight = pixelsH_;
    out.pixelsVersion = version_;
}

}  // namespace eng
