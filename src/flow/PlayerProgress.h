// The progress panel of the world map: the percentage, yellow stars, blue stars and stones
// collected, filling up from nothing in small timed steps with a jingle chosen by the size of
// the progress. Everything collected is exactly 100 %: 66 yellow + 22 blue + a stone bonus of 12.
// The panel has an animation with the boolean "up" (its opening calls StartProgAnim) and a
// sound source for the jingle.
#pragma once
#include "platform/animation/Animator.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"
#include "platform/interface/Image.h"
#include "platform/interface/Text.h"
#include "platform/render/Sprite.h"

class PlayerProgress : public eng::Component {
public:
    // ---- content fields ------------------------------------------------------------------
    eng::Handle<eng::Text> progresstext, stonesText, gStarText, bStarText;
    eng::Handle<eng::Image> stoneImage, goldFill, blueFill;
    const eng::Sprite *stone1 = nullptr, *stone2 = nullptr, *stone3 = nullptr, *stone4 = nullptr, *stone5 = nullptr;
    eng::Handle<eng::Node> progButton, collectionButton;  // hidden while the panel is open
    float fillSpeed = 0.5f;  // hundredths of the fill's steps: the fill takes 100 * fillSpeed + 1 steps
    int totalYStars = 66, totalBStars = 22;
    float SpeedCompromiser = 2.5f;
    eng::SoundClip *oneto5Sound = nullptr, *sixto10Sound = nullptr, *tenMoreSound = nullptr;

    // ---- run-time state ------------------------------------------------------------------
    eng::Handle<eng::Animator> myAnim;
    int Stones = 0, YellowStar = 0, BlueStar = 0;
    float gfill = 0, bfill = 0;
    int totalProgress = 0;
    float initialFillSpeed = 0.5f;
    int StonePercent = 0;
    int Count = 0;

    // The progress button: the panel comes up with everything at zero.
    void OpenProgressMenu();
    // The close button: the panel goes down; the map's two buttons return after 0.5 s.
    void CLoseProgressMenu();
    // The opening animation's event: the fill starts (when anything was collected).
    void StartProgAnim();
    void ONPROG();

    // The stone bonus for a number of stones (1 or more) and whether the level stone was found.
    static int StoneBonus(int stones, bool levelStoneFound);

    void onCreate() override;

private:
    eng::Routine fillStep();
    eng::SoundSource* source() const { return get<eng::SoundSource>(); }
};
