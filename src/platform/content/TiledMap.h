// A level drawn in the Tiled map editor, read from the JSON files Tiled writes (a .tmj map,
// its .tsj tilesets and the .tj object templates its objects come from) and described as a
// scene document {"objects": [...]} for the scene builder. The map knows nothing of the game:
// every name below is content.
//
// One tile of the map is one world unit, so its pixels per unit are the map's tile width
// (square tiles); Tiled's y axis points down, the world's up. The map's bottom-left corner
// sits at the world point (originX, originY), two float map properties (default 0, 0).
//
// Map properties:
//   base (file)          a scene file whose objects the level stands on (camera rig, level
//                        manager, interface ...); its objects come first, in its order.
//   originX, originY     (float) the world point of the map's bottom-left corner.
//   [Path/]Comp.field    sets a field on the first object of the base carrying Comp (or on
//                        the base object at Path, "Root/Child").
// Tile layers become one object named after the layer, with a child per tile drawing the
// tile's sprite (flips honoured) and few box colliders over the tiles marked for collision:
//   layer properties:  tag (string) and physicsLayer (int 0..31) of the colliders and tiles;
//                      sortingOrder (int, default: how many tile layers lie below it).
//   tile properties:   sprite (file) the picture the game draws (default: the tile's image,
//                      which must then lie in the resources); collision (string) "solid"
//                      (merged greedily into rectangles) or "oneway" (merged along rows, a
//                      one-way collider colliderHeight (float, default 1) tiles thick at the
//                      top of the row).
//   Colliders are named "<layer> Solid <n>" and "<layer> OneWay <n>".
// Object layers place content: an object's class (Tiled's type; for a tile object without one,
// its tile's) names a template under resources/, placed at the centre of the object (at a
// point object's point), turned by its rotation, scaled by a tile object's size against its
// image and mirrored by its flips; the template's own z stays. Its custom properties set
// fields, "[Child/Path/]Component.field", typed as Tiled types them: int, float, bool,
// string (also "x, y[, z]" for vectors), color, file (a resource path), object (another
// placed object: a reference, or the point's position, or a polyline's points). The
// property sizeField names a "[Path/]Component.field" (a vec2) that takes a rectangle's size.
// An object without a class is a waypoint: a point becomes an empty object at the point, a
// polyline or polygon an object with one child "Point <i>" per vertex.
//
// Errors name the map (or tileset or template) file, the layer, the object's id and name and
// the property; they are thrown as ContentError and caught at the scene load.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"

namespace eng {

class Engine;

class TiledMap {
public:
    // Reads the map at the content-relative path file ("levels/Level1.tmj"). Throws ContentError.
    TiledMap(Engine& engine, const std::string& file);

    // The scene document: the base's objects, then one object per tile layer and per placed
    // object, in the map's order. Root objects carry "__origin" (where they come from, for
    // messages) and placed objects "__id" (their Tiled id, for references).
    const nlohmann::json& scene() const { return scene_; }
    // The map's rectangle in world units.
    Rect bounds() const { return bounds_; }

private:
    nlohmann::json scene_;
    Rect bounds_;
};

}  // namespace eng
