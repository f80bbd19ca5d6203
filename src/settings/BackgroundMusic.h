#pragma once
#include <string>

#include "platform/core/Engine.h"

// The music of a scene: the sound source on its object, on or off by the saved switches.
// (Only the switches so far; carrying the music across the title and the map comes with the
// settings.)
class BackgroundMusic : public eng::Component {
public:
    // Music on or off by "musicOn" and the hero's shield or fire chase (PlayerController.waitBGM);
    // the listener's pause by "soundOn". The music itself ignores the listener's pause and volume.
    void UpdateSounds();
    // Switches the music source off (a level was cleared). Nothing without a source.
    void stopMusic();
    // With on: the music source on when "musicOn" is 1, else off. Without: off.
    void toggleMusic(bool on);
};
