#include "platform/core/Noise.h"

#include <cmath>
#include <cstdint>

namespace eng {

namespace {

// A fixed hash in place of a permutation table: same values on every machine and run.
uint32_t hash(int32_t x, int32_t y) {
    uint32_t h = uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u;
    h ^= h >> 13;
    h *= 0x85ebca6bu;
    h ^= h >> 16;
    return h;
}

// One of eight unit-ish gradient directions, dotted with the offset from its lattice point.
float grad(uint32_t h, float dx, float dy) {
    switch (h & 7u) {
        case 0: return dx + dy;
        case 1: return dx - dy;
        case 2: return -dx + dy;
        case 3: return -dx - dy;
        case 4: return dx;
        case 5: return -dx;
        case 6: return dy;
        default: return -dy;
    }
}

float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

}  // namespace

float gradientNoise(float x, float y) {
    float fx = std::floor(x), fy = std::floor(y);
    int32_t ix = int32_t(fx), iy = int32_t(fy);
    float dx = x - fx, dy = y - fy;
    float u = fade(dx), v = fade(dy);
    float n00 = grad(hash(ix, iy), dx, dy);
    float n10 = grad(hash(ix + 1, iy), dx - 1, dy);
    float n01 = grad(hash(ix, iy + 1), dx, dy - 1);
    float n11 = grad(hash(ix + 1, iy + 1), dx - 1, dy - 1);
    float a = n00 + (n10 - n00) * u;
    float b = n01 + (n11 - n01) * u;
    return a + (b - a) * v;
}

}  // namespace eng
