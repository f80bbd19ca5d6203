#pragma once
#include <string>

#include "platform/physics/Body.h"
#include "platform/core/GameComponent.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSource.h"

// A platform that gives way: 0.5 s after the hero stands on it, it falls under gravity; 2 s
// later it stops, turns kinematic again and flies back to its place at 5 units per second.
// Standing on it while it flies back does nothing.
class ReturningPlatform : public eng::Component {
public:
    eng::Handle<eng::Body> rb;               // the platform's own body
    eng::Vec2 initialPosition;
    bool platformMovingBack = false;
    eng::Handle<eng::SoundSource> asource;   // added when created
    eng::SoundClip* fallSound = nullptr;     // "Sounds/platform-fall"
    bool soundOnce = false;

    // The hero's ground probe found this platform under its feet: schedules a fall 0.5 s on.
    // Every call schedules one (the probe calls once a physics step while standing on it).
    void drop();
    // Plays the fall sound (once per fall), lets the body fall, and calls it back 2 s on.
    void DropPlatform();
    // Stops the fall and starts the flight home.
    void GetPlatformBack();

    void onCreate() override;
    void onFrame() override;
};
