/*
 * Turns each log call into one bounded, escaped line and hands it to three places. info and error
 * both go through deliver, which cuts and escapes the text once, then writes it to the log file if
 * one is open, echoes it to stderr if the settings allow, and copies it into every live
 * LogCapture. The open file, the echo settings and the list of captures are shared by the whole
 * process. openFile and closeFile change only where the file copy goes.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace eng {
namespace {
// Built on first use, so it is ready even for a capture created during static initialisation. The
// pointers are not owned: each capture adds and removes itself.
std::vector<LogCapture*>& captures() {
    static std::vector<LogCapture*> list;
    return list;
}
bool g_echo = true;
LogLevel g_consoleLevel = LogLevel::Info;

struct LogFile {
    std::FILE* file = nullptr;
    std::string path;
    long maxBytes = 0;
    long written = 0;
};
LogFile& logFile() {
    static LogFile f;
    return f;
}

void writeToFile(LogLevel level, std::string_view text) {
    LogFile& f = logFile();
    if (!f.file) return;
    const char* prefix = level == LogLevel::Error ? "error: " : "";
    long size = long(std::strlen(prefix) + text.size() + 1);
    // Start afresh before a line that would take the file past its size: the newest line is
    // always in the current file.
    if (f.written > 0 && f.written + size > f.maxBytes) {
        // Closed first because some platforms will not rename an open file. If the rename fails,
        // opening with "w" still empties the old file, so the size limit holds.
        std::fclose(f.file);
        std::error_code ec;
        std::filesystem::rename(f.path, f.path + ".1", ec);
        f.file = std::fopen(f.path.c_str(), "w");
        f.written = 0;
        if (!f.file) return;
    }
    if (std::fprintf(f.file, "%s%.*s\n", prefix, int(text.size()), text.data()) > 0) f.written += size;
    std::fflush(f.file);
}
}  // namespace

namespace {

// Where a cut may fall: not inside a UTF-8 sequence.
size_t cutPoint(std::string_view text, size_t limit) {
    if (text.size() <= limit) return text.size();
    // Steps back over continuation bytes: with a limit of 5 and a two-byte character at bytes 4
    // and 5, byte 5 is a continuation, so the cut falls at 4 and the character is left out whole.
    size_t at = limit;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    return at;
}

// Control characters as escapes, so that one call is one line whatever the text holds.
void appendEscaped(std::string& out, std::string_view text) {
    static const char* kHex = "0123456789abcdef";
    for (char ch : text) {
        // Unsigned, because where char is signed a UTF-8 byte of 0x80 or more would be negative
        // and pass the u < 0x20 test.
        unsigned char u = static_cast<unsigned char>(ch);
        switch (ch) {
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (u < 0x20 || u == 0x7f) {
                    out += "\\x";
                    out += kHex[u >> 4];
                    out += kHex[u & 15];
                } else {
                    out += ch;
                }
        }
    }
}

// The limit counts bytes before escaping, so the result can be longer. 2005 plain letters with a
// limit of 2000 give 2000 letters and "... (5 more bytes)".
std::string cutAndEscape(std::string_view text, size_t limit) {
    size_t keep = cutPoint(text, limit);
    std::string out;
    out.reserve(keep + 32);
    appendEscaped(out, text.substr(0, keep));
    if (keep < text.size()) out += "... (" + std::to_string(text.size() - keep) + " more bytes)";
    return out;
}

}  // namespace

void deliver(LogLevel level, std::string_view raw) {
    std::string text = cutAndEscape(raw, log::kMaxLineBytes);
    writeToFile(level, text);
    if (g_echo && (level == LogLevel::Error || g_consoleLevel == LogLevel::Info)) {
        std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "error: " : "", int(text.size()), text.data());
    }
    for (LogCapture* c : captures()) c->lines_.push_back({level, text});
}

namespace log {
void info(std::string_view text) { deliver(LogLevel::Info, text); }
void error(std::string_view text) { deliver(LogLevel::Error, text); }
void setEcho(bool on) { g_echo = on; }
std::string excerpt(std::string_view text, size_t maxBytes) { return cutAndEscape(text, maxBytes); }
void setConsoleLevel(LogLevel lowest) { g_consoleLevel = lowest; }

bool openFile(const std::string& path, long maxBytes) {
    closeFile();
    LogFile& f = logFile();
    f.file = std::fopen(path.c_str(), "a");
    if (!f.file) {
        // No file is open at this point, so the line reaches only the console and the captures.
        error("cannot write the log file " + path + "; information lines are not kept");
        return false;
    }
    f.path = path;
    f.maxBytes = std::max(1L, maxBytes);
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    f.written = ec ? 0 : long(size);
    return true;
}

void closeFile() {
    LogFile& f = logFile();
    if (f.file) std::fclose(f.file);
    f = LogFile{};
}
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
