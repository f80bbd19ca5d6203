/*
 * Turns point lists into convex polygons for the solver. convexPieces copies the outline, makes it
 * counter-clockwise by the sign of signedArea2, then cuts a convex one into a fan and sends any
 * other to triangulate, and filters the result by area. The corner tests read the sign of cross,
 * so they hold only for counter-clockwise input. weld stands apart and thins a point list by
 * distance.
 */
#include "platform/physics/PhysicsGeometry.h"

#include <algorithm>
#include <cmath>

namespace eng::geometry {
namespace {

// Positive when o, a, b turn left: (0,0), (1,0), (0,1) gives 1*1 - 0*0 = 1, and swapping a and b
// gives -1.
float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // A point on an edge counts as inside, so an ear that merely touches another corner is
    // refused.
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Ear clipping: fine for the few dozen corners of a traced outline.
std::vector<std::vector<Vec2>> triangulate(std::vector<Vec2> poly) {
    std::vector<std::vector<Vec2>> out;
    // Each pass removes a corner or returns, so this budget is only a backstop.
    int guard = int(poly.size()) * int(poly.size());
    while (poly.size() > 3 && guard-- > 0) {
        size_t n = poly.size();
        bool clipped = false;
        for (size_t i = 0; i < n; ++i) {
            Vec2 a = poly[(i + n - 1) % n], b = poly[i], c = poly[(i + 1) % n];
            if (cross(a, b, c) <= 0) continue;  // reflex or flat corner: not an ear
            bool blocked = false;
            for (size_t j = 0; j < n && !blocked; ++j) {
                if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
                blocked = insideTriangle(poly[j], a, b, c);
            }
            if (blocked) continue;
            out.push_back({a, b, c});
            poly.erase(poly.begin() + long(i));
            clipped = true;
            break;
        }
        if (!clipped) {
            // Self-touching or flat remains: drop a flat corner if there is one, else give up.
            bool dropped = false;
            for (size_t i = 0; i < n; ++i) {
                if (std::fabs(cross(poly[(i + n - 1) % n], poly[i], poly[(i + 1) % n])) < 1e-9f) {
                    poly.erase(poly.begin() + long(i));
                    dropped = true;
                    break;
                }
            }
            // Ears already cut are discarded too, so a failed outline yields nothing rather than
            // part of its area.
            if (!dropped) return {};
        }
    }
    if (poly.size() == 3) out.push_back(poly);
    return out;
}

}  // namespace

float signedArea2(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vec2& u = p[i];
        const Vec2& v = p[(i + 1) % n];
        a += u.x * v.y - v.x * u.y;
    }
    return a;
}

std::vector<Vec2> weld(const std::vector<Vec2>& points, float minDistance, bool closed) {
    std::vector<Vec2> out;
    out.reserve(points.size());
    float min2 = minDistance * minDistance;
    for (Vec2 p : points)
        if (out.empty() || (p - out.back()).lengthSquared() > min2) out.push_back(p);
    // Points go from the back, so the first one stays.
    if (closed)
        while (out.size() > 1 && (out.back() - out.front()).lengthSquared() <= min2) out.pop_back();
    return out;
}

bool isConvex(const std::vector<Vec2>& p) {
    size_t n = p.size();
    if (n < 3) return false;
    for (size_t i = 0; i < n; ++i)
        if (cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < -1e-7f) return false;
    return true;
}

std::vector<std::vector<Vec2>> convexPieces(const std::vector<Vec2>& points, int maxVertices, float minArea) {
    std::vector<Vec2> poly = points;
    if (poly.size() < 3) return {};
    if (signedArea2(poly) < 0) std::reverse(poly.begin(), poly.end());
    std::vector<std::vector<Vec2>> pieces;
    if (isConvex(poly)) {
        // A fan of sub-polygons sharing the first corner, each within the vertex limit.
        size_t n = poly.size();
        // Twelve corners with a limit of 8 step by 6: corners 0 to 7, then 0 and 7 to 11. Both
        // pieces hold corner 7, so no gap opens. maxVertices must be at least 3 for start to
        // advance.
        for (size_t start = 1; start + 1 < n; start += size_t(maxVertices - 2)) {
            std::vector<Vec2> piece{poly[0]};
            for (size_t k = start; k < n && piece.size() < size_t(maxVertices); ++k) piece.push_back(poly[k]);
            pieces.push_back(std::move(piece));
        }
    } else {
        pieces = triangulate(poly);
    }
    std::vector<std::vector<Vec2>> out;
    // This also drops a flat last triangle left by triangulate.
    for (auto& p : pieces)
        if (p.size() >= 3 && signedArea2(p) * 0.5f > minArea) out.push_back(std::move(p));
    return out;
}

}  // namespace eng::geometry
