// The system's web browser. The game opens only its own pages: an address must be https://
// with a host and no spaces or control characters, or it is refused with an error line and
// nothing is launched (a page address never becomes a shell command or a local file).
//
// Headless runs (tests, replays) never launch a browser: the address is only recorded, so a
// test can see which page a button asked for.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Browser {
public:
    // Opens url in the system's browser; false when the address is refused or the system
    // could not open it (both logged).
    static bool open(const std::string& url);
    // An address open() accepts: "https://", then a host, nothing below 0x21 or 0x7f.
    static bool acceptable(std::string_view url);
    // Every address accepted since the last clear (most recent last).
    static const std::vector<std::string>& opened();
    static void clearOpened();
};

}  // namespace eng
