#include "platform/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cctype>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace eng {

namespace {

std::atomic<uint64_t> g_nextSerial{1};

// Every raster the Renderer sees has one byte order, so textures and screenshots agree.
SDL_Surface* toRgba(SDL_Surface* s) {
    if (!s) return nullptr;
    if (s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return c;
}

// The <svg> start tag names a width and a height, or a viewBox.
bool svgHasSize(const std::string& text) {
    size_t start = text.find("<svg");
    if (start == std::string::npos) return false;
    size_t end = text.find('>', start);
    if (end == std::string::npos) return false;
    std::string tag = text.substr(start, end - start);
    auto has = [&](const std::string& attr) {
        for (size_t at = tag.find(attr); at != std::string::npos; at = tag.find(attr, at + 1))
            if (at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]))) return true;
        return false;
    };
    return (has("width=") && has("height=")) || has("viewBox=");
}

}  // namespace

Sprite::Sprite() : serial_(g_nextSerial++) {}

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
                if (!value.is_number() || !(value.get<float>() > 0))
                    throw std::runtime_error("field 'ppu' must be a number above 0");
                s.ppu_ = value.get<float>();
            } else if (key == "pivot") {
                if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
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
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (file.extension() == ".svg") {
        // A document without a size never reaches the picture library, which leaks on it.
        if (!svgHasSize(bytes)) {
            SDL_RWclose(rw);
            error = "sprite '" + path + "': " + file.string() +
                    " is not a readable SVG picture (its <svg> element needs width and height, or a viewBox)";
            return nullptr;
        }
        // Rasterised once here only to learn the document size; drawing rasterises again at
        // the size it needs.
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
