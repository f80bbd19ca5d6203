// Puts the whole run on the invariant culture: "." as the decimal point and no grouping for
// every number the game writes or reads (time texts, saved values and their checks), whatever
// the player's locale is.
#pragma once

class FixCultureRuntime {
public:
    // Once, first thing when the application starts, before any other thread runs.
    static void FixCulture();
};
