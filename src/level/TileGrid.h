#pragma once
#include <string>
#include <vector>

#include "platform/core/GameComponent.h"
#include "level/PhysicsLayers.h"

// Ground drawn as a grid of characters, so levels stay readable by hand:
//   '#' ground, 'c' cave rock (both solid), '=' one-way plank, ' ' or '.' empty.
// When created it spawns one child per tile with a SpriteRenderer showing the matching edge or
// corner tile, and a few box colliders (solid cells merged greedily into large rectangles,
// each plank run one one-way collider) on the ground layer, tagged "Ground".
//
// Cell (column c, row r counted from the bottom) spans origin + (c, r) × cellSize to one cell
// further; the top edge of a solid cell is its walking surface. Collider children are named
// "<grid name> Ground <n>" (planks "<grid name> Plank <n>"), with " staticcam" added when
// `staticcam` is set, so a grid named or marked that way is static-camera ground.
class TileGrid : public eng::Component {
public:
    std::vector<std::string> rows;  // top row first; rows may differ in length
    eng::Vec2 origin;               // world position of the bottom-left corner of the bottom-left cell
    float cellSize = 1;             // world units per cell
    bool staticcam = false;         // mark every collider of this grid as static-camera ground
    int sortingOrder = 0;           // of the tiles; top details draw one above
    bool details = true;            // random grass and stone overlays on top tiles
    float detailChance = 0.35f;     // 0..1, per top tile
    int detailSeed = 1;             // same seed, same overlays

    // A merged rectangle of cells: column, row from the bottom, width and height in cells.
    struct Cells {
        int col = 0, row = 0, w = 0, h = 0;
        bool operator==(const Cells&) const = default;
    };
    // The rectangles the colliders were built from, solid ones then planks (tests, tools).
    const std::vector<Cells>& solidRects() const { return solid_; }
    const std::vector<Cells>& plankRects() const { return planks_; }

    static constexpr int kGroundLayer = layers::kGround;

    void onCreate() override;

private:
    enum class Kind { Empty, Ground, Cave, Plank };
    Kind at(int col, int row) const;  // row from the bottom; outside is empty
    bool solid(int col, int row) const;
    void mergeSolid();
    void mergePlanks();
    void spawnTiles();
    void spawnColliders();
    eng::Node* addTile(const std::string& sprite, float cx, float cy, int order);

    int width_ = 0, height_ = 0;
    std::vector<Cells> solid_, planks_;
};
