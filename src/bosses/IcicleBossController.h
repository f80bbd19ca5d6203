// The row of icicles on the cave ceiling over the jumping boss's arena. The icicles are the
// row's children, `distanceBetween` apart along its x, named by their slot ("0", "1", ...).
// Each landing of the boss calls MakeTheFall: one icicle (a random one, or the last of the row
// when the purple one is due) plays its warning shake and drops, and a new one grows back in its
// slot 0.3 s later, fading in. The choice of icicle repeats from run to run (`randomSeed`), so a
// recorded fight plays back the same.
#pragma once
#include <cstdint>

#include "platform/content/Template.h"
#include "platform/core/GameComponent.h"

class IcicleBossController : public eng::Component {
public:
    static constexpr float kRegrowDelay = 0.3f;    // seconds from a drop to the new icicle
    static constexpr float kFadeDelay = 0.5f;      // seconds before a new icicle starts to show
    static constexpr float kFadeStep = 0.02f;      // alpha gained per frame while it shows
    static constexpr float kShakeSpeedLow = 1.3f;  // the warning shake's playback speed, from
    static constexpr float kShakeSpeedHigh = 2.3f; // ... to

    // ---- content fields, with their defaults ----------------------------------------------
    eng::Template* IciclePrefab = nullptr;  // one icicle, with its PurpleIcicleSript; required
    int numberOfIcicle = 5;                 // icicles in the row
    float distanceBetween = 0.7f;           // spacing, local units
    bool purple = false;                    // the next icicle to fall is the purple one (set by the boss)
    int randomSeed = 22;                    // the icicles' order of falling

    // Drops one icicle of the row: the last one when `purple` is set (it becomes the purple
    // icicle, and `purple` clears), else a random one. Nothing when the row is empty.
    void MakeTheFall();
    // Grows a new icicle at local x `atPos` (0.3 s later, then fading in).
    void makeNew(float atPos);
    void MakeNewOne(float atPos) { makeNew(atPos); }

    // The slot of a local x: atPos / distanceBetween rounded to the nearest whole (halves to even).
    int slotOf(float atPos) const;

    void onStart() override;

private:
    eng::Node* spawnIcicle(float atPos, float alpha);
    float random01();
    eng::Routine grow(float atPos);
    eng::Routine fadeIn(eng::Handle<eng::Node> icicle);

    uint64_t rng_ = 0;
};
