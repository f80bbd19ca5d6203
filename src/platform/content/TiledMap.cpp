/*
 * Turns a Tiled map into a scene description, a JSON list of objects placed in world units, one
 * unit a tile. read() sets the scale, origin and map height first, since toWorld needs them, then
 * loads the tilesets and collects the objects of all layers before building any, so that a
 * property may refer to an object of a later layer. The objects of the base scene come next, with
 * the map's properties written into them, then the layers in map order. where_ and property_ hold
 * the place being read, and fail and failIn word their errors from them.
 */
#include "platform/content/TiledMap.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

#include "platform/content/ContentBuilder.h"
#include "platform/content/ContentReader.h"
#include "platform/content/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/render/Sprite.h"

namespace eng {

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// The top bits of a gid say how the tile is flipped; the rest is the tile.
constexpr uint32_t kFlipH = 0x80000000u;
constexpr uint32_t kFlipV = 0x40000000u;
constexpr uint32_t kFlipD = 0x20000000u;
// Clears the top four bits, one more than the three flips above. 0x80000005 is tile 5 flipped
// horizontally.
constexpr uint32_t kGidMask = 0x0fffffffu;

// A tile id as Tiled writes it: a whole number of 32 bits (its top bits are the flips).
bool isGid(const json& v) {
    // Callers go on to read the value with get<uint32_t>, which does not check the range:
    // 4294967296 would come out as 0, an empty cell.
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= 0xffffffffull;
    return v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() <= 0xffffffffll;
}
constexpr int kMaxTemplateDepth = 16;
// The largest map: tiles a side, and tiles in one layer (a level is a few hundred by a few
// dozen). Larger is a mistake or a hostile file, and its cells would not fit in memory.
constexpr int kMaxMapSide = 10000;
// Needed beside the limit on the sides: 10000 by 10000 tiles passes that one and makes 100 million
// cells.
constexpr int64_t kMaxLayerTiles = 4'000'000;

struct Property {
    std::string name, type;
    json value;
    std::string file;  // the document it was written in: file values are relative to it
};
using Properties = std::vector<Property>;

// Returns the first match or null. The pointer leads into ps, so it holds only while that list is
// left unchanged.
const Property* findProperty(const Properties& ps, const std::string& name) {
    for (const auto& p : ps)
        if (p.name == name) return &p;
    return nullptr;
}

// The entries of over win. A property of the same name is replaced whole, with its type and its
// file, so a file value still resolves against the document that wrote it. New names go to the
// end.
void mergeProperties(Properties& into, const Properties& over) {
    for (const auto& p : over) {
        auto it = std::find_if(into.begin(), into.end(), [&](const Property& q) { return q.name == p.name; });
        if (it != into.end()) *it = p;
        else into.push_back(p);
    }
}

// sprite, spriteSize and pivot keep these defaults until checkTile has run for a drawn tile; a
// tile used only by tile objects does not get them.
struct Tile {
    int id = 0;
    std::string type;
    std::string image;  // content-relative
    int imageW = 0, imageH = 0;
    Properties props;
    // Filled when the tile is first used.
    bool checked = false;
    std::string sprite;
    Vec2 spriteSize{1, 1}, pivot{0.5f, 0.5f};
};

// tiles is keyed by the id within the set, not by gid. Map objects and layer cells keep pointers
// to the entries, which a std::map leaves in place when others are added.
struct Tileset {
    std::string file;  // content-relative; the map's own file for a tileset written inside it
    std::string name;
    int tileW = 0, tileH = 0;
    double offsetX = 0, offsetY = 0;  // pixels, y down
    std::string alignment = "unspecified";
    std::map<int, Tile> tiles;
};

// A tileset as one document numbers it: the id within the set is the gid less firstgid. The map
// and a template file may number the same set differently, so firstgid is held here and not in the
// shared Tileset.
struct TilesetUse {
    uint32_t firstgid = 0;
    Tileset* set = nullptr;
};

struct Point2 {
    double x = 0, y = 0;
};

enum class Shape { Rectangle, Point, Ellipse, Polyline, Polygon, TileObject, Text };

// tile and tileset are set for a TileObject only and belong to the reader. points are offsets from
// x, y before the rotation is applied; worldPoints have it worked in.
struct MapObject {
    int id = 0;
    std::string name, cls, layer, where;
    Shape shape = Shape::Rectangle;
    double x = 0, y = 0, w = 0, h = 0, rotation = 0;  // Tiled pixels, layer offset applied
    std::vector<Point2> points;                         // polyline / polygon, relative
    Properties props;
    Tile* tile = nullptr;
    Tileset* tileset = nullptr;
    uint32_t flips = 0;
    // Derived, in world units.
    Point2 place;                   // where a template goes (the object's centre) or the waypoint
    std::vector<Point2> worldPoints;
};

std::string inQuotes(const std::string& s) { return "'" + s + "'"; }

}  // namespace

// ---- the reader -------------------------------------------------------------------------

class MapReader {
public:
    MapReader(Engine& engine, std::string file) : engine_(engine), file_(std::move(file)) {}

    void read(json& scene, Rect& bounds);

private:
    [[noreturn]] void fail(const std::string& detail) const { failIn(file_, detail); }
    // The place comes from where_ and property_ as they stand, so both must be up to date before a
    // step that can fail. file may be another document than the map, such as a tileset.
    [[noreturn]] void failIn(const std::string& file, const std::string& detail) const {
        throw ContentError::worded(file, where_, property_, detail);
    }

    std::string resolve(const std::string& fromFile, const std::string& rel, const std::string& errFile) const;
    json readJson(const std::string& path, const std::string& errFile, const std::string& what) const;
    Properties readProperties(const json& owner, const std::string& docFile, const std::string& errFile);
    std::string resourcePath(const Property& p, const std::string& errFile);

    Tileset* loadTileset(const std::string& path);
    Tileset* readTileset(const json& j, const std::string& file, const std::string& errFile);
    std::vector<TilesetUse> readTilesetRefs(const json& owner, const std::string& docFile);
    Tile* tileFor(uint32_t gid, const std::vector<TilesetUse>& uses, Tileset** set, bool drawn);
    void checkTile(Tile& tile, Tileset& set, bool drawn);

    void collectObjects(const json& layers, double offX, double offY);
    MapObject readObject(const json& o, const std::string& layer, double offX, double offY);
    // Pixels with y down become world units with y up. With 32 pixel tiles, a map 10 tiles high
    // and no origin, pixel (64, 320) on the bottom edge is (2, 0) and pixel (64, 0) is (2, 10).
    // originX_ and originY_ are held in pixels, so they are divided too.
    Point2 toWorld(double px, double py) const {
        return {(originX_ + px) / ppu_, (originY_ + mapHeightPx_ - py) / ppu_};
    }

    void buildLayers(const json& layers, double offX, double offY, json& out);
    void buildTileLayer(const json& layer, double offX, double offY, json& out);
    json buildObject(MapObject& o);
    json buildWaypoint(const MapObject& o);

    const json& expandedTemplate(const std::string& cls);
    json valueFor(const Property& p, const std::string& fieldType, const std::string& target);
    std::string fieldTypeIn(const json& desc, const std::string& targetName, const std::string& owner, std::string* path,
                            std::string* comp, std::string* field);
    void applyBase(const Properties& mapProps, json& out);

    Engine& engine_;
    std::string file_;
    std::string where_;
    std::string property_;
    double ppu_ = 100, originX_ = 0, originY_ = 0, mapHeightPx_ = 0;
    int width_ = 0, height_ = 0, tileLayersSeen_ = 0;
    std::map<std::string, std::unique_ptr<Tileset>> tilesets_;
    // Tilesets written inside the map. Several may share the map's file name, so a container keyed
    // by file would keep only the last of them.
    std::vector<std::unique_ptr<Tileset>> embedded_;
    std::vector<TilesetUse> mapTilesets_;
    std::vector<MapObject> objects_;
    // Holds indices and not pointers, because objects_ moves its elements as it grows.
    std::map<int, size_t> objectById_;
    // Holds two kinds of entry: Tiled template files under their path, and expanded game templates
    // under "class:" and the class name. The prefix tells them apart.
    std::map<std::string, json> templates_;
};

// Takes rel from the folder of fromFile and returns a path relative to the content folder. From
// maps/a.json, "../tiles/t.json" becomes tiles/t.json, while "../../x" keeps a leading ".." and
// fails. This works on the text only and does not look at the disk. errFile is the document the
// error names.
std::string MapReader::resolve(const std::string& fromFile, const std::string& rel, const std::string& errFile) const {
    fs::path p = fs::path(rel);
    if (p.is_absolute()) failIn(errFile, "path " + inQuotes(rel) + " must be relative to the file that names it");
    std::string out = (fs::path(fromFile).parent_path() / p).lexically_normal().generic_string();
    if (out.empty() || out.rfind("..", 0) == 0) failIn(errFile, "path " + inQuotes(rel) + " leads outside the content folder");
    return out;
}

// A missing file is reported under errFile, the document that asks for it; bad JSON is reported
// under path, the file that contains it.
json MapReader::readJson(const std::string& path, const std::string& errFile, const std::string& what) const {
    std::string text;
    if (!Resources::readFile(engine_.resources().contentDir() / path, text)) failIn(errFile, "missing " + what + " " + inQuotes(path));
    try {
        return json::parse(text);
    } catch (const json::exception& e) {
        failIn(path, std::string("bad JSON: ") + e.what());
    }
}

// Each property remembers docFile, because a file value is resolved much later, in resourcePath,
// when the lists of several documents may have been merged. A missing type means string, and a
// missing value stays null.
Properties MapReader::readProperties(const json& owner, const std::string& docFile, const std::string& errFile) {
    Properties out;
    if (!owner.contains("properties")) return out;
    const json& ps = owner["properties"];
    if (!ps.is_array()) failIn(errFile, "'properties' must be an array");
    for (const auto& p : ps) {
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) failIn(errFile, "a property without a name");
        Property prop;
        prop.name = p["name"].get<std::string>();
        prop.type = p.value("type", "string");
        prop.value = p.contains("value") ? p["value"] : json();
        prop.file = docFile;
        out.push_back(std::move(prop));
    }
    return out;
}

// A file property is written relative to its document; the game wants the resource path.
std::string MapReader::resourcePath(const Property& p, const std::string& errFile) {
    if (!p.value.is_string()) failIn(errFile, "a file property must hold a path");
    std::string rel = p.value.get<std::string>();
    // An empty path means no file is set; valueFor turns it into a cleared field.
    if (rel.empty()) return "";
    std::string path = resolve(p.file, rel, errFile);
    // The prefix and the last extension are dropped, since Resources adds both again:
    // resources/sprites/box.png gives sprites/box, and a.b.png gives a.b.
    const std::string prefix = "resources/";
    if (path.rfind(prefix, 0) != 0) failIn(errFile, "file " + inQuotes(rel) + " is not inside content/resources");
    path = path.substr(prefix.size());
    fs::path fp(path);
    return (fp.parent_path() / fp.stem()).generic_string();
}

// ---- tilesets ---------------------------------------------------------------------------

Tileset* MapReader::loadTileset(const std::string& path) {
    // A tileset named as a source is read once and shared, so a drawn tile of it is checked once,
    // whichever document refers to it.
    auto it = tilesets_.find(path);
    if (it != tilesets_.end()) return it->second.get();
    json j = readJson(path, file_, "tileset");
    Tileset* t = readTileset(j, path, path);
    return t;
}

// file is the base for the paths inside the tileset and also decides where the set is stored. The
// pointer returned belongs to the reader.
Tileset* MapReader::readTileset(const json& j, const std::string& file, const std::string& errFile) {
    if (!j.is_object()) failIn(errFile, "a tileset must be a JSON object");
    auto set = std::make_unique<Tileset>();
    set->file = file;
    set->name = j.value("name", "");
    set->tileW = j.value("tilewidth", 0);
    set->tileH = j.value("tileheight", 0);
    if (j.contains("image"))
        failIn(errFile, "tileset " + inQuotes(set->name) +
                            " is one picture cut into tiles; the game draws each tile from its own file: make it a "
                            "collection of images");
    if (j.contains("tileoffset") && j["tileoffset"].is_object()) {
        set->offsetX = j["tileoffset"].value("x", 0.0);
        set->offsetY = j["tileoffset"].value("y", 0.0);
    }
    set->alignment = j.value("objectalignment", "unspecified");
    if (j.contains("tiles")) {
        if (!j["tiles"].is_array()) failIn(errFile, "'tiles' must be an array");
        for (const auto& tj : j["tiles"]) {
            Tile t;
            t.id = tj.value("id", -1);
            // Tiled has used either key for the class, depending on its version, so both are
            // taken, "type" first.
            t.type = tj.value("type", tj.value("class", ""));
            if (tj.contains("image") && tj["image"].is_string()) t.image = resolve(file, tj["image"].get<std::string>(), errFile);
            // An image without a size of its own counts as one tile of the set's grid. The size is
            // in pixels and later scales both drawn tiles and tile objects.
            t.imageW = tj.value("imagewidth", set->tileW);
            t.imageH = tj.value("imageheight", set->tileH);
            t.props = readProperties(tj, file, errFile);
            set->tiles[t.id] = std::move(t);
        }
    }
    Tileset* raw = set.get();
    if (file == file_) embedded_.push_back(std::move(set));
    else tilesets_[file] = std::move(set);
    return raw;
}

// A map lists its sets under "tilesets", a template file names its one under "tileset". The result
// must be sorted by firstgid, because tileFor takes the last set that starts at or before an id.
std::vector<TilesetUse> MapReader::readTilesetRefs(const json& owner, const std::string& docFile) {
    std::vector<TilesetUse> uses;
    auto one = [&](const json& ref) {
        if (!ref.is_object() || !ref.contains("firstgid")) failIn(docFile, "a tileset reference needs a firstgid");
        TilesetUse u;
        if (!isGid(ref["firstgid"])) failIn(docFile, "a tileset's firstgid must be a whole number from 0");
        u.firstgid = ref["firstgid"].get<uint32_t>();
        if (ref.contains("source")) {
            std::string src = resolve(docFile, ref["source"].get<std::string>(), docFile);
            u.set = loadTileset(src);
        } else {
            u.set = readTileset(ref, docFile, docFile);
        }
        uses.push_back(u);
    };
    if (owner.contains("tilesets"))
        for (const auto& ref : owner["tilesets"]) one(ref);
    if (owner.contains("tileset")) one(owner["tileset"]);
    std::sort(uses.begin(), uses.end(), [](const TilesetUse& a, const TilesetUse& b) { return a.firstgid < b.firstgid; });
    return uses;
}

// Finds the tile behind a gid. With sets starting at 1 and 101, id 105 belongs to the second one
// as its tile 4. No set stores where it ends, so an id beyond a set's tiles is noticed only when
// the lookup in that set finds nothing, and fails. *set is written only on success.
Tile* MapReader::tileFor(uint32_t gid, const std::vector<TilesetUse>& uses, Tileset** set, bool drawn) {
    // The flip bits have to go before the comparison, or a flipped tile would land in the last
    // set.
    uint32_t id = gid & kGidMask;
    const TilesetUse* use = nullptr;
    for (const auto& u : uses)
        if (u.firstgid <= id) use = &u;
    Tile* tile = nullptr;
    if (use) {
        auto it = use->set->tiles.find(int(id - use->firstgid));
        if (it != use->set->tiles.end()) tile = &it->second;
    }
    if (!tile) fail("tile " + std::to_string(id) + " lies outside every tileset of the map");
    *set = use->set;
    checkTile(*tile, *use->set, drawn);
    return tile;
}

// A tile of a tile layer is drawn by the game; a tile object only shows its template in Tiled.
void MapReader::checkTile(Tile& tile, Tileset& set, bool drawn) {
    // Only the full check of a drawn tile sets the flag. A tile first met as a tile object has had
    // its image tested but has no sprite yet, and must still go through the rest when a tile layer
    // draws it.
    if (tile.checked) return;
    // Errors name the tile while it is checked. The caller's place is put back afterwards, since
    // the caller goes on reporting under its own layer or object; after a throw this does not
    // matter, as the whole read ends.
    std::string savedWhere = where_, savedProp = property_;
    where_ = "tileset " + inQuotes(set.name) + ", tile " + std::to_string(tile.id);
    property_.clear();
    if (!drawn) {
        if (!tile.image.empty() && !fs::is_regular_file(engine_.resources().contentDir() / tile.image)) {
            property_ = "image";
            failIn(set.file, "missing image " + inQuotes(tile.image));
        }
        where_ = savedWhere;
        property_ = savedProp;
        return;
    }
    // A "sprite" property names the picture the game draws and wins over the tile's image, which
    // may then lie outside resources. Without it the image's own path gives the sprite. An image
    // that is named must exist in both cases.
    if (const Property* s = findProperty(tile.props, "sprite")) {
        property_ = "sprite";
        if (s->type != "file") failIn(set.file, "must be a file property, not " + s->type);
        tile.sprite = resourcePath(*s, set.file);
    } else {
        if (tile.image.empty()) failIn(set.file, "the tile has no image");
        property_ = "image";
        const std::string prefix = "resources/";
        if (tile.image.rfind(prefix, 0) != 0)
            failIn(set.file, "image " + inQuotes(tile.image) + " is not in content/resources; give the tile a 'sprite' property");
        fs::path fp(tile.image.substr(prefix.size()));
        tile.sprite = (fp.parent_path() / fp.stem()).generic_string();
    }
    if (!tile.image.empty() && !fs::is_regular_file(engine_.resources().contentDir() / tile.image)) {
        property_ = "image";
        failIn(set.file, "missing image " + inQuotes(tile.image));
    }
    std::string err;
    Sprite* sprite = engine_.resources().load<Sprite>(tile.sprite, &err);
    if (!sprite) failIn(set.file, err);
    // Copied for buildTileLayer, which stretches the sprite to the image's size and places it by
    // its pivot.
    tile.spriteSize = sprite->size();
    tile.pivot = sprite->pivot();
    tile.checked = true;
    where_ = savedWhere;
    property_ = savedProp;
}

// ---- objects ----------------------------------------------------------------------------

MapObject MapReader::readObject(const json& oIn, const std::string& layer, double offX, double offY) {
    // Becomes the object merged over its Tiled template, while oIn stays as the map wrote it.
    json o = oIn;
    Properties props;
    // A gid counts by the document that wrote it. The map's sets apply unless the gid comes from
    // the template file, whose own tileset reference is read then.
    std::vector<TilesetUse> gidSets = mapTilesets_;
    if (o.contains("template")) {
        std::string tpath = resolve(file_, o["template"].get<std::string>(), file_);
        auto it = templates_.find(tpath);
        if (it == templates_.end()) {
            json tj = readJson(tpath, file_, "template");
            if (!tj.is_object() || !tj.contains("object") || !tj["object"].is_object())
                failIn(tpath, "a template holds an \"object\"");
            it = templates_.emplace(tpath, std::move(tj)).first;
        }
        const json& tj = it->second;
        // A copy, because the cached template serves other objects too.
        json merged = tj["object"];
        props = readProperties(merged, tpath, tpath);
        if (!o.contains("gid") && merged.contains("gid")) gidSets = readTilesetRefs(tj, tpath);
        // The map's object wins key by key: a template of 32 by 32 and an object with only width
        // 64 give 64 by 32. Properties are left out here, as taking the object's array whole would
        // lose the template's; they are merged by name below.
        for (auto& [k, v] : o.items())
            if (k != "template" && k != "properties") merged[k] = v;
        o = std::move(merged);
    }
    mergeProperties(props, readProperties(oIn, file_, file_));

    MapObject m;
    m.id = o.value("id", 0);
    m.name = o.value("name", "");
    m.layer = layer;
    m.where = "layer " + inQuotes(layer) + ", object " + std::to_string(m.id) + (m.name.empty() ? "" : " " + inQuotes(m.name));
    where_ = m.where;
    property_.clear();
    m.cls = o.value("type", o.value("class", ""));
    m.x = o.value("x", 0.0) + offX;
    m.y = o.value("y", 0.0) + offY;
    m.w = o.value("width", 0.0);
    m.h = o.value("height", 0.0);
    m.rotation = o.value("rotation", 0.0);
    m.props = std::move(props);
    if (o.contains("gid")) {
        if (!isGid(o["gid"])) fail("an object's gid must be a whole number from 0");
        uint32_t gid = o["gid"].get<uint32_t>();
        m.shape = Shape::TileObject;
        m.flips = gid & (kFlipH | kFlipV | kFlipD);
        // The tile is not drawn here: it lends the object its class, and its image size is the
        // measure for the object's scale in buildObject.
        m.tile = tileFor(gid, gidSets, &m.tileset, false);
        if (m.cls.empty()) m.cls = m.tile->type;
    } else if (o.value("point", false)) {
        m.shape = Shape::Point;
    } else if (o.value("ellipse", false)) {
        m.shape = Shape::Ellipse;
    } else if (o.contains("polyline") || o.contains("polygon")) {
        m.shape = o.contains("polyline") ? Shape::Polyline : Shape::Polygon;
        for (const auto& p : o[o.contains("polyline") ? "polyline" : "polygon"])
            m.points.push_back({p.value("x", 0.0), p.value("y", 0.0)});
    } else if (o.contains("text")) {
        m.shape = Shape::Text;
    }

    // From the object's anchor to its centre, in unrotated pixels (y down).
    double ox = 0, oy = 0;
    // Both are anchored at their top left corner. Points, lines and texts keep a zero offset, so
    // their place is the anchor itself.
    if (m.shape == Shape::Rectangle || m.shape == Shape::Ellipse) {
        ox = m.w / 2;
        oy = m.h / 2;
    } else if (m.shape == Shape::TileObject) {
        std::string a = m.tileset->alignment;
        // Tiled's default for orthogonal maps. The centre is then half a width to the right and
        // half a height up: 32 by 48 pixels give (16, -24), as y runs down. An alignment that
        // names no side for an axis is centred on it and adds nothing there.
        if (a == "unspecified") a = "bottomleft";
        ox = a.find("left") != std::string::npos ? m.w / 2 : a.find("right") != std::string::npos ? -m.w / 2 : 0;
        oy = a.rfind("top", 0) == 0 ? m.h / 2 : a.rfind("bottom", 0) == 0 ? -m.h / 2 : 0;
        ox += m.tileset->offsetX;
        oy += m.tileset->offsetY;
    }
    // Turns the offset about the anchor, clockwise as Tiled does with y down: (16, 0) at 90
    // degrees becomes (0, 16), below the anchor. This has to happen before toWorld turns y up. The
    // points of a line are turned the same way.
    double rad = m.rotation * M_PI / 180.0, c = std::cos(rad), s = std::sin(rad);
    m.place = toWorld(m.x + ox * c - oy * s, m.y + ox * s + oy * c);
    for (const auto& p : m.points) m.worldPoints.push_back(toWorld(m.x + p.x * c - p.y * s, m.y + p.x * s + p.y * c));
    return m;
}

// Walks the layers, adding up the offsets of nested groups, and fills objects_ and objectById_. It
// builds nothing and passes over tile layers; buildLayers makes the second walk.
void MapReader::collectObjects(const json& layers, double offX, double offY) {
    for (const auto& layer : layers) {
        std::string type = layer.value("type", "");
        double lx = offX + layer.value("offsetx", 0.0), ly = offY + layer.value("offsety", 0.0);
        if (type == "group" && layer.contains("layers")) collectObjects(layer["layers"], lx, ly);
        if (type != "objectgroup" || !layer.contains("objects")) continue;
        std::string name = layer.value("name", "");
        for (const auto& o : layer["objects"]) {
            MapObject m = readObject(o, name, lx, ly);
            // Ids must be unique, since references and buildLayers find an object by id alone. An
            // object without an id counts as 0, so two of those fail as well.
            if (objectById_.count(m.id)) fail("a second object with id " + std::to_string(m.id));
            objectById_[m.id] = objects_.size();
            objects_.push_back(std::move(m));
        }
    }
}

// ---- fields -----------------------------------------------------------------------------

const json& MapReader::expandedTemplate(const std::string& cls) {
    // The expanded description is only looked at, for field types, depth and scale; the node
    // buildObject writes still names the template. The reference returned stays good while other
    // entries are added, as a std::map does not move them.
    auto it = templates_.find("class:" + cls);
    if (it != templates_.end()) return it->second;
    std::string err;
    // Tried first so that a misspelt class gets this message and not an error from inside the
    // expansion.
    if (!engine_.resources().load<Template>(cls, &err))
        fail("unknown class " + inQuotes(cls) + ": " + err + " (an object's class names a template)");
    json desc = {{"template", cls}};
    ContentReader r(engine_, file_);
    r.objectPath = where_;
    try {
        expandTemplates(desc, r, 0);
    } catch (const ContentError& e) {
        fail(std::string("class ") + inQuotes(cls) + ": " + e.what());
    }
    return templates_.emplace("class:" + cls, std::move(desc)).first->second;
}

// Finds where "[Child/Path/]Component.field" lands in an object description and the field's type.
std::string MapReader::fieldTypeIn(const json& desc, const std::string& targetName, const std::string& owner,
                                   std::string* pathOut, std::string* compOut, std::string* fieldOut) {
    // Splits "Gun/Muzzle/Light.range" into the path Gun/Muzzle, the component Light and the field
    // range. The path is walked down the children by name, and the component must be present on
    // the object reached. The three results are written only when everything was found; anything
    // else throws.
    size_t slash = targetName.rfind('/');
    std::string path = slash == std::string::npos ? "" : targetName.substr(0, slash);
    std::string leaf = slash == std::string::npos ? targetName : targetName.substr(slash + 1);
    size_t dot = leaf.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == leaf.size())
        fail("a property names a field as [Child/]Component.field");
    std::string comp = leaf.substr(0, dot), field = leaf.substr(dot + 1);
    const json* node = &desc;
    if (!path.empty()) {
        std::stringstream ss(path);
        std::string part;
        while (std::getline(ss, part, '/')) {
            // Of several children with the same name the first is taken. applyBase walks in the
            // same way when it writes, so both reach the same object.
            const json* next = nullptr;
            if (node->contains("children"))
                for (const auto& ch : (*node)["children"])
                    if (ch.value("name", "") == part) {
                        next = &ch;
                        break;
                    }
            if (!next) fail(owner + " has no object " + inQuotes(path));
            node = next;
        }
    }
    bool has = false;
    if (node->contains("components"))
        for (const auto& c : (*node)["components"])
            if (c.value("type", "") == comp) has = true;
    if (!has) fail(owner + " has no component " + inQuotes(comp) + (path.empty() ? "" : " on " + inQuotes(path)));
    const TypeInfo* t = TypeInfo::find(comp);
    if (!t) fail("unknown component " + inQuotes(comp));
    std::string type;
    // Accepted on every component, before its list of fields is asked.
    if (field == "enabled") type = "bool";
    else if (const FieldInfo* f = t->field(field)) type = f->typeName;
    else fail("component " + inQuotes(comp) + " has no field " + inQuotes(field));
    *pathOut = path;
    *compOut = comp;
    *fieldOut = field;
    return type;
}

namespace {
bool oneOf(const std::string& s, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (s == n) return true;
    return false;
}

// Commas count as spaces, so "1, 2" and "1 2" give the same numbers. Reading stops at the first
// thing that is not a number, and only reaching the end of the text is a success: "1, x" and an
// empty text both return false.
bool parseNumbers(const std::string& text, std::vector<double>& out) {
    std::string t = text;
    std::replace(t.begin(), t.end(), ',', ' ');
    std::istringstream ss(t);
    double v;
    while (ss >> v) out.push_back(v);
    return ss.eof() && !out.empty();
}
}  // namespace

// The field value of a Tiled property, or a discarded value when the property leaves the field as it is.
json MapReader::valueFor(const Property& p, const std::string& type, const std::string& target) {
    // fail throws, so this returns nothing; the json return type lets each branch end with "return
    // wrong()".
    auto wrong = [&]() -> json {
        fail("a Tiled " + p.type + " property cannot set " + inQuotes(target) + ", a " + type + " field");
    };
    // The Tiled type picks the branch, which first checks the JSON value and then whether the
    // field's type can take it. An int property may set a float field, but a float property sets
    // no int field, even when it holds 2.0.
    const std::string& t = p.type;
    if (t == "int") {
        if (!p.value.is_number_integer()) fail("an int property must hold a whole number");
        if (!oneOf(type, {"int", "float", "double", "enum", "layer mask", "rotation"})) return wrong();
        return p.value;
    }
    if (t == "float") {
        if (!p.value.is_number()) fail("a float property must hold a number");
        if (!oneOf(type, {"float", "double", "rotation"})) return wrong();
        return p.value;
    }
    if (t == "bool") {
        if (!p.value.is_boolean()) fail("a bool property must hold true or false");
        if (type != "bool") return wrong();
        return p.value;
    }
    if (t == "string") {
        if (!p.value.is_string()) fail("a string property must hold text");
        std::string s = p.value.get<std::string>();
        if (oneOf(type, {"string", "enum", "resource", "node", "component reference", "colour"})) return s;
        // vec2 takes exactly two numbers and rect four; a vec3 field takes three or two.
        if (oneOf(type, {"vec2", "vec3", "rect"})) {
            std::vector<double> v;
            size_t want = type == "vec2" ? 2 : type == "rect" ? 4 : 3;
            if (!parseNumbers(s, v) || (v.size() != want && !(type == "vec3" && v.size() == 2)))
                fail("expected " + std::to_string(want) + " numbers \"x, y ...\" for a " + type + " field, got " + inQuotes(s));
            return json(v);
        }
        return wrong();
    }
    if (t == "color") {
        if (type != "colour") return wrong();
        // For #80FF0000 the colour part FF0000 moves to the front and the alpha 80 to the end,
        // giving #FF000080. Empty text is an unset colour, and the discarded value tells the
        // caller to write nothing.
        std::string s = p.value.is_string() ? p.value.get<std::string>() : "";
        if (s.empty()) return json::value_t::discarded;
        // Tiled writes #AARRGGBB (or #RRGGBB); the game reads #RRGGBBAA.
        if (s.size() == 9 && s[0] == '#') return "#" + s.substr(3) + s.substr(1, 2);
        if (s.size() == 7 && s[0] == '#') return s;
        fail("a color property must hold #AARRGGBB, got " + inQuotes(s));
    }
    if (t == "file") {
        if (!oneOf(type, {"resource", "string"})) return wrong();
        std::string path = resourcePath(p, file_);
        // A string field gets empty text, a resource field null, which clears it. Both replace the
        // value the template had.
        if (path.empty()) return type == "string" ? json("") : json();
        return path;
    }
    if (t == "object") {
        if (!p.value.is_number_integer()) fail("an object property must hold an object id");
        int id = p.value.get<int>();
        bool reference = oneOf(type, {"node", "component reference"});
        bool referenceList = oneOf(type, {"array<node>", "array<component reference>"});
        bool positions = oneOf(type, {"vec2", "vec3", "array<vec2>", "array<vec3>"});
        if (!reference && !referenceList && !positions) return wrong();
        // Id 0 means that no object is chosen. A reference becomes null and a list empty, while a
        // position has no such empty value, so the field keeps what it has.
        if (id == 0) return reference ? json() : referenceList ? json::array() : json(json::value_t::discarded);
        auto it = objectById_.find(id);
        if (it == objectById_.end()) fail("refers to object " + std::to_string(id) + ", which is not in the map");
        const MapObject& o = objects_[it->second];
        // A path beginning with "@12" starts at the object with id 12, the number its node carries
        // as "__id".
        std::string anchor = "@" + std::to_string(id);
        bool line = o.shape == Shape::Polyline || o.shape == Shape::Polygon;
        if (reference) return anchor;
        if (referenceList) {
            json list = json::array();
            // A line without a class is built as a node with one child for each corner, so the
            // list names the children: object 7 with three corners gives "@7/Point 0", "@7/Point
            // 1" and "@7/Point 2". These names must match the ones buildWaypoint writes. A line
            // with a class is a single template instance and is listed as one object.
            if (line && o.cls.empty())
                for (size_t i = 0; i < o.points.size(); ++i) list.push_back(anchor + "/Point " + std::to_string(i));
            else list.push_back(anchor);
            return list;
        }
        auto pos = [](const Point2& q) { return json::array({q.x, q.y}); };
        if (type == "vec2" || type == "vec3") return pos(o.place);
        json list = json::array();
        // A line gives all its corners in world units, rotation included; any other shape gives a
        // list of one position.
        if (line)
            for (const auto& q : o.worldPoints) list.push_back(pos(q));
        else list.push_back(pos(o.place));
        return list;
    }
    fail("unsupported property type " + inQuotes(t) + " (use int, float, bool, string, color, file or object)");
}

// ---- building ---------------------------------------------------------------------------

json MapReader::buildWaypoint(const MapObject& o) {
    json node = {{"name", o.name.empty() ? "Point " + std::to_string(o.id) : o.name}};
    node["__id"] = o.id;
    node["__origin"] = o.where;
    if (o.shape == Shape::Point) {
        node["position"] = {o.place.x, o.place.y, 0.0};
        return node;
    }
    if (o.shape != Shape::Polyline && o.shape != Shape::Polygon)
        fail("the object has no class: give it the name of a template as its class, or draw a point or a polyline for a waypoint");
    // The node stands at the object's anchor and gets no rotation, because worldPoints already
    // include it. Children are relative to the node: a corner at (5, 3) with the node at (4, 1) is
    // written as (1, 2).
    Point2 root = toWorld(o.x, o.y);
    node["position"] = {root.x, root.y, 0.0};
    json children = json::array();
    for (size_t i = 0; i < o.worldPoints.size(); ++i)
        children.push_back({{"name", "Point " + std::to_string(i)},
                            {"position", {o.worldPoints[i].x - root.x, o.worldPoints[i].y - root.y, 0.0}}});
    node["children"] = std::move(children);
    return node;
}

// Writes a node that names the template and carries what the map decides: place, angle, scale and
// field overrides. collectObjects must have finished, since an override may point to any object of
// the map.
json MapReader::buildObject(MapObject& o) {
    where_ = o.where;
    property_.clear();
    if (o.cls.empty()) return buildWaypoint(o);
    const json& desc = expandedTemplate(o.cls);
    std::string owner = "template " + inQuotes(o.cls);

    json node = {{"template", o.cls}};
    if (!o.name.empty()) node["name"] = o.name;
    node["__id"] = o.id;
    node["__origin"] = o.where;
    // The map gives no depth, so the template's own z is carried over into the position.
    double z = 0;
    if (desc.contains("position") && desc["position"].is_array() && desc["position"].size() == 3 && desc["position"][2].is_number())
        z = desc["position"][2].get<double>();
    node["position"] = {o.place.x, o.place.y, z};
    // Tiled's angle runs clockwise with y down; negated, it is the same turn with y up.
    if (o.rotation != 0) node["rotation"] = -o.rotation;

    // The object's stretch is multiplied onto the template's own scale. A template scale of 2, an
    // image 32 pixels wide and an object 48 wide give 2 * 48 / 32 = 3, and a horizontal flip makes
    // that -3. An image or object size of 0 leaves the axis alone, which also avoids a division by
    // zero.
    double sx = 1, sy = 1;
    if (desc.contains("scale")) {
        const json& s = desc["scale"];
        if (s.is_number()) sx = sy = s.get<double>();
        else if (s.is_array() && s.size() >= 2) {
            sx = s[0].get<double>();
            sy = s[1].get<double>();
        }
    }
    if (o.shape == Shape::TileObject) {
        if (o.tile->imageW > 0 && o.w > 0) sx *= o.w / o.tile->imageW;
        if (o.tile->imageH > 0 && o.h > 0) sy *= o.h / o.tile->imageH;
        if (o.flips & kFlipH) sx = -sx;
        if (o.flips & kFlipV) sy = -sy;
    }
    if (sx != 1 || sy != 1) node["scale"] = {sx, sy, 1.0};

    // Keyed by child path, then component, then field. The empty path stands for the template's
    // root object.
    json overrides = json::object();
    for (const auto& p : o.props) {
        property_ = p.name;
        // Not a field itself: its text names a vec2 field that receives the object's size in world
        // units. The scale is divided out, so that the field times the scale gives the size drawn
        // in Tiled: 128 pixels at 32 a unit with a scale of 2 give 128 / 32 / 2 = 2. fabs keeps
        // the size positive on a flipped object.
        if (p.name == "sizeField") {
            if (p.type != "string" || !p.value.is_string()) fail("sizeField must be a string naming [Child/]Component.field");
            std::string target = p.value.get<std::string>();
            std::string path, comp, field;
            std::string type = fieldTypeIn(desc, target, owner, &path, &comp, &field);
            if (type != "vec2") fail(inQuotes(target) + " is a " + type + " field; sizeField needs a vec2");
            overrides[path][comp][field] = {o.w / ppu_ / std::fabs(sx), o.h / ppu_ / std::fabs(sy)};
            continue;
        }
        std::string path, comp, field;
        std::string type = fieldTypeIn(desc, p.name, owner, &path, &comp, &field);
        json v = valueFor(p, type, p.name);
        if (v.is_discarded()) continue;
        overrides[path][comp][field] = v;
    }
    property_.clear();
    if (!overrides.empty()) node["overrides"] = std::move(overrides);
    return node;
}

// Adds one node for the layer, with a child for each tile that is not empty and one for each
// merged collider. The data counts its rows from the top, while cells and colliders count from the
// bottom, so data row tr is cell row h - 1 - tr.
void MapReader::buildTileLayer(const json& layer, double offX, double offY, json& out) {
    std::string name = layer.value("name", "");
    where_ = "layer " + inQuotes(name);
    property_.clear();
    Properties props = readProperties(layer, file_, file_);
    // The default order is the layer's number among the map's tile layers, so later layers draw
    // with a higher one. The count goes up even when the layer sets its own sortingOrder, which
    // leaves the defaults of the other layers unchanged.
    int order = tileLayersSeen_++;
    int physicsLayer = 0;
    std::string tag;
    for (const auto& p : props) {
        property_ = p.name;
        if (p.name == "sortingOrder" || p.name == "physicsLayer") {
            if (p.type != "int" || !p.value.is_number_integer()) fail("must be an int property");
            (p.name == "sortingOrder" ? order : physicsLayer) = p.value.get<int>();
            if (p.name == "physicsLayer" && (physicsLayer < 0 || physicsLayer > 31)) fail("a physics layer is 0..31");
        } else if (p.name == "tag") {
            if (p.type != "string" || !p.value.is_string()) fail("must be a string property");
            tag = p.value.get<std::string>();
        } else {
            fail("unknown tile layer property (expected tag, physicsLayer or sortingOrder)");
        }
    }
    property_.clear();
    if (layer.contains("chunks")) fail("the map is infinite; give it a fixed size");
    if (layer.contains("encoding") && layer["encoding"] != "csv")
        fail("tile data is compressed; set the map's tile layer format to CSV");
    const json& data = layer.contains("data") ? layer["data"] : json::array();
    int w = layer.value("width", width_), h = layer.value("height", height_);
    // The product is taken in 64 bits, as a and b sides within int could still overflow it. Once
    // this has passed, w * h is at most 4000000 and the int index sums below are in range.
    if (w <= 0 || h <= 0 || w > kMaxMapSide || h > kMaxMapSide || int64_t(w) * h > kMaxLayerTiles)
        fail("a tile layer is 1 to " + std::to_string(kMaxMapSide) + " tiles a side and at most " +
             std::to_string(kMaxLayerTiles) + " tiles");
    // The loops index the array by tr * w + col without another test, so its length must match
    // exactly.
    if (!data.is_array() || int64_t(data.size()) != int64_t(w) * h) fail("tile data must be an array of width × height gids");

    // What the collider passes need to know of a cell. height counts for one-way cells only; a
    // solid cell fills its whole square.
    struct Cell {
        Tile* tile = nullptr;
        int kind = 0;  // 0 none, 1 solid, 2 one-way
        float height = 1;
    };
    std::vector<Cell> cells(size_t(w * h));
    // Rows from the bottom, as the world counts them.
    auto at = [&](int col, int row) -> Cell* {
        // Null outside the grid lets the loops that extend a run stop at the edge without tests of
        // their own.
        if (col < 0 || row < 0 || col >= w || row >= h) return nullptr;
        return &cells[size_t(row * w + col)];
    };

    json node = {{"name", name}, {"layer", physicsLayer}, {"__origin", where_}};
    json children = json::array();
    for (int tr = 0; tr < h; ++tr) {
        for (int col = 0; col < w; ++col) {
            const json& id = data[size_t(tr * w + col)];
            if (!isGid(id)) fail("layer " + inQuotes(name) + ": a tile id must be a whole number from 0");
            uint32_t gid = id.get<uint32_t>();
            if ((gid & kGidMask) == 0) continue;
            // Set before the tile is looked up, so that a gid outside every tileset is reported
            // with its column and data row, both from 0.
            where_ = "layer " + inQuotes(name) + ", column " + std::to_string(col) + ", row " + std::to_string(tr);
            Tileset* set = nullptr;
            Tile* tile = tileFor(gid, mapTilesets_, &set, true);
            Cell& cell = *at(col, h - 1 - tr);
            cell.tile = tile;
            if (const Property* c = findProperty(tile->props, "collision")) {
                std::string v = c->value.is_string() ? c->value.get<std::string>() : "";
                // No property, or an empty one, means no collider. Any other unknown word fails
                // under the tileset's file and tile, because it has to be corrected there and not
                // in the map.
                cell.kind = v == "solid" ? 1 : v == "oneway" ? 2 : 0;
                if (v != "solid" && v != "oneway" && v != "none" && v != "") {
                    where_ = "tileset " + inQuotes(set->name) + ", tile " + std::to_string(tile->id);
                    property_ = "collision";
                    failIn(set->file, "collision is solid, oneway or none, not " + inQuotes(v));
                }
            }
            if (const Property* ch = findProperty(tile->props, "colliderHeight"); ch && ch->value.is_number())
                cell.height = ch->value.get<float>();

            // Tiled draws a tile's picture from the bottom-left of its cell, moved by the tile offset.
            double left = col * ppu_ + set->offsetX + offX;
            double bottom = (tr + 1) * ppu_ + set->offsetY + offY;
            // With 32 pixel tiles on a map 10 high and no offsets, column 3 of data row 0 has left
            // 96 and bottom 32, which is (3, 9) in the world. A picture larger than its cell
            // therefore reaches up and to the right.
            Point2 bl = toWorld(left, bottom);
            double rw = tile->imageW / ppu_, rh = tile->imageH / ppu_;
            // The flip as a matrix on world axes: Tiled flips the diagonal first, then H, then V.
            double m00 = 1, m01 = 0, m10 = 0, m11 = 1;
            if (gid & kFlipD) {  // y-down transpose is the anti-transpose in y-up
                m00 = 0, m01 = -1, m10 = -1, m11 = 0;
            }
            if (gid & kFlipH) m00 = -m00, m01 = -m01;
            if (gid & kFlipV) m10 = -m10, m11 = -m11;
            // Stretches the sprite to the image's size in the map: an image 64 pixels wide at 32 a
            // unit is 2 wide, so a sprite of width 1 gets a scale of 2.
            double sx = rw / tile->spriteSize.x, sy = rh / tile->spriteSize.y;
            // The offset from the picture's centre to its pivot. The flip acts on this offset
            // while the centre stays put, and the node goes to where the pivot ends up. A 1 by 1
            // picture at (3, 9) with pivot (0.5, 0) is placed at (3.5, 9), and flipped vertically
            // at (3.5, 10).
            double px = (tile->pivot.x - 0.5) * rw, py = (tile->pivot.y - 0.5) * rh;
            double cx = bl.x + rw / 2 + m00 * px + m01 * py, cy = bl.y + rh / 2 + m10 * px + m11 * py;
            json t = {{"name", fs::path(tile->sprite).filename().string()}, {"layer", physicsLayer}, {"position", {cx, cy, 0.0}}};
            json sr = {{"type", "SpriteRenderer"}, {"sprite", tile->sprite}, {"sortingOrder", order}};
            // The entries are exactly 0, 1 or -1, so comparing with 0 is reliable, also for a -0
            // left by a flip.
            if (m01 == 0) {  // a mirror along the axes
                if (m00 < 0) sr["flipX"] = true;
                if (m11 < 0) sr["flipY"] = true;
            } else {  // a quarter turn, perhaps mirrored
                // A determinant of -1 means a mirror in x followed by a turn, so the first column
                // is negated before its angle is taken. The diagonal flip alone has m10 = -1 and
                // det = -1, giving atan2(1, 0) = 90 degrees and flipX; together with the
                // horizontal flip det is 1, giving -90 degrees and no flipX.
                double det = m00 * m11 - m01 * m10;
                double rot = std::atan2(det < 0 ? -m10 : m10, det < 0 ? -m00 : m00);
                t["rotation"] = rot * 180.0 / M_PI;
                if (det < 0) sr["flipX"] = true;
            }
            if (sx != 1 || sy != 1) t["scale"] = {sx, sy, 1.0};
            t["components"] = json::array({sr});
            children.push_back(std::move(t));
        }
    }
    where_ = "layer " + inQuotes(name);

    // Colliders: solid cells merged greedily into rectangles from the top-left (the widest run,
    // grown down while the whole run below is solid), one-way cells along their rows.
    Point2 origin = toWorld(offX, h * ppu_ + offY);
    // The bottom left corner of the layer's grid. A cell is one unit, so columns and rows can be
    // added to it directly. The tilesets' offsets are left out: they move pictures, not colliders.
    float ox = float(origin.x), oy = float(origin.y);
    // row is the lowest row covered. The box hangs from the top edge of its rows: a one-way box of
    // height 0.25 in row 4, with oy 0, has its top at 5 and its centre at 4.875. A solid box is
    // given as high as its rows and fills them.
    auto collider = [&](const std::string& label, int n, int col, int row, int cw, int chRows, float height, bool oneWay) {
        float cx = ox + (float(col) + float(cw) / 2);
        float top = oy + float(row + chRows);
        json c = {{"name", name + " " + label + " " + std::to_string(n)},
                  {"layer", physicsLayer},
                  {"position", {cx, top - height / 2, 0.0f}}};
        if (!tag.empty()) c["tag"] = tag;
        json box = {{"type", "BoxCollider"}, {"size", {float(cw), height}}};
        if (oneWay) box["oneWay"] = true;
        c["components"] = json::array({box});
        children.push_back(std::move(c));
    };
    // Marks the cells already inside a rectangle, so that no cell is covered twice.
    std::vector<char> used(cells.size(), 0);
    auto solid = [&](int c, int r) {
        Cell* x = at(c, r);
        return x && x->kind == 1 && !used[size_t(r * w + c)];
    };
    int n = 0;
    for (int r = h - 1; r >= 0; --r) {
        for (int c = 0; c < w; ++c) {
            if (!solid(c, r)) continue;
            // With row 5 solid in columns 0 to 2 and row 4 in columns 0 and 1, the first run is 3
            // wide. Row 4 is not solid under all of it, so that box stays one row high, and a
            // second box, 2 wide, covers row 4.
            int cw = 1;
            while (solid(c + cw, r)) ++cw;
            int chRows = 1;
            for (;;) {
                int below = r - chRows;
                bool full = below >= 0;
                for (int x = c; x < c + cw && full; ++x) full = solid(x, below);
                if (!full) break;
                ++chRows;
            }
            for (int y = r - chRows + 1; y <= r; ++y)
                for (int x = c; x < c + cw; ++x) used[size_t(y * w + x)] = 1;
            collider("Solid", n++, c, r - chRows + 1, cw, chRows, float(chRows), false);
        }
    }
    n = 0;
    // One-way cells merge only along a row, since each row has a top edge of its own, and only
    // with the same height, since a box has just one. Jumping over the finished run makes a record
    // of used cells unnecessary.
    for (int r = h - 1; r >= 0; --r) {
        for (int c = 0; c < w;) {
            Cell* x = at(c, r);
            if (x->kind != 2) {
                ++c;
                continue;
            }
            int cw = 1;
            while (at(c + cw, r) && at(c + cw, r)->kind == 2 && at(c + cw, r)->height == x->height) ++cw;
            collider("OneWay", n++, c, r, cw, 1, x->height, true);
            c += cw;
        }
    }
    node["children"] = std::move(children);
    out.push_back(std::move(node));
}

// The second walk, with the same order and offsets as collectObjects, whose results it looks up by
// id. Nodes are appended in the order of the map, groups flattened into the same list.
void MapReader::buildLayers(const json& layers, double offX, double offY, json& out) {
    for (const auto& layer : layers) {
        std::string type = layer.value("type", "");
        std::string name = layer.value("name", "");
        where_ = "layer " + inQuotes(name);
        property_.clear();
        double lx = offX + layer.value("offsetx", 0.0), ly = offY + layer.value("offsety", 0.0);
        if (type == "tilelayer") {
            buildTileLayer(layer, lx, ly, out);
        } else if (type == "objectgroup") {
            if (!readProperties(layer, file_, file_).empty()) {
                property_ = readProperties(layer, file_, file_).front().name;
                fail("object layers take no properties; set them on the objects");
            }
            if (layer.contains("objects"))
                for (const auto& o : layer["objects"]) out.push_back(buildObject(objects_[objectById_.at(o.value("id", 0))]));
        } else if (type == "group") {
            if (layer.contains("layers")) buildLayers(layer["layers"], lx, ly, out);
        } else {
            // collectObjects passes over layers of other types in silence, so they are refused
            // here.
            fail("a " + type + " layer cannot be read; use tile layers, object layers and groups");
        }
    }
}

// Puts the objects of the base scene into out and sets the fields the map's properties name.
// Unlike buildObject, which adds overrides beside a template's name, this writes straight into the
// expanded components. Without a base there is nothing to add, and any property other than the
// origin is an error.
void MapReader::applyBase(const Properties& mapProps, json& out) {
    const Property* base = findProperty(mapProps, "base");
    where_ = "map";
    json objects = json::array();
    std::string baseFile;
    if (base) {
        property_ = "base";
        if (base->type != "file") fail("base must be a file property");
        baseFile = resolve(file_, base->value.get<std::string>(), file_);
        json doc = readJson(baseFile, file_, "base");
        if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
            failIn(baseFile, "a base is a scene file: an object with an \"objects\" array");
        ContentReader r(engine_, baseFile);
        for (auto& obj : doc["objects"]) {
            r.objectPath.clear();
            // Expanded before the properties are handled, so that components and children which
            // come from templates can be found and set below.
            expandTemplates(obj, r, 0);
            obj["__origin"] = "base " + baseFile + ", object " + inQuotes(obj.value("name", ""));
        }
        objects = std::move(doc["objects"]);
    }
    for (const auto& p : mapProps) {
        if (oneOf(p.name, {"base", "originX", "originY"})) continue;
        property_ = p.name;
        if (!base) fail("a map without a base property has no objects for its properties to set");
        // "Root/Child/Comp.field" names the object; "Comp.field" the first one carrying Comp.
        size_t slash = p.name.rfind('/');
        std::string leaf = slash == std::string::npos ? p.name : p.name.substr(slash + 1);
        std::string comp = leaf.substr(0, leaf.find('.'));
        json* target = nullptr;
        std::string within;
        if (slash != std::string::npos) {
            // For "Level/Camera/Follow.speed" the root is Level, within is Camera and leaf is
            // Follow.speed. Only the root is looked up here; fieldTypeIn walks the rest.
            std::string path = p.name.substr(0, slash);
            std::string root = path.substr(0, path.find('/'));
            within = path.find('/') == std::string::npos ? "" : path.substr(path.find('/') + 1);
            for (auto& o : objects)
                if (o.value("name", "") == root) {
                    target = &o;
                    break;
                }
            if (!target) fail("the base " + baseFile + " has no object " + inQuotes(root));
        } else {
            // Searches depth first, an object before its children, so the first carrier in
            // document order wins. The pointer leads into objects, which must not grow or be moved
            // until the value is written.
            std::function<json*(json&)> find = [&](json& o) -> json* {
                if (o.contains("components"))
                    for (const auto& c : o["components"])
                        if (c.value("type", "") == comp) return &o;
                if (o.contains("children"))
                    for (auto& ch : o["children"])
                        if (json* f = find(ch)) return f;
                return nullptr;
            };
            for (auto& o : objects)
                if ((target = find(o))) break;
            if (!target) fail("no object of the base " + baseFile + " has a component " + inQuotes(comp));
        }
        std::string path, c, field;
        std::string type = fieldTypeIn(*target, within.empty() ? leaf : within + "/" + leaf,
                                       "base object " + inQuotes(target->value("name", "")), &path, &c, &field);
        json v = valueFor(p, type, p.name);
        if (v.is_discarded()) continue;
        // Repeats the walk of fieldTypeIn to get a node that can be written to. Every part is
        // known to exist by now, so the loop needs no failure case. Of several components of the
        // same type the first is set.
        json* node = target;
        if (!path.empty()) {
            std::stringstream ss(path);
            std::string part;
            while (std::getline(ss, part, '/'))
                for (auto& ch : (*node)["children"])
                    if (ch.value("name", "") == part) {
                        node = &ch;
                        break;
                    }
        }
        for (auto& cj : (*node)["components"])
            if (cj.value("type", "") == c) {
                cj[field] = v;
                break;
            }
    }
    property_.clear();
    for (auto& o : objects) out.push_back(std::move(o));
}

void MapReader::read(json& scene, Rect& bounds) {
    json map = readJson(file_, file_, "map");
    where_ = "map";
    if (!map.is_object() || map.value("type", "map") != "map") fail("not a Tiled map");
    if (map.value("orientation", "orthogonal") != "orthogonal") fail("only orthogonal maps can be read");
    if (map.value("infinite", false)) fail("the map is infinite; give it a fixed size");
    int tw = map.value("tilewidth", 0), th = map.value("tileheight", 0);
    // ppu_ is the one scale for both axes and makes a tile one world unit, so the tiles have to be
    // square.
    if (tw <= 0 || tw != th) fail("tiles must be square (tile width equal to tile height)");
    width_ = map.value("width", 0);
    height_ = map.value("height", 0);
    if (width_ <= 0 || height_ <= 0) fail("the map needs a width and a height in tiles");
    if (width_ > kMaxMapSide || height_ > kMaxMapSide)
        fail("a map is at most " + std::to_string(kMaxMapSide) + " tiles a side");
    ppu_ = tw;
    mapHeightPx_ = double(height_) * th;

    Properties props = readProperties(map, file_, file_);
    for (const char* key : {"originX", "originY"}) {
        const Property* p = findProperty(props, key);
        if (!p) continue;
        property_ = key;
        // The origin is given in world units and kept in pixels: 2 with 32 pixel tiles is stored
        // as 64, and toWorld moves every point by 64 / 32 = 2. A whole number written as an int is
        // accepted too.
        if (!p->value.is_number() || (p->type != "float" && p->type != "int")) fail("must be a float property");
        (std::string(key) == "originX" ? originX_ : originY_) = p->value.get<double>() * ppu_;
    }
    property_.clear();
    // The map's lower left corner in pixels, which lands exactly on the origin. Width and height
    // in tiles are world units already.
    Point2 bl = toWorld(0, mapHeightPx_);
    bounds = {float(bl.x), float(bl.y), float(width_), float(height_)};

    // Must come before collectObjects, which looks up the gids of tile objects in these sets.
    mapTilesets_ = readTilesetRefs(map, file_);
    const json& layers = map.contains("layers") ? map["layers"] : json::array();
    collectObjects(layers, 0, 0);

    json objects = json::array();
    // Runs after collectObjects, so a map property may refer to an object of the map, and before
    // buildLayers, so the base's objects stand first in the scene.
    applyBase(props, objects);
    buildLayers(layers, 0, 0, objects);
    scene = {{"objects", std::move(objects)}};
}

// ---- the map ----------------------------------------------------------------------------

TiledMap::TiledMap(Engine& engine, const std::string& file) {
    // The reader lives only for this constructor. The scene is JSON with its own copies of all
    // values, so nothing in it depends on the reader's tilesets or objects afterwards. An error in
    // the map leaves as an exception.
    MapReader reader(engine, file);
    reader.read(scene_, bounds_);
}

}  // namespace eng
