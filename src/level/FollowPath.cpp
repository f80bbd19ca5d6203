/*
 * Walks the object along a list of waypoints. Creation puts it on the starting one, and each call
 * of Move takes one timed step toward the waypoint at waypointIndex. An index equal to the list's
 * size means the walk is over.
 */
#include "level/FollowPath.h"

#include "platform/core/Engine.h"

using eng::Vec3;

void FollowPath::onCreate() {
    if (waypoints.empty()) return;
    // With three waypoints, 0 to 2 are places to go and 3 is a finished path; -1 or 4 is reported.
    if (waypointIndex < 0 || size_t(waypointIndex) > waypoints.size()) {
        eng::log::error(node().path() + ": FollowPath waypointIndex " + std::to_string(waypointIndex) + " is outside its " +
                        std::to_string(waypoints.size()) + " waypoints; it stays where it is");
        // The finished state makes Move return at once.
        waypointIndex = int(waypoints.size());
        reported_ = true;
        return;
    }
    // Past the last one: the path was already walked.
    if (size_t(waypointIndex) == waypoints.size()) return;
    eng::Node* start = waypoints[size_t(waypointIndex)].get();
    if (!start) {
        eng::log::error(node().path() + ": FollowPath waypoint " + std::to_string(waypointIndex) + " is missing; it stops");
        reported_ = true;
        return;
    }
    node().setPosition(start->position());
}

void FollowPath::Move() {
    if (waypointIndex < 0 || size_t(waypointIndex) >= waypoints.size()) return;
    eng::Node* wp = waypoints[size_t(waypointIndex)].get();
    if (!wp) {
        // Move can meet the same missing waypoint on every call; reported_ limits the log to one
        // message.
        if (!reported_)
            eng::log::error(node().path() + ": FollowPath waypoint " + std::to_string(waypointIndex) + " is missing; it stops");
        reported_ = true;
        return;
    }
    float step = moveSpeed * engine().time().deltaTime();
    Vec3 to = Vec3::moveTowards(Vec3(node().position().xy()), Vec3(wp->position().xy()), step);
    node().setPosition(to);
    // The index advances only on arrival, so one call never goes past a waypoint toward the next.
    if (Vec3::same(node().position(), wp->position())) ++waypointIndex;
}

namespace {
const eng::Registrar<FollowPath> kRegister("FollowPath", [](eng::TypeBuilder<FollowPath>& t) {
    t.field("waypoints", &FollowPath::waypoints);
    t.field("moveSpeed", &FollowPath::moveSpeed);
    t.field("waypointIndex", &FollowPath::waypointIndex);
    t.op("Move", &FollowPath::Move);
});
}  // namespace
