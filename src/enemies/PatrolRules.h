// The patrol every walker shares: turn at the far side of a turning point, then walk at a
// steady speed, keeping whatever vertical speed gravity gave the body.
#pragma once
#include "platform/core/GameComponent.h"

namespace eng {
class Body;
}

namespace patrol {

// Turns `movingRight` when the walker has passed the point ahead of it, then sets the body's
// horizontal velocity to +/- speed (units per second). The body may be null (no velocity).
void walk(const eng::Node& walker, const eng::Node& leftPoint, const eng::Node& rightPoint, bool& movingRight,
          eng::Body* body, float speed);
// Local scale (+/-1, 1, 1) by direction; `rightScale` is the x scale while moving right.
void face(eng::Node& walker, bool movingRight, float rightScale);
// Logs once per walker that its turning points are missing; true when both are there.
bool hasPoints(const eng::Component& walker, const eng::Handle<eng::Node>& left, const eng::Handle<eng::Node>& right,
               bool& reported);

}  // namespace patrol
