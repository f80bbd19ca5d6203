#pragma once
#include "platform/core/GameComponent.h"

// Places a node on a circle about a marker: at angle (radians) and radius (units), the
// centre read now so that a moving marker moves the circle. Without a marker it reports once
// (naming who wanted it) and leaves the node where it is; false then.
bool placeOnCircle(eng::Node& node, const eng::Handle<eng::Node>& centre, float radius, float angle, float& posX,
                   float& posY, bool& reported, const char* who);
