#pragma once
#include <string>
#include <vector>

#include "platform/core/GameComponent.h"

// Background layers that move with the camera at rates set by their depth: a layer at z = d
// moves by the camera's movement × d / smoothing. Layers behind the plane of play (d > 0)
// follow the camera and seem slower; layers in front (d < 0) move against it; z = 0 stays.
class Parallaxing : public eng::Component {
public:
    std::vector<eng::Handle<eng::Node>> backgrounds;  // the layers
    std::vector<float> parallaxScales;                // one per layer: −z of the layer when created
    float smoothing = 0;              // set in the scene; 0 is refused
    eng::Vec3 previousCameraPosition;

    // Moves the background layers after the camera has moved. Called by the camera once a
    // frame, after it has placed itself.
    void ManualUpdate();

    void onCreate() override;

private:
    bool bad_ = false;
};
