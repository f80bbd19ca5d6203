/*
 * Passes a rain intensity on to a ParticleSystem as emission rate, but only when it differs from
 * the one last applied.
 */
#include "platform/animation/Rain2D.h"

#include "platform/core/Node.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/core/Registry.h"

namespace eng {

namespace {
const Registrar<Rain2D> kRain2D("Rain2D", [](TypeBuilder<Rain2D>& t) {
    t.field("intensity", &Rain2D::intensity);
    t.field("lastIntensity", &Rain2D::lastIntensity);
    t.field("fullRate", &Rain2D::fullRate);
    t.op("forgetIntensity", &Rain2D::forgetIntensity);
});
}  // namespace

void Rain2D::onFrame() {
    if (intensity == lastIntensity) return;
    // Without a particle system nothing is remembered, so the next frame tries again.
    if (ParticleSystem* p = node().getInChildren<ParticleSystem>()) apply(*p);
}

void Rain2D::apply(ParticleSystem& particles) {
    float i = clamp01(intensity);
    particles.rateOverTime = fullRate * i;
    particles.emissionEnabled = i > 0;
    if (i > 0 && !particles.isPlaying()) particles.play();
    // The unclamped value is stored because onFrame compares it with intensity; storing 1 for 1.5
    // would re-apply every frame.
    lastIntensity = intensity;
}

}  // namespace eng
