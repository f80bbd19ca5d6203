// The fire chase's carrier: a robot that flies left carrying a rocket (a kinematic child body)
// and lets it fall when its trigger meets the marker named "DropPoint".
#pragma once
#include "platform/core/GameComponent.h"

namespace eng {
class Body;
}

class RocketRobot : public eng::Component {
public:
    eng::Handle<eng::Body> rocketRigidbody;  // the carried rocket
    float moveSpeed = 4;                     // flying speed to the left, units/s
    float RocketSpeed = 2;                   // the dropped rocket's speed to the left, units/s

    eng::Handle<eng::Body> m_Rigidbody;      // the robot's own body
    eng::Vec3 startPosition;                 // the rocket's local pose, recorded by assign
    eng::Quat startRotation;
    bool move = false;                       // the robot is flying

    // Records the rocket's local position and rotation for ReSpawned.
    void assign();
    // Lets the rocket fall, spinning, and stops driving the robot.
    void Drop();
    // Stops the robot and hides it.
    void StopandDisappear();
    // The rocket back in the robot's hands, carried again; the robot waits.
    void ReSpawned();

    void onEnable() override;
    void onFrame() override;
    void onTriggerEnter(const eng::Contact& c) override;
};
