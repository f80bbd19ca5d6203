/*
 * Holds no state of its own: the direction and the reported flag belong to the calling walker and
 * are passed by reference. hasPoints should pass before walk, which takes both points as
 * references.
 */
#include "enemies/PatrolRules.h"

#include "platform/core/Engine.h"
#include "platform/physics/Body.h"

namespace patrol {

void walk(const eng::Node& walker, const eng::Node& leftPoint, const eng::Node& rightPoint, bool& movingRight,
          eng::Body* body, float speed) {
    float x = walker.position().x;
    // The left point must have the smaller x. With points at 0 and 10, a walker at 10.1 turns left
    // and keeps going until its x is below 0.
    if (movingRight && x > rightPoint.position().x) movingRight = false;
    if (!movingRight && x < leftPoint.position().x) movingRight = true;
    if (body) body->setVelocity({movingRight ? speed : -speed, body->velocity().y});
}

void face(eng::Node& walker, bool movingRight, float rightScale) {
    float sx = movingRight ? rightScale : -rightScale;
    walker.setLocalScale({sx, 1, 1});
}

bool hasPoints(const eng::Component& walker, const eng::Handle<eng::Node>& left, const eng::Handle<eng::Node>& right,
               bool& reported) {
    if (left && right) return true;
    if (!reported)
        eng::log::error(walker.node().path() + ": " + walker.type().name() +
                        " needs leftPoint and rightPoint; it stands still");
    reported = true;
    return false;
}

}  // namespace patrol
