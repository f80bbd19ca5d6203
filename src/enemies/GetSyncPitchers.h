// Keeps a group of pitchers on one beat: it counts whole seconds and each pitcher attacks
// whenever the count is a multiple of its own interval, so equal intervals attack together.
// The first attacks come after one second at the earliest; an interval of 0 never attacks.
#pragma once
#include <vector>

#include "platform/core/GameComponent.h"

class Pitcher;

class GetSyncPitchers : public eng::Component {
public:
    std::vector<eng::Handle<Pitcher>> pitchers;  // on this object and below, found at start
    int time = 0;                                // whole seconds counted since start

    void onStart() override;

private:
    eng::Routine attackRoutine();
};
