#pragma once
#include <string>

#include "platform/core/GameComponent.h"

// Shuttles a platform back and forth between two markers at a steady speed. The markers are
// read every frame, so markers that move carry the path with them.
class MovingObject : public eng::Component {
public:
    eng::Handle<eng::Node> objectToMove;  // the platform
    eng::Handle<eng::Node> startPoint;
    eng::Handle<eng::Node> endPoint;
    float yOffset = 0;                    // the higher of the two markers' y
    float moveSpeed = 0;                  // units per second
    // Seconds the platform rests at each marker before it turns, so that a rider sees it come
    // to a stop and can step on or off without a timed jump.
    float waitAtEnds = 0;
    // x and z of the start marker, y the higher of the two markers (the hero's camera height).
    eng::Vec3 center;
    eng::Vec3 currentTarget;              // the marker position being approached

    void onCreate() override;
    void onFrame() override;

private:
    bool ready() const;
    bool reported_ = false;
    float resting_ = 0;  // seconds of rest left at the marker just reached
};
