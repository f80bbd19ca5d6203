/*
 * Gives the level-clear animations their operations for time, credits and star sounds. onStart
 * fetches the clips and the main camera's sound source, which the star operations then share
 * through playOnce. A missing source or clip means silence.
 */
#include "level/StopGamePlay.h"

#include "platform/core/Engine.h"
#include "flow/LevelClear.h"

using namespace eng;

bool StopGamePlay::ShouldStop = false;

void StopGamePlay::onStart() {
    // A static outlives the level, so a value left by the previous one would make the first
    // StopGame stop time too early.
    ShouldStop = false;
    if (Node* cam = engine().findWithTag("MainCamera")) audioSource = cam->get<SoundSource>();
    if (SoundSource* s = audioSource.get()) s->ignoreListenerPause = true;
    yellowStarSound = engine().resources().load<SoundClip>("Sounds/star_full");
    emptyStarSound = engine().resources().load<SoundClip>("Sounds/star-empty");
}

void StopGamePlay::StopGame() {
    if (ShouldStop) engine().time().setTimeScale(0);
    else ShouldStop = true;
}

// Stops time at once, without waiting for a second call as StopGame does.
void StopGamePlay::Stop() { engine().time().setTimeScale(0); }

// Only shows the credits roll; the time scale is left as it is.
void StopGamePlay::Resume() {
    if (Node* roll = creditsRoll.get()) roll->setActive(true);
}

void StopGamePlay::StopCredits() {
    if (Node* roll = creditsRoll.get()) roll->setActive(false);
}

void StopGamePlay::playOnce(SoundClip* clip) {
    if (SoundSource* s = audioSource.get(); s && clip) s->playOneShot(clip);
}

void StopGamePlay::starSound(int needed) {
    // With two stars earned, Star1 and Star2 play the full sound and Star3 the empty one. Without
    // a LevelClear the count is 0, so all three play the empty one.
    int stars = LevelClear::instance ? LevelClear::instance->starsCount : 0;
    playOnce(stars >= needed ? yellowStarSound : emptyStarSound);
}

void StopGamePlay::Star1() { starSound(1); }
void StopGamePlay::Star2() { starSound(2); }
void StopGamePlay::Star3() { starSound(3); }
void StopGamePlay::BlueStar() { playOnce(yellowStarSound); }

namespace {
const eng::Registrar<StopGamePlay> kRegister("StopGamePlay", [](eng::TypeBuilder<StopGamePlay>& t) {
    t.field("yellowStarSound", &StopGamePlay::yellowStarSound);
    t.field("emptyStarSound", &StopGamePlay::emptyStarSound);
    t.field("creditsRoll", &StopGamePlay::creditsRoll);
    t.op("StopGame", &StopGamePlay::StopGame);
    t.op("Stop", &StopGamePlay::Stop);
    t.op("Resume", &StopGamePlay::Resume);
    t.op("StopCredits", &StopGamePlay::StopCredits);
    t.op("Star1", &StopGamePlay::Star1);
    t.op("Star2", &StopGamePlay::Star2);
    t.op("Star3", &StopGamePlay::Star3);
    t.op("BlueStar", &StopGamePlay::BlueStar);
});
}  // namespace
