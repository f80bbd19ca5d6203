// Fits a panel designed for a 16:9 screen to a narrower one while it is open. On a narrow
// screen (aspect / defaultAspect below 1) Scale either changes the canvas's match (canvases
// not designed at 800 by 600) or moves an 800 by 600 canvas to the 1280 by 720 reference;
// ReScale undoes whichever was done. On other screens none of these changes anything.
#pragma once
#include "platform/interface/CanvasScaler.h"
#include "platform/core/Engine.h"

class MenuScaler : public eng::Component {
public:
    float defaultAspect = 1.7777778f;  // width / height the interface was designed for

    // Fits the panel with match 0.
    void Scale();
    // Fits the panel; canvases not at the 800 by 600 reference get match `scale` (0..1).
    void Scale(float scale);
    // With check: always the 1280 by 720 reference with match `scale`. Without: Scale(scale).
    void Scale(float scale, bool check);
    // Undoes the fitting: the 800 by 600 reference back at once, or match 1 after 0.7 s of
    // real time (so also while the game is paused).
    void ReScale();

    // The last Scale swapped the reference resolution rather than changing the match.
    bool swappedReference() const { return refRos; }

    // Width / height of the screen the main camera shows.
    static float screenAspect(eng::Engine& engine);
    // True when a screen of this aspect is narrower than the designed one.
    static bool isNarrow(eng::Engine& engine, float designedAspect);

private:
    eng::Routine match(float target);
    eng::CanvasScaler* findCanvas();

    eng::Handle<eng::CanvasScaler> canvas;
    bool refRos = false;
};
