// The villain's boxes through each attack: they rise to the hover height (`upLimit`), spread
// over a row of evenly spaced slots, swing between mirrored slots for the round's hover time,
// each settles in a final slot (drawn at random, or taken from the round's attack pattern), and
// 'fallDelay' seconds later all drop at once, each within 0.2 s of the others. Boxes shattered
// in an earlier attack come back from `respawnPoint` and go straight to the last slots.
//
// Slot k lies at x = startX + slotDif * k for k = 0..N, where slotDif is the x distance between
// the two markers of `twoAdjBoxs` and N = (endX - startX) / slotDif rounded to the nearest whole
// number. A pattern lists 1-based slot numbers, "3,1,2": the k-th box to choose its final slot
// takes the k-th entry. A round's pattern list gives its number of attacks, in random mode too.
//
// The controller sits on the parent of the boxes; each box is a child with a Body, a collider
// and a boxHurtPlayer. It counts the attacks of each round, marks the round's last one
// (`stopAttack`, read and cleared by the villain) and speeds the boxes up in rounds 3 and 5.
#pragma once
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/GameComponent.h"

namespace eng {
class Body;
class SoundClip;
class SoundSource;
}  // namespace eng

class boxHurtPlayer;

class BoxController : public eng::Component {
public:
    // ---- content fields, with their defaults ----------------------------------------------
    bool random = false;                          // final slots drawn at random, else from patterns
    eng::SoundClip* breakSound = nullptr;
    eng::SoundClip* landSound = nullptr;
    eng::Handle<eng::SoundSource> aSource;        // the controller's own
    eng::Handle<eng::Node> blurEffect;            // shown while the boxes shuffle
    eng::Handle<eng::Node> upLimit;               // the hover height
    std::vector<eng::Handle<eng::Node>> twoAdjBoxs;  // two neighbouring boxes: the slot spacing
    eng::Handle<eng::Node> startPoint, endPoint;  // x of the first and of the last slot
    std::vector<std::string> r1Patterns, r2Patterns, r3Patterns, r4Patterns, r5Patterns;
    float moveSpeed = 2;                          // rising speed, units per second
    float downSpeed = 4;                          // speed given at the drop, units per second
    float switchSpeed = 4;                        // sideways speed, units per second
    float iniMoveSpeed = 0, iniDownSpeed = 0, iniSwitchSpeed = 0;
    float frstDamageMultiplier = 2;               // speed factor when round 3 begins
    float scndDamageMultiplier = 2;               // and when round 5 begins
    int Round = 1;
    std::vector<eng::Handle<eng::Body>> rigidbody2Ds;  // the boxes, in hierarchy order
    std::vector<eng::Handle<eng::Body>> floatingBoxes;  // still rising in this attack
    // The boxes settled in their final slot in this attack, each with "its offset is not 0"
    // (offsets are always 0). Empty until the first attack makes it.
    std::optional<std::map<const eng::Body*, bool>> valuePairs;
    std::vector<eng::Handle<boxHurtPlayer>> particleSystems;
    bool floatUp = false;                         // the villain asks for an attack
    bool monitor = false;                         // the boxes are rising
    float slotDif = 0;
    bool moveNow = false;                         // the hover time is over
    float startX = 0, endX = 0;
    int totalPositions = 0;                       // N: the index of the last slot
    bool allFloat = false;
    bool stopAttack = false;                      // the round's attacks are used up
    float activeBoxes = 0;                        // boxes taking part in this attack
    bool invokeOnce = false;
    bool mmoveRandom = false;                     // all boxes are up: the shuffle runs
    bool onceFall = false;                        // this attack's drop is scheduled
    float fallDelay = 2;                          // seconds from the last box settling to the drop
    int currentBox = 0;                           // boxes that took a pattern slot in this attack
    int cAttack = 0;                              // attacks of this round that have dropped
    std::vector<float> randoms;                   // final slots drawn in this attack
    int cRandom = 0;
    float cOffset = 0;
    eng::Handle<eng::Node> respawnPoint;          // where shattered boxes rise again from
    int ccc = 6;                                  // slot of the next returning box, down from N
    int cc = 0;                                   // slot of the next other box, 0..N-1 round again
    // The random draws (final slots and the drop's stagger) come from this seed, so that a
    // recorded fight plays back the same.
    int randomSeed = 26;

    // ---- operations ---------------------------------------------------------------------------
    void AttackDone();
    void changeRound(int r);
    // Every routine stopped, speeds and round as at the start.
    void Respawned();
    void PlayLandSound();
    void PlayBreakSound();
    void stopRandom();
    void BoxFall();
    void SelectRandom();
    void SelectPattern();

    // Takes a box that hit the hero out of the rising boxes.
    void removeFloating(const eng::Body* box);
    // The x of slot k.
    float slotX(int k) const { return startX + slotDif * float(k); }
    // The patterns of round r (round 1's for any other value).
    const std::vector<std::string>& patternsOf(int r) const;
    // The hover time of the current round: the villain's interval for it.
    float hoverTime() const;
    bool ready() const { return ready_; }

    void onStart() override;
    void onFrame() override;

private:
    void Rise();
    eng::Routine moveRandom(eng::Handle<eng::Body> box, int p, float offset, bool left, bool instant);
    eng::Routine changeBoxes(eng::Handle<eng::Body> box, int p, float offset, bool left);
    eng::Routine boxesFall(eng::Handle<eng::Body> box, float delay);
    bool riseCheck();  // true when a box was sent off this frame
    float uniform(float lo, float hi);

    std::mt19937 rng_;
    bool ready_ = false;
};
