#pragma once
#include <string>
#include <vector>

#include "platform/core/GameComponent.h"

// Walks its object once along a row of waypoints, from the first to the last, and stays there.
class FollowPath : public eng::Component {
public:
    std::vector<eng::Handle<eng::Node>> waypoints;
    float moveSpeed = 2;    // units per second
    int waypointIndex = 0;  // the waypoint being approached; past the last once the path is done

    // One frame of motion toward the current waypoint; nothing once the path is done.
    void Move();

    void onCreate() override;
    void onFrame() override { Move(); }

private:
    bool reported_ = false;
};
