// One hanging icicle: it hangs weightless until its shake animation calls Fall, hurts the
// hero through its HurtPlayer, shatters on the ground or on an enemy (destroying the enemy),
// and returns to its hook whenever it is put away, ready to hang again.
#pragma once
#include "platform/core/GameComponent.h"
#include "platform/content/Template.h"
#include "level/PhysicsLayers.h"

namespace eng {
class Body;
}

class IcicleScript : public eng::Component {
public:
    eng::Template* iceSplatter = nullptr;  // the shatter effect (also its HurtPlayer's death effect)
    bool debug = false;                    // log the shatter lines

    static constexpr int kGroundLayer = layers::kGround;
    static constexpr int kIcicleLayer = layers::kIcicles;
    static constexpr float kFallGravity = 3;         // gravity scale once it lets go
    static constexpr float kSplatterSeconds = 2.5f;  // the shatter effect's life

    // Lets the icicle drop; called by the end of its shake animation.
    void Fall();

    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onContactBegin(const eng::Contact& c) override;
    void onTriggerEnter(const eng::Contact& c) override;

    eng::Vec3 hook() const { return startPosition; }

private:
    void hang();
    void stopShaking();
    void splatter(eng::Vec3 where);
    void hitEnemy(eng::Node& enemy);
    bool alreadyShattered() const;

    eng::Handle<eng::Body> rigidbody;
    eng::Vec3 startPosition;
    bool onceE = false;
};
