// The how-to panel names the controls of the device in use, in every language: the keys on a
// keyboard, the buttons on a controller, the touch controls otherwise.
#include <chrono>
#include <thread>

#include "flow/LoadLevel.h"
#include "localization/ControlsHint.h"
#include "localization/LocalizationManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/interface/Button.h"
#include "platform/interface/Interface.h"
#include "platform/interface/Text.h"
#include "settings/BackgroundMusic.h"
#include "state/PreferenceStore.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

// Loads Level1 once per language in a fresh headless engine, opens the how-to panel and reads its
// three hint lines after each change of input: keys first, then a pad button, then a pointer
// press. Keyboard lines must hold the key names, pad lines must equal the "-press" entry with its
// {controls} slot filled, and touch lines must equal the plain entry. The order of the three
// matters, because the input fed last decides which wording is expected next.
constexpr const char* kHints = "Level Interface/Interface/HowToPanel/Window/Scroll/Content/";

TEST(ControlsHint, TheHowToPanelNamesTheControlsOfTheDeviceInUseInEveryLanguage) {
    for (const char* lang : {"english", "chinese", "spanish", "french"}) {
        SCOPED_TRACE(lang);
        log::setEcho(false);
        // These statics outlive an engine. A manager pointer left from the previous language would
        // satisfy the wait below, or be read after its engine is gone.
        LocalizationManager::instance = nullptr;
        BackgroundMusic::instance = nullptr;
        LoadLevel::LoadedLevelName.clear();
        LoadLevel::RewardTime.clear();
        auto engine = std::make_unique<Engine>(test::headlessConfig());
        // Stored before the scene loads, so that the manager in it finds this language when it
        // picks its table.
        state::PreferenceStore::SetString("currentLanguage", lang);
        ASSERT_TRUE(engine->loadSceneNow("Level1"));
        for (int i = 0; i < 2000 && !(LocalizationManager::instance && LocalizationManager::instance->isReady); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            engine->runFrames(1);
        }
        ASSERT_TRUE(LocalizationManager::instance && LocalizationManager::instance->isReady);
        engine->runFrames(90);
        Input& in = *engine->service<Input>();
        // Opened from the keyboard, as a player at a desk would: Escape, then the how-to button.
        in.feedKey(Key::Escape, true);
        engine->runFrames(1);
        in.feedKey(Key::Escape, false);
        engine->runFrames(30);
        engine->find("Level Interface/Interface/PausePanel/Window/HowTo")->get<Button>()->press();
        engine->runFrames(30);
        ASSERT_TRUE(engine->find("Level Interface/Interface/HowToPanel")->get<Animator>()->getBool("up"));
        auto line = [&](const char* hint, const char* label) {
            Node* n = engine->find(std::string(kHints) + hint + "/" + label);
            // A node that can't be found gives a text no expectation accepts, so the failure shows
            // the cause.
            return n ? n->get<Text>()->text : std::string("(not showing)");
        };
        auto words = [&](const char* key) { return LocalizationManager::instance->GetLocalizedValue(key); };
        struct Case {
            const char* hint;
            const char* label;
            const char* touchKey;
            const char* keys;
            const char* pad;
        } cases[] = {{"Hint-Run", "howto_run", "how-run", "Left / Right", "left stick / D-pad"},
                     {"Hint-Jump", "howto_jump", "how-jump", "Space / Up", "A"},
                     {"Hint-Kick", "howto_kick", "how-kick", "X", "X"}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.hint);
            std::string keyboard = line(c.hint, c.label);
            EXPECT_NE(keyboard.find(c.keys), std::string::npos) << keyboard;
            EXPECT_EQ(keyboard.find("{controls}"), std::string::npos) << keyboard;
            // Finding "X" alone would prove little for the kick line, so the text must also differ
            // from the touch wording.
            EXPECT_NE(keyboard, words(c.touchKey));
        }
        in.feedPadButton(PadButton::North, true);
        engine->runFrames(2);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.hint);
            std::string pad = line(c.hint, c.label);
            std::string expected = words((std::string(c.touchKey) + "-press").c_str());
            // The 10 is the length of "{controls}", so the jump line gets "A" exactly where the
            // slot was. An entry without the slot makes find return npos, and replace then throws.
            expected.replace(expected.find("{controls}"), 10, c.pad);
            EXPECT_EQ(pad, expected);
        }
        in.feedPadButton(PadButton::North, false);
        // A touch: the touch wording again.
        engine->service<Interface>()->injectPointer(0, {4, 4}, true);
        engine->service<Interface>()->injectPointer(0, {4, 4}, false);
        engine->runFrames(2);
        for (const Case& c : cases) EXPECT_EQ(line(c.hint, c.label), words(c.touchKey)) << c.hint;
        engine.reset();
        LocalizationManager::instance = nullptr;
    }
}

}  // namespace
