/*
 * Vets a web address, records it and hands it to SDL to open. open() asks acceptable() first, so a
 * refused address is neither recorded nor launched. An accepted one joins the process-wide list
 * before the launch, so it stays there even when SDL then fails.
 */
#include "platform/core/Browser.h"

#include <SDL.h>

#include "platform/core/Engine.h"

namespace eng {

namespace {
constexpr std::string_view kScheme = "https://";
std::vector<std::string>& openedList() {
    static std::vector<std::string> list;
    return list;
}
}  // namespace

bool Browser::acceptable(std::string_view url) {
    // substr cuts its length to what is there, so a shorter address just compares unequal.
    if (url.substr(0, kScheme.size()) != kScheme) return false;
    std::string_view rest = url.substr(kScheme.size());
    if (rest.empty() || rest.front() == '/' || rest.front() == '.') return false;
    for (char c : url) {
        // Where char is signed, bytes above 0x7f would be negative and fail the <= 0x20 test
        // without this cast.
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f || c == '"' || c == '\\' || c == '<' || c == '>') return false;
    }
    return true;
}

bool Browser::open(const std::string& url) {
    if (!acceptable(url)) {
        log::error("refused to open web page '" + url + "': only https:// addresses are opened");
        return false;
    }
    openedList().push_back(url);
    Engine* engine = Engine::currentOrNull();
    if (!engine || engine->config().headless) {
        log::info("web page " + url + " (not opened: headless)");
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        log::error("could not open web page " + url + ": " + SDL_GetError());
        return false;
    }
    log::info("opened web page " + url);
    return true;
}

const std::vector<std::string>& Browser::opened() { return openedList(); }
void Browser::clearOpened() { openedList().clear(); }

}  // namespace eng
