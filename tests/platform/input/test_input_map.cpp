// The controls come from content: bad files are one clear content error, and the engine maps
// whatever keys and controller buttons the file binds, nothing of its own.
#include <fstream>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputMap.h"
#include "platform/interface/Interface.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

// Each case breaks one rule of the controls file. The parser must return nothing and fill in an
// error that starts with the file's name and contains the expected message. Misspelt names such as
// 'Rigth' are deliberate, since the error has to repeat the text it refused.
TEST(InputMapFile, BadFilesGiveOneContentErrorNamingTheField) {
    struct Case {
        const char* json;
        // Only a part of the error, so a case can check the field and the reason without fixing
        // the whole wording.
        const char* message;
    } cases[] = {
        {"{", "not valid JSON"},
        {"[]", "must be an object"},
        {R"({"buttons":[{"name":"Jump"}]})", "field 'axes': is missing"},
        {R"({"axes":[],"buttons":[{"name":"Jump"}]})", "field 'axes': must list exactly one axis"},
        {R"({"axes":[{"name":"H"},{"name":"V"}],"buttons":[{"name":"Jump"}]})", "exactly one axis"},
        {R"({"axes":[{"name":""}],"buttons":[{"name":"Jump"}]})", "field 'axes[0].name': must not be empty"},
        {R"({"axes":[{"name":"H","positiveKeys":["Rigth"]}],"buttons":[{"name":"Jump"}]})", "field 'axes[0].positiveKeys[0]': unknown key 'Rigth'"},
        {R"({"axes":[{"name":"H","stick":"Middle"}],"buttons":[{"name":"Jump"}]})", "unknown stick axis 'Middle'"},
        {R"({"axes":[{"name":"H","negativePad":"DpadLeft"}],"buttons":[{"name":"Jump"}]})", "field 'axes[0].negativePad': must be a list"},
        {R"({"axes":[{"name":"H"}]})", "field 'buttons': is missing"},
        {R"({"axes":[{"name":"H"}],"buttons":[]})", "field 'buttons': must be a list"},
        {R"({"axes":[{"name":"H"}],"buttons":[{"keys":["A"]}]})", "field 'buttons[0].name': is missing"},
        {R"({"axes":[{"name":"H"}],"buttons":[{"name":"Jump","pad":["Triangle"]}]})", "field 'buttons[0].pad[0]': unknown controller button 'Triangle'"},
        {R"({"axes":[{"name":"H"}],"buttons":[{"name":"Jump"},{"name":"Jump"}]})", "field 'buttons[1].name': a second button named 'Jump'"},
        {R"({"axes":[{"name":"H"}],"buttons":[{"name":"Jump,Kick"}]})", "not a usable name"},
        {R"({"axes":[{"name":"H"}],"buttons":[{"name":"Jump","keys":[7]}]})", "field 'buttons[0].keys[0]': must be a text"},
        {R"({"axes":[{"name":"H"}],"buttons":[{"name":"Jump"}],"menus":{"press":["Submit"]}})", "field 'menus.press[0]': no button named 'Submit'"},
        {R"({"axes":[{"name":"H"}],"buttons":[{"name":"Jump"}],"menus":{"up":"Jump","back":"Jump"}})", "field 'menus.back': must be a list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        // The text comes from the first argument. The path is there to be named in the error,
        // which the next check looks for at position 0.
        EXPECT_FALSE(InputMap::parse(c.json, "settings/input.json", error));
        EXPECT_EQ(error.rfind("content error: settings/input.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    std::string tooMany = R"({"axes":[{"name":"H"}],"buttons":[)";
    // The loop includes kMaxButtons itself, so it writes one button too many: B0 to B32 is 33
    // against a limit of 32. The names all differ, which keeps the rule against a second button of
    // the same name from answering first. The comma is left out before the first entry only.
    for (int i = 0; i <= InputMap::kMaxButtons; ++i) tooMany += std::string(i ? "," : "") + "{\"name\":\"B" + std::to_string(i) + "\"}";
    std::string error;
    EXPECT_FALSE(InputMap::parse(tooMany + "]}", "settings/input.json", error));
    EXPECT_NE(error.find("more than 32 buttons"), std::string::npos) << error;
}

// A content folder whose controls file binds differently from the game's.
struct RemappedControls : ::testing::Test {
    // Empty until start is called, because the controls file has to be on disk before the engine
    // is built. The helpers in and step dereference it, so a test must call start first.
    std::unique_ptr<Engine> engine;
    // Builds an engine on a content folder of its own inside the test's data folder, so the game's
    // real controls play no part. A failed assertion in here leaves only this function, and the
    // calling test carries on.
    void start(const std::string& controls) {
        log::setEcho(false);
        auto cfg = test::headlessConfig();
        cfg.contentDir = cfg.dataDir / "content";
        std::filesystem::create_directories(cfg.contentDir / "settings");
        // The stream is a temporary that closes at the end of this statement, so the text is fully
        // written before the engine is constructed on the next line. With an empty text no file is
        // made, which is how the missing-file case is set up.
        if (!controls.empty()) std::ofstream(cfg.contentDir / "settings/input.json") << controls;
        engine = std::make_unique<Engine>(cfg);
        ASSERT_TRUE(engine->loadSceneFromJson(R"({"objects":[]})", "Test"));
    }
    Input& in() { return *engine->service<Input>(); }
    void step() { engine->runFrames(1); }
};

// Names and bindings all differ from the usual ones, so a control built into the engine would show
// up as a wrong reading. Shove has two keys, to check that either one is enough.
constexpr const char* kRemapped = R"({
  "axes": [{"name": "Walk", "negativeKeys": ["A"], "positiveKeys": ["D"], "stick": "RightX",
            "negativePad": ["LeftShoulder"], "positivePad": ["RightShoulder"]}],
  "buttons": [{"name": "Hop", "keys": ["W"], "pad": ["North"]}, {"name": "Shove", "keys": ["K", "X"], "pad": ["East"]}]
})";

TEST_F(RemappedControls, TheEngineMapsWhatTheFileBindsAndNothingElse) {
    start(kRemapped);
    ASSERT_TRUE(in().controlsLoaded());
    struct Case {
        const char* what;
        // Called with true to press or push the control and with false to let it go, so keys, pad
        // buttons and sticks go through the same loop.
        std::function<void(bool)> feed;
        float walk;
        const char* button;  // held, or nullptr for none
    } cases[] = {
        {"key D", [&](bool d) { in().feedKey(Key::D, d); }, 1, nullptr},
        {"key A", [&](bool d) { in().feedKey(Key::A, d); }, -1, nullptr},
        {"key W", [&](bool d) { in().feedKey(Key::W, d); }, 0, "Hop"},
        {"key K", [&](bool d) { in().feedKey(Key::K, d); }, 0, "Shove"},
        {"key X", [&](bool d) { in().feedKey(Key::X, d); }, 0, "Shove"},
        {"arrow keys are not bound", [&](bool d) { in().feedKey(Key::Right, d); }, 0, nullptr},
        {"Space is not bound", [&](bool d) { in().feedKey(Key::Space, d); }, 0, nullptr},
        {"pad North", [&](bool d) { in().feedPadButton(PadButton::North, d); }, 0, "Hop"},
        {"pad East", [&](bool d) { in().feedPadButton(PadButton::East, d); }, 0, "Shove"},
        {"pad South is not bound", [&](bool d) { in().feedPadButton(PadButton::South, d); }, 0, nullptr},
        {"right shoulder", [&](bool d) { in().feedPadButton(PadButton::RightShoulder, d); }, 1, nullptr},
        {"right stick", [&](bool d) { in().feedPadStick(PadStick::RightX, d ? -0.8f : 0.0f); }, -1, nullptr},
        {"left stick is not bound", [&](bool d) { in().feedPadStick(PadStick::LeftX, d ? 1.0f : 0.0f); }, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.feed(true);
        step();
        // The raw axis gives only the direction, so the right stick pushed to -0.8 is expected to
        // read as -1.
        EXPECT_EQ(in().getAxisRaw("Walk"), c.walk);
        // The null check comes first, because building a std::string from a null pointer is not
        // allowed. For a case without a button, both names must therefore read as not held.
        for (const char* b : {"Hop", "Shove"}) EXPECT_EQ(in().getButton(b), c.button && std::string(c.button) == b) << b;
        // Letting go and running a frame brings the axis back to 0, so one case cannot leak into
        // the next.
        c.feed(false);
        step();
        EXPECT_EQ(in().getAxisRaw("Walk"), 0);
    }
    LogCapture log;
    EXPECT_FALSE(in().getButton("Jump"));  // the game's usual names mean nothing here
    EXPECT_TRUE(log.contains("no button 'Jump' (buttons are Hop and Shove)", LogLevel::Error));
}

TEST_F(RemappedControls, AMissingFileIsAContentErrorAndNothingIsHeld) {
    // The capture has to exist before start, since the missing file is reported while the engine
    // is being set up. The scene still has to load: a game without controls runs, but no input has
    // any effect.
    LogCapture log;
    start("");
    EXPECT_FALSE(in().controlsLoaded());
    EXPECT_TRUE(log.contains("content error: settings/input.json: missing", LogLevel::Error));
    in().feedKey(Key::Space, true);
    step();
    EXPECT_FALSE(in().getButton("Jump"));
    EXPECT_EQ(in().getAxisRaw("Horizontal"), 0);
}

// No frame is run between the feeds and the checks, so the device must change within the feeding
// call itself. Q, South and the left stick are not bound in this file, which shows that the device
// in use does not depend on the bindings.
TEST_F(RemappedControls, TheDeviceInUseIsTheOnePressedLast) {
    start(kRemapped);
    EXPECT_EQ(in().device(), InputDevice::Touch);  // until something else is used
    in().feedKey(Key::Q, true);                      // any key, bound or not
    EXPECT_EQ(in().device(), InputDevice::Keyboard);
    // A push of 0.3 is too weak to switch the device, while -0.9 at the end is enough, and its
    // sign does not matter.
    in().feedPadStick(PadStick::LeftX, 0.3f);        // a stick at rest off centre is no one
    EXPECT_EQ(in().device(), InputDevice::Keyboard);
    in().feedPadButton(PadButton::South, true);
    EXPECT_EQ(in().device(), InputDevice::Gamepad);
    in().feedKey(Key::Q, false);                     // letting go is not taking up the keyboard
    EXPECT_EQ(in().device(), InputDevice::Gamepad);
    // A pointer press arrives through the interface and not through a feed on the input service,
    // yet it must change the same device value.
    engine->service<Interface>()->injectPointer(0, {100, 100}, true);
    EXPECT_EQ(in().device(), InputDevice::Touch);
    in().feedPadStick(PadStick::LeftY, -0.9f);
    EXPECT_EQ(in().device(), InputDevice::Gamepad);
}

// This test reads the game's own controls file, so changing a binding there means changing the
// expected text here. Several bindings of one control are joined with " / ", as Space and Up
// become "Space / Up".
TEST(InputMapHints, TheGamesControlsReadAsThePlayerSeesThem) {
    std::string error;
    auto map = InputMap::load(test::contentDir(), error);
    ASSERT_TRUE(map) << error;
    struct Case {
        const char* control;
        InputDevice device;
        const char* text;
    } cases[] = {
        {"Horizontal", InputDevice::Keyboard, "Left / Right"},
        {"Horizontal", InputDevice::Gamepad, "left stick / D-pad"},
        {"Jump", InputDevice::Keyboard, "Space / Up"},
        {"Jump", InputDevice::Gamepad, "A"},
        {"Kick", InputDevice::Keyboard, "X"},
        {"Kick", InputDevice::Gamepad, "X"},
        {"Pause", InputDevice::Keyboard, "Escape / P"},
        {"Pause", InputDevice::Gamepad, "Start"},
        {"MenuUp", InputDevice::Gamepad, "D-pad up / stick up"},
        {"Jump", InputDevice::Touch, ""},
        {"Fly", InputDevice::Keyboard, ""},
    };
    // A control with no hint for the device and a name that does not exist both give an empty
    // text, so a caller cannot tell the two apart.
    for (const Case& c : cases) EXPECT_EQ(map->describe(c.control, c.device), c.text) << c.control;
}

}  // namespace
