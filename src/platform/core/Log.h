// Plain-text log lines at information and error level.
// Lines go to stderr and to any attached capture (tests read captures).
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace log {
void info(std::string_view text);
void error(std::string_view text);
// Silences stderr echo (the lines still reach captures); the game's --quiet and tests use it.
void setEcho(bool on);
}  // namespace log

// Collects every line logged while it lives. Captures nest; each sees every line.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    // True when some line of the level contains the text.
    bool contains(std::string_view text, LogLevel level) const;
    bool contains(std::string_view text) const;
    int count(LogLevel level) const;
    void clear() { lines_.clear(); }

private:
    friend void deliver(LogLevel, std::string_view);
    std::vector<LogLine> lines_;
};

}  // namespace eng
