// Plain-text log lines at information and error level.
// Lines go to stderr and to any attached capture (tests read captures).
#pragma once
#include <cstddef>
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
// Silences stderr echo (the lines still reach captures and the file); tests use it.
void setEcho(bool on);
// The lowest level echoed to stderr (default: every line). A player's console shows errors only.
void setConsoleLevel(LogLevel lowest);
// Every line, of every level, also goes to this file from now on (appended). When the file
// grows past maxBytes it becomes path + ".1" (replacing the older one) and a new file starts,
// so the log never takes more than about twice maxBytes. False (and an error line on the
// console) when the file cannot be opened; the game goes on without it.
bool openFile(const std::string& path, long maxBytes);
void closeFile();

// Every line is one line: control characters (NUL, newline ...) are shown as escapes (\n,
// \x00) and a line longer than this is cut, with the number of bytes left out.
constexpr size_t kMaxLineBytes = 2000;
// Text from outside the game (saved values, content, files) for a log line: escaped the same
// way and cut to maxBytes, so that the rest of the line survives a huge value.
constexpr size_t kExcerptBytes = 120;
std::string excerpt(std::string_view text, size_t maxBytes = kExcerptBytes);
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
