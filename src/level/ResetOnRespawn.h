// Puts a level object back as it was at level start when the hero respawns: pose, velocity,
// and the respawn hooks of bosses, boxes and followers on the same object.
#pragma once
#include "platform/physics/Body.h"
#include "platform/core/GameComponent.h"

class BossController;

class ResetOnRespawn : public eng::Component {
public:
    eng::Vec3 startPosition;
    eng::Quat startRotation;
    eng::Vec3 startLocalScale{1, 1, 1};
    eng::Handle<eng::Body> myRigidbody;
    eng::Handle<BossController> bossController;

    // Called by the level manager's respawn after it reactivated the object.
    void ResetObject();

    void onStart() override;
};
