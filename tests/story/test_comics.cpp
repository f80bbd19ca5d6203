// The story comics on the world map, played through the map scene from content: a comic
// button opens the title popup, Read opens the page viewer, the overlay's buttons page through
// with the cross-fade and end in play (the level or boss menu) or the map, the overlay hides
// itself and comes back on a tap, the zoom slider scales the page, and the words over the page
// follow the language.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "flow/ComicStateHandler.h"
#include "flow/LoadLevel.h"
#include "flow/MapScene.h"
#include "localization/LanguageController.h"
#include "localization/LocalizationManager.h"
#include "platform/audio/Audio.h"
#include "platform/interface/Image.h"
#include "platform/interface/Interface.h"
#include "platform/interface/ScrollRect.h"
#include "platform/interface/Slider.h"
#include "platform/interface/Text.h"
#include "platform/interface/UIRect.h"
#include "platform/render/Sprite.h"
#include "platform/storage/Md5.h"
#include "state/PreferenceStore.h"
#include "story/ComicsController.h"

using state::PreferenceStore;
namespace fs = std::filesystem;

namespace {

// These strings are built from one another at start-up, in the order they are written, so a path
// has to stay below the one it extends.
const std::string kPopup = "ComicCanvas/ComicPopup";
const std::string kViewer = "ComicCanvas/ComicPages";
const std::string kPage = kViewer + "/Window/Page";
const std::string kOverlay = kViewer + "/Window/Overlay";
const std::string kPrev = kOverlay + "/Left/Prev";
const std::string kNext = kOverlay + "/Right/Next";
const std::string kPlay = kOverlay + "/Right/Play";
const std::string kMap = kOverlay + "/Right/Map";
const std::string kZoom = kOverlay + "/Top/Zoom";
// The map's own button group. The tests read its visibility to tell whether the map has its
// interface back after the popup, the viewer or a menu closes.
const std::string kButtons = "MenuCanvas/Buttons";

struct Comics : test::MapScene {
    ComicsController& viewer() { return *ComicsController::instance; }
    // Reads the animator's flag rather than the picture on screen, so it changes with the tap
    // while the slide is still running. A path without an animator counts as not up.
    bool up(const std::string& path) { return animator(path) && animator(path)->getBool("up"); }
    bool overlayShown() { return animator(kOverlay)->getBool("show"); }
    // Gives the live component of the loaded scene, so it needs open() first. Several tests change
    // its comicPages before the tap that reads them.
    ComicStateHandler* handler(int n) { return at(comic(n))->get<ComicStateHandler>(); }
    // A missing node, image or sprite gives "(none)", which then shows up in the failed comparison
    // instead of ending the run on a null pointer.
    std::string spriteOf(const std::string& path) {
        eng::Image* i = at(path) ? at(path)->get<eng::Image>() : nullptr;
        return i && i->sprite ? i->sprite->resourcePath() : "(none)";
    }
    // The picture of the words over the page: the page's only child.
    std::string words() { return spriteOf(kPage + "/" + at(kPage)->child(0)->name); }
    std::string titleShown() { return at(kPopup + "/Window/Title")->get<eng::Text>()->text; }

    // Scrolls the map so that the button sits in the middle of the screen, as a player drags
    // it into view. Its screen position moves linearly with the normalized scroll position.
    void scrollTo(const std::string& path) {
        auto* scroll = at("MapCanvas/Scroll")->get<eng::ScrollRect>();
        auto centreAt = [&](eng::Vec2 p) {
            // Leftover scroll speed would move the map on after the position is set, so it is
            // stopped, and one frame runs before the button is measured.
            scroll->setNormalizedPosition(p);
            scroll->stopMovement();
            step(1);
            eng::Rect r = at(path)->get<eng::UIRect>()->screenRect();
            return eng::Vec2{r.x + r.w / 2, r.y + r.h / 2};
        };
        // Two opposite corners of the scroll range are enough to describe the linear movement,
        // with x and y solved separately.
        eng::Vec2 a = centreAt({0, 0}), b = centreAt({1, 1});
        eng::Vec2 want{engine->config().width / 2.f, engine->config().height / 2.f};
        auto solve = [](float at0, float at1, float target) {
            // A button at 1000 for scroll 0 and at -600 for scroll 1 reaches 640 at (640 - 1000) /
            // (-600 - 1000) = 0.225. Equal ends mean the axis does not scroll, and would divide by
            // zero. The clamp keeps buttons near the map's edge within the scroll range, so those
            // settle away from the middle.
            return at1 == at0 ? 0.f : std::clamp((target - at0) / (at1 - at0), 0.f, 1.f);
        };
        eng::Vec2 c = centreAt({solve(a.x, b.x, want.x), solve(a.y, b.y, want.y)});
        int w = engine->config().width, h = engine->config().height;
        // Because of the clamp the final centre is checked and not assumed: it has to lie more
        // than 30 pixels inside each screen edge. A failure leaves this helper only, and the
        // calling test runs on.
        ASSERT_TRUE(c.x > 30 && c.x < w - 30 && c.y > 30 && c.y < h - 30) << path << " cannot be scrolled into view";
        // nothing of the map's fixed interface lies over it
        std::vector<std::string> over = {"MenuCanvas/Buttons/Back", "MenuCanvas/Buttons/Settings", "MenuCanvas/Buttons/Progress"};
        for (int k = 1; k <= 5; ++k) over.push_back(panel(k));
        for (const std::string& p : over) {
            // Panels and buttons that are not showing cannot cover the comic, so they are left out
            // of the overlap check.
            if (!visible(p)) continue;
            eng::Rect r = at(p)->get<eng::UIRect>()->screenRect();
            EXPECT_FALSE(c.x >= r.x && c.x <= r.x + r.w && c.y >= r.y && c.y <= r.y + r.h) << path << " lies under " << p;
        }
    }
    void tapComic(int n) {
        // A tap lands at a place on the screen, so the button has to be scrolled into view first.
        scrollTo(comic(n));
        tap(comic(n));
    }
    // Opens comic n's popup and then its pages; the overlay has slid in.
    void read(int n) {
        tapComic(n);
        // Without the popup there is no Read button to press, so the helper stops here and names
        // the comic.
        ASSERT_TRUE(up(kPopup)) << "comic " << n;
        step(20);
        tap(kPopup + "/Window/Read");
        step(20);
    }
    // Taps a page button and lets the cross-fade run out.
    void press(const std::string& path) {
        tap(path);
        // The tap itself already runs a few frames of the fade. These 24 cover the rest of it,
        // both fading out and fading in, so the new page and its buttons can be checked right
        // after.
        step(24);
    }
    // Holds the four page buttons as one value, so that a single comparison checks the whole set
    // and a button that should be hidden is noticed as well.
    struct Buttons {
        bool prev, next, play, map;
        bool operator==(const Buttons&) const = default;
    };
    // The values are matched to the fields by position, so this order has to follow the order of
    // the struct: prev, next, play, map.
    Buttons buttons() { return {visible(kPrev), visible(kNext), visible(kPlay), visible(kMap)}; }
};

// The test library finds this operator through the namespace of the struct and uses it when a
// comparison fails. A first page then prints as "prev 0 next 1 play 0 map 0" instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Comics::Buttons& b) {
    return os << "prev " << b.prev << " next " << b.next << " play " << b.play << " map " << b.map;
}

TEST_F(Comics, ATapOnAnOpenComicShowsItsTitleAndHidesTheMapsButtonsUntilThePopupCloses) {
    // The language is stored before the scene opens, so that the scene starts in Spanish and no
    // switch is involved.
    PreferenceStore::SetString("currentLanguage", "spanish");
    open();
    step(30);  // the table loads in the background
    // The count is a running total, so it is taken before the tap and the check looks at the
    // difference.
    int clicks = engine->service<eng::Audio>()->startedCount("Sounds/menu-click");
    tapComic(1);
    EXPECT_TRUE(up(kPopup));
    EXPECT_EQ(engine->service<eng::Audio>()->startedCount("Sounds/menu-click"), clicks + 2) << "the button's click and the popup's";
    EXPECT_EQ(titleShown(), "Las cinco piedras");
    // The level is already chosen by the tap on the comic, before Read or Play. The level name has
    // a hyphen and the preference key has none.
    EXPECT_EQ(LoadLevel::instance->levelName, "Level-1");
    EXPECT_EQ(LoadLevel::instance->prefsKey, "Level1");
    EXPECT_FALSE(visible(kButtons));
    step(30);
    tap(kPopup + "/Window/Close");
    EXPECT_FALSE(up(kPopup));
    // Closing clears the popup's flag at once, but the map's buttons stay away until the popup has
    // had time to leave. That is why visibility is checked both before and after the 0.6 seconds.
    EXPECT_FALSE(visible(kButtons));
    runFor(0.6);
    EXPECT_TRUE(visible(kButtons));
}

TEST_F(Comics, ReadOpensThePagesAndTheViewersCloseGoesBackToThePopup) {
    open();
    read(1);
    // The popup and the viewer take turns: Read lowers the first and raises the second, and the
    // viewer's Close does the reverse.
    EXPECT_FALSE(up(kPopup));
    EXPECT_TRUE(up(kViewer));
    EXPECT_TRUE(overlayShown());
    EXPECT_EQ(spriteOf(kPage), "Comics/Level1_p1");
    EXPECT_EQ(words(), "TransltableUIs/english/Comic/Level1_p1_Text");
    EXPECT_FALSE(visible(kButtons));
    tap(kOverlay + "/Top/Close");
    EXPECT_TRUE(up(kPopup));
    EXPECT_FALSE(up(kViewer));
    EXPECT_FALSE(visible(kButtons)) << "the popup is still up";
}

// Three pages: next only, then previous and next, then previous and play, or the map where
// play is not offered (the ending; a comic whose area is not open yet).
TEST_F(Comics, AThreePageComicOffersNextThenBothThenPlayOrTheMap) {
    // Comic 13 appears twice, with two and with three areas open, because the same pages have to
    // end in the map the first time and in play the second.
    struct Case {
        const char* what;
        int comic;
        int areasOpen;
        bool play;
    } cases[] = {
        {"an ordinary comic", 1, 1, true},
        {"the ending", 27, 5, false},
        {"an area opening before its area", 13, 2, false},
        {"an area opening once its area is open", 13, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        // The preferences are written after the restart and before open(), so that the scene is
        // built from them.
        PreferenceStore::SetInt("unlockedAreas", c.areasOpen);
        PreferenceStore::SetInt("Level" + std::to_string(c.comic), 1);
        open();
        // Three pages exactly, whatever the comic holds today.
        std::vector<const eng::Sprite*>& pages = handler(c.comic)->comicPages;
        ASSERT_GE(pages.size(), 2u);
        // A comic with two pages gets its first page again as the third. The new list is complete
        // before it replaces the old one, since it is made from the old one's elements.
        std::vector<const eng::Sprite*> three = {pages[0], pages[1], pages.size() > 2 ? pages[2] : pages[0]};
        pages = three;
        read(c.comic);
        EXPECT_EQ(buttons(), (Buttons{false, true, false, false}));
        press(kNext);
        EXPECT_EQ(buttons(), (Buttons{true, true, false, false}));
        EXPECT_EQ(spriteOf(kPage), three[1]->resourcePath());
        press(kNext);
        // Exactly one of play and map shows on the last page, so the expected map value is the
        // opposite of play.
        EXPECT_EQ(buttons(), (Buttons{true, false, c.play, !c.play}));
        EXPECT_EQ(spriteOf(kPage), three[2]->resourcePath());
        // Going back has to take play or map away again and bring next back, so the way back is
        // checked page by page too.
        press(kPrev);
        EXPECT_EQ(buttons(), (Buttons{true, true, false, false}));
        press(kPrev);
        EXPECT_EQ(buttons(), (Buttons{false, true, false, false}));
        EXPECT_EQ(spriteOf(kPage), three[0]->resourcePath());
    }
}

TEST_F(Comics, AOnePageComicOffersPlayAtOnce) {
    PreferenceStore::SetInt("unlockedAreas", 1);
    open();
    // The single page is first and last at the same time, so neither previous nor next shows and
    // the closing button is there without any page change.
    handler(1)->comicPages.resize(1);
    read(1);
    EXPECT_EQ(buttons(), (Buttons{false, false, true, false}));
}

TEST_F(Comics, PlayOnTheLastPageOpensTheLevelMenuOrTheBossMenu) {
    struct Case {
        int comic;
        // Comic 1 leads to an ordinary level and comic 6 to a boss. The menus are told apart by
        // their paths, and further down by their contents.
        std::string menu;
    } cases[] = {{1, "MenuCanvas/LevelMenu"}, {6, "MenuCanvas/BossMenu"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comic);
        restart();
        PreferenceStore::SetInt("unlockedAreas", 1);
        PreferenceStore::SetInt("Level" + std::to_string(c.comic), 1);
        open();
        read(c.comic);
        // Four pages need three presses. The limit of four ends the loop even if next never
        // disappears, and the tap on play then fails the test instead of hanging it.
        for (int i = 0; i < 4 && visible(kNext); ++i) press(kNext);
        tap(kPlay);
        EXPECT_FALSE(up(kViewer));
        EXPECT_FALSE(up(kPopup));
        EXPECT_TRUE(up(c.menu));
        EXPECT_EQ(LoadLevel::instance->levelName, "Level-" + std::to_string(c.comic));
        step(30);
        EXPECT_FALSE(visible(kButtons)) << "the menu keeps the map's buttons away";
        if (c.comic == 1) {
            EXPECT_EQ(at("MenuCanvas/LevelMenu/Window/Label")->get<eng::Text>()->text, "Level 1");
        } else {
            EXPECT_EQ(spriteOf("MenuCanvas/BossMenu/Window/BossImage"), "Levels/Boss1");
        }
        tap(c.menu + "/Window/Back");
        runFor(0.6);
        EXPECT_TRUE(visible(kButtons));
    }
}

TEST_F(Comics, TheMapButtonClosesEverythingAndGivesTheMapBack) {
    // All five areas are open here, so the map button at the end of comic 27 comes from its being
    // the ending and not from a closed area.
    PreferenceStore::SetInt("unlockedAreas", 5);
    PreferenceStore::SetInt("Level27", 1);
    open();
    read(27);
    for (int i = 0; i < 4 && visible(kNext); ++i) press(kNext);
    ASSERT_TRUE(visible(kMap));
    tap(kMap);
    EXPECT_FALSE(up(kViewer));
    EXPECT_FALSE(up(kPopup));
    runFor(0.6);
    EXPECT_TRUE(visible(kButtons));
    EXPECT_FALSE(up("MenuCanvas/LevelMenu"));
}

// Only a level key of exactly 1 opens a comic; a locked button (0) has no handler at all.
TEST_F(Comics, AComicWhoseLevelKeyIsNotOneDoesNothing) {
    // The values 2 and -1 show that the key is compared with 1 and not merely tested for being set
    // or positive.
    for (auto [value, opens] : {std::pair{0, false}, {1, true}, {2, false}, {-1, false}}) {
        SCOPED_TRACE(value);
        restart();
        PreferenceStore::SetInt("unlockedAreas", 1);
        PreferenceStore::SetInt("Level6", value);
        open();
        tapComic(6);
        step(30);
        EXPECT_EQ(up(kPopup), opens);
        // The map's buttons hide exactly when the popup opens, so a refused tap must leave them in
        // place.
        EXPECT_EQ(visible(kButtons), !opens);
    }
}

TEST_F(Comics, AComicWithoutPagesIsAContentErrorAndOpensNothing) {
    open();
    // The list is emptied after loading, so the error comes from the tap and not from reading the
    // scene. The log capture has to exist before that tap to see it.
    handler(1)->comicPages.clear();
    eng::LogCapture captured;
    tapComic(1);
    step(30);
    EXPECT_FALSE(up(kPopup));
    EXPECT_TRUE(visible(kButtons));
    EXPECT_TRUE(captured.contains("content error", eng::LogLevel::Error));
    EXPECT_TRUE(captured.contains("comicPages"));
}

// Every comic's title in every language fits the popup's title box.
TEST_F(Comics, EveryTitleFitsThePopupInEveryLanguage) {
    open();
    eng::Text* title = at(kPopup + "/Window/Title")->get<eng::Text>();
    float room = at(kPopup + "/Window/Title")->get<eng::UIRect>()->rect().w;
    for (const std::string lang : {"english", "chinese", "spanish", "french"}) {
        nlohmann::json file = nlohmann::json::parse(std::ifstream(test::contentDir() / "languages" / (lang + ".json")));
        int titles = 0;
        for (auto& item : file["items"]) {
            std::string key = item["key"];
            // The whole key has to match, so "comic-6" counts as a title while a caption key such
            // as "comic-6-1a" does not.
            if (!std::regex_match(key, std::regex("comic-[0-9]+"))) continue;
            ++titles;
            title->text = item["value"].get<std::string>();
            EXPECT_LE(title->preferredWidth(), room) << lang << " " << key << " '" << title->text << "'";
        }
        // The count keeps the loop from passing on a table with no titles at all. It equals the
        // number of comic buttons that the content test at the end expects.
        EXPECT_EQ(titles, 10) << lang;
    }
}

TEST_F(Comics, AComicOfANewlyOpenedAreaAnswersATap) {
    PreferenceStore::SetInt("unlockedAreas", 1);
    PreferenceStore::SetInt("totalStars", 10);
    PreferenceStore::SetInt("Level13", 1);
    open();
    // Comic 13 stays hidden while one area is open. Unlocking the second area shows it, although
    // its play button needs the third.
    EXPECT_FALSE(visible(comic(13)));
    tap(panel(2) + "/AreaButtons-Unlock");
    runFor(1.6);
    ASSERT_TRUE(visible(comic(13)));
    tapComic(13);
    EXPECT_TRUE(up(kPopup));
}

TEST_F(Comics, TheOverlayHidesAfterItsDurationAndComesBackOnATap) {
    open();
    // The waits below are chosen around five seconds, so another duration in the content should
    // fail here first and not as a puzzling miss later.
    ASSERT_FLOAT_EQ(viewer().overlayDuration, 5);
    read(1);
    runFor(4.0);
    EXPECT_TRUE(overlayShown());
    // Four seconds before and four after the press add up to more than five, so the overlay can
    // still be showing only if the wait began anew.
    press(kNext);  // a page change starts the wait again
    runFor(4.0);
    EXPECT_TRUE(overlayShown());
    runFor(1.2);
    EXPECT_FALSE(overlayShown());
    step(30);
    // The button may still be active after sliding out. It counts as gone if it is inactive or if
    // its left edge is at or past the right side of the screen.
    EXPECT_FALSE(visible(kNext) && at(kNext)->get<eng::UIRect>()->screenRect().x < engine->config().width)
        << "the buttons have slid out of sight";
    tap(kPage);
    EXPECT_TRUE(overlayShown());
    step(30);
    tap(kPage);  // a second tap hides it at once
    EXPECT_FALSE(overlayShown());
    tap(kPage);
    // The two waits bracket the duration: still shown after about 4.5 seconds, gone after about
    // 5.2.
    runFor(4.5);
    EXPECT_TRUE(overlayShown());
    runFor(0.7);
    EXPECT_FALSE(overlayShown());
}

TEST_F(Comics, TheZoomSliderScalesThePageFromOneToFullZoomAndAPageChangeResetsIt) {
    open();
    read(1);
    eng::Rect r = at(kZoom)->get<eng::UIRect>()->screenRect();
    auto* ui = engine->service<eng::Interface>();
    // Presses the slider's middle and drags to x.
    auto drag = [&](float x) {
        float y = r.y + r.h / 2;
        ui->injectPointer(-1, {r.x + r.w / 2, y}, true);
        step(2);
        ui->injectPointer(-1, {x, y}, true);
        step(2);
        ui->injectPointer(-1, {x, y}, false);
        step(2);
    };
    drag(r.x + r.w + 40);  // past the far end: full zoom
    EXPECT_NEAR(at(kPage)->localScale().x, 1.85262f, 1e-4);
    EXPECT_NEAR(at(kPage)->localScale().y, 1.85262f, 1e-4);
    EXPECT_FLOAT_EQ(at(kZoom + "/Fill")->get<eng::Image>()->fillAmount, 1);
    drag(r.x - 40);  // before the near end: none
    EXPECT_FLOAT_EQ(at(kPage)->localScale().x, 1);
    EXPECT_FLOAT_EQ(at(kZoom + "/Fill")->get<eng::Image>()->fillAmount, 0);
    // The page is zoomed in again so that the page change has something to reset. The same is done
    // below before closing.
    drag(r.x + r.w + 40);
    press(kNext);
    EXPECT_FLOAT_EQ(at(kPage)->localScale().x, 1);
    EXPECT_FLOAT_EQ(at(kZoom)->get<eng::Slider>()->value(), 0);
    drag(r.x + r.w + 40);
    tap(kOverlay + "/Top/Close");
    runFor(0.6);
    EXPECT_FLOAT_EQ(at(kZoom)->get<eng::Slider>()->value(), 0) << "closing zooms out";
    EXPECT_FLOAT_EQ(at(kPage)->localScale().x, 1);
}

// The cross-fade takes the page and its words down to nothing, switches, and brings them back.
TEST_F(Comics, PagesCrossFadeAndTheWordsFadeWithThem) {
    open();
    read(1);
    tap(kNext);  // four frames into the fade: still the first page, fading
    EXPECT_EQ(spriteOf(kPage), "Comics/Level1_p1");
    float alpha = at(kPage)->get<eng::Image>()->color.a;
    EXPECT_LT(alpha, 1);
    // The words are a separate picture on a child node, so their alpha has to be set along with
    // the page's, or they would stand over a faded page.
    EXPECT_FLOAT_EQ(at(kPage)->child(0)->get<eng::Image>()->color.a, alpha);
    step(24);
    EXPECT_EQ(spriteOf(kPage), "Comics/Level1_p2");
    EXPECT_EQ(words(), "TransltableUIs/english/Comic/Level1_p2_Text");
    EXPECT_FLOAT_EQ(at(kPage)->get<eng::Image>()->color.a, 1);
    EXPECT_FLOAT_EQ(at(kPage)->child(0)->get<eng::Image>()->color.a, 1);
}

TEST_F(Comics, TheWordsOverThePageFollowTheLanguage) {
    PreferenceStore::SetString("currentLanguage", "french");
    open();
    read(1);
    EXPECT_EQ(words(), "TransltableUIs/french/Comic/Level1_p1_Text");
    LanguageController* menu = engine->findFirst<LanguageController>(true);
    ASSERT_NE(menu, nullptr);
    menu->ChangeLanguage("chinese");
    // No frame runs between the change and this check: the words of the page already on screen are
    // replaced within the call, without a page change.
    EXPECT_EQ(words(), "TransltableUIs/chinese/Comic/Level1_p1_Text");
    press(kNext);
    EXPECT_EQ(words(), "TransltableUIs/chinese/Comic/Level1_p2_Text");
}

// The words of every page are pictures made from the language tables: each one exists in
// every language and was made from the words the table holds now.
TEST(ComicContent, EveryComicHasTwoToFourPagesWhoseWordsMatchEveryTable) {
    nlohmann::json map = nlohmann::json::parse(std::ifstream(test::contentDir() / "scenes" / "Map.json"));
    std::vector<std::pair<std::string, std::vector<std::string>>> comics;  // button, pages
    // Walks the whole scene file, whatever the depth, and collects each object that carries the
    // comic component. It has to be a std::function because the lambda calls itself by name.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& o) {
        if (o.is_object()) {
            for (auto& c : o.value("components", nlohmann::json::array()))
                if (c.value("type", "") == "ComicStateHandler") comics.emplace_back(o["name"], c["comicPages"]);
            for (auto& [k, v] : o.items()) walk(v);
        } else if (o.is_array()) {
            for (auto& v : o) walk(v);
        }
    };
    walk(map);
    // A set ignores the order in the file, so moving buttons about in the scene is harmless, while
    // a missing or additional comic changes the comparison.
    std::set<std::string> names;
    for (auto& [button, pages] : comics) names.insert(button);
    EXPECT_EQ(names, (std::set<std::string>{"Level-1", "Level-6", "Level-7", "Level-12", "Level-13", "Level-18", "Level-22",
                                            "Level-23", "Level-26", "Level-27"}));
    const fs::path res = test::contentDir() / "resources";
    for (const std::string lang : {"english", "chinese", "spanish", "french"}) {
        SCOPED_TRACE(lang);
        std::map<std::string, std::string> table;
        nlohmann::json file = nlohmann::json::parse(std::ifstream(test::contentDir() / "languages" / (lang + ".json")));
        for (auto& item : file["items"]) table[item["key"].get<std::string>()] = item["value"].get<std::string>();
        for (auto& [button, pages] : comics) {
            SCOPED_TRACE(button);
            EXPECT_GE(pages.size(), 2u);
            EXPECT_LE(pages.size(), 4u);
            // The button's number links it to the table: "Level-13" gives "13", whose title is
            // "comic-13" and whose captions for the second page are "comic-13-2a" and
            // "comic-13-2b".
            std::string number = button.substr(button.find('-') + 1);
            EXPECT_TRUE(table.count("comic-" + number)) << "its title";
            for (size_t p = 0; p < pages.size(); ++p) {
                EXPECT_TRUE(fs::exists(res / (pages[p] + ".svg"))) << pages[p];
                // Only the last part of the page's path is kept: "Comics/Level1_p1" becomes
                // "Level1_p1", and its words are looked for in "Level1_p1_Text.svg" under the
                // language's folder.
                std::string name = fs::path(pages[p]).filename().string();
                fs::path wordsFile = res / "TransltableUIs" / lang / "Comic" / (name + "_Text.svg");
                std::ifstream in(wordsFile);
                ASSERT_TRUE(in) << wordsFile << " is missing";
                std::stringstream text;
                text << in.rdbuf();
                std::smatch m;
                std::string svg = text.str();
                // The picture carries the MD5 of the words it was drawn from in a comment, so it
                // can be compared with the table without reading the drawing.
                ASSERT_TRUE(std::regex_search(svg, m, std::regex("<!-- words ([0-9a-f]{32}) -->"))) << wordsFile;
                std::string captions;
                for (char part : {'a', 'b'}) {
                    auto it = table.find("comic-" + number + "-" + std::to_string(p + 1) + part);
                    if (it == table.end()) continue;
                    // A page may have one caption or two. The line break goes between two captions
                    // and not before a lone one, since a single extra character would change the
                    // digest.
                    captions += (captions.empty() ? "" : "\n") + it->second;
                }
                EXPECT_FALSE(captions.empty()) << name << " has no captions in the table";
                EXPECT_EQ(m[1].str(), eng::md5Hex(captions))
                    << wordsFile << " was made from other words than the table's: run tools/art/comic_text.py";
            }
        }
    }
}

}  // namespace
