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
const SystemRegistrar<Input> kRegister(10);

constexpr std::string_view kHorizontal = "Horizontal";
// Sticks rest a little off centre; less than this much is no push at all.
constexpr float kStickDeadZone = 0.25f;
// Axis values this close to 0 count as 0 for the raw direction.
constexpr float kAxisEpsilon = 1e-3f;

uint8_t bit(VirtualButton b) { return uint8_t(1u << int(b)); }

int direction(float v) { return v > kAxisEpsilon ? 1 : v < -kAxisEpsilon ? -1 : 0; }

std::optional<Key> keyFromSdl(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return Key(int(Key::A) + int(k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return Key(int(Key::Num0) + int(k - SDLK_0));
    switch (k) {
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN: return Key::Return;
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

std::optional<VirtualButton> padButton(uint8_t b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return VirtualButton::Jump;   // south
        case SDL_CONTROLLER_BUTTON_X: return VirtualButton::Kick;   // west
        case SDL_CONTROLLER_BUTTON_START: return VirtualButton::Pause;
        default: return std::nullopt;
    }
}

// The keyboard's share of the controls.
void addKeyboard(const KeySet& keys, InputFrame& f, float& horizontal) {
    auto on = [&](Key k) { return keys.test(size_t(k)); };
    float h = float(on(Key::Right)) - float(on(Key::Left));
    if (std::fabs(h) > std::fabs(horizontal)) horizontal = h;
    if (on(Key::Space) || on(Key::Up)) f.setHeld(VirtualButton::Jump, true);
    if (on(Key::X)) f.setHeld(VirtualButton::Kick, true);
    if (on(Key::Escape) || on(Key::P)) f.setHeld(VirtualButton::Pause, true);
}
}  // namespace

Input::Input(Engine& engine) : engine_(engine) {
    engine.provide<Input>(this);
    const EngineConfig& config = engine.config();
    if (EventPump* pump = engine.service<EventPump>(); pump && pump->active()) {
        pump->subscribe([this](const SDL_Event& e) { onEvent(e); });
        // Controllers plugged in already arrive as "added" events on the first poll.
        controllersOpen_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    }
    recordingOn_ = !config.recordPath.empty();
    if (!config.replayPath.empty()) {
        std::string error;
        replay_ = InputReplay::load(config.replayPath, error);
        if (!replay_) {
            log::error(error);
            replayFailed_ = true;
            // A headless replay run exists only to play the replay: nothing to do without it.
            if (config.headless) engine.requestQuit();
        }
    }
}

Input::~Input() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad.controller));
    pads_.clear();
    if (controllersOpen_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (recordingOn_) {
        std::string error;
        const std::string& path = engine_.config().recordPath;
        if (recording_.save(path, error)) log::info("recorded " + std::to_string(recording_.frameCount()) + " frames of input to " + path);
        else log::error(error);
    }
    if (engine_.service<Input>() == this) engine_.provide<Input>(nullptr);
}

// ---- reading ----------------------------------------------------------------------------

bool Input::knownAxis(std::string_view name) const {
    if (name == kHorizontal) return true;
    if (warnedNames_.insert(std::string(name)).second) log::error("input: there is no axis '" + std::string(name) + "' (the axis is Horizontal)");
    return false;
}

std::optional<VirtualButton> Input::button(std::string_view name) const {
    if (auto b = buttonFromName(name)) return b;
    if (warnedNames_.insert(std::string(name)).second)
        log::error("input: there is no button '" + std::string(name) + "' (buttons are Jump, Kick and Pause)");
    return std::nullopt;
}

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
bool Input::getButtonUp(std::string_view name) const {
    auto b = button(name);
    return b && (buttonsUpNow_ & bit(*b));
}

bool Input::getKeyDown(Key key) const { return key < Key::Count && keysNow_.test(size_t(key)) && !keysBefore_.test(size_t(key)); }
bool Input::getKey(Key key) const { return key < Key::Count && keysNow_.test(size_t(key)); }
bool Input::getKeyUp(Key key) const { return key < Key::Count && !keysNow_.test(size_t(key)) && keysBefore_.test(size_t(key)); }

void Input::setAxisZero(std::string_view axis) {
    if (!knownAxis(axis)) return;
    axisZeroed_ = true;
    axisZeroedAt_ = direction(raw_.horizontal);
}

void Input::releaseButton(std::string_view name) {
    auto b = button(name);
    if (!b) return;
    uint8_t m = bit(*b);
    if (buttonsNow_ & m) buttonsUpNow_ |= m;
    buttonsNow_ &= uint8_t(~m);
    if (raw_.buttons & m) released_ |= m;
}

// ---- feeding ----------------------------------------------------------------------------

void Input::setVirtualAxisSource(std::string_view source, float value, std::string_view axis) {
    if (!knownAxis(axis)) return;
    auto it = virtual_.find(source);
    if (it == virtual_.end()) it = virtual_.emplace(std::string(source), VirtualSource{}).first;
    it->second.horizontal = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
}

void Input::setVirtualButton(std::string_view source, std::string_view name, bool down) {
    auto b = button(name);
    if (!b) return;
    auto it = virtual_.find(source);
    if (it == virtual_.end()) it = virtual_.emplace(std::string(source), VirtualSource{}).first;
    VirtualSource& s = it->second;
    uint8_t m = bit(*b);
    if (down && !(s.held & m)) s.tapped |= m;
    s.held = uint8_t(down ? s.held | m : s.held & ~m);
}

void Input::clearVirtualSource(std::string_view source) {
    auto it = virtual_.find(source);
    if (it != virtual_.end()) virtual_.erase(it);
}

void Input::feedKey(Key key, bool down) {
    if (key < Key::Count) handleKey(key, down);
}

void Input::handleKey(Key key, bool down) {
    size_t i = size_t(key);
    if (down && !keysHeld_.test(i)) keysTapped_.set(i);
    keysHeld_.set(i, down);
}

void Input::onEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) return;
            if (auto k = keyFromSdl(e.key.keysym.sym)) handleKey(*k, e.type == SDL_KEYDOWN);
            return;
        case SDL_WINDOWEVENT:
            // Keys let go while the window was away never send their "up".
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) keysHeld_.reset();
            return;
        case SDL_CONTROLLERDEVICEADDED: {
            SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(e.cdevice.which);
            if (pads_.count(id)) return;
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) pads_[id].controller = c;
            return;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = pads_.find(e.cdevice.which);
            if (it == pads_.end()) return;
            SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second.controller));
            pads_.erase(it);
            return;
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto it = pads_.find(e.caxis.which);
            if (it == pads_.end() || e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX) return;
            float v = std::clamp(float(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
            it->second.stick = std::fabs(v) < kStickDeadZone ? 0 : v;
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto it = pads_.find(e.cbutton.which);
            if (it == pads_.end()) return;
            Pad& p = it->second;
            bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_LEFT) p.left = down;
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_RIGHT) p.right = down;
            if (auto b = padButton(e.cbutton.button)) {
                uint8_t m = bit(*b);
                if (down && !(p.held & m)) p.tapped |= m;
                p.held = uint8_t(down ? p.held | m : p.held & ~m);
            }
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
        if (std::fabs(v) > std::fabs(h)) h = v;
    };
    f.keys = keysHeld_ | keysTapped_;
    addKeyboard(f.keys, f, h);
    for (const auto& [id, p] : pads_) {
        consider(p.stick);
        consider(float(p.right) - float(p.left));
        f.buttons |= p.held | p.tapped;
    }
    for (const auto& [name, s] : virtual_) {
        consider(s.horizontal);
        f.buttons |= s.held | s.tapped;
    }
    f.horizontal = std::clamp(h, -1.0f, 1.0f);
    // The mouse on the interface, so that a recording replays its taps on menus.
    if (const Interface* ui = engine_.service<Interface>(); ui && ui->pointerDown(kMousePointer)) {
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
    if (!ui || (f.pointerDown == replayPointerDown_ && (!f.pointerDown || (f.pointerX == replayPointerAt_.x && f.pointerY == replayPointerAt_.y))))
        return;
    if (f.pointerDown) replayPointerAt_ = {f.pointerX, f.pointerY};
    replayPointerDown_ = f.pointerDown;
    Vec2 screen = ui->screenSize();
    ui->injectPointer(kMousePointer, {replayPointerAt_.x * screen.x, replayPointerAt_.y * screen.y}, f.pointerDown);
}

void Input::take(const InputFrame& f) {
    raw_ = f;
    // Zeroing and releasing from code hold until the player's own input changes.
    if (axisZeroed_ && direction(f.horizontal) != axisZeroedAt_) axisZeroed_ = false;
    released_ &= f.buttons;
    horizontal_ = f.horizontal;
    buttonsBefore_ = buttonsNow_;
    buttonsNow_ = f.buttons & uint8_t(~released_);
    buttonsUpNow_ = buttonsBefore_ & uint8_t(~buttonsNow_);
    keysBefore_ = keysNow_;
    keysNow_ = f.keys;
}

void Input::clearTaps() {
    keysTapped_.reset();
    for (auto& [id, p] : pads_) p.tapped = 0;
    for (auto& [name, s] : virtual_) s.tapped = 0;
}

void Input::beginFrame() {
    InputFrame f = replay_ ? replay_->frame(framesTaken_) : liveFrame();
    if (replay_) replayPointer(f);
    take(f);
    if (recordingOn_) recording_.append(f);
    clearTaps();
    ++framesTaken_;
}

void Input::endFrame() {
    if (replay_ && framesTaken_ >= replay_->frameCount()) endReplay();
}

void Input::endReplay() {
    Scene* scene = engine_.activeScene();
    log::info("replay ended at frame " + std::to_string(framesTaken_) + " in scene " + (scene ? scene->name() : std::string("(none)")));
    replay_.reset();
    if (engine_.config().headless) engine_.requestQuit();
}

}  // namespace eng
