#include "platform/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

namespace eng {

namespace {

std::atomic<uint64_t> g_nextSerial{1};

// Bounds of a sprite's sidecar: pixels per world unit, and how far (in sprite sizes) the
// pivot may lie outside the picture.
constexpr double kMaxPixelsPerUnit = 100000;
constexpr double kMaxPivot = 1000;

// Every raster the Renderer sees has one byte order, so textures and screenshots agree.
SDL_Surface* toRgba(SDL_Surface* s) {
    if (!s) return nullptr;
    if (s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return c;
}

// The largest side, in pixels, a sprite's SVG document may declare: the document is
// rasterised once at that size to be measured, and a picture ten times a screen is a typo.
constexpr double kMaxSvgSidePx = 8192;

// The <svg> start tag of the document, or empty when there is none.
std::string svgStartTag(const std::string& text) {
    size_t start = text.find("<svg");
    if (start == std::string::npos) return {};
    size_t end = text.find('>', start);
    if (end == std::string::npos) return {};
    return text.substr(start, end - start);
}

// The quoted value of an attribute of the tag; nullopt when it has none.
std::optional<std::string> attribute(const std::string& tag, const std::string& name) {
    std::string key = name + "=";
    for (size_t at = tag.find(key); at != std::string::npos; at = tag.find(key, at + 1)) {
        if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
        size_t open = at + key.size();
        if (open >= tag.size() || (tag[open] != '"' && tag[open] != '\'')) return std::string();
        size_t close = tag.find(tag[open], open + 1);
        if (close == std::string::npos) return std::string();
        return tag.substr(open + 1, close - open - 1);
    }
    return std::nullopt;
}

// A length as the picture library reads it, in pixels at 96 per inch; units it does not
// know count as inches, the largest, so that nothing slips past the bound.
double lengthPx(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    double v = std::strtod(begin, &end);
    if (end == begin) return 0;
    std::string unit(end);
    while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
    double factor = 96;
    if (unit.empty() || unit == "px" || unit == "%") factor = 1;
    else if (unit == "pt") factor = 96.0 / 72.0;
    else if (unit == "pc") factor = 16;
    else if (unit == "mm") factor = 96.0 / 25.4;
    else if (unit == "cm") factor = 96.0 / 2.54;
    else if (unit == "em" || unit == "ex") factor = 16;
    return std::fabs(v) * factor;
}

// The largest side the document declares (width, height or the viewBox's), in pixels.
double svgDeclaredSide(const std::string& tag) {
    double side = 0;
    for (const char* a : {"width", "height"})
        if (auto v = attribute(tag, a)) side = std::max(side, lengthPx(*v));
    if (auto box = attribute(tag, "viewBox")) {
        std::string t = *box;
        for (char& c : t)
            if (c == ',') c = ' ';
        std::istringstream in(t);
        double x = 0, y = 0, w = 0, h = 0;
        if (in >> x >> y >> w >> h) side = std::max({side, std::fabs(w), std::fabs(h)});
    }
    return std::isfinite(side) ? side : HUGE_VAL;
}

// A length in pixels as the picture library converts it; false for units it resolves against
// something else (font sizes, percentages).
bool libraryLengthPx(const std::string& text, double& px) {
    const char* begin = text.c_str();
    char* end = nullptr;
    double v = std::strtod(begin, &end);
    if (end == begin || !std::isfinite(v)) return false;
    std::string unit(end);
    while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
    constexpr double dpi = 96;
    if (unit.empty() || unit == "px") px = v;
    else if (unit == "pt") px = v / 72 * dpi;
    else if (unit == "pc") px = v / 6 * dpi;
    else if (unit == "mm") px = v / 25.4 * dpi;
    else if (unit == "cm") px = v / 2.54 * dpi;
    else if (unit == "in") px = v * dpi;
    else return false;
    return true;
}

bool viewBoxSize(const std::string& tag, double& w, double& h) {
    auto box = attribute(tag, "viewBox");
    if (!box) return false;
    std::string t = *box;
    for (char& c : t)
        if (c == ',') c = ' ';
    std::istringstream in(t);
    double x = 0, y = 0;
    return bool(in >> x >> y >> w >> h) && w > 0 && h > 0;
}

// FNV-1a, 64 bits: enough to tell one version of a file from the next.
uint64_t hashBytes(const std::string& bytes) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

// The <svg> start tag names a width and a height, or a viewBox.
bool svgHasSize(const std::string& tag) {
    return (attribute(tag, "width") && attribute(tag, "height")) || attribute(tag, "viewBox");
}

}  // namespace

Sprite::Sprite() : serial_(g_nextSerial++) {}

bool Sprite::svgNaturalSize(const std::string& document, int& width, int& height) {
    std::string tag = svgStartTag(document);
    if (tag.empty()) return false;
    double vw = 0, vh = 0;
    bool box = viewBoxSize(tag, vw, vh);
    // Without a length the picture library falls back on the view box.
    double w = vw, h = vh;
    auto aw = attribute(tag, "width"), ah = attribute(tag, "height");
    if (aw && !libraryLengthPx(*aw, w)) return false;
    if (ah && !libraryLengthPx(*ah, h)) return false;
    if ((!aw || !ah) && !box) return false;
    if (!(w > 0 && h > 0 && w <= kMaxSvgSidePx && h <= kMaxSvgSidePx)) return false;
    width = int(std::ceil(float(w)));
    height = int(std::ceil(float(h)));
    return width > 0 && height > 0;
}

bool Sprite::svgDrawnSize(const std::string& document, int& width, int& height) {
    if (document.empty() || document.size() > size_t(std::numeric_limits<int>::max())) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(document.data(), int(document.size()));
    if (!rw) return false;
    SDL_Surface* probe = IMG_LoadSVG_RW(rw);
    SDL_RWclose(rw);
    bool ok = probe && probe->w > 0 && probe->h > 0;
    if (ok) width = probe->w, height = probe->h;
    if (probe) SDL_FreeSurface(probe);
    return ok;
}

bool Sprite::svgFlatColor(const std::string& document, Color& color) {
    std::string tag = svgStartTag(document);
    double vw = 0, vh = 0;
    if (tag.empty() || !viewBoxSize(tag, vw, vh)) return false;
    if (auto b = attribute(tag, "viewBox")) {
        std::istringstream in(*b);
        double x = 1, y = 1;
        if (!(in >> x >> y) || x != 0 || y != 0) return false;
    }
    // After the start tag: one <rect .../> and the end tag, nothing else.
    size_t at = document.find('>', document.find("<svg")) + 1;
    auto skipSpace = [&](size_t i) {
        while (i < document.size() && std::isspace(static_cast<unsigned char>(document[i]))) ++i;
        return i;
    };
    at = skipSpace(at);
    if (document.compare(at, 6, "<rect ") != 0) return false;
    size_t close = document.find("/>", at);
    if (close == std::string::npos) return false;
    std::string rect = document.substr(at + 5, close - at - 5);
    if (rect.find('<') != std::string::npos || rect.find('>') != std::string::npos) return false;
    size_t after = skipSpace(close + 2);
    if (document.compare(after, 6, "</svg>") != 0 || skipSpace(after + 6) != document.size()) return false;
    // Only the attributes of a plain filled rectangle; anything else (a stroke, rounded
    // corners, opacity, a transform) changes what is seen.
    static const char* const kAllowed[] = {"x", "y", "width", "height", "fill"};
    for (size_t i = 0; i < rect.size();) {
        i = rect.find_first_not_of(" \t\r\n", i);
        if (i == std::string::npos) break;
        size_t eq = rect.find('=', i);
        if (eq == std::string::npos) return false;
        std::string name = rect.substr(i, eq - i);
        if (std::find(std::begin(kAllowed), std::end(kAllowed), name) == std::end(kAllowed)) return false;
        if (eq + 1 >= rect.size()) return false;
        size_t end = rect.find(rect[eq + 1], eq + 2);
        if (end == std::string::npos) return false;
        i = end + 1;
    }
    std::string padded = " " + rect;
    auto number = [&](const char* name, double fallback) {
        auto v = attribute(padded, name);
        if (!v) return fallback;
        char* end = nullptr;
        double d = std::strtod(v->c_str(), &end);
        return (end && *end == '\0') ? d : std::nan("");
    };
    if (number("x", 0) != 0 || number("y", 0) != 0 || !(number("width", 0) >= vw) || !(number("height", 0) >= vh))
        return false;
    auto fill = attribute(padded, "fill");
    if (!fill || fill->size() != 7 || (*fill)[0] != '#') return false;
    unsigned rgb[3];
    for (int k = 0; k < 3; ++k) {
        std::string hex = fill->substr(size_t(1 + 2 * k), 2);
        char* end = nullptr;
        rgb[k] = unsigned(std::strtoul(hex.c_str(), &end, 16));
        if (!end || *end != '\0') return false;
    }
    color = {rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f};
    return true;
}

Sprite::~Sprite() {
    if (bitmap_) SDL_FreeSurface(bitmap_);
}

Rect Sprite::localRect() const {
    Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

bool Sprite::readSidecar(const std::string& file, Sprite& s, std::string& error) {
    std::string text;
    if (!Resources::readFile(file, text)) {
        error = file + ": cannot be read";
        return false;
    }
    try {
        auto j = nlohmann::json::parse(text);
        if (!j.is_object()) throw std::runtime_error("expected an object {\"ppu\": ..., \"pivot\": [x, y]}");
        for (auto& [key, value] : j.items()) {
            if (key == "ppu") {
                if (!value.is_number() || !(value.get<double>() > 0) || !(value.get<double>() <= kMaxPixelsPerUnit))
                    throw std::runtime_error("field 'ppu' must be a number above 0 and at most " +
                                             std::to_string(int(kMaxPixelsPerUnit)));
                s.ppu_ = value.get<float>();
            } else if (key == "pivot") {
                auto fraction = [](const nlohmann::json& v) { return v.is_number() && std::fabs(v.get<double>()) <= kMaxPivot; };
                if (!value.is_array() || value.size() != 2 || !fraction(value[0]) || !fraction(value[1]))
                    throw std::runtime_error("field 'pivot' must be [x, y], fractions of the size from the bottom-left");
                s.pivot_ = {value[0].get<float>(), value[1].get<float>()};
            } else {
                throw std::runtime_error("unknown field '" + key + "' (expected ppu, pivot)");
            }
        }
    } catch (const std::exception& e) {
        error = file + ": " + e.what();
        return false;
    }
    return true;
}

std::unique_ptr<Sprite> Sprite::loadResource(Resources& res, const std::string& path, std::string& error) {
    std::filesystem::path file = res.findFile(path, {".svg", ".png"});
    if (file.empty()) {
        error = "sprite '" + path + "' not found (looked for resources/" + path + ".svg and .png)";
        return nullptr;
    }
    std::unique_ptr<Sprite> s(new Sprite());
    s->name_ = std::filesystem::path(path).filename().string();
    std::string bytes;
    if (!Resources::readFile(file, bytes)) {
        error = "sprite '" + path + "': " + file.string() + " cannot be read";
        return nullptr;
    }
    // An empty file gets no stream from SDL at all.
    if (bytes.empty() || bytes.size() > size_t(std::numeric_limits<int>::max())) {
        error = "sprite '" + path + "': " + file.string() + (bytes.empty() ? " is empty" : " is too large");
        return nullptr;
    }
    if (file.extension() == ".svg") {
        std::string tag = svgStartTag(bytes);
        // A document without a size never reaches the picture library, which leaks on it.
        if (!svgHasSize(tag)) {
            error = "sprite '" + path + "': " + file.string() +
                    " is not a readable SVG picture (its <svg> element needs width and height, or a viewBox)";
            return nullptr;
        }
        if (!(svgDeclaredSide(tag) <= kMaxSvgSidePx)) {
            error = "sprite '" + path + "': " + file.string() + " declares a document larger than " +
                    std::to_string(int(kMaxSvgSidePx)) + " pixels on a side";
            return nullptr;
        }
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) {
        error = "sprite '" + path + "': " + file.string() + " cannot be read (" + SDL_GetError() + ")";
        return nullptr;
    }
    s->contentHash_ = hashBytes(bytes);
    if (file.extension() == ".svg" && svgNaturalSize(bytes, s->pixelWidth_, s->pixelHeight_)) {
        // The size is read from the document; drawing rasterises at the size it needs.
        SDL_RWclose(rw);
        s->flat_ = svgFlatColor(bytes, s->flatColor_);
        s->svg_ = std::move(bytes);
    } else if (file.extension() == ".svg") {
        // A document whose size only drawing tells: drawn once here to measure it.
        SDL_Surface* probe = IMG_LoadSVG_RW(rw);
        SDL_RWclose(rw);
        if (!probe || probe->w <= 0 || probe->h <= 0) {
            error = "sprite '" + path + "': " + file.string() + " is not a readable SVG picture (" + IMG_GetError() + ")";
            if (probe) SDL_FreeSurface(probe);
            return nullptr;
        }
        s->pixelWidth_ = probe->w;
        s->pixelHeight_ = probe->h;
        SDL_FreeSurface(probe);
        s->svg_ = std::move(bytes);
    } else {
        s->bitmap_ = toRgba(IMG_LoadPNG_RW(rw));
        SDL_RWclose(rw);
        if (!s->bitmap_) {
            error = "sprite '" + path + "': " + file.string() + " is not a readable PNG picture (" + IMG_GetError() + ")";
            return nullptr;
        }
        s->pixelWidth_ = s->bitmap_->w;
        s->pixelHeight_ = s->bitmap_->h;
    }
    std::filesystem::path sidecar = res.findFile(path, {".sprite.json"});
    if (!sidecar.empty() && !readSidecar(sidecar.string(), *s, error)) return nullptr;
    return s;
}

SDL_Surface* Sprite::rasterise(int heightPx) const {
    if (bitmap_) return SDL_DuplicateSurface(bitmap_);
    if (svg_.empty() || heightPx <= 0) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(svg_.data(), int(svg_.size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, 0, heightPx);
    SDL_RWclose(rw);
    return toRgba(s);
}

}  // namespace eng
