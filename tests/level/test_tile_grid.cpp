// Ground drawn as a grid of characters: merged colliders, planks, tile choice and bad cells.
#include "level/TileGrid.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

// Each test describes ground as rows of characters, lets the TileGrid build its child nodes and
// then inspects those children. make loads a level holding just that grid and stores the
// component, so it has to run before the other helpers, which read the children through it.
// Colliders and tile sprites are examined separately, because merged colliders span many cells
// while sprites are placed cell by cell.
struct TileGridTest : test::EngineFixture {
    TileGrid* grid = nullptr;
    // fields is raw JSON pasted after the type, so it needs no leading comma. Calling make again
    // loads a new level and points grid at the new component.
    void make(const std::string& fields, const std::string& name = "Cliff") {
        ASSERT_TRUE(load(R"({"objects":[{"name":")" + name + R"(","components":[{"type":"TileGrid",)" + fields + "}]}]}"))
            << engine->lastContentError();
        grid = engine->find(name)->get<TileGrid>();
        ASSERT_NE(grid, nullptr);
    }
    // Keeps the order of the children, which the tests rely on when they index the result.
    std::vector<Node*> colliders() const {
        std::vector<Node*> out;
        for (auto& ch : grid->node().children())
            if (ch->get<BoxCollider>()) out.push_back(ch.get());
        return out;
    }
    // Looks only at sorting order 0, since detail overlays use order 1 and can share a cell's
    // centre with its tile. An empty result means no tile is drawn there, which is how a gap is
    // checked.
    std::string spriteAt(Vec2 p) const {
        for (auto& ch : grid->node().children())
            if (auto* sr = ch->get<SpriteRenderer>())
                if (sr->sortingOrder == 0 && Vec3::same(ch->position(), Vec3(p)) && sr->sprite) return sr->sprite->resourcePath();
        return "";
    }
};

// The first string is the top row. Planks sit at row 3 above columns 2 and 3, solid ground fills
// row 2, and two legs, each two cells wide and two high, leave a pit between them.
const char* kPit = R"("rows":["  ==  ","######","##..##","##..##"],"origin":[10,0],"details":false)";

TEST_F(TileGridTest, SolidCellsMergeIntoFewRectanglesAndPlanksIntoOneWayRuns) {
    make(kPit);
    using C = TileGrid::Cells;
    // Each entry is column, row, width and height in cells, counted from the bottom left before
    // the origin is added. The six-wide row cannot join the narrower legs, but each leg's two
    // equal rows merge into one rectangle.
    EXPECT_EQ(grid->solidRects(), (std::vector<C>{{0, 2, 6, 1}, {0, 0, 2, 2}, {4, 0, 2, 2}}));
    EXPECT_EQ(grid->plankRects(), (std::vector<C>{{2, 3, 2, 1}}));
    auto boxes = colliders();
    ASSERT_EQ(boxes.size(), 4u);
    struct Want { const char* name; Vec2 centre; Vec2 size; bool oneWay; };
    // Centres are in world units: the top slab spans x 10 to 16, so its centre is 10 + 6/2 = 13.
    // The plank is a 0.3-thick strip flush with the top of its cell at y 4, so its centre is 4 -
    // 0.15 = 3.85.
    Want want[] = {{"Cliff Ground 0", {13, 2.5f}, {6, 1}, false},
                   {"Cliff Ground 1", {11, 1}, {2, 2}, false},
                   {"Cliff Ground 2", {15, 1}, {2, 2}, false},
                   {"Cliff Plank 0", {13, 3.85f}, {2, 0.3f}, true}};
    for (size_t i = 0; i < 4; ++i) {
        Node* n = boxes[i];
        auto* box = n->get<BoxCollider>();
        EXPECT_EQ(n->name, want[i].name);
        EXPECT_EQ(n->layer(), TileGrid::kGroundLayer);
        EXPECT_EQ(n->tag, "Ground");
        EXPECT_TRUE(Vec3::same(n->position(), Vec3(want[i].centre))) << n->name;
        EXPECT_NEAR(box->size().x, want[i].size.x, 1e-5f) << n->name;
        EXPECT_NEAR(box->size().y, want[i].size.y, 1e-5f) << n->name;
        EXPECT_EQ(box->oneWay(), want[i].oneWay) << n->name;
    }
}

TEST_F(TileGridTest, EachCellShowsTheTileForItsOpenSides) {
    make(kPit);
    // Cell centres: origin (10, 0) plus half a cell.
    EXPECT_EQ(spriteAt({10.5f, 2.5f}), "Tiles/Ground-TopLeft");
    EXPECT_EQ(spriteAt({11.5f, 2.5f}), "Tiles/Ground-Top");
    EXPECT_EQ(spriteAt({15.5f, 2.5f}), "Tiles/Ground-TopRight");
    EXPECT_EQ(spriteAt({10.5f, 1.5f}), "Tiles/Ground-Left");
    // Its right side faces the pit, so an inner wall gets an edge tile just like the outer one.
    EXPECT_EQ(spriteAt({11.5f, 1.5f}), "Tiles/Ground-Right");
    EXPECT_EQ(spriteAt({10.5f, 0.5f}), "Tiles/Ground-BottomLeft");
    EXPECT_EQ(spriteAt({11.5f, 0.5f}), "Tiles/Ground-BottomRight");
    // Plank sprites sit at their collider's height, not at the cell's centre of 3.5.
    EXPECT_EQ(spriteAt({12.5f, 3.85f}), "Tiles/OneWay-Left");
    EXPECT_EQ(spriteAt({13.5f, 3.85f}), "Tiles/OneWay-Right");
    EXPECT_EQ(spriteAt({12.5f, 1.5f}), "");  // the pit
}

TEST_F(TileGridTest, ABlockOfGroundIsOneColliderWithFillInside) {
    // No origin is given, so the cells start at (0, 0) and the middle one is centred on (1.5,
    // 1.5).
    make(R"("rows":["###","###","###"],"details":false,"staticcam":true)", "Plateau");
    ASSERT_EQ(colliders().size(), 1u);
    // The staticcam flag shows up as a suffix on the names of the generated nodes.
    EXPECT_EQ(colliders()[0]->name, "Plateau Ground 0 staticcam");
    EXPECT_NEAR(colliders()[0]->get<BoxCollider>()->size().x, 3, 1e-5f);
    EXPECT_EQ(spriteAt({1.5f, 1.5f}), "Tiles/Ground-Fill");
    EXPECT_EQ(spriteAt({1.5f, 0.5f}), "Tiles/Ground-Bottom");
}

TEST_F(TileGridTest, ACrateLandsOnTheWalkingSurface) {
    make(kPit);
    std::string err;
    auto crate = Template::fromJson(R"({"name":"Crate","components":[{"type":"Body"},{"type":"BoxCollider","size":[0.5,0.5]}]})",
                                    "crate.json", err);
    // x 10.5 is clear of the plank, which spans 12 to 14, so the crate falls onto the ground
    // itself.
    Node* c = engine->spawn(crate.get(), Vec3{10.5f, 5, 0});
    runFor(2.0);
    // The ground's top is at y 3, and half of the 0.5 crate adds 0.25.
    EXPECT_NEAR(c->position().y, 3.25f, 0.03f);
}

TEST_F(TileGridTest, DetailsOverlayOnlyTopTilesAndRepeatWithTheSeed) {
    auto overlays = [&] {
        std::vector<float> xs;
        for (auto& ch : grid->node().children())
            if (auto* sr = ch->get<SpriteRenderer>())
                if (sr->sortingOrder == 1) {
                    EXPECT_NEAR(ch->position().y, 1.5f, 1e-5f);  // the top row only
                    xs.push_back(ch->position().x);
                }
        return xs;
    };
    make(R"("rows":["##########","##########"],"detailChance":0.5,"detailSeed":7)");
    auto first = overlays();
    EXPECT_FALSE(first.empty());
    // Ten top cells at a chance of one half: the fixed seed has to give some overlays, but not one
    // on every cell.
    EXPECT_LT(first.size(), 10u);
    make(R"("rows":["##########","##########"],"detailChance":0.5,"detailSeed":7)");
    // The lambda reads grid afresh, so this compares the second level's overlays with the first's.
    EXPECT_EQ(overlays(), first);
}

TEST_F(TileGridTest, UnknownCellsAndBadCellSizeAreReportedNotFatal) {
    LogCapture log;
    make(R"("rows":["#x#"],"details":false)");
    EXPECT_TRUE(log.contains("unknown tile 'x'", LogLevel::Error));
    EXPECT_EQ(colliders().size(), 2u);  // the x is a gap
    // Drops the first grid's messages so that they cannot satisfy the next check.
    log.clear();
    // make still succeeds: the component exists with a zero cell size, but it builds no colliders.
    make(R"("rows":["###"],"cellSize":0)");
    EXPECT_TRUE(log.contains("cellSize", LogLevel::Error));
    EXPECT_TRUE(colliders().empty());
}

}  // namespace
