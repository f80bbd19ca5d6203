// The level clock, on the clock text of the level's interface. It runs from the hero's first
// move, shows minutes, seconds and hundredths, holds still for FreezeTime seconds after each
// time-freeze pickup (each completed freeze takes 3 s off the clock), and gives the final time,
// less a second per coin, to the level-clear screen.
//
// The clock reads the game clock (scaled time), so a pause (time scale 0) does not count.
#pragma once
#include <string>

#include "platform/core/GameComponent.h"
#include "platform/interface/Image.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/interface/Text.h"

class Timer : public eng::Component {
public:
    // ---- shared state: written by the hero, the level manager and the level clear ---------
    static float startTime;            // game clock when the clock started; -1 while not started
    static float t;                    // measured level time, seconds
    static std::string CurrentTime;    // t formatted: the text shown
    static std::string CalculatedTime; // the final time less the coins, formatted
    static bool stop;                  // the clock stands still (true until the first move)
    static bool froze;                 // a time freeze is running
    static Timer* instance;            // set at start

    // ---- content fields, with their defaults ----------------------------------------------
    eng::Handle<eng::Text> timerText;       // the text on the same object; found at start
    eng::Handle<eng::Image> frozen;         // freeze overlay: the first child's image, if any child
    float FreezeTime = 3;                   // seconds a freeze lasts; 0 in content means 3
    int offset = 0;                         // freezes completed since the clock last restarted
    float TransitionStart = 1;              // seconds into a freeze when the overlay starts to fade
    eng::Handle<eng::SoundSource> frozeSound;  // the overlay's sound source
    float freezeOn = 0;                     // seconds the current freeze has lasted
    bool once = false;                      // the freeze sound has started for this freeze

    // Takes one second per coin (LevelManager::coinCount) off t and formats it as CalculatedTime.
    static void CalculateTime();
    // Shows a time text on the clock (the level manager resets it to "00:00:00").
    void ShowTime(const std::string& text);
    // MM:SS:hh of a time in seconds: whole minutes (two digits at least), seconds, and the
    // first two decimals of the fraction rounded to hundredths. A fraction that rounds up to
    // 1.00 shows 00 and does not carry into the seconds. Not-a-number or infinite times are
    // reported and shown as 00:00:00.
    static std::string Format(float seconds);

    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

private:
    void runFreeze();
    void setOverlayAlpha(float alpha);
    eng::SoundClip* endSound_ = nullptr;
};
