#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace eng {
namespace {
std::vector<LogCapture*>& captures() {
    static std::vector<LogCapture*> list;
    return list;
}
bool g_echo = true;
}  // namespace

void deliver(LogLevel level, std::string_view text) {
    if (g_echo) {
        std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "error: " : "", int(text.size()), text.data());
    }
    for (LogCapture* c : captures()) c->lines_.push_back({level, std::string(text)});
}

namespace log {
void info(std::string_view text) { deliver(LogLevel::Info, text); }
void error(std::string_view text) { deliver(LogLevel::Error, text); }
void setEcho(bool on) { g_echo = on; }
}  // namespace log

LogCapture::LogCapture() { captures().push_back(this); }
LogCapture::~LogCapture() {
    auto& list = captures();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool LogCapture::contains(std::string_view text, LogLevel level) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(text) != std::string::npos;
    });
}
bool LogCapture::contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}
int LogCapture::count(LogLevel level) const {
    return int(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}

}  // namespace eng
