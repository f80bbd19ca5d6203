#pragma once
#include "platform/core/GameComponent.h"

// The music of a scene: the sound source on its object, on or off by the saved switches.
//
// The title and the map (positions 0 and 1 of the scene list) share one music object: the
// first of them to start keeps its own across scene loads, and the music object of the other
// one, when it starts, goes away so the tune plays on without a restart or a gap. Any other
// scene ends that shared music and plays its own. Content gives the shared scenes' sources
// "playOnEnable": false, so a music object that is about to go away never starts its tune.
class BackgroundMusic : public eng::Component {
public:
    // The shared music of the title and the map, or nullptr.
    static BackgroundMusic* instance;

    // Music on or off by "musicOn" and the hero's shield or fire chase (PlayerController.waitBGM);
    // the listener's pause by "soundOn". The music itself ignores the listener's pause and volume.
    void UpdateSounds();
    // Switches the music source off (a level was cleared). Nothing without a source.
    void stopMusic();
    // With on: the music source on when "musicOn" is 1, else off. Without: off.
    void toggleMusic(bool on);

    // Every music object of the scene and the surviving ones applies both switches now.
    static void UpdateAll();

    void onStart() override;
    void onDestroy() override;
};
