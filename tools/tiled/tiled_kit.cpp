// Writes the level designer's kit for the Tiled map editor into content/levels/: PNG copies of
// the tiles' vector art, a picture of each template as it stands in the game (its origin in
// the middle of the picture), the tilesets that hold them and one object template (.tj) per
// template, so that a designer drags pickups, hazards and platforms into a map.
//
//   cmake --build build --target tiled_kit && ./build/tiled_kit
//
// Run it again after changing the art or adding a template to the lists below and in KitList.h.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/ContentBuilder.h"
#include "platform/content/ContentReader.h"
#include "platform/core/Engine.h"
#include "platform/render/ImageCanvas.h"
#include "platform/render/Sprite.h"
#include "tiled/KitList.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

constexpr int kPixelsPerUnit = 100;  // one tile of a map is one world unit of 100 pixels

struct TileKind {
    const char* sprite;
    const char* collision;  // "solid", "oneway" or "" (decoration)
};

// The jungle ground: what the tile grid chose from, with cave rock and the top overlays.
const TileKind kGround[] = {
    {"Tiles/Ground-TopLeft", "solid"},    {"Tiles/Ground-Top", "solid"},         {"Tiles/Ground-TopRight", "solid"},
    {"Tiles/Ground-Left", "solid"},       {"Tiles/Ground-Fill", "solid"},        {"Tiles/Ground-Right", "solid"},
    {"Tiles/Ground-BottomLeft", "solid"}, {"Tiles/Ground-Bottom", "solid"},      {"Tiles/Ground-BottomRight", "solid"},
    {"Tiles/Ground-Single", "solid"},     {"Tiles/Cave-Top", "solid"},           {"Tiles/Cave-Edge", "solid"},
    {"Tiles/Cave-Fill", "solid"},         {"Tiles/Grass-Top", ""},               {"Tiles/Ground-TopDetail-1", ""},
    {"Tiles/Ground-TopDetail-2", ""},     {"Tiles/Ground-TopDetail-3", ""},
};
// The ruins and caves: carved blocks, cave rock with its ceiling, back walls (no collision, for a
// layer drawn behind the hero), columns, vines, torches and rubble.
const TileKind kRuins[] = {
    {"Tiles/Ruin-TopLeft", "solid"},    {"Tiles/Ruin-Top", "solid"},        {"Tiles/Ruin-TopRight", "solid"},
    {"Tiles/Ruin-Left", "solid"},       {"Tiles/Ruin-Fill", "solid"},       {"Tiles/Ruin-Right", "solid"},
    {"Tiles/Ruin-BottomLeft", "solid"}, {"Tiles/Ruin-Bottom", "solid"},     {"Tiles/Ruin-BottomRight", "solid"},
    {"Tiles/Ruin-Single", "solid"},     {"Tiles/Ruin-Carved", "solid"},     {"Tiles/Cave-Top", "solid"},
    {"Tiles/Cave-Edge", "solid"},       {"Tiles/Cave-Fill", "solid"},       {"Tiles/Cave-Ceiling", "solid"},
    {"Tiles/Ruin-BackWall", ""},        {"Tiles/Cave-BackWall", ""},        {"Tiles/Column-Capital", ""},
    {"Tiles/Column-Shaft", ""},         {"Tiles/Column-Base", ""},          {"Tiles/Column-Broken", ""},
    {"Tiles/Ruin-Vines", ""},           {"Tiles/Ruin-Torch", ""},           {"Tiles/Ruin-Rubble", ""},
    {"Tiles/Ruin-LedgeLeft", "solid"},  {"Tiles/Ruin-Ledge", "solid"},      {"Tiles/Ruin-LedgeRight", "solid"},
    {"Tiles/Ruin-PillarTop", "solid"},  {"Tiles/Ruin-Pillar", "solid"},     {"Tiles/Ruin-PillarBottom", "solid"},
};
// The volcano: basalt blocks, lava (no collision: a kill plane under it does the harm), rock
// behind the play and the mountain's props.
const TileKind kVolcano[] = {
    {"Tiles/Basalt-TopLeft", "solid"},    {"Tiles/Basalt-Top", "solid"},         {"Tiles/Basalt-TopRight", "solid"},
    {"Tiles/Basalt-Left", "solid"},       {"Tiles/Basalt-Fill", "solid"},        {"Tiles/Basalt-Right", "solid"},
    {"Tiles/Basalt-BottomLeft", "solid"}, {"Tiles/Basalt-Bottom", "solid"},      {"Tiles/Basalt-BottomRight", "solid"},
    {"Tiles/Basalt-Single", "solid"},     {"Tiles/Basalt-Glowing", "solid"},     {"Tiles/Basalt-LedgeLeft", "solid"},
    {"Tiles/Basalt-Ledge", "solid"},      {"Tiles/Basalt-LedgeRight", "solid"},  {"Tiles/Basalt-PillarTop", "solid"},
    {"Tiles/Basalt-Pillar", "solid"},     {"Tiles/Basalt-PillarBottom", "solid"}, {"Tiles/Lava-Top", ""},
    {"Tiles/Lava-Fill", ""},              {"Tiles/Volcano-BackWall", ""},        {"Tiles/Volcano-DeadTree", ""},
    {"Tiles/Volcano-Vent", ""},           {"Tiles/Volcano-Obsidian", ""},        {"Tiles/Volcano-Boulders", ""},
};
// The snow peaks: granite under a snow cap, ice blocks, rock behind the play and the range's
// props. The slides are objects (Props/IceSlide), not tiles: a slide is a turned slope.
const TileKind kSnow[] = {
    {"Tiles/Granite-TopLeft", "solid"},    {"Tiles/Granite-Top", "solid"},          {"Tiles/Granite-TopRight", "solid"},
    {"Tiles/Granite-Left", "solid"},       {"Tiles/Granite-Fill", "solid"},         {"Tiles/Granite-Right", "solid"},
    {"Tiles/Granite-BottomLeft", "solid"}, {"Tiles/Granite-Bottom", "solid"},       {"Tiles/Granite-BottomRight", "solid"},
    {"Tiles/Granite-Single", "solid"},     {"Tiles/Granite-Frosted", "solid"},      {"Tiles/Granite-LedgeLeft", "solid"},
    {"Tiles/Granite-Ledge", "solid"},      {"Tiles/Granite-LedgeRight", "solid"},   {"Tiles/Granite-PillarTop", "solid"},
    {"Tiles/Granite-Pillar", "solid"},     {"Tiles/Granite-PillarBottom", "solid"}, {"Tiles/Ice-Block", "solid"},
    {"Tiles/Snow-BackWall", ""},           {"Tiles/Snow-Pine", ""},                 {"Tiles/Snow-PineTallBase", ""},
    {"Tiles/Snow-PineTallTop", ""},        {"Tiles/Snow-Drift", ""},                {"Tiles/Snow-Crystals", ""},
    {"Tiles/Snow-Rocks", ""},
};
// The fortress: slate blocks capped with iron, blocks of bolted plate, and what stands behind
// the play (the inner wall, machinery, windows, banners, chains, lamps).
const TileKind kFortress[] = {
    {"Tiles/Fortress-TopLeft", "solid"}, {"Tiles/Fortress-Top", "solid"}, {"Tiles/Fortress-TopRight", "solid"},
    {"Tiles/Fortress-Left", "solid"}, {"Tiles/Fortress-Fill", "solid"}, {"Tiles/Fortress-Right", "solid"},
    {"Tiles/Fortress-BottomLeft", "solid"}, {"Tiles/Fortress-Bottom", "solid"}, {"Tiles/Fortress-BottomRight", "solid"},
    {"Tiles/Fortress-Single", "solid"}, {"Tiles/Fortress-Emblem", "solid"}, {"Tiles/Fortress-LedgeLeft", "solid"},
    {"Tiles/Fortress-Ledge", "solid"}, {"Tiles/Fortress-LedgeRight", "solid"}, {"Tiles/Fortress-PillarTop", "solid"},
    {"Tiles/Fortress-Pillar", "solid"}, {"Tiles/Fortress-PillarBottom", "solid"}, {"Tiles/Iron-TopLeft", "solid"},
    {"Tiles/Iron-Top", "solid"}, {"Tiles/Iron-TopRight", "solid"}, {"Tiles/Iron-Left", "solid"},
    {"Tiles/Iron-Fill", "solid"}, {"Tiles/Iron-Right", "solid"}, {"Tiles/Iron-BottomLeft", "solid"},
    {"Tiles/Iron-Bottom", "solid"}, {"Tiles/Iron-BottomRight", "solid"}, {"Tiles/Iron-Single", "solid"},
    {"Tiles/Iron-LedgeLeft", "solid"}, {"Tiles/Iron-Ledge", "solid"}, {"Tiles/Iron-LedgeRight", "solid"},
    {"Tiles/Iron-PillarTop", "solid"}, {"Tiles/Iron-Pillar", "solid"}, {"Tiles/Iron-PillarBottom", "solid"},
    {"Tiles/Fortress-BackWall", ""}, {"Tiles/Fortress-Gears", ""}, {"Tiles/Fortress-Pipes", ""},
    {"Tiles/Fortress-Window", ""}, {"Tiles/Fortress-BannerTop", ""}, {"Tiles/Fortress-BannerTail", ""},
    {"Tiles/Fortress-Chain", ""}, {"Tiles/Fortress-Lamp", ""},
};
// One-way planks: 0.3 tiles thick, hanging from the top of their cell.
const TileKind kPlanks[] = {
    {"Tiles/OneWay", "oneway"}, {"Tiles/OneWay-Left", "oneway"}, {"Tiles/OneWay-Mid", "oneway"}, {"Tiles/OneWay-Right", "oneway"}};
constexpr double kPlankThickness = 0.3;  // tiles

struct Painted {
    eng::Sprite* sprite;
    double x0, y0, x1, y1;  // world units around the template's origin, y up
    bool flipX, flipY;
    int order;
};

void walk(const json& node, double px, double py, double sx, double sy, eng::Resources& res, std::vector<Painted>& out,
          bool inactiveToo) {
    if (!inactiveToo && !node.value("active", true)) return;
    double x = 0, y = 0, nsx = 1, nsy = 1;
    if (node.contains("position")) {
        x = node["position"][0].get<double>();
        y = node["position"][1].get<double>();
    }
    if (node.contains("scale")) {
        const json& s = node["scale"];
        if (s.is_number()) nsx = nsy = s.get<double>();
        else nsx = s[0].get<double>(), nsy = s[1].get<double>();
    }
    double wx = px + x * sx, wy = py + y * sy;
    sx *= nsx;
    sy *= nsy;
    for (const auto& c : node.value("components", json::array())) {
        if (c.value("type", "") != "SpriteRenderer" || !c.contains("sprite") || !c.value("enabled", true)) continue;
        eng::Sprite* sp = res.load<eng::Sprite>(c["sprite"].get<std::string>());
        if (!sp) continue;
        double w = sp->size().x, h = sp->size().y;
        // A tiled sprite (a rope, a chain) repeats at about its own size over its area.
        int nx = 1, ny = 1;
        if (c.value("drawMode", "") == "Tiled" && c.contains("size")) {
            double aw = c["size"][0].get<double>(), ah = c["size"][1].get<double>();
            nx = std::max(1, int(std::lround(aw / w)));
            ny = std::max(1, int(std::lround(ah / h)));
            w = aw, h = ah;
        }
        double l = -sp->pivot().x * w, b = -sp->pivot().y * h;
        for (int i = 0; i < nx; ++i)
            for (int j = 0; j < ny; ++j) {
                double cl = l + w * i / nx, cr = l + w * (i + 1) / nx, cb = b + h * j / ny, ct = b + h * (j + 1) / ny;
                double ax = wx + cl * sx, bx = wx + cr * sx, ay = wy + cb * sy, by = wy + ct * sy;
                out.push_back({sp, std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by),
                               c.value("flipX", false) != (sx < 0), c.value("flipY", false) != (sy < 0), c.value("sortingOrder", 0)});
            }
    }
    for (const auto& ch : node.value("children", json::array())) walk(ch, wx, wy, sx, sy, res, out, inactiveToo);
}

bool writeJson(const fs::path& file, const json& j) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file);
    out << j.dump(1) << "\n";
    return bool(out);
}

bool savePng(eng::ImageCanvas& canvas, const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::string err;
    if (!canvas.savePng(file.string(), err)) {
        std::fprintf(stderr, "tiled_kit: %s: %s\n", file.c_str(), err.c_str());
        return false;
    }
    return true;
}

json property(const std::string& name, const std::string& type, const json& value) {
    // A vector offered as text is written the way a map writes one: "x, y".
    if (type == "string" && value.is_array()) {
        std::string text;
        for (const json& x : value) {
            if (!text.empty()) text += ", ";
            text += x.is_number_integer() ? std::to_string(x.get<long long>()) : x.dump();
        }
        return {{"name", name}, {"type", type}, {"value", text}};
    }
    return {{"name", name}, {"type", type}, {"value", value}};
}

// A tileset of the ground's vector tiles, each drawn to a PNG copy.
bool tileset(eng::Engine& engine, const fs::path& levels, const std::string& name, const TileKind* kinds, size_t count,
             double offsetY, double colliderHeight) {
    json tiles = json::array();
    for (size_t i = 0; i < count; ++i) {
        std::string err;
        eng::Sprite* sp = engine.resources().load<eng::Sprite>(kinds[i].sprite, &err);
        if (!sp) {
            std::fprintf(stderr, "tiled_kit: %s\n", err.c_str());
            return false;
        }
        eng::ImageCanvas canvas(sp->pixelWidth(), sp->pixelHeight());
        canvas.paint(*sp, {0, 0, float(sp->pixelWidth()), float(sp->pixelHeight())});
        std::string png = std::string("images/") + kinds[i].sprite + ".png";
        if (!savePng(canvas, levels / png)) return false;
        json props = json::array({property("sprite", "file", std::string("../../resources/") + kinds[i].sprite + ".svg")});
        if (*kinds[i].collision) props.push_back(property("collision", "string", kinds[i].collision));
        if (colliderHeight != 1) props.push_back(property("colliderHeight", "float", colliderHeight));
        tiles.push_back({{"id", int(i)}, {"image", "../" + png}, {"imagewidth", sp->pixelWidth()}, {"imageheight", sp->pixelHeight()},
                         {"properties", props}});
    }
    json ts = {{"type", "tileset"}, {"version", "1.8"}, {"tiledversion", "1.8.2"}, {"name", name},
               {"tilewidth", kPixelsPerUnit}, {"tileheight", kPixelsPerUnit}, {"tilecount", int(count)}, {"columns", 0},
               {"margin", 0}, {"spacing", 0}, {"grid", {{"orientation", "orthogonal"}, {"width", 1}, {"height", 1}}},
               {"tiles", tiles}};
    if (offsetY != 0) ts["tileoffset"] = {{"x", 0}, {"y", offsetY}};
    return writeJson(levels / "tilesets" / (name + ".tsj"), ts);
}

// The value a template gives a field named as a map property names it, "Child/Component.field".
const json* templateValue(const json& desc, const std::string& name) {
    size_t slash = name.rfind('/');
    size_t start = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = name.find('.', start);
    if (dot == std::string::npos) return nullptr;
    const json* node = &desc;
    for (size_t from = 0; slash != std::string::npos && from < start;) {
        size_t end = name.find('/', from);
        std::string child = name.substr(from, end - from);
        const json* found = nullptr;
        if (node->contains("children"))
            for (const auto& ch : node->at("children"))
                if (ch.value("name", "") == child) found = &ch;
        if (!found) return nullptr;
        node = found;
        from = end + 1;
    }
    std::string component = name.substr(start, dot - start), field = name.substr(dot + 1);
    if (node->contains("components"))
        for (const auto& c : node->at("components"))
            if (c.value("type", "") == component && c.contains(field)) return &c.at(field);
    return nullptr;
}

bool objects(eng::Engine& engine, const fs::path& levels) {
    json tiles = json::array();
    int id = 0;
    for (const kit::Entry& k : kit::objects()) {
        json desc = {{"template", k.templatePath}};
        eng::ContentReader r(engine, k.templatePath);
        try {
            eng::expandTemplates(desc, r, 0);
        } catch (const eng::ContentError& e) {
            std::fprintf(stderr, "tiled_kit: %s\n", e.what());
            return false;
        }
        json object = {{"id", 1}, {"name", ""}, {"type", k.templatePath}, {"rotation", 0}, {"visible", true}, {"x", 0}, {"y", 0}};
        json tj = {{"type", "template"}};
        if (std::string(k.shape) == "tile") {
            std::vector<Painted> painted;
            walk(desc, 0, 0, 1, 1, engine.resources(), painted, false);
            // Something that shows only once woken (a flock) is pictured as it will look.
            if (painted.empty()) walk(desc, 0, 0, 1, 1, engine.resources(), painted, true);
            // Particles show only while the game runs: their own sprite stands in for them.
            if (painted.empty() && k.icon) {
                std::string err;
                eng::Sprite* sp = engine.resources().load<eng::Sprite>(k.icon, &err);
                if (!sp) {
                    std::fprintf(stderr, "tiled_kit: %s: %s\n", k.templatePath, err.c_str());
                    return false;
                }
                double w = sp->size().x, h = sp->size().y;
                painted.push_back({sp, -w / 2, -h / 2, w / 2, h / 2, false, false, 0});
            }
            if (painted.empty()) {
                std::fprintf(stderr, "tiled_kit: %s draws nothing to show\n", k.templatePath);
                return false;
            }
            // Symmetric around the origin, so that the picture's centre is where the object stands.
            double hw = 0.05, hh = 0.05;
            for (const auto& p : painted) {
                hw = std::max({hw, std::fabs(p.x0), std::fabs(p.x1)});
                hh = std::max({hh, std::fabs(p.y0), std::fabs(p.y1)});
            }
            int w = int(std::ceil(hw * 2 * kPixelsPerUnit)), h = int(std::ceil(hh * 2 * kPixelsPerUnit));
            std::stable_sort(painted.begin(), painted.end(), [](const Painted& a, const Painted& b) { return a.order < b.order; });
            eng::ImageCanvas canvas(w, h);
            for (const auto& p : painted) {
                float x = float((p.x0 + w / 2.0 / kPixelsPerUnit) * kPixelsPerUnit);
                float y = float((h / 2.0 / kPixelsPerUnit - p.y1) * kPixelsPerUnit);
                canvas.paint(*p.sprite, {x, y, float((p.x1 - p.x0) * kPixelsPerUnit), float((p.y1 - p.y0) * kPixelsPerUnit)}, p.flipX, p.flipY);
            }
            std::string png = std::string("images/Objects/") + k.file + ".png";
            if (!savePng(canvas, levels / png)) return false;
            tiles.push_back({{"id", id}, {"type", k.templatePath}, {"image", "../" + png}, {"imagewidth", w}, {"imageheight", h}});
            object["gid"] = id + 1;
            object["width"] = w;
            object["height"] = h;
            tj["tileset"] = {{"firstgid", 1}, {"source", "../tilesets/Objects.tsj"}};
            ++id;
        } else if (std::string(k.shape) == "rectangle") {
            object["width"] = 4 * kPixelsPerUnit;
            object["height"] = kPixelsPerUnit;
            object["properties"] = json::array({property("sizeField", "string", k.sizeField)});
        } else {
            object["point"] = true;
        }
        if (!k.properties.empty()) {
            json props = json::array();
            for (const kit::Property& p : k.properties) {
                const json* v = templateValue(desc, p.name);
                if (!v) {
                    std::fprintf(stderr, "tiled_kit: %s sets no '%s' to offer\n", k.templatePath, p.name);
                    return false;
                }
                props.push_back(property(p.name, p.type, *v));
            }
            object["properties"] = props;
        }
        tj["object"] = object;
        if (!writeJson(levels / "templates" / (std::string(k.file) + ".tj"), tj)) return false;
    }
    json ts = {{"type", "tileset"}, {"version", "1.8"}, {"tiledversion", "1.8.2"}, {"name", "Objects"},
               {"tilewidth", kPixelsPerUnit}, {"tileheight", kPixelsPerUnit}, {"tilecount", id}, {"columns", 0},
               {"margin", 0}, {"spacing", 0}, {"objectalignment", "center"},
               {"grid", {{"orientation", "orthogonal"}, {"width", 1}, {"height", 1}}}, {"tiles", tiles}};
    return writeJson(levels / "tilesets" / "Objects.tsj", ts);
}

}  // namespace

int main(int argc, char** argv) {
    fs::path content = argc > 1 ? fs::path(argv[1]) : fs::path(LR_SOURCE_DIR) / "content";
    eng::log::setEcho(false);
    eng::EngineConfig cfg;
    cfg.contentDir = content;
    cfg.headless = true;
    cfg.mute = true;
    eng::Engine engine(cfg);
    fs::path levels = content / "levels";
    bool ok = tileset(engine, levels, "Jungle", kGround, std::size(kGround), 0, 1) &&
              tileset(engine, levels, "Ruins", kRuins, std::size(kRuins), 0, 1) &&
              tileset(engine, levels, "Volcano", kVolcano, std::size(kVolcano), 0, 1) &&
              tileset(engine, levels, "Snow", kSnow, std::size(kSnow), 0, 1) &&
              tileset(engine, levels, "Fortress", kFortress, std::size(kFortress), 0, 1) &&
              tileset(engine, levels, "Planks", kPlanks, std::size(kPlanks), -(1 - kPlankThickness) * kPixelsPerUnit, kPlankThickness) &&
              objects(engine, levels);
    if (ok) std::printf("tiled_kit: wrote the tilesets, templates and pictures under %s\n", levels.c_str());
    return ok ? 0 : 1;
}
