/*
 * Emits, moves and draws 2D particles held in one vector. onEnable registers the component with
 * the Animation system, which steps it through simulate, and with the Renderer, which calls
 * collectDrawItems. Each step moves the living particles first and then emits, by rate and by
 * bursts, through spawn, the one place where particles are added and maxParticles is applied.
 * playing_ and finished_ carry the state of the cycle: a system whose single cycle is over stays
 * playing until its last particle dies. simulationSpace decides how spawning, gravity and drawing
 * convert positions and velocities.
 */
#include "platform/animation/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/animation/Animation.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawItem.h"
#include "platform/core/Engine.h"
#include "platform/interface/Canvas.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace eng {

namespace {

constexpr float kGravity = 9.81f;  // units per second², downwards in the world
// Float sums of per-frame rates come out a hair short of whole numbers.
constexpr double kEmitTolerance = 1e-6;
// Drawn when a system names no sprite of its own.
constexpr const char* kSoftDot = "Effects/SoftDot";
// Likewise sums of frame times for the end of a cycle, in seconds.
constexpr float kCycleTolerance = 1e-5f;
// What content may ask of a system: particles alive at once (and in one burst), particles
// emitted per second, seconds of a cycle or a lifetime, sizes and speeds in world units.
constexpr int kMaxParticles = 10000;
constexpr double kMaxRate = 1e5;
constexpr double kMaxSeconds = 1e6;
constexpr double kMaxExtent = 1e6;

const Registrar<ParticleSystem> kParticleSystem("ParticleSystem", [](TypeBuilder<ParticleSystem>& t) {
    t.field("playOnAwake", &ParticleSystem::playOnAwake);
    t.field("looping", &ParticleSystem::looping);
    t.field("duration", &ParticleSystem::duration).range(0, kMaxSeconds);
    t.field("startLifetime", &ParticleSystem::startLifetime).range(0, kMaxSeconds);
    t.field("startSpeed", &ParticleSystem::startSpeed).range(-kMaxExtent, kMaxExtent);
    t.field("startSize", &ParticleSystem::startSize).range(-kMaxExtent, kMaxExtent);
    t.field("startColor", &ParticleSystem::startColor);
    t.field("endColor", &ParticleSystem::endColor);
    t.field("endSize", &ParticleSystem::endSize).range(-kMaxExtent, kMaxExtent);
    t.field("gravityModifier", &ParticleSystem::gravityModifier).range(-kMaxExtent, kMaxExtent);
    t.field("simulationSpace", &ParticleSystem::simulationSpace);
    t.field("useUnscaledTime", &ParticleSystem::useUnscaledTime);
    t.field("maxParticles", &ParticleSystem::maxParticles).range(0, kMaxParticles);
    t.field("emissionEnabled", &ParticleSystem::emissionEnabled);
    t.field("rateOverTime", &ParticleSystem::rateOverTime).range(0, kMaxRate);
    t.field("bursts", &ParticleSystem::bursts);
    t.field("shape", &ParticleSystem::shape);
    t.field("shapeRadius", &ParticleSystem::shapeRadius).range(0, kMaxExtent);
    t.field("shapeAngle", &ParticleSystem::shapeAngle);
    t.field("shapeBoxSize", &ParticleSystem::shapeBoxSize).range(0, kMaxExtent);
    t.field("randomSeed", &ParticleSystem::randomSeed);
    t.field("sprite", &ParticleSystem::sprite);
    t.field("sortingLayer", &ParticleSystem::sortingLayer);
    t.field("sortingOrder", &ParticleSystem::sortingOrder);
    t.field("additive", &ParticleSystem::additive);
    t.op("Play", &ParticleSystem::play);
    // Wrapped in a lambda because stop takes a flag; the operation's argument is ignored and live
    // particles run out their lives.
    t.opFn("Stop", [](ParticleSystem& p, const OpArg&) { p.stop(); });
    t.op("Clear", &ParticleSystem::clear);
    t.op("Emit", &ParticleSystem::emit);
});

// SplitMix64: the state steps by a fixed odd constant and the output is a scrambled copy of it, so
// any seed, 0 included, gives a usable sequence.
uint64_t splitmix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Positive angles turn counterclockwise: {0, 1} by 90 degrees becomes {-1, 0}.
Vec2 rotated(Vec2 v, float deg) {
    float c = std::cos(deg * kDeg2Rad), s = std::sin(deg * kDeg2Rad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

// An unknown name returns false and leaves out untouched.
bool enumFromName(const std::string& name, ParticleShape& out) {
    if (name == "point") out = ParticleShape::Point;
    else if (name == "circle") out = ParticleShape::Circle;
    else if (name == "box") out = ParticleShape::Box;
    else if (name == "cone") out = ParticleShape::Cone;
    else return false;
    return true;
}

bool enumFromName(const std::string& name, SimulationSpace& out) {
    if (name == "local") out = SimulationSpace::Local;
    else if (name == "world") out = SimulationSpace::World;
    else return false;
    return true;
}

void FieldIO<FloatRange>::read(const nlohmann::json& j, FloatRange& v, ContentReader& r) {
    if (j.is_number()) {
        v = FloatRange(finiteFloat(j, r));
        return;
    }
    float f[2] = {0, 0};
    readFloats(j, f, 2, 2, "a number or [low, high]", r);
    v = FloatRange(f[0], f[1]);
}

void FieldIO<ParticleBurst>::read(const nlohmann::json& j, ParticleBurst& v, ContentReader& r) {
    if (!j.is_object() || !j.contains("count")) r.fail("expected a burst {\"time\": seconds, \"count\": particles}");
    // The time is optional; without it the burst keeps the time it came in with, 0 for a fresh
    // one.
    if (j.contains("time")) FieldIO<float>::read(j["time"], v.time, r);
    FieldIO<int>::read(j["count"], v.count, r);
    if (v.count < 0 || v.time < 0) r.fail("a burst's time and count must not be negative");
    if (v.count > kMaxParticles) r.fail(outOfRange(0, kMaxParticles, j["count"]));
}

ParticleSystem::~ParticleSystem() {
    if (system_) system_->remove(this);
    if (renderer_) renderer_->removeSource(this);
}

void ParticleSystem::onCreate() {
    // A seed set before creation wins over the content's. Without either, the object index is
    // multiplied by a large odd constant so that neighbouring objects get seeds far apart: index 0
    // gives 1, index 1 gives 2654435762.
    if (!seeded_) setRandomSeed(randomSeed != 0 ? uint32_t(randomSeed) : objectId().index * 2654435761u + 1);
}

void ParticleSystem::onEnable() {
    if (!system_) system_ = engine().service<Animation>();
    if (system_) system_->add(this);
    if (!renderer_) renderer_ = engine().service<Renderer>();
    if (renderer_) renderer_->addSource(this);
    if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
    if (system_) system_->remove(this);
    if (renderer_) renderer_->removeSource(this);
    // Clearing here means a re-enabled system starts empty instead of resuming old particles.
    stop(true);
}

void ParticleSystem::setRandomSeed(uint32_t seed) {
    rng_ = seed;
    seeded_ = true;
}

// The shift keeps the top 24 bits, as many as a float holds exactly, and the factor is 1/2^24. The
// result lies in [0, 1): the largest is 16777215/16777216.
float ParticleSystem::random01() { return float(splitmix(rng_) >> 40) * (1.0f / 16777216.0f); }

void ParticleSystem::play() {
    // A finished system whose last particles still live does restart here, and those particles
    // stay.
    if (playing_ && !finished_) return;
    playing_ = true;
    finished_ = false;
    time_ = 0;
    emitDebt_ = 0;
    emitBursts(-1, 0);  // bursts at the very start of the cycle
}

void ParticleSystem::stop(bool clearParticles) {
    playing_ = false;
    finished_ = false;
    if (clearParticles) clear();
}

void ParticleSystem::clear() { particles_.clear(); }

void ParticleSystem::emit(int count) { spawn(count); }

void ParticleSystem::spawn(int count) {
    // Particles beyond the limit are dropped, not postponed: with maxParticles 200 and 190 alive,
    // a burst of 30 adds 10.
    int room = std::max(0, maxParticles - int(particles_.size()));
    count = std::min(count, room);
    if (count <= 0) return;
    bool world = simulationSpace == SimulationSpace::World;
    for (int i = 0; i < count; ++i) {
        Vec2 pos, dir{0, 1};
        switch (shape) {
            case ParticleShape::Point:
                dir = rotated({0, 1}, random01() * 360.0f);
                break;
            case ParticleShape::Circle: {
                float angle = random01() * 360.0f;
                dir = rotated({0, 1}, angle);
                // The square root spreads particles evenly over the disc's area. A draw of 0.25
                // lands at half the radius, inside which a quarter of the area lies; without the
                // root they would crowd the centre.
                pos = dir * (shapeRadius * std::sqrt(random01()));
                break;
            }
            case ParticleShape::Box:
                pos = {(random01() - 0.5f) * shapeBoxSize.x, (random01() - 0.5f) * shapeBoxSize.y};
                break;
            case ParticleShape::Cone: {
                // Points across the base lean outward in proportion to their offset, as a cone's do.
                float u = random01() * 2.0f - 1.0f;
                pos = {u * shapeRadius, 0};
                // The minus sign makes the lean point outward: u = 0.5 with shapeAngle 25 starts
                // right of the centre and turns 12.5 degrees clockwise, further right.
                dir = rotated({0, 1}, -u * shapeAngle);
                break;
            }
        }
        Particle p;
        // The floor keeps age / lifetime in currentColor and currentSize from dividing by zero.
        // The order of the draws from here on is part of what a seed repeats: pick uses up one
        // draw even for a constant, so reordering these lines changes every seeded effect.
        p.lifetime = std::max(pick(startLifetime), 1e-4f);
        float speed = pick(startSpeed);
        p.size = pick(startSize);
        p.color = startColor;
        if (world) {
            Vec3 wp = node().transformPoint({pos, 0});
            Vec3 wd = node().transformDirection({dir, 0});
            p.position = wp.xy();
            // Normalising makes speed the exact world speed, whatever length the transformed
            // direction has.
            p.velocity = wd.xy().normalized() * speed;
        } else {
            p.position = pos;
            p.velocity = dir * speed;
        }
        particles_.push_back(p);
    }
}

// Bursts whose time lies in (from, to] of the current cycle.
void ParticleSystem::emitBursts(float from, float to) {
    // The open lower end lets successive steps meet without repeating a burst: one at 0.5 fires in
    // (0, 0.5] and not in (0.5, 1]. Callers pass -1 as the lower end to include bursts at time 0.
    for (const auto& b : bursts)
        if (b.time > from && b.time <= to) spawn(b.count);
}

void ParticleSystem::simulate(float seconds) {
    if (seconds <= 0) return;
    // Age and move what is alive; the dead leave by swap so the walk stays linear.
    Vec2 gravity{0, -kGravity * gravityModifier};
    // Local particles turn with the object, so gravity is turned by the inverse rotation to keep
    // pulling down in the world.
    if (simulationSpace == SimulationSpace::Local && gravityModifier != 0)
        gravity = node().rotation().conjugate().rotate({gravity, 0}).xy();
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += seconds;
        if (p.age >= p.lifetime) {
            // The last particle now sits in this slot and has not been stepped yet, so i stays
            // where it is.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
        ++i;
    }
    // Only emission depends on playing; particles from emit, or left over after stop, have already
    // been moved above.
    if (!playing_) return;
    if (finished_) {
        if (particles_.empty()) playing_ = false;
        return;
    }
    // A duration of 0 would keep the wrapping loops below from ever ending.
    float cycle = std::max(duration, 1e-3f);
    float from = time_;
    float to = time_ + seconds;
    float active = seconds;
    if (!looping && to >= cycle - kCycleTolerance) {
        // Only the part of the step inside the cycle emits: with duration 5, time 4.75 and a step
        // of 0.5, active is 0.25.
        active = std::max(0.0f, cycle - from);
        to = cycle;
        finished_ = true;
    }
    if (emissionEnabled) {
        // Fractions carry over between steps. At 10 per second and 0.25 s steps, the first step
        // owes 2.5, emits 2 and keeps 0.5; the second owes 3 and emits 3.
        emitDebt_ += double(std::max(rateOverTime, 0.0f)) * double(active);
        int n = int(std::floor(emitDebt_ + kEmitTolerance));
        // The tolerance can round n up to just above the debt, hence the floor at 0.
        emitDebt_ = std::max(0.0, emitDebt_ - n);
        spawn(n);
        // A looping cycle may wrap (more than once in a long frame): each wrap repeats its bursts.
        float start = from;
        // With a cycle of 1, a step from 0.75 to 1.25 fires the bursts in (0.75, 1], then those at
        // 0, then those in (0, 0.25]. Landing exactly on the end does not wrap until the next
        // step, so a burst at the end fires once.
        while (to > cycle) {
            emitBursts(start, cycle);
            emitBursts(-1, 0);
            start = 0;
            to -= cycle;
        }
        emitBursts(start, to);
    } else {
        while (to > cycle) to -= cycle;
    }
    time_ = finished_ ? cycle : to;
    if (finished_ && particles_.empty()) playing_ = false;
}

// Live particles are converted along with the field. Assigning simulationSpace directly would
// leave their numbers in the old frame and make them jump.
void ParticleSystem::setSimulationSpace(SimulationSpace space) {
    if (space == simulationSpace) return;
    for (auto& p : particles_) {
        if (space == SimulationSpace::World) {
            p.position = node().transformPoint({p.position, 0}).xy();
            p.velocity = node().transformDirection({p.velocity, 0}).xy();
        } else {
            p.position = node().inverseTransformPoint({p.position, 0}).xy();
            p.velocity = node().rotation().conjugate().rotate({p.velocity, 0}).xy();
        }
    }
    simulationSpace = space;
}

Vec3 ParticleSystem::worldPosition(const Particle& p) const {
    // World particles store only x and y; their depth follows the object.
    if (simulationSpace == SimulationSpace::World) return {p.position, node().position().z};
    return node().transformPoint({p.position, 0});
}

Color ParticleSystem::currentColor(const Particle& p) const {
    float u = clamp01(p.age / p.lifetime);
    // The multiplier runs from white to endColor, so startColor shows unchanged at birth and both
    // colours are multiplied together at death.
    return p.color * Color::lerp(Color::white(), endColor, u);
}

float ParticleSystem::currentSize(const Particle& p) const {
    float u = clamp01(p.age / p.lifetime);
    // endSize is a factor, not a size: a particle of size 2 with endSize 3 is 4 wide at half its
    // life and 6 at the end.
    return p.size * lerp(1.0f, endSize, u);
}

}  // namespace eng

namespace eng {

void ParticleSystem::collectDrawItems(Renderer& renderer) {
    if (particles_.empty()) return;
    const Sprite* look = sprite;
    if (!look) {
        // The soft dot is shared content; a missing file draws flat squares (reported once).
        std::string err;
        look = engine().resources().load<Sprite>(kSoftDot, &err);
        if (!look && warnedNoDot_ == false) {
            log::error("particles on '" + node().path() + "': " + err);
            warnedNoDot_ = true;
        }
    }
    // Inside a canvas the particles are interface pixels: drawn with the canvases, ordered
    // among them by sortingOrder (a canvas draws at its own sorting order).
    bool onCanvas = node().getInParent<Canvas>() != nullptr;
    // The absolute value keeps quads at a positive size under a mirrored canvas.
    float pixelScale = onCanvas ? std::abs(node().lossyScale().x) : 1.0f;
    Camera* cam = onCanvas ? nullptr : Camera::main();
    // Pixels per particle unit: the world camera's, or the canvas's scale on a canvas.
    float pixelsPerUnit = onCanvas ? pixelScale : cam ? cam->view().pixelsPerUnit() : 100.0f;
    // Hides the member of the same name: here it is the quad's proportions, larger side 1. A 200
    // by 100 sprite gives {1, 0.5}.
    Vec2 shape{1, 1};
    float largest = 0;
    for (const auto& p : particles_) largest = std::max(largest, currentSize(p));
    const Texture* texture = nullptr;
    if (look) {
        Vec2 s = look->size();
        float side = std::max(s.x, s.y);
        if (side > 0) shape = {s.x / side, s.y / side};
        // One raster for the whole system, sharp enough for its biggest particle.
        texture = renderer.spriteTexture(*look, largest * shape.y * pixelsPerUnit);
    }
    // One item is reused for the whole system; only colour and quad change per particle, so
    // anything set here must hold for all of them.
    DrawItem item;
    item.texture = texture;
    item.blend = additive ? BlendMode::Additive : BlendMode::Alpha;
    item.sortingLayer = sortingLayer.value;
    item.sortingOrder = sortingOrder;
    item.depth = node().position().z;
    for (const auto& p : particles_) {
        float size = currentSize(p);
        if (size <= 0) continue;
        item.color = currentColor(p);
        // In the world pixelScale is 1, so the object's scale can spread local particles apart but
        // does not enlarge their quads.
        item.setQuad(worldPosition(p).xy(), shape * size * pixelScale, 0);
        if (onCanvas) renderer.submitScreen(item);
        else renderer.submitWorld(item);
    }
}

}  // namespace eng
