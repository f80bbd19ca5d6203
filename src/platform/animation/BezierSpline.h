// A path of one or more cubic Bézier curves joined end to start, in the local space of its
// object; point and direction queries answer in world space.
//
// Content: {"type": "BezierSpline", "points": [[0, 0], [1, 2], [3, 2], [4, 0]]}: 3n + 1 control
// points for n curves (each curve shares its first point with the previous curve's last).
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/content/ContentReader.h"
#include "platform/core/Math.h"

namespace eng {

// Control points as content writes them: a list of 3n + 1 points, n >= 1.
struct SplinePoints {
    std::vector<Vec3> list{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
};

template <> struct FieldIO<SplinePoints> {
    static std::string typeName() { return "control points"; }
    static void read(const nlohmann::json& j, SplinePoints& v, ContentReader& r);
};

class BezierSpline : public Component {
public:
    SplinePoints points;

    int curveCount() const { return (int(points.list.size()) - 1) / 3; }
    int controlPointCount() const { return int(points.list.size()); }
    // Local-space control points. Out-of-range indices assert and read the origin / are ignored.
    Vec3 controlPoint(int index) const;
    void setControlPoint(int index, Vec3 local);
    // Replaces every control point; a count that is not 3n + 1 (n >= 1) asserts and is ignored.
    void setControlPoints(std::vector<Vec3> local);
    // Appends a curve of three points continuing straight on from the last point.
    void addCurve();

    // At t from 0 (the first point) to 1 (the last), evenly by curve: with n curves, curve i
    // covers t in [i/n, (i+1)/n]. t outside 0..1 is clamped. World space.
    Vec3 getPoint(float t) const;
    // The derivative by t (world units per whole-path t), and its unit direction.
    Vec3 getVelocity(float t) const;
    Vec3 getDirection(float t) const { return getVelocity(t).normalized(); }

private:
    // The curve's first control point index and the parameter within it.
    int locate(float& t) const;
};

}  // namespace eng
