/*
 * Evaluates a chain of cubic Bezier curves in which neighbours share an end point, so n curves
 * take 3n + 1 control points. locate() maps a parameter over the whole chain to one curve and a
 * position within it; getPoint and getVelocity evaluate that curve in local space and pass the
 * result through the node's transform. They index four points without checking, so they depend on
 * the count rule that the setters and addCurve keep.
 */
#include "platform/animation/BezierSpline.h"

#include <nlohmann/json.hpp>

#include <cassert>

#include "platform/core/Node.h"
#include "platform/core/Registry.h"

namespace eng {

namespace {

const Registrar<BezierSpline> kBezierSpline("BezierSpline", [](TypeBuilder<BezierSpline>& t) {
    t.field("points", &BezierSpline::points);
});

// The lower bound also shuts out 1 and 0, which would pass the remainder test alone: for 0 the
// unsigned n - 1 wraps to a multiple of 3.
bool validCount(size_t n) { return n >= 4 && (n - 1) % 3 == 0; }

Vec3 bezier(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

Vec3 bezierDerivative(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    float u = 1 - t;
    return (p1 - p0) * (3 * u * u) + (p2 - p1) * (6 * u * t) + (p3 - p2) * (3 * t * t);
}

}  // namespace

void FieldIO<SplinePoints>::read(const nlohmann::json& j, SplinePoints& v, ContentReader& r) {
    std::vector<Vec3> list;
    FieldIO<std::vector<Vec3>>::read(j, list, r);
    if (!validCount(list.size()))
        r.fail("a spline needs 3n + 1 control points (4, 7, 10 ...), got " + std::to_string(list.size()));
    v.list = std::move(list);
}

Vec3 BezierSpline::controlPoint(int index) const {
    assert(index >= 0 && index < controlPointCount());
    if (index < 0 || index >= controlPointCount()) return {};
    return points.list[size_t(index)];
}

void BezierSpline::setControlPoint(int index, Vec3 local) {
    assert(index >= 0 && index < controlPointCount());
    if (index < 0 || index >= controlPointCount()) return;
    points.list[size_t(index)] = local;
}

void BezierSpline::setControlPoints(std::vector<Vec3> local) {
    assert(validCount(local.size()));
    if (!validCount(local.size())) return;
    points.list = std::move(local);
}

// The old end point starts the new curve, so three points are enough. They continue the last
// handle in a straight line: an end at x = 3 with its handle at x = 2 adds 4, 5 and 6. Existing
// positions shift in t: the end of a single curve moves from 1 to 0.5.
void BezierSpline::addCurve() {
    Vec3 last = points.list.back();
    Vec3 step = last - points.list[points.list.size() - 2];
    // With the handle on the end point there is no direction to continue, and all three new points
    // would coincide.
    if (step.length() == 0) step = {1, 0, 0};
    for (int i = 1; i <= 3; ++i) points.list.push_back(last + step * float(i));
}

// Returns the index of the curve's first point and rewrites t as the position within it. With two
// curves, 0.75 becomes 1.5, giving index 3 and t = 0.5.
int BezierSpline::locate(float& t) const {
    t = clamp01(t);
    int curves = curveCount();
    // Without this case t = 1 would select a curve past the last one.
    if (t >= 1) {
        t = 1;
        return (curves - 1) * 3;
    }
    t *= float(curves);
    int i = int(t);
    t -= float(i);
    return i * 3;
}

Vec3 BezierSpline::getPoint(float t) const {
    int i = locate(t);
    const auto& p = points.list;
    return node().transformPoint(bezier(p[size_t(i)], p[size_t(i) + 1], p[size_t(i) + 2], p[size_t(i) + 3], t));
}

Vec3 BezierSpline::getVelocity(float t) const {
    int i = locate(t);
    const auto& p = points.list;
    // Each curve covers only 1/n of the whole range, so the slope over the full t is n times the
    // curve's own.
    Vec3 d = bezierDerivative(p[size_t(i)], p[size_t(i) + 1], p[size_t(i) + 2], p[size_t(i) + 3], t) * float(curveCount());
    // A direction: rotated and scaled with the object, not moved.
    return node().transformPoint(d) - node().position();
}

}  // namespace eng
