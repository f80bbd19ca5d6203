#include "level/Orbit.h"

#include "platform/core/Engine.h"

#include <cmath>

bool placeOnCircle(eng::Node& node, const eng::Handle<eng::Node>& centre, float radius, float angle, float& posX,
                   float& posY, bool& reported, const char* who) {
    if (!centre) {
        if (!reported) eng::log::error(node.path() + ": " + who + " needs a rotationCenter; it stops");
        reported = true;
        return false;
    }
    eng::Vec3 c = centre->position();
    posX = c.x + std::cos(angle) * radius;
    posY = c.y + std::sin(angle) * radius;
    node.setPosition({posX, posY, 0});
    return true;
}
