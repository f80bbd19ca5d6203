// The game's controls: the virtual axis "Horizontal" and the virtual buttons "Jump", "Kick" and
// "Pause", plus a few keys read by key (A attacks, H hurts a boss in testing).
//
// Fed by:
//   keyboard     Left/Right arrows move; Space and Up jump; X kicks; Escape and P pause
//   controllers  left stick and d-pad move; south button jumps, west kicks, start pauses
//   touch        the on-screen controls, through setVirtualAxisSource / setVirtualButton
// Every source counts: a button is held while any source holds it; the axis takes the value of
// largest size among the sources.
//
// The state is taken once, at the start of each frame (before physics), and holds for the
// whole frame. Feeds given after that count from the next frame. A press and release between
// two frames still shows as one frame held.
//
// Replays: with EngineConfig::replayPath set, live input is ignored and the recorded frames are
// fed one by one; when they run out the run logs "replay ended at frame N in scene S" and, when
// headless, asks the engine to quit. With recordPath set, every frame's state is written to that
// file when the engine shuts down. See InputReplay for the file.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputFrame.h"
#include "platform/core/Math.h"
#include "platform/input/InputReplay.h"
#include "platform/input/Key.h"
#include "platform/core/System.h"

union SDL_Event;

namespace eng {

class Engine;

class Input : public System {
public:
    explicit Input(Engine& engine);
    ~Input() override;


    // ---- reading (game code) ------------------------------------------------------------
    // The axis by name ("Horizontal"): -1, 0 or 1 (raw: no smoothing, a dead zone on sticks).
    float getAxisRaw(std::string_view axis) const;
    // The same axis with a stick's analogue value, -1..1.
    float getAxis(std::string_view axis) const;
    // Pressed in this frame / held in this frame / let go in this frame.
    bool getButtonDown(std::string_view button) const;
    bool getButton(std::string_view button) const;
    bool getButtonUp(std::string_view button) const;
    bool getKeyDown(Key key) const;
    bool getKey(Key key) const;
    bool getKeyUp(Key key) const;

    // Makes the axis read 0 from now on, until the player's input on it changes: a held key
    // or stick stays ignored until it is let go (or turned the other way) and used again.
    void setAxisZero(std::string_view axis);
    // Lets the button go from now on (an "up" in this frame if it was held); while the player
    // keeps holding it, it stays released, until it is let go and pressed again.
    void releaseButton(std::string_view button);

    // ---- feeding (touch controls, tests) ------------------------------------------------
    // The value one named source gives the axis (-1..1; 0 when it lets go).
    void setVirtualAxisSource(std::string_view source, float value, std::string_view axis = "Horizontal");
    // One named source holding or letting go of a button.
    void setVirtualButton(std::string_view source, std::string_view button, bool down);
    // A source goes away (a hidden touch control): everything it held is let go.
    void clearVirtualSource(std::string_view source);
    // A key as if from the keyboard, mapped like one (tests and tools: headless runs get no
    // window events).
    void feedKey(Key key, bool down);

    // ---- replays ------------------------------------------------------------------------
    bool replaying() const { return replay_.has_value(); }
    // The replay file could not be read (reported once; the run goes on with live input).
    bool replayFailed() const { return replayFailed_; }
    int64_t replayLength() const { return replay_ ? replay_->frameCount() : 0; }
    // Frames taken since the engine started (the index of the next frame).
    int64_t framesTaken() const { return framesTaken_; }
    const InputReplay& recording() const { return recording_; }
    // The controls' state of this frame as the player gave it.
    const InputFrame& rawFrame() const { return raw_; }

    void beginFrame() override;
    void endFrame() override;

private:
    struct VirtualSource {
        float horizontal = 0;
        uint8_t held = 0;
        uint8_t tapped = 0;  // pressed since the last frame was taken
    };
    struct Pad {
        void* controller = nullptr;  // the window system's controller
        float stick = 0;
        bool left = false, right = false;
        uint8_t held = 0, tapped = 0;
    };

    void onEvent(const SDL_Event& e);
    void handleKey(Key key, bool down);
    InputFrame liveFrame() const;
    void take(const InputFrame& frame);
    void clearTaps();
    std::optional<VirtualButton> button(std::string_view name) const;
    bool knownAxis(std::string_view name) const;
    void endReplay();
    // Presses, moves or releases the mouse on the interface as the replayed frame says.
    void replayPointer(const InputFrame& frame);

    Engine& engine_;
    bool controllersOpen_ = false;

    // Live sources.
    KeySet keysHeld_, keysTapped_;
    std::map<int, Pad> pads_;  // by instance id
    std::map<std::string, VirtualSource, std::less<>> virtual_;

    // This frame and the last.
    InputFrame raw_;
    KeySet keysNow_, keysBefore_;
    uint8_t buttonsNow_ = 0, buttonsBefore_ = 0, buttonsUpNow_ = 0;
    float horizontal_ = 0;
    // Zeroing and releasing from code, until the player's input changes.
    bool axisZeroed_ = false;
    int axisZeroedAt_ = 0;  // the player's raw direction when zeroed
    uint8_t released_ = 0;

    // Replay and recording.
    std::optional<InputReplay> replay_;
    bool replayFailed_ = false;
    bool recordingOn_ = false;
    InputReplay recording_;
    int64_t framesTaken_ = 0;
    bool replayPointerDown_ = false;
    Vec2 replayPointerAt_;  // fractions of the screen
    mutable std::set<std::string, std::less<>> warnedNames_;
};

}  // namespace eng
