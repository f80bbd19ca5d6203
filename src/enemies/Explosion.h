// A volume that blows up whatever tagged "Explosion" enters it (a rocket at the end of its
// run): the object is deactivated and the effect left in its place.
#pragma once
#include "platform/core/GameComponent.h"
#include "platform/content/Template.h"

class Explosion : public eng::Component {
public:
    eng::Template* deathSplosion = nullptr;  // left where an object blows up; may be empty

    void onTriggerEnter(const eng::Contact& c) override;
};
