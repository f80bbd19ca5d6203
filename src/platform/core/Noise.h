// Smooth gradient noise for motion that should wander rather than jitter (camera shake).
#pragma once

namespace eng {

// Two-dimensional gradient (Perlin) noise: about -1..1, 0 at every integer lattice point, and
// smooth in between. Deterministic: the same arguments always give the same value.
float gradientNoise(float x, float y);

}  // namespace eng
