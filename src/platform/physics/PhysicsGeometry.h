// Outline helpers for building collider shapes: clean-up of point lists and the split of a
// polygon into convex pieces the solver accepts. Engine-internal; plain 2D maths, no state.
#pragma once
#include <vector>

#include "platform/core/Math.h"

namespace eng::geometry {

// Twice the signed area: positive for a counter-clockwise outline.
float signedArea2(const std::vector<Vec2>& points);
// Drops points closer than minDistance to the previous kept point (and, when closed, the last
// point when it sits on the first).
std::vector<Vec2> weld(const std::vector<Vec2>& points, float minDistance, bool closed);
// True for a counter-clockwise outline whose every corner turns left (collinear corners allowed).
bool isConvex(const std::vector<Vec2>& ccw);
// Convex pieces of a simple polygon (either winding), each counter-clockwise with at most
// maxVertices corners and an area above minArea. Empty when the outline is degenerate.
std::vector<std::vector<Vec2>> convexPieces(const std::vector<Vec2>& points, int maxVertices, float minArea);

}  // namespace eng::geometry
