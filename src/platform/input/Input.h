// The game's controls: one axis ("Horizontal") and the buttons that content names in
// settings/input.json (see InputMap), plus keys read by key (A attacks, H hurts a boss in
// testing). The engine only maps them: which key or controller button holds which control is
// the content's.
//
// Fed by:
//   keyboard     the keys the controls file binds
//   controllers  the controller buttons and the stick it binds (any number of controllers)
//   touch        the on-screen controls, through setVirtualAxisSource / setVirtualButton
// Every source counts: a button is held while any source holds it; the axis takes the value of
// largest size among the sources.
//
// The state is taken once, at the start of each frame (before physics), and holds for the
// whole frame. Feeds given after that count from the next frame. A press and release between
// two frames still shows as one frame held.
//
// The device in use is the kind the player pressed last: a key, a controller, or the screen
// (mouse or finger). It starts as touch.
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

#include "platform/input/InputDevice.h"
#include "platform/input/InputFrame.h"
#include "platform/input/InputMap.h"
#include "platform/input/PadButton.h"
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
    // The controls as content binds them (empty when the controls file could not be read).
    const InputMap& controls() const { return map_; }
    // False when settings/input.json is missing or wrong (reported once, as a content error).
    bool controlsLoaded() const { return mapLoaded_; }
    // The kind of device the player used last.
    InputDevice device() const { return device_; }
    // A button by its index in controls(), pressed in this frame / held.
    bool buttonDown(int index) const;
    bool buttonHeld(int index) const;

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
    // A controller's button or stick as if from a controller plugged in (tests and tools).
    void feedPadButton(PadButton button, bool down);
    void feedPadStick(PadStick stick, float value);
    // The mouse or a finger pressed the screen (the interface reports it): touch is in use.
    void notePointerPressed();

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
        uint32_t held = 0;
        uint32_t tapped = 0;  // pressed since the last frame was taken
    };
    struct Pad {
        void* controller = nullptr;  // the window system's controller; none for a fed one
        float sticks[kPadStickCount] = {};
        PadButtonSet held, tapped;
    };

    void onEvent(const SDL_Event& e);
    void handleKey(Key key, bool down);
    void handlePadButton(Pad& pad, PadButton button, bool down);
    void handlePadStick(Pad& pad, PadStick stick, float value);
    void useDevice(InputDevice device);
    InputFrame liveFrame() const;
    void take(const InputFrame& frame);
    void clearTaps();
    std::optional<int> button(std::string_view name) const;
    bool knownAxis(std::string_view name) const;
    void endReplay();
    // Presses, moves or releases the mouse on the interface as the replayed frame says.
    void replayPointer(const InputFrame& frame);

    Engine& engine_;
    bool controllersOpen_ = false;
    InputMap map_;
    bool mapLoaded_ = false;
    InputDevice device_ = InputDevice::Touch;

    // Live sources.
    KeySet keysHeld_, keysTapped_;
    std::map<int, Pad> pads_;  // by instance id
    std::map<std::string, VirtualSource, std::less<>> virtual_;

    // This frame and the last.
    InputFrame raw_;
    KeySet keysNow_, keysBefore_;
    uint32_t buttonsNow_ = 0, buttonsBefore_ = 0, buttonsUpNow_ = 0;
    float horizontal_ = 0;
    // Zeroing and releasing from code, until the player's input changes.
    bool axisZeroed_ = false;
    int axisZeroedAt_ = 0;  // the player's raw direction when zeroed
    uint32_t released_ = 0;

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
