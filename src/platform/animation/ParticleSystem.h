// A 2D particle emitter: emits over time and in bursts from a shape, moves its particles under
// gravity, and counts them. Advanced by the Animation system (scaled or real time); drawn by
// the renderer as sprites or as soft round dots (the sprite "Effects/SoftDot"), each particle
// a square quad as wide as its size (a sprite keeps its own proportions, its larger side that
// long), at the object's depth.
//
// Content (every field optional; the defaults are those below):
//   {"type": "ParticleSystem", "rateOverTime": 40, "startLifetime": [1, 1.5], "startSpeed": 2,
//    "startSize": [0.1, 0.3], "startColor": "#ffcc66ff", "shape": "cone", "shapeAngle": 15,
//    "simulationSpace": "world", "maxParticles": 200, "bursts": [{"time": 0, "count": 30}]}
// A range field takes a constant or [low, high] (a uniform pick per particle).
// Shapes emit along the object's up (+y) axis: "point" (all directions from the centre),
// "circle" (outward, from inside shapeRadius), "box" (up, from inside shapeBoxSize), "cone"
// (from a base of half-width shapeRadius, spreading by up to shapeAngle degrees).
// Units: world units, seconds, degrees; gravity is 9.81 units/s² times gravityModifier.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/content/ContentReader.h"
#include "platform/render/DrawSource.h"
#include "platform/core/Math.h"
#include "platform/render/SortingLayer.h"

namespace eng {

class Animation;
class Renderer;
class Sprite;

// A constant, or a uniform pick between two constants.
struct FloatRange {
    float low = 0, high = 0;
    constexpr FloatRange() = default;
    constexpr FloatRange(float constant) : low(constant), high(constant) {}
    constexpr FloatRange(float lo, float hi) : low(lo), high(hi) {}
    constexpr bool operator==(const FloatRange&) const = default;
};
inline bool withinRange(const FloatRange& r, double lo, double hi) { return withinRange(r.low, lo, hi) && withinRange(r.high, lo, hi); }

struct ParticleBurst {
    float time = 0;  // seconds into each cycle
    int count = 0;
};

enum class ParticleShape { Point, Circle, Box, Cone };
enum class SimulationSpace { Local, World };
bool enumFromName(const std::string& name, ParticleShape& out);
bool enumFromName(const std::string& name, SimulationSpace& out);

template <> struct FieldIO<FloatRange> {
    static std::string typeName() { return "number or [low, high]"; }
    static void read(const nlohmann::json& j, FloatRange& v, ContentReader& r);
};
template <> struct FieldIO<ParticleBurst> {
    static std::string typeName() { return "burst {time, count}"; }
    static void read(const nlohmann::json& j, ParticleBurst& v, ContentReader& r);
};

class ParticleSystem : public Component, public DrawSource {
public:
    struct Particle {
        Vec2 position;  // in the simulation space (the object's local frame, or the world)
        Vec2 velocity;  // units per second, same space
        float age = 0;
        float lifetime = 1;
        float size = 1;
        Color color;
    };

    ~ParticleSystem() override;

    // ---- content fields ------------------------------------------------------------------
    bool playOnAwake = true;
    bool looping = true;
    float duration = 5;  // seconds of one emission cycle
    FloatRange startLifetime{5};
    FloatRange startSpeed{5};
    FloatRange startSize{1};
    Color startColor;
    // Colour and size multipliers reached at the end of a particle's life (linear from 1).
    Color endColor = Color::white();
    float endSize = 1;
    float gravityModifier = 0;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    bool useUnscaledTime = false;
    int maxParticles = 1000;
    bool emissionEnabled = true;
    float rateOverTime = 10;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 1;
    float shapeAngle = 25;
    Vec2 shapeBoxSize{1, 1};
    int randomSeed = 0;  // 0: a seed of its own; any other value repeats the same particles
    Sprite* sprite = nullptr;  // none: soft round dots
    SortingLayer sortingLayer;
    int sortingOrder = 0;
    bool additive = false;     // adds light (sparks, glows) instead of covering

    // ---- control -------------------------------------------------------------------------
    // Starts emitting from the start of a cycle (no effect while already playing).
    void play();
    // Stops emitting; live particles run out their lives unless clearParticles.
    void stop(bool clearParticles = false);
    void clear();
    // From play until stop, or until a finished non-looping system has no particles left.
    bool isPlaying() const { return playing_; }
    // Playing, within its duration, with emission enabled.
    bool isEmitting() const { return playing_ && !finished_ && emissionEnabled; }
    // Emits now, playing or not, up to maxParticles.
    void emit(int count);
    int particleCount() const { return int(particles_.size()); }
    // Restarts the random sequence (tests, replays).
    void setRandomSeed(uint32_t seed);
    // Changes the space; live particles keep their place in the world.
    void setSimulationSpace(SimulationSpace space);

    const std::vector<Particle>& particles() const { return particles_; }
    Vec3 worldPosition(const Particle& p) const;
    // The particle's colour and size now, with the over-lifetime multipliers applied.
    Color currentColor(const Particle& p) const;
    float currentSize(const Particle& p) const;
    // Seconds into the current cycle.
    float cycleTime() const { return time_; }

    // Advances by the given seconds; the Animation system calls it.
    void simulate(float seconds);

    // Hands the live particles to the renderer; the Renderer calls it.
    void collectDrawItems(Renderer& renderer) override;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    float random01();
    float pick(const FloatRange& r) { return r.low + (r.high - r.low) * random01(); }
    void spawn(int count);
    void emitBursts(float from, float to);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool finished_ = false;  // a non-looping cycle has run out
    float time_ = 0;
    double emitDebt_ = 0;    // fractional particles owed by rateOverTime
    uint64_t rng_ = 0;
    bool seeded_ = false;
    bool warnedNoDot_ = false;
    Animation* system_ = nullptr;
    Renderer* renderer_ = nullptr;
};

}  // namespace eng
