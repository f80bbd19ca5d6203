// A crusher block that runs between two points for ever: fast back toward its start, slower
// on every later trip toward its end (its very first trip runs at the fast speed). Set with
// its start at the bottom, it slams down fast and rises slowly.
#pragma once
#include "platform/core/GameComponent.h"

namespace eng {
class SoundSource;
}

class Crush : public eng::Component {
public:
    eng::Handle<eng::Node> objectToMove;         // the crusher block
    eng::Handle<eng::Node> startPoint, endPoint;
    float moveSpeed = 0;       // the current speed, units per second
    float moveSpeedUp = 20;    // toward startPoint, and the first trip
    float moveSpeedDown = 10;  // every later trip toward endPoint
    // Optional: the damage volume under the block, live only on the way to startPoint (the
    // slam), so that a rising block never hurts; and the sound of arriving there.
    eng::Handle<eng::Node> hurtBox;
    eng::Handle<eng::SoundSource> slamSound;

    bool slamming() const { return headingToStart; }

    void onStart() override;
    void onFrame() override;

    eng::Vec3 target() const { return currentTarget; }

private:
    bool ready();
    void head(bool toStart);

    eng::Vec3 currentTarget;
    bool headingToStart = false;
    bool reported_ = false;
};
