// The virtual controls: edges across frames, the sources that feed them, and zeroing and
// releasing from game code.
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

struct InputTest : test::EngineFixture {
    Input& in() { return *engine->service<Input>(); }
    // Edges of one button in the frame just run: "D" down, "H" held, "U" up.
    std::string edges(const char* button) {
        std::string s;
        if (in().getButtonDown(button)) s += "D";
        if (in().getButton(button)) s += "H";
        if (in().getButtonUp(button)) s += "U";
        return s.empty() ? "-" : s;
    }
};

TEST_F(InputTest, ButtonEdgesAcrossFrames) {
    std::vector<std::string> seen;
    auto frame = [&] {
        step();
        seen.push_back(edges("Jump"));
    };
    frame();
    in().setVirtualButton("touch", "Jump", true);
    frame();
    frame();
    in().setVirtualButton("touch", "Jump", false);
    frame();
    frame();
    // A tap between two frames still shows as one frame held.
    in().setVirtualButton("touch", "Jump", true);
    in().setVirtualButton("touch", "Jump", false);
    frame();
    frame();
    frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"-", "DH", "H", "U", "-", "DH", "U", "-"}));
}

TEST_F(InputTest, FeedsGivenDuringAFrameCountFromTheNext) {
    step();
    in().setVirtualButton("touch", "Kick", true);
    in().setVirtualAxisSource("touch", 1);
    EXPECT_FALSE(in().getButton("Kick"));
    EXPECT_EQ(in().getAxisRaw("Horizontal"), 0);
    step();
    EXPECT_TRUE(in().getButtonDown("Kick"));
    EXPECT_EQ(in().getAxisRaw("Horizontal"), 1);
}

TEST_F(InputTest, KeysMapOntoTheVirtualControls) {
    struct Case {
        Key key;
        float axis;
        const char* button;  // nullptr: no button
    } cases[] = {
        {Key::Left, -1, nullptr}, {Key::Right, 1, nullptr}, {Key::Space, 0, "Jump"}, {Key::Up, 0, "Jump"},
        {Key::X, 0, "Kick"},      {Key::Escape, 0, "Pause"}, {Key::P, 0, "Pause"},   {Key::A, 0, nullptr},
        {Key::H, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(keyName(c.key)));
        in().feedKey(c.key, true);
        step();
        EXPECT_EQ(in().getAxisRaw("Horizontal"), c.axis);
        for (const char* b : {"Jump", "Kick", "Pause"}) EXPECT_EQ(in().getButtonDown(b), c.button && std::string(c.button) == b) << b;
        EXPECT_TRUE(in().getKeyDown(c.key));
        EXPECT_TRUE(in().getKey(c.key));
        step();
        EXPECT_FALSE(in().getKeyDown(c.key));
        EXPECT_TRUE(in().getKey(c.key));
        in().feedKey(c.key, false);
        step();
        EXPECT_TRUE(in().getKeyUp(c.key));
        EXPECT_EQ(in().getAxisRaw("Horizontal"), 0);
    }
}

TEST_F(InputTest, SourcesCombine) {
    in().setVirtualButton("left-pad", "Jump", true);
    in().feedKey(Key::Space, true);
    step();
    in().feedKey(Key::Space, false);
    step();
    EXPECT_TRUE(in().getButton("Jump"));  // the touch control still holds it
    EXPECT_FALSE(in().getButtonUp("Jump"));
    in().clearVirtualSource("left-pad");
    step();
    EXPECT_TRUE(in().getButtonUp("Jump"));

    in().setVirtualAxisSource("stick", 0.4f);
    step();
    EXPECT_EQ(in().getAxisRaw("Horizontal"), 1);
    EXPECT_FLOAT_EQ(in().getAxis("Horizontal"), 0.4f);
    in().feedKey(Key::Left, true);  // the stronger push wins
    step();
    EXPECT_EQ(in().getAxisRaw("Horizontal"), -1);
    in().feedKey(Key::Right, true);  // both arrows: the keyboard gives 0, the stick is left
    step();
    EXPECT_FLOAT_EQ(in().getAxis("Horizontal"), 0.4f);
}

TEST_F(InputTest, ZeroingTheAxisHoldsUntilThePlayerChangesIt) {
    in().feedKey(Key::Right, true);
    step();
    ASSERT_EQ(in().getAxisRaw("Horizontal"), 1);
    in().setAxisZero("Horizontal");
    EXPECT_EQ(in().getAxisRaw("Horizontal"), 0);  // at once, for the rest of this frame too
    step(5);
    EXPECT_EQ(in().getAxisRaw("Horizontal"), 0);  // the key is still held: still ignored
    in().feedKey(Key::Right, false);
    step();
    in().feedKey(Key::Right, true);
    step();
    EXPECT_EQ(in().getAxisRaw("Horizontal"), 1);  // pressed again
    in().setAxisZero("Horizontal");
    in().feedKey(Key::Right, false);
    in().feedKey(Key::Left, true);
    step();
    EXPECT_EQ(in().getAxisRaw("Horizontal"), -1);  // turned the other way
}

TEST_F(InputTest, ReleasingAButtonHoldsUntilItIsPressedAgain) {
    std::vector<std::string> seen;
    in().setVirtualButton("touch", "Jump", true);
    step();
    seen.push_back(edges("Jump"));
    in().releaseButton("Jump");
    seen.push_back(edges("Jump"));  // let go at once: an up in this frame
    step(3);
    seen.push_back(edges("Jump"));  // still held by the player: still released, no new up
    in().setVirtualButton("touch", "Jump", false);
    step();
    seen.push_back(edges("Jump"));
    in().setVirtualButton("touch", "Jump", true);
    step();
    seen.push_back(edges("Jump"));
    in().releaseButton("Kick");  // not held: nothing happens
    EXPECT_EQ(edges("Kick"), "-");
    EXPECT_EQ(seen, (std::vector<std::string>{"DH", "U", "-", "-", "DH"}));
}

TEST_F(InputTest, UnknownNamesReadAsNothingWithOneLine) {
    LogCapture log;
    step();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(in().getButton("Jmup"));
        EXPECT_EQ(in().getAxisRaw("Vertical"), 0);
    }
    in().setVirtualButton("touch", "Jmup", true);
    EXPECT_EQ(log.count(LogLevel::Error), 2);
    EXPECT_TRUE(log.contains("no button 'Jmup'", LogLevel::Error));
    EXPECT_TRUE(log.contains("no axis 'Vertical'", LogLevel::Error));
}

}  // namespace
