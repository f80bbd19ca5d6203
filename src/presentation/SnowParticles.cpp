/*
 * Records the start rates once, then each frame sets every system's emission rate to a start rate
 * times its multiplier. An empty handle reads as rate 0 and is skipped when writing.
 */
#include "presentation/SnowParticles.h"

#include "platform/core/Engine.h"
#include "platform/animation/ParticleSystem.h"

using namespace eng;

namespace {
float rateOf(const Handle<ParticleSystem>& ps) { return ps ? ps->rateOverTime : 0; }
void setRate(const Handle<ParticleSystem>& ps, float rate) {
    if (ParticleSystem* p = ps.get()) p->rateOverTime = rate;
}
}  // namespace

// Must run before the first onFrame, because from then on rateOverTime already contains the
// multiplier.
void SnowParticles::onStart() {
    snowinitialIntensity = rateOf(SnowPS);
    snowflakeinitialIntensity = rateOf(SnowFlakePS);
    backsnowinitialIntensity = rateOf(BackSnowPS1);
}

void SnowParticles::onFrame() {
    // A start rate of 40 with multiplier 1.5 gives 60, and returns to 40 when the multiplier is 1
    // again.
    setRate(SnowPS, snowinitialIntensity * snowIntensity);
    setRate(SnowFlakePS, snowflakeinitialIntensity * snowFlakeInstensiy);
    setRate(BackSnowPS1, backsnowinitialIntensity * backSnowIntensity);
    // Any rate that content gave BackSnowPS2 itself is replaced here.
    setRate(BackSnowPS2, backsnowinitialIntensity * backSnowIntensity);
}

namespace {
const eng::Registrar<SnowParticles> kRegister("SnowParticles", [](eng::TypeBuilder<SnowParticles>& t) {
    t.field("SnowPS", &SnowParticles::SnowPS);
    t.field("SnowFlakePS", &SnowParticles::SnowFlakePS);
    t.field("BackSnowPS1", &SnowParticles::BackSnowPS1);
    t.field("BackSnowPS2", &SnowParticles::BackSnowPS2);
    t.field("snowIntensity", &SnowParticles::snowIntensity);
    t.field("snowFlakeInstensiy", &SnowParticles::snowFlakeInstensiy);
    t.field("backSnowIntensity", &SnowParticles::backSnowIntensity);
});
}  // namespace
