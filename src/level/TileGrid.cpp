/*
 * Builds a level's ground from rows of text: one sprite per tile, but as few colliders as a simple
 * merge allows. onCreate checks the text, merges solid cells into rectangles and planks into runs,
 * then spawns the sprites and the colliders. All steps read cells through at, which counts rows
 * from the bottom. Everything spawned becomes a child of this object.
 */
#include "level/TileGrid.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace {
constexpr float kPlankThickness = 0.3f;  // cells; the plank art is 1 × 0.3 units
const char* const kGroundTag = "Ground";
}  // namespace

TileGrid::Kind TileGrid::at(int col, int row) const {
    if (row < 0 || row >= height_ || col < 0) return Kind::Empty;
    // The text lists the top row first while row 0 is the lowest: with three rows, row 0 reads
    // rows[2]. Cells outside the grid or past the end of a short line are Empty.
    const std::string& line = rows[size_t(height_ - 1 - row)];
    if (size_t(col) >= line.size()) return Kind::Empty;
    switch (line[size_t(col)]) {
        case '#': return Kind::Ground;
        case 'c': return Kind::Cave;
        case '=': return Kind::Plank;
        default: return Kind::Empty;
    }
}

// Ground and cave merge into the same colliders; planks stay apart because they are one-way.
bool TileGrid::solid(int col, int row) const {
    Kind k = at(col, row);
    return k == Kind::Ground || k == Kind::Cave;
}

void TileGrid::onCreate() {
    // Written as a negation so that NaN is refused too.
    if (!(cellSize > 0)) {
        eng::log::error(node().path() + ": TileGrid.cellSize must be above 0; no ground built");
        return;
    }
    // Must be set before the merging, since at uses it to flip rows and check bounds.
    height_ = int(rows.size());
    width_ = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        width_ = std::max(width_, int(rows[r].size()));
        for (size_t c = 0; c < rows[r].size(); ++c) {
            char ch = rows[r][c];
            if (ch != '#' && ch != 'c' && ch != '=' && ch != ' ' && ch != '.')
                eng::log::error(node().path() + ": TileGrid.rows[" + std::to_string(r) + "] column " + std::to_string(c) +
                                ": unknown tile '" + std::string(1, ch) + "' (use # c = . or space); left empty");
        }
    }
    mergeSolid();
    mergePlanks();
    spawnTiles();
    spawnColliders();
}

// Greedy: from the top-left, take the widest run of free solid cells, then grow it down while
// every cell below the run is free and solid.
void TileGrid::mergeSolid() {
    solid_.clear();
    std::vector<char> used(size_t(width_ * height_), 0);
    auto idx = [&](int c, int r) { return size_t(r * width_ + c); };
    for (int r = height_ - 1; r >= 0; --r) {
        for (int c = 0; c < width_; ++c) {
            if (!solid(c, r) || used[idx(c, r)]) continue;
            int w = 1;
            while (c + w < width_ && solid(c + w, r) && !used[idx(c + w, r)]) ++w;
            int h = 1;
            for (;;) {
                int below = r - h;
                if (below < 0) break;
                bool full = true;
                // Cells below may already belong to a rectangle that grew down from an earlier
                // run, so they are tested as well; this keeps rectangles from overlapping.
                for (int x = c; x < c + w && full; ++x) full = solid(x, below) && !used[idx(x, below)];
                if (!full) break;
                ++h;
            }
            for (int y = r - h + 1; y <= r; ++y)
                for (int x = c; x < c + w; ++x) used[idx(x, y)] = 1;
            // Stored by its bottom-left cell. For the rows "##", "##", "#." the first rectangle is
            // column 0, row 1, 2 wide and 2 high, and the leftover cell becomes column 0, row 0, 1
            // by 1.
            solid_.push_back({c, r - h + 1, w, h});
        }
    }
}

void TileGrid::mergePlanks() {
    planks_.clear();
    for (int r = height_ - 1; r >= 0; --r) {
        for (int c = 0; c < width_;) {
            if (at(c, r) != Kind::Plank) {
                ++c;
                continue;
            }
            // Needs no width check, because at returns Empty beyond the end of the line.
            int w = 1;
            while (at(c + w, r) == Kind::Plank) ++w;
            planks_.push_back({c, r, w, 1});
            c += w;
        }
    }
}

eng::Node* TileGrid::addTile(const std::string& spritePath, float cx, float cy, int order) {
    // Names the tile after the part behind the first slash, so "Tiles/OneWay" becomes "OneWay"; a
    // path without a slash is kept whole, because npos + 1 wraps to 0.
    eng::Node* tile = engine().createNode(spritePath.substr(spritePath.find('/') + 1), &node());
    tile->setLayer(kGroundLayer);
    tile->setPosition({cx, cy, node().position().z});
    tile->setLocalScale({cellSize, cellSize, 1});
    auto* sr = tile->add<eng::SpriteRenderer>();
    sr->sortingOrder = order;
    std::string err;
    sr->sprite = engine().resources().load<eng::Sprite>(spritePath, &err);
    if (!sr->sprite) eng::log::error(node().path() + ": TileGrid: " + err);
    return tile;
}

void TileGrid::spawnTiles() {
    // The sequence depends only on detailSeed and the order of draws, so the same grid gets the
    // same details on every load.
    uint32_t rng = uint32_t(detailSeed) * 2654435761u + 1u;
    auto nextRandom = [&rng] {
        rng = rng * 1664525u + 1013904223u;
        // Keeps the upper 24 bits, which a float holds exactly, giving a value from 0 up to but
        // not including 1.
        return float(rng >> 8) / float(1u << 24);
    };
    eng::Vec2 base = origin;
    for (int r = 0; r < height_; ++r) {
        for (int c = 0; c < width_; ++c) {
            Kind k = at(c, r);
            if (k == Kind::Empty) continue;
            float cx = base.x + (float(c) + 0.5f) * cellSize;
            float cy = base.y + (float(r) + 0.5f) * cellSize;
            if (k == Kind::Plank) {
                bool l = at(c - 1, r) == Kind::Plank, rt = at(c + 1, r) == Kind::Plank;
                const char* s = !l && !rt ? "Tiles/OneWay" : !l ? "Tiles/OneWay-Left" : !rt ? "Tiles/OneWay-Right" : "Tiles/OneWay-Mid";
                // Lifts the thin plank to the top of its cell: in row 2 with cell size 1 and
                // origin 0 the centre is 2.5 + 0.35 = 2.85, which is also where its collider sits.
                addTile(s, cx, cy + (0.5f - kPlankThickness / 2) * cellSize, sortingOrder);
                continue;
            }
            // A side is open when its neighbour is not solid. Ground beside cave therefore shows
            // no edge, while planks and the grid's border do leave one.
            bool top = !solid(c, r + 1), bottom = !solid(c, r - 1), left = !solid(c - 1, r), right = !solid(c + 1, r);
            std::string s;
            if (k == Kind::Cave) {
                s = top ? "Tiles/Cave-Top" : (left || right) ? "Tiles/Cave-Edge" : "Tiles/Cave-Fill";
            } else if (top && ((bottom && left && right) || (left && right))) {
                // Open on top and on both sides is enough, whatever lies below.
                s = "Tiles/Ground-Single";
            } else if (top) {
                s = left ? "Tiles/Ground-TopLeft" : right ? "Tiles/Ground-TopRight" : "Tiles/Ground-Top";
            } else if (bottom) {
                s = left ? "Tiles/Ground-BottomLeft" : right ? "Tiles/Ground-BottomRight" : "Tiles/Ground-Bottom";
            } else {
                s = left ? "Tiles/Ground-Left" : right ? "Tiles/Ground-Right" : "Tiles/Ground-Fill";
            }
            addTile(s, cx, cy, sortingOrder);
            // Overlays are their own objects one order above, so a sprite mask can be put on them.
            if (k == Kind::Ground && top && details && nextRandom() < detailChance) {
                // Gives 1 to 3: a draw of 0.7 becomes 2.1, then 2, then 3. Numbers are drawn only
                // for ground with an open top, so changing one such tile shifts the details of
                // those after it.
                int which = 1 + int(nextRandom() * 3) % 3;
                addTile("Tiles/Ground-TopDetail-" + std::to_string(which), cx, cy, sortingOrder + 1);
            }
        }
    }
}

void TileGrid::spawnColliders() {
    // The suffix is how the hero's contact code recognises ground that fixes the camera's height.
    std::string suffix = staticcam ? " staticcam" : "";
    auto make = [&](const Cells& rc, const std::string& label, int n, float height, float topOffset, bool oneWay) {
        eng::Node* n_ = engine().createNode(node().name + " " + label + " " + std::to_string(n) + suffix, &node());
        n_->setLayer(kGroundLayer);
        n_->tag = kGroundTag;
        float cx = origin.x + (float(rc.col) + float(rc.w) / 2) * cellSize;
        // The upper edge of the rectangle's highest row: row 1 with height 2 gives 3 at cell size
        // 1 and origin 0, so the box is centred at 2 and spans 1 to 3.
        float top = origin.y + float(rc.row + rc.h) * cellSize - topOffset;
        n_->setPosition({cx, top - height / 2, node().position().z});
        auto* box = n_->add<eng::BoxCollider>();
        box->setSize({float(rc.w) * cellSize, height});
        box->setOneWay(oneWay);
    };
    for (size_t i = 0; i < solid_.size(); ++i) make(solid_[i], "Ground", int(i), float(solid_[i].h) * cellSize, 0, false);
    // Plank boxes are only 0.3 cells high, flush with the cell's top, and one-way.
    for (size_t i = 0; i < planks_.size(); ++i) make(planks_[i], "Plank", int(i), kPlankThickness * cellSize, 0, true);
}

namespace {
const eng::Registrar<TileGrid> kRegister("TileGrid", [](eng::TypeBuilder<TileGrid>& t) {
    t.field("rows", &TileGrid::rows);
    t.field("origin", &TileGrid::origin);
    t.field("cellSize", &TileGrid::cellSize);
    t.field("staticcam", &TileGrid::staticcam);
    t.field("sortingOrder", &TileGrid::sortingOrder);
    t.field("details", &TileGrid::details);
    t.field("detailChance", &TileGrid::detailChance);
    t.field("detailSeed", &TileGrid::detailSeed);
});
}  // namespace
