/*
 * Runs the attacks of a group of boxes as a chain of phases. A set `floatUp` makes onFrame() reset
 * the per-attack state and call Rise(); riseCheck() then hands each risen box to the moveRandom()
 * routine, which restarts itself for every swing. stopRandom() ends the hover by setting
 * `moveNow`, on which each box picks a final slot and changeBoxes() records it in `valuePairs`.
 * When that map is as large as `activeBoxes`, onFrame() schedules BoxFall(). The phases talk
 * through shared flags, so AttackDone() or Respawned() must clear `moveNow` and `mmoveRandom`
 * before another attack can start.
 */
#include "bosses/BoxController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "bosses/VillainController.h"
#include "bosses/boxHurtPlayer.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"

using namespace eng;

namespace {
constexpr float kStaggerMax = 0.2f;     // seconds within which all boxes of a drop let go
constexpr float kOffsetDelay = 0.8f;    // extra drop delay of a box settled off its slot
constexpr float kFallGravity = 1;

void makeTrigger(Body* b, bool on) {
    if (!b) return;
    if (Collider* c = b->node().get<Collider>()) c->setIsTrigger(on);
}

bool active(const Body* b) { return b && b->node().activeInHierarchy(); }

// A pattern's entry number k (1-based) as a whole number; false when there is none.
bool patternEntry(const std::string& pattern, int k, int& out) {
    size_t from = 0;
    for (int i = 1;; ++i) {
        size_t comma = pattern.find(',', from);
        // For "3,1,2" and k = 2 the search starts after the first comma, so the piece is "1".
        // Without a further comma the rest of the string is the piece.
        std::string piece = pattern.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        if (i == k) {
            char* end = nullptr;
            long v = std::strtol(piece.c_str(), &end, 10);
            // The whole piece must be a number: "3,,2" and "3,1x,2" both give nothing for k = 2.
            // Leading spaces pass because strtol skips them, but a space after the number does
            // not. `out` is left untouched on failure.
            if (piece.empty() || end == piece.c_str() || *end != '\0') return false;
            out = int(v);
            return true;
        }
        if (comma == std::string::npos) return false;
        from = comma + 1;
    }
}
}  // namespace

// ---- start ------------------------------------------------------------------------------------

void BoxController::onStart() {
    rng_.seed(uint32_t(randomSeed));
    if (!aSource) aSource = get<SoundSource>();
    rigidbody2Ds.clear();
    for (Body* b : node().getAllInChildren<Body>()) rigidbody2Ds.emplace_back(b);
    particleSystems.clear();
    for (boxHurtPlayer* box : node().getAllInChildren<boxHurtPlayer>()) {
        particleSystems.emplace_back(box);
        if (Node* aura = box->aura()) aura->setActive(false);
    }
    // The boxes stay frozen in place until an attack starts and loosens this to rotation only. If
    // the checks below fail they remain frozen, since onFrame() then does nothing.
    for (auto& h : rigidbody2Ds)
        if (Body* b = h.get()) b->setConstraints(BodyConstraints::FreezeAll);

    ready_ = twoAdjBoxs.size() >= 2 && twoAdjBoxs[0] && twoAdjBoxs[1] && startPoint && endPoint && upLimit && respawnPoint;
    for (int r = 1; r <= VillainController::kRounds; ++r)
        if (patternsOf(r).empty()) ready_ = false;
    if (ready_) {
        slotDif = twoAdjBoxs[1]->position().x - twoAdjBoxs[0]->position().x;
        // The row's width is divided by slotDif below, so markers at almost the same x are refused
        // here.
        if (std::fabs(slotDif) < 1e-4f) ready_ = false;
    }
    if (!ready_) {
        log::error("content error: BoxController '" + node().path() +
                   "': fields 'twoAdjBoxs' (two apart in x), 'startPoint', 'endPoint', 'upLimit', 'respawnPoint' and one "
                   "pattern for each round 'r1Patterns'..'r5Patterns' must be set; the boxes stay put");
        return;
    }
    startX = startPoint->position().x;
    endX = endPoint->position().x;
    // Halves round up: 5.5 slots' width gives 6, 5.49 gives 5.
    totalPositions = int(std::floor((endX - startX) / slotDif + 0.5f));
    log::info(std::to_string(totalPositions));
    // Saved before changeRound() can multiply the speeds; Respawned() goes back to these values.
    iniMoveSpeed = moveSpeed;
    iniDownSpeed = downSpeed;
    iniSwitchSpeed = switchSpeed;
    if (Node* blur = blurEffect.get()) blur->setActive(false);
    Round = 1;
    cAttack = 0;
}

const std::vector<std::string>& BoxController::patternsOf(int r) const {
    switch (r) {
        case 2: return r2Patterns;
        case 3: return r3Patterns;
        case 4: return r4Patterns;
        case 5: return r5Patterns;
        default: return r1Patterns;
    }
}

float BoxController::hoverTime() const {
    VillainController* v = VillainController::instance;
    if (!v || v->roundIntervals.empty()) return 0;
    // A round beyond the end of the list uses the last interval: round 5 with three intervals
    // reads index 2. The list is known not to be empty here, which clamp needs for a valid range.
    size_t i = size_t(std::clamp(Round, 1, int(v->roundIntervals.size())) - 1);
    return v->roundIntervals[i];
}

float BoxController::uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }

// ---- every frame ----------------------------------------------------------------------------------

void BoxController::onFrame() {
    if (!ready_) return;
    // In random mode this is what ends the round, as SelectPattern() never runs there. With three
    // patterns it triggers once cAttack has reached 3, after the third drop was scheduled.
    if (cAttack == int(patternsOf(Round).size())) stopAttack = true;

    // A request made while an earlier attack is still running is kept: floatUp stays set until the
    // other flags allow the start.
    if (floatUp && !monitor && !mmoveRandom && !moveNow && !stopAttack) {
        cc = 0;
        randoms.clear();
        floatingBoxes.clear();
        valuePairs.emplace();
        currentBox = 0;
        mmoveRandom = false;
        onceFall = false;
        // Starts as the full number of boxes; riseCheck() later takes off those that are no longer
        // active, so that the drop does not wait for them.
        activeBoxes = float(rigidbody2Ds.size());
        for (auto& h : rigidbody2Ds)
            if (Body* b = h.get()) b->setConstraints(BodyConstraints::FreezeRotation);
        Rise();
        floatUp = false;
        // Lets stopRandom() act once in the new attack.
        invokeOnce = false;
        ccc = totalPositions;
    }

    if (monitor && riseCheck()) return;

    // onceFall keeps the drop from being scheduled again on the following frames, when the map is
    // still complete.
    if (moveNow && !onceFall && valuePairs && float(valuePairs->size()) == activeBoxes) {
        onceFall = true;
        cAttack += 1;
        if (Node* blur = blurEffect.get()) blur->setActive(false);
        invoke("BoxFall", fallDelay);
    }
}

void BoxController::Rise() {
    for (auto& h : particleSystems)
        if (boxHurtPlayer* box = h.get())
            if (Node* aura = box->aura()) aura->setActive(true);
    for (auto& h : rigidbody2Ds) {
        Body* b = h.get();
        if (!b) continue;
        if (!b->node().activeSelf()) {
            makeTrigger(b, true);
            // The box is moved and made a trigger before it is activated, so it does not appear at
            // its old place as a solid body.
            b->node().setPosition(respawnPoint->position());
            b->node().setActive(true);
        }
        // Without gravity the box keeps the constant upward speed set next; boxesFall() turns
        // gravity on again.
        b->setGravityScale(0);
        b->setVelocity({0, moveSpeed});
        if (boxHurtPlayer* box = b->node().get<boxHurtPlayer>()) box->shouldCount = true;
        monitor = true;
        floatingBoxes.push_back(h);
    }
}

// At most one box reaching the hover height is sent to its slot per frame.
bool BoxController::riseCheck() {
    // Boxes still below the height are skipped and clear allFloat; the first one that is up, or is
    // gone or inactive, is dealt with and ends the scan. The steps after the loop therefore run
    // only once floatingBoxes has been emptied.
    allFloat = true;
    const float top = upLimit->position().y;
    for (size_t i = 0; i < floatingBoxes.size(); ++i) {
        Body* b = floatingBoxes[i].get();
        if (active(b) && b->node().position().y < top) {
            allFloat = false;
            continue;
        }
        if (b) b->setVelocity({0, 0});
        cOffset = 0;
        cRandom = cc;
        // Every box taken from the list uses up a number, even a returning box that gets its slot
        // from ccc, or an inactive one that is not sent anywhere.
        cc += 1;
        if (cc == totalPositions) cc = 0;
        boxHurtPlayer* box = b ? b->node().get<boxHurtPlayer>() : nullptr;
        bool returning = box && box->dissappeard;
        if (returning) {
            // ccc goes down by one for each returning box sent off and up again when it arrives.
            // With N = 6, two boxes under way together get slots 6 and 5 and leave ccc at 4; it is
            // 6 again when both have landed.
            cRandom = ccc;
            ccc -= 1;
        }
        if (active(b)) startRoutine(moveRandom(floatingBoxes[i], cRandom, 0, b->node().position().x < slotX(cRandom), returning));
        // The index is stale after this erase, so the function returns at once and the next frame
        // scans afresh.
        floatingBoxes.erase(floatingBoxes.begin() + long(i));
        return true;
    }
    if (!allFloat) return false;
    if (ccc == totalPositions)
        if (Node* blur = blurEffect.get()) blur->setActive(true);
    for (auto& h : rigidbody2Ds) {
        Body* b = h.get();
        if (!b) continue;
        makeTrigger(b, true);
        if (!active(b)) activeBoxes -= 1;
    }
    monitor = false;
    mmoveRandom = true;
    // With returning boxes still on their way the hover time does not start here; moveRandom()
    // starts it when the last of them arrives.
    if (ccc == totalPositions) invoke("stopRandom", hoverTime());
    return false;
}

// ---- the shuffle, the settling and the drop ------------------------------------------------------

Routine BoxController::moveRandom(Handle<Body> box, int p, float offset, bool left, bool instant) {
    for (;;) {
        // A returning box sets off at once, while the others hang at the hover height until all
        // boxes are up.
        co_await waitUntil([this, instant] { return mmoveRandom || instant; });
        co_await nextFrame();
        Body* b = box.get();
        if (!b) co_return;
        float target = offset + slotX(p);
        float speed = !instant && mmoveRandom ? switchSpeed : moveSpeed;
        // Despite its name, `left` means the target lies at a larger x: a box at 2 with target 5
        // moves with positive speed and has arrived when x is at least 5. The speed is set again
        // on each pass.
        b->setVelocity({left ? speed : -speed, 0});
        float x = b->node().position().x;
        if (left ? x < target : x > target) continue;
        b->setVelocity({0, 0});
        // Read before the wait below: if the hover time ends during that wait, this box still
        // makes one more swing before it chooses a final slot.
        const bool hoverOver = moveNow;
        if (instant) {
            ccc += 1;
            co_await waitUntil([this] { return ccc == totalPositions; });
            invoke("stopRandom", hoverTime());
            // The box may have gone during the wait, so the handle is looked up again and x is
            // read anew.
            if (!(b = box.get())) co_return;
            x = b->node().position().x;
        }
        if (Node* blur = blurEffect.get()) blur->setActive(true);
        if (!hoverOver) {
            // With N = 6, slot 1 swings to 5 and back to 1, while slot 3 is its own mirror. A
            // negative p would land beyond the row, for example -1 at 7, and is sent to slot 0.
            int mirrored = totalPositions - p;
            if (mirrored > totalPositions) mirrored = 0;
            cRandom = mirrored;
            cOffset = 0;
            startRoutine(moveRandom(box, mirrored, 0, x < slotX(mirrored), false));
        } else {
            if (random) SelectRandom();
            else SelectPattern();
            // cRandom and cOffset are shared by all boxes, so they are passed on right after the
            // selection, before another box can overwrite them.
            startRoutine(changeBoxes(box, cRandom, cOffset, x < cOffset + slotX(cRandom)));
        }
        co_return;
    }
}

Routine BoxController::changeBoxes(Handle<Body> box, int p, float offset, bool left) {
    for (;;) {
        co_await waitUntil([this] { return moveNow; });
        co_await nextFrame();
        Body* b = box.get();
        if (!b) co_return;
        float target = offset + slotX(p);
        b->setVelocity({left ? switchSpeed : -switchSpeed, 0});
        Vec3 at = b->node().position();
        if (left ? at.x < target : at.x > target) continue;
        // Snaps the box onto the slot, since it may have overshot within the last frame. The
        // shuffle does not do this, as its positions are only passed through.
        b->node().setPosition({target, at.y, at.z});
        b->setVelocity({0, 0});
        if (!valuePairs) valuePairs.emplace();
        (*valuePairs)[b] = offset != 0;
        co_return;
    }
}

void BoxController::stopRandom() {
    // Several calls can be scheduled in one attack, one by each returning box, and the later ones
    // must change nothing.
    if (invokeOnce) return;
    invokeOnce = true;
    mmoveRandom = true;
    moveNow = true;
}

void BoxController::SelectRandom() {
    const int slots = totalPositions;  // slot N is never a final slot here
    if (slots <= 0) {
        cRandom = 0;
        cOffset = 0;
        return;
    }
    int r = std::uniform_int_distribution<int>(0, slots - 1)(rng_);
    if (int(randoms.size()) >= slots) {
        // More boxes than slots to draw from: the draw could never end, so this box shares one.
        log::error("BoxController '" + node().path() + "': " + std::to_string(rigidbody2Ds.size()) + " boxes but only " +
                   std::to_string(slots) + " slots to draw from; boxes share slots");
    } else {
        // Draws again until the slot is new. This ends because fewer distinct slots than `slots`
        // have been taken at this point.
        while (std::find(randoms.begin(), randoms.end(), float(r)) != randoms.end())
            r = std::uniform_int_distribution<int>(0, slots - 1)(rng_);
    }
    randoms.push_back(float(r));
    cRandom = r;
    cOffset = 0;
}

void BoxController::SelectPattern() {
    currentBox += 1;
    const std::vector<std::string>& patterns = patternsOf(Round);
    // Marks the round's last attack while its boxes are still choosing slots. This attack runs on
    // to its drop, as the flag only blocks the start of a new one.
    if (cAttack == int(patterns.size()) - 1) stopAttack = true;
    cOffset = 0;
    int entry = 0;
    const std::string* pattern = cAttack >= 0 && cAttack < int(patterns.size()) ? &patterns[size_t(cAttack)] : nullptr;
    // Entries count from 1 and slots from 0: with N = 6, entries 1 to 7 are valid and entry 7
    // means slot 6.
    if (pattern && patternEntry(*pattern, currentBox, entry) && entry >= 1 && entry <= totalPositions + 1) {
        cRandom = entry - 1;
        return;
    }
    // A pattern too short or not made of slot numbers: the box takes a slot in turn instead.
    cRandom = (currentBox - 1) % (totalPositions + 1);
    log::error("BoxController '" + node().path() + "': round " + std::to_string(Round) + " pattern " + std::to_string(cAttack + 1) + " '" +
               log::excerpt(pattern ? *pattern : std::string()) + "' has no slot 1.." + std::to_string(totalPositions + 1) +
               " at entry " + std::to_string(currentBox) + "; the box takes slot " + std::to_string(cRandom + 1));
}

void BoxController::BoxFall() {
    for (auto& h : rigidbody2Ds) {
        Body* b = h.get();
        // Shattered boxes are skipped, so they stay inactive until Rise() brings them back.
        if (!active(b)) continue;
        float delay = uniform(0, kStaggerMax);
        if (valuePairs)
            if (auto it = valuePairs->find(b); it != valuePairs->end() && it->second) delay += kOffsetDelay;
        startRoutine(boxesFall(h, delay));
    }
}

Routine BoxController::boxesFall(Handle<Body> box, float delay) {
    co_await wait(delay);
    // The box is looked up only after the delay, because it may be destroyed in the meantime.
    Body* b = box.get();
    if (!b) co_return;
    b->setVelocity({0, -downSpeed});
    b->setGravityScale(kFallGravity);
    // Solid again from here on, after being a trigger while it hovered.
    makeTrigger(b, false);
}

// ---- from the villain and the boxes -----------------------------------------------------------------

void BoxController::AttackDone() {
    moveNow = false;
    mmoveRandom = false;
}

void BoxController::changeRound(int r) {
    cAttack = 0;
    Round = r;
    // The factors build on each other: with the defaults moveSpeed goes from 2 to 4 in round 3 and
    // to 8 in round 5. Each call multiplies again, so call this once per round.
    float k = r == 3 ? frstDamageMultiplier : r == 5 ? scndDamageMultiplier : 1;
    moveSpeed *= k;
    downSpeed *= k;
    switchSpeed *= k;
}

void BoxController::Respawned() {
    cancelInvoke("stopRandom");
    // A drop asked for in the lost life would let the boxes go from their start places.
    cancelInvoke("BoxFall");
    cAttack = 0;
    cc = 0;
    // Otherwise a shuffling box would go on steering itself and could still record a final slot.
    stopAllRoutines();
    if (Node* blur = blurEffect.get()) blur->setActive(false);
    moveNow = false;
    monitor = false;
    mmoveRandom = false;
    stopAttack = false;
    moveSpeed = iniMoveSpeed;
    downSpeed = iniDownSpeed;
    switchSpeed = iniSwitchSpeed;
    Round = 1;
}

void BoxController::removeFloating(const Body* box) {
    // riseCheck() then neither waits for this box to reach the height nor gives it a slot.
    floatingBoxes.erase(std::remove_if(floatingBoxes.begin(), floatingBoxes.end(), [box](const Handle<Body>& h) { return h.get() == box; }),
                        floatingBoxes.end());
}

void BoxController::PlayLandSound() {
    if (SoundSource* s = aSource.get(); s && landSound) s->playOneShot(landSound);
}

void BoxController::PlayBreakSound() {
    if (SoundSource* s = aSource.get(); s && breakSound) s->playOneShot(breakSound);
}

namespace {
const eng::Registrar<BoxController> kRegister("BoxController", [](eng::TypeBuilder<BoxController>& t) {
    using B = BoxController;
    t.field("random", &B::random);
    t.field("breakSound", &B::breakSound);
    t.field("landSound", &B::landSound);
    t.field("blurEffect", &B::blurEffect);
    t.field("upLimit", &B::upLimit);
    t.field("twoAdjBoxs", &B::twoAdjBoxs);
    t.field("startPoint", &B::startPoint);
    t.field("endPoint", &B::endPoint);
    t.field("r1Patterns", &B::r1Patterns);
    t.field("r2Patterns", &B::r2Patterns);
    t.field("r3Patterns", &B::r3Patterns);
    t.field("r4Patterns", &B::r4Patterns);
    t.field("r5Patterns", &B::r5Patterns);
    t.field("moveSpeed", &B::moveSpeed).range(0, 1000);
    t.field("downSpeed", &B::downSpeed).range(0, 1000);
    t.field("switchSpeed", &B::switchSpeed).range(0, 1000);
    // Both multipliers act on the speeds of the boxes in changeRound(), not on damage.
    t.field("frstDamageMultiplier", &B::frstDamageMultiplier).range(0, 100);
    t.field("scndDamageMultiplier", &B::scndDamageMultiplier).range(0, 100);
    t.field("fallDelay", &B::fallDelay).range(0, 1000);
    t.field("respawnPoint", &B::respawnPoint);
    // A value set in content does not last: every attack start overwrites it with N.
    t.field("ccc", &B::ccc);
    t.field("randomSeed", &B::randomSeed);
    t.op("AttackDone", &B::AttackDone);
    t.op("Respawned", &B::Respawned);
    t.op("PlayLandSound", &B::PlayLandSound);
    t.op("PlayBreakSound", &B::PlayBreakSound);
    // invoke() and cancelInvoke() use this name and "BoxFall" as strings, so a rename has to reach
    // those calls too.
    t.op("stopRandom", &B::stopRandom);
    t.op("BoxFall", &B::BoxFall);
});
}  // namespace
