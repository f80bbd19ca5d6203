// A hatch in the rock that drops a bomb from where it stands on a steady beat, one bomb at a
// time, so that a player who watches can time the way under it. `warningTime` seconds before
// each drop the child "Warning" glows on the ground below, where the bomb will land, brighter
// as the drop nears, and stays lit until the bomb has burst.
//
// The warning is put on the first ground under the hatch when the dropper starts. A bomb that
// finds no ground (it fell into lava or off the map) is taken away after a while, so the beat
// goes on.
#pragma once
#include "platform/core/GameComponent.h"
#include "platform/content/Template.h"

namespace eng {
class SpriteRenderer;
}

class BombDropper : public eng::Component {
public:
    // ---- content fields ----------------------------------------------------------------
    eng::Template* bomb = nullptr;     // what falls; nothing drops without one
    float startTime = 1;               // seconds before the first drop
    float dropTime = 3;                // seconds from one drop to the next
    float warningTime = 1;             // seconds the landing place glows before a drop
    eng::Handle<eng::Node> warning;    // the glow on the ground

    // ---- run-time state ----------------------------------------------------------------
    eng::Handle<eng::Node> current;    // the bomb on its way down, or none
    float untilDrop = 0;               // seconds to the next drop
    int dropped = 0;                   // bombs dropped so far

    void onStart() override;
    void onFrame() override;

private:
    void drop();
    void showWarning(float strength);
    float falling_ = 0;                // seconds the current bomb has been falling
    eng::Handle<eng::SpriteRenderer> glow_;
    bool reported_ = false;
};
