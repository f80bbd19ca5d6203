/*
 * Gathers keyboard, controller, touch and virtual input into one InputFrame per frame, or takes
 * that frame from a replay, and answers reads from it. Events and feeds only change the live held
 * and tapped state; beginFrame merges that state through liveFrame, and take compares the result
 * with the frame before to find presses and releases. Taps are cleared only after the frame is
 * taken, so a press shorter than a frame still counts. setAxisZero and releaseButton mask what
 * readers see but leave raw_ and the recording as the player gave them.
 */
#include "platform/input/Input.h"

#include "platform/interface/Interface.h"
#include "platform/interface/PointerHandler.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/input/EventPump.h"
#include "platform/interface/Interface.h"
#include "platform/interface/PointerHandler.h"

namespace eng {

namespace {
// Must come after the event pump, which registers with 5: the constructor looks the pump up to
// subscribe, and without it no window events would arrive.
const SystemRegistrar<Input> kRegister(10);

// Sticks rest a little off centre; less than this much is no push at all.
constexpr float kStickDeadZone = 0.25f;
// A stick pushed this far counts as its direction's button, and as the player taking up the
// controller.
constexpr float kStickPress = 0.5f;
// Axis values this close to 0 count as 0 for the raw direction.
constexpr float kAxisEpsilon = 1e-3f;
// The controller fed by tests and tools (window system ids are never negative).
constexpr int kFedPad = -1;

// An index outside 0..31 gives an empty mask, so it reads as not held instead of shifting out of
// range: bit(3) is 8, bit(32) is 0.
uint32_t bit(int b) { return b >= 0 && b < 32 ? uint32_t(1u << b) : 0u; }

// Drops the size and keeps the sign: 0.3 gives 1, -0.3 gives -1, and 0.0005 gives 0.
int direction(float v) { return v > kAxisEpsilon ? 1 : v < -kAxisEpsilon ? -1 : 0; }

// The letter and digit arithmetic needs Key to list A to Z and Num0 to Num9 in order without gaps,
// as SDL's key codes do; SDLK_c becomes Key::A + 2.
std::optional<Key> keyFromSdl(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return Key(int(Key::A) + int(k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return Key(int(Key::Num0) + int(k - SDLK_0));
    switch (k) {
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Return;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_TAB: return Key::Tab;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftCtrl;
        case SDLK_RCTRL: return Key::RightCtrl;
        default: return std::nullopt;
    }
}

// The left stick's directions are pad buttons too but have no SDL button; liveFrame sets them from
// the stick's position.
std::optional<PadButton> padButtonFromSdl(uint8_t b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::South;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::East;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::West;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::North;
        case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE: return PadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
        default: return std::nullopt;
    }
}

// Axes other than the two sticks, such as the triggers, give nothing, and onEvent then ignores the
// motion.
std::optional<PadStick> padStickFromSdl(uint8_t a) {
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX: return PadStick::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY: return PadStick::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX: return PadStick::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY: return PadStick::RightY;
        default: return std::nullopt;
    }
}

bool anyKey(const KeySet& keys, const std::vector<Key>& bound) {
    for (Key k : bound)
        if (keys.test(size_t(k))) return true;
    return false;
}

bool anyPad(const PadButtonSet& pads, const std::vector<PadButton>& bound) {
    for (PadButton b : bound)
        if (pads.test(size_t(b))) return true;
    return false;
}
}  // namespace

// The order matters: the controls are loaded before the replay, because the replay is read against
// map_.
Input::Input(Engine& engine) : engine_(engine) {
    engine.provide<Input>(this);
    const EngineConfig& config = engine.config();
    if (EventPump* pump = engine.service<EventPump>(); pump && pump->active()) {
        pump->subscribe([this](const SDL_Event& e) { onEvent(e); });
        // Controllers plugged in already arrive as "added" events on the first poll.
        controllersOpen_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    }
    {
        std::string error;
        if (auto map = InputMap::load(config.contentDir, error)) {
            map_ = std::move(*map);
            mapLoaded_ = true;
        } else {
            log::error(error);
        }
    }
    recordingOn_ = !config.recordPath.empty();
    if (!config.replayPath.empty()) {
        std::string error;
        replay_ = InputReplay::load(config.replayPath, map_, error);
        // With a window the run goes on with live input, since replay_ stays empty.
        if (!replay_) {
            log::error(error);
            replayFailed_ = true;
            // A headless replay run exists only to play the replay: nothing to do without it.
            if (config.headless) engine.requestQuit();
        }
    }
}

// Controllers are closed before their SDL subsystem quits. The recording is written only here, so
// a run that ends without destroying this object leaves no file.
Input::~Input() {
    for (auto& [id, pad] : pads_)
        if (pad.controller) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad.controller));
    pads_.clear();
    if (controllersOpen_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (recordingOn_) {
        std::string error;
        const std::string& path = engine_.config().recordPath;
        if (recording_.save(path, map_, error)) log::info("recorded " + std::to_string(recording_.frameCount()) + " frames of input to " + path);
        else log::error(error);
    }
    // Withdraws the service only if it is still this object, so that a replacement registered
    // later stays in place.
    if (engine_.service<Input>() == this) engine_.provide<Input>(nullptr);
}

// ---- reading ----------------------------------------------------------------------------

bool Input::knownAxis(std::string_view name) const {
    // An axis without a name matches no query, not even an empty one.
    if (!map_.axis().name.empty() && name == map_.axis().name) return true;
    // insert reports true only the first time, so game code asking for a wrong name every frame
    // logs it once.
    if (warnedNames_.insert(std::string(name)).second)
        log::error("input: there is no axis '" + std::string(name) + "' (the axis is '" + map_.axis().name + "')");
    return false;
}

// For an unknown name the callers read "not held" or do nothing.
std::optional<int> Input::button(std::string_view name) const {
    if (auto b = map_.buttonIndex(name)) return b;
    if (warnedNames_.insert(std::string(name)).second)
        log::error("input: there is no button '" + std::string(name) + "' (buttons are " + map_.buttonList() + ")");
    return std::nullopt;
}

// Held now and not in the frame before: with 01 before and 11 now, only the second button counts
// as pressed.
bool Input::buttonDown(int index) const { return buttonsNow_ & ~buttonsBefore_ & bit(index); }
bool Input::buttonHeld(int index) const { return buttonsNow_ & bit(index); }

// A stick at 0.3 reads 1 here and 0.3 from getAxis.
float Input::getAxisRaw(std::string_view axis) const {
    if (!knownAxis(axis) || axisZeroed_) return 0;
    return float(direction(horizontal_));
}

float Input::getAxis(std::string_view axis) const {
    if (!knownAxis(axis) || axisZeroed_) return 0;
    return horizontal_;
}

bool Input::getButtonDown(std::string_view name) const {
    auto b = button(name);
    return b && (buttonsNow_ & ~buttonsBefore_ & bit(*b));
}
bool Input::getButton(std::string_view name) const {
    auto b = button(name);
    return b && (buttonsNow_ & bit(*b));
}
// Uses its own mask because releaseButton can raise an "up" in the middle of a frame, even for a
// button pressed in that same frame, which buttonsBefore_ would not show.
bool Input::getButtonUp(std::string_view name) const {
    auto b = button(name);
    return b && (buttonsUpNow_ & bit(*b));
}

// The range check comes first because Key::Count is no valid index into the sets.
bool Input::getKeyDown(Key key) const { return key < Key::Count && keysNow_.test(size_t(key)) && !keysBefore_.test(size_t(key)); }
bool Input::getKey(Key key) const { return key < Key::Count && keysNow_.test(size_t(key)); }
bool Input::getKeyUp(Key key) const { return key < Key::Count && !keysNow_.test(size_t(key)) && keysBefore_.test(size_t(key)); }

void Input::setAxisZero(std::string_view axis) {
    if (!knownAxis(axis)) return;
    axisZeroed_ = true;
    // Takes the player's direction, not the value readers see, for take to compare with. Zeroed at
    // 0.8, the axis stays 0 while the stick drops to 0.4, and comes back once it is centred or
    // pushed left.
    axisZeroedAt_ = direction(raw_.horizontal);
}

// Takes effect at once: code that reads the button later in this frame already sees it up.
void Input::releaseButton(std::string_view name) {
    auto b = button(name);
    if (!b) return;
    uint32_t m = bit(*b);
    if (buttonsNow_ & m) buttonsUpNow_ |= m;
    buttonsNow_ &= ~m;
    // Masks only a button the player is really holding; otherwise the next true press would be
    // swallowed.
    if (raw_.buttons & m) released_ |= m;
}

// ---- feeding ----------------------------------------------------------------------------

void Input::setVirtualAxisSource(std::string_view source, float value, std::string_view axis) {
    if (!knownAxis(axis)) return;
    auto it = virtual_.find(source);
    if (it == virtual_.end()) it = virtual_.emplace(std::string(source), VirtualSource{}).first;
    // NaN would pass through clamp unchanged, so a value that isn't finite counts as letting go.
    it->second.horizontal = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
}

void Input::setVirtualButton(std::string_view source, std::string_view name, bool down) {
    auto b = button(name);
    if (!b) return;
    auto it = virtual_.find(source);
    if (it == virtual_.end()) it = virtual_.emplace(std::string(source), VirtualSource{}).first;
    VirtualSource& s = it->second;
    uint32_t m = bit(*b);
    // Only the change from up to down is a tap, so a source may repeat "down" each frame. A down
    // and up between two frames clears held but leaves tapped for liveFrame.
    if (down && !(s.held & m)) s.tapped |= m;
    s.held = down ? s.held | m : s.held & ~m;
}

void Input::clearVirtualSource(std::string_view source) {
    auto it = virtual_.find(source);
    // This also drops a tap that no frame has taken yet.
    if (it != virtual_.end()) virtual_.erase(it);
}

void Input::feedKey(Key key, bool down) {
    if (key < Key::Count) handleKey(key, down);
}

void Input::feedPadButton(PadButton button, bool down) {
    // The fed pad is created on first use and has no SDL controller, so there is nothing to close
    // for it later.
    if (button < PadButton::Count) handlePadButton(pads_[kFedPad], button, down);
}

void Input::feedPadStick(PadStick stick, float value) {
    if (stick < PadStick::Count) handlePadStick(pads_[kFedPad], stick, std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f);
}

void Input::notePointerPressed() { useDevice(InputDevice::Touch); }

void Input::useDevice(InputDevice device) {
    // A replay says itself which device was in use; the desk's own presses do not count.
    if (!replay_) device_ = device;
}

void Input::handleKey(Key key, bool down) {
    size_t i = size_t(key);
    // The old held state must be tested before the next line overwrites it, or no press would look
    // new.
    if (down && !keysHeld_.test(i)) keysTapped_.set(i);
    keysHeld_.set(i, down);
    if (down) useDevice(InputDevice::Keyboard);
}

void Input::handlePadButton(Pad& p, PadButton button, bool down) {
    size_t i = size_t(button);
    if (down && !p.held.test(i)) p.tapped.set(i);
    p.held.set(i, down);
    if (down) useDevice(InputDevice::Gamepad);
}

// Values outside the dead zone are kept as they are, not rescaled: 0.2 is stored as 0, 0.3 as 0.3.
// Only a push beyond 0.5 changes the device in use, so a slightly moved stick doesn't take over
// from the keyboard.
void Input::handlePadStick(Pad& p, PadStick stick, float v) {
    p.sticks[int(stick)] = std::fabs(v) < kStickDeadZone ? 0 : v;
    if (std::fabs(v) > kStickPress) useDevice(InputDevice::Gamepad);
}

void Input::onEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A repeat is no new press. After a focus loss has cleared the held keys, it would
            // otherwise count as one.
            if (e.key.repeat) return;
            if (auto k = keyFromSdl(e.key.keysym.sym)) handleKey(*k, e.type == SDL_KEYDOWN);
            return;
        case SDL_WINDOWEVENT:
            // Keys let go while the window was away never send their "up".
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) keysHeld_.reset();
            return;
        // Only the device is noted here; the pointer's state and position come from the interface
        // in liveFrame.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_FINGERDOWN:
            useDevice(InputDevice::Touch);
            return;
        case SDL_CONTROLLERDEVICEADDED: {
            // When a controller is added, SDL gives its device index, while later events carry the
            // instance id. pads_ is keyed by the instance id, so it is looked up first.
            SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(e.cdevice.which);
            if (pads_.count(id)) return;
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) pads_[int(id)].controller = c;
            return;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = pads_.find(e.cdevice.which);
            if (it == pads_.end()) return;
            if (it->second.controller) SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second.controller));
            // The pad's held buttons go with it, so they read as let go in the next frame unless
            // another source holds them.
            pads_.erase(it);
            return;
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto it = pads_.find(e.caxis.which);
            auto stick = padStickFromSdl(e.caxis.axis);
            if (it == pads_.end() || !stick) return;
            // SDL's range is -32768..32767, so the lowest value divides to just under -1 and needs
            // the clamp.
            handlePadStick(it->second, *stick, std::clamp(float(e.caxis.value) / 32767.0f, -1.0f, 1.0f));
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto it = pads_.find(e.cbutton.which);
            if (it == pads_.end()) return;
            if (auto b = padButtonFromSdl(e.cbutton.button)) handlePadButton(it->second, *b, e.type == SDL_CONTROLLERBUTTONDOWN);
            return;
        }
        default: return;
    }
}

// ---- the frame --------------------------------------------------------------------------

InputFrame Input::liveFrame() const {
    InputFrame f;
    float h = 0;
    auto consider = [&](float v) {
        // The comparison is strict, so at equal size the source considered first wins: keyboard,
        // then pads by id, then virtual sources by name.
        if (std::fabs(v) > std::fabs(h)) h = v;
    };
    f.keys = keysHeld_ | keysTapped_;
    const InputMap::Axis& axis = map_.axis();
    // Opposite keys held together cancel to 0, which leaves the axis to any other source.
    consider(float(anyKey(f.keys, axis.positiveKeys)) - float(anyKey(f.keys, axis.negativeKeys)));
    PadButtonSet pads;
    for (const auto& [id, p] : pads_) {
        // Works on a copy, so the stick directions added below are worked out afresh each frame
        // and never stay behind in held.
        PadButtonSet s = p.held | p.tapped;
        float lx = p.sticks[int(PadStick::LeftX)], ly = p.sticks[int(PadStick::LeftY)];
        s.set(size_t(PadButton::LeftStickLeft), lx < -kStickPress);
        s.set(size_t(PadButton::LeftStickRight), lx > kStickPress);
        // SDL's vertical stick axis grows downwards, so up is negative.
        s.set(size_t(PadButton::LeftStickUp), ly < -kStickPress);
        s.set(size_t(PadButton::LeftStickDown), ly > kStickPress);
        if (axis.stick) consider(p.sticks[int(*axis.stick)]);
        consider(float(anyPad(s, axis.positivePad)) - float(anyPad(s, axis.negativePad)));
        pads |= s;
    }
    for (int i = 0; i < map_.buttonCount(); ++i)
        if (anyKey(f.keys, map_.button(i).keys) || anyPad(pads, map_.button(i).pad)) f.setHeld(i, true);
    for (const auto& [name, s] : virtual_) {
        consider(s.horizontal);
        // Virtual sources store button masks by index already and need no key or pad mapping.
        f.buttons |= s.held | s.tapped;
    }
    f.horizontal = std::clamp(h, -1.0f, 1.0f);
    // The mouse on the interface, so that a recording replays its taps on menus.
    if (const Interface* ui = engine_.service<Interface>(); ui && ui->pointerDown(kMousePointer)) {
        // The position is kept as a fraction of the screen so that a replay fits another size: x
        // 320 of 1280 is 0.25, which lands at 480 on a screen 1920 wide.
        Vec2 screen = ui->screenSize(), at = ui->pointerPosition(kMousePointer);
        if (screen.x > 0 && screen.y > 0) {
            f.pointerDown = true;
            f.pointerX = std::clamp(at.x / screen.x, 0.0f, 1.0f);
            f.pointerY = std::clamp(at.y / screen.y, 0.0f, 1.0f);
        }
    }
    return f;
}

void Input::replayPointer(const InputFrame& f) {
    Interface* ui = engine_.service<Interface>();
    // Injects only a change: a press, a release, or a move while pressed. The position of a frame
    // with the pointer up is ignored.
    if (!ui || (f.pointerDown == replayPointerDown_ && (!f.pointerDown || (f.pointerX == replayPointerAt_.x && f.pointerY == replayPointerAt_.y))))
        return;
    // Frames with the pointer up carry no position, so the release is sent where the pointer was
    // last down.
    if (f.pointerDown) replayPointerAt_ = {f.pointerX, f.pointerY};
    replayPointerDown_ = f.pointerDown;
    Vec2 screen = ui->screenSize();
    ui->injectPointer(kMousePointer, {replayPointerAt_.x * screen.x, replayPointerAt_.y * screen.y}, f.pointerDown);
}

void Input::take(const InputFrame& f) {
    // Must run before raw_ is overwritten, because new presses are found by comparing with the
    // previous frame.
    if (replay_) {
        // The device in use, as the recorded presses tell it: a pointer pressed is the screen,
        // a new key the keyboard, a button pressed by neither a controller.
        if (f.pointerDown && !raw_.pointerDown) device_ = InputDevice::Touch;
        else if ((f.keys & ~raw_.keys).any()) device_ = InputDevice::Keyboard;
        else if ((f.buttons & ~raw_.buttons) && f.keys.none() && !f.pointerDown) device_ = InputDevice::Gamepad;
    }
    raw_ = f;
    // Zeroing and releasing from code hold until the player's own input changes.
    if (axisZeroed_ && direction(f.horizontal) != axisZeroedAt_) axisZeroed_ = false;
    // A bit drops out once the player lets the button go, so the next press is seen again.
    released_ &= f.buttons;
    horizontal_ = f.horizontal;
    // buttonsNow_ already lacks what releaseButton took away during the last frame, so its "up"
    // isn't reported a second time below.
    buttonsBefore_ = buttonsNow_;
    buttonsNow_ = f.buttons & ~released_;
    buttonsUpNow_ = buttonsBefore_ & ~buttonsNow_;
    keysBefore_ = keysNow_;
    keysNow_ = f.keys;
}

void Input::clearTaps() {
    keysTapped_.reset();
    for (auto& [id, p] : pads_) p.tapped.reset();
    for (auto& [name, s] : virtual_) s.tapped = 0;
}

// framesTaken_ is still the index of the frame being taken and grows only at the end. The taps are
// cleared during a replay too, so live presses made meanwhile don't all show when it ends.
void Input::beginFrame() {
    InputFrame f = replay_ ? replay_->frame(framesTaken_) : liveFrame();
    if (replay_) replayPointer(f);
    take(f);
    if (recordingOn_) recording_.append(f);
    clearTaps();
    ++framesTaken_;
}

void Input::endFrame() {
    // Checked at the end of the frame so that the last recorded frame is played in full: with 3
    // frames, the replay ends once frame 2 has run.
    if (replay_ && framesTaken_ >= replay_->frameCount()) endReplay();
}

void Input::endReplay() {
    Scene* scene = engine_.activeScene();
    log::info("replay ended at frame " + std::to_string(framesTaken_) + " in scene " + (scene ? scene->name() : std::string("(none)")));
    // From the next frame on, beginFrame takes live input again; framesTaken_ keeps counting.
    replay_.reset();
    if (engine_.config().headless) engine_.requestQuit();
}

}  // namespace eng
