/*
 * Records input as runs of equal frames, and writes them to a line-based text and reads them back.
 * append grows the last run or opens a new one, frame finds a run by binary search, and parse
 * rebuilds the same list while refusing gaps, unknown names and values out of range. All of it
 * rests on runs_ being in order and without gaps from 0, with frames_ as the total, so the two
 * must change together. The frames hold button indexes but the file holds names, so writing needs
 * the InputMap the frames were recorded with.
 */
#include "platform/input/InputReplay.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace eng {

namespace {
// A replay of a whole day at 60 frames a second is already absurd; more is a broken file.
constexpr int64_t kMaxFrames = int64_t(60) * 60 * 60 * 24;
// 64 * 2^20 = 67108864 bytes, checked before reading so that a huge file is never pulled into
// memory.
constexpr uintmax_t kMaxFileBytes = 64u << 20;

// The words are views into line. Several blanks in a row count as one separator, so no word is
// empty.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The whole word must be consumed, so "12x" fails, and so does a number too large for int64_t.
bool parseInt(std::string_view s, int64_t& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// from_chars also accepts "inf" and "nan". The isfinite test matters most for nan, which would
// slip through the range checks in parse because every comparison with it is false.
bool parseFloat(std::string_view s, float& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// Calls fn for each comma-separated name; "-" is the empty list. False when fn refuses one.
template <class F> bool forEachName(std::string_view list, F&& fn) {
    if (list == "-") return true;
    size_t start = 0;
    // start may equal the size: after "Jump," the loop runs once more with an empty name, which fn
    // can refuse, so a trailing comma does not pass unnoticed.
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        std::string_view name = list.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (!fn(name)) return false;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return true;
}

// Bits beyond the map's last button are left out of the text.
std::string joinButtons(uint32_t buttons, const InputMap& controls) {
    std::string out;
    for (int i = 0; i < controls.buttonCount(); ++i)
        if ((buttons >> i) & 1u) out += (out.empty() ? "" : ",") + std::string(controls.buttonName(i));
    return out.empty() ? "-" : out;
}

std::string joinKeys(const KeySet& keys) {
    std::string out;
    for (int i = 0; i < kKeyCount; ++i)
        if (keys.test(size_t(i))) out += (out.empty() ? "" : ",") + std::string(keyName(Key(i)));
    return out.empty() ? "-" : out;
}

std::string formatFloat(float v) {
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);  // shortest text that reads back the same
    return ec == std::errc() ? std::string(buf, p) : "0";
}
}  // namespace

// Two frames are equal only if all fields match, pointer position included. Ninety equal frames
// and then thirty others give the runs {0, 90} and {90, 30} with frames_ at 120. A new run takes
// frames_ as its first index, so the total is raised last.
void InputReplay::append(const InputFrame& frame) {
    if (!runs_.empty() && runs_.back().state == frame) {
        ++runs_.back().count;
    } else {
        runs_.push_back({frames_, 1, frame});
    }
    ++frames_;
}

// Returns a reference, so an index out of range needs a static empty frame to point at. Otherwise
// it points into runs_, and a later append may invalidate it.
const InputFrame& InputReplay::frame(int64_t index) const {
    static const InputFrame kNone{};
    if (index < 0 || index >= frames_) return kNone;
    // Finds the first run that starts after index, then steps back one. With runs starting at 0,
    // 90 and 120, index 95 lands on 120 and steps back to 90. The step is valid because the first
    // run starts at 0.
    auto it = std::upper_bound(runs_.begin(), runs_.end(), index, [](int64_t i, const Run& r) { return i < r.first; });
    return std::prev(it)->state;
}

std::string InputReplay::text(const InputMap& controls) const {
    std::string out(kHeader);
    out += "\n# first-frame count horizontal buttons keys [pointer]\n";
    for (const Run& r : runs_) {
        out += std::to_string(r.first) + " " + std::to_string(r.count) + " " + formatFloat(r.state.horizontal) + " " +
               joinButtons(r.state.buttons, controls) + " " + joinKeys(r.state.keys);
        // The sixth field is written only while the pointer is down; parse reads its absence as
        // up.
        if (r.state.pointerDown) out += " " + formatFloat(r.state.pointerX) + "," + formatFloat(r.state.pointerY);
        out += "\n";
    }
    return out;
}

bool InputReplay::save(const std::filesystem::path& file, const InputMap& controls, std::string& error) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out << text(controls);
    // Closing flushes the buffer, so a full disk may show only here; that is why the stream is
    // tested again afterwards. The old content is already gone by then, as the file was opened
    // with trunc.
    if (out) out.close();
    if (!out) {
        error = "replay " + file.string() + ": cannot be written";
        return false;
    }
    return true;
}

std::optional<InputReplay> InputReplay::load(const std::filesystem::path& file, const InputMap& controls, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "replay " + file.string() + ": no such file";
        return std::nullopt;
    }
    // On failure file_size returns the largest uintmax_t, so a file whose size cannot be read is
    // refused here too.
    if (std::filesystem::file_size(file, ec) > kMaxFileBytes) {
        error = "replay " + file.string() + ": larger than any replay could be";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    // An empty file gets past this test: copying nothing sets a flag on ss, not on in, and parse
    // then reports it.
    if (!in) {
        error = "replay " + file.string() + ": cannot be read";
        return std::nullopt;
    }
    return parse(ss.str(), file.string(), controls, error);
}

std::optional<InputReplay> InputReplay::parse(std::string_view text, const std::string& fileName, const InputMap& controls,
                                               std::string& error) {
    InputReplay replay;
    int lineNo = 0;
    bool headerSeen = false;
    // lineNo is raised before a line is examined, so messages count from 1.
    auto fail = [&](const std::string& what) {
        error = "replay " + fileName + " line " + std::to_string(lineNo) + ": " + what;
        return std::nullopt;
    };
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        pos = end == std::string_view::npos ? text.size() : end + 1;
        ++lineNo;
        // Accepts files with CRLF line ends; it has to come before the header is compared.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // The header must be the very first line; not even a comment or a blank line may precede
        // it.
        if (!headerSeen) {
            if (line != kHeader) return fail("expected the header '" + std::string(kHeader) + "'");
            headerSeen = true;
            continue;
        }
        auto words = splitWords(line);
        if (words.empty() || words[0].front() == '#') continue;
        if (words.size() != 5 && words.size() != 6)
            return fail("expected 5 or 6 fields (first-frame count horizontal buttons keys [pointer]), got " + std::to_string(words.size()));
        Run run;
        if (!parseInt(words[0], run.first)) return fail("first frame '" + std::string(words[0]) + "' is not a whole number");
        // Keeps the list free of gaps and overlaps, which the search in frame relies on: after "0
        // 90" and "90 30" the next line must start at 120.
        if (run.first != replay.frames_)
            return fail("first frame " + std::to_string(run.first) + " should be " + std::to_string(replay.frames_) + " (runs must follow each other)");
        if (!parseInt(words[1], run.count) || run.count < 1) return fail("count '" + std::string(words[1]) + "' must be a whole number of at least 1");
        // Written as a subtraction because run.count + frames_ could overflow for a huge count,
        // while frames_ itself never exceeds kMaxFrames.
        if (run.count > kMaxFrames - replay.frames_) return fail("too many frames");
        if (!parseFloat(words[2], run.state.horizontal) || run.state.horizontal < -1 || run.state.horizontal > 1)
            return fail("horizontal '" + std::string(words[2]) + "' must be a number from -1 to 1");
        std::string bad;
        bool okButtons = forEachName(words[3], [&](std::string_view n) {
            auto b = controls.buttonIndex(n);
            if (!b) bad = n;
            else run.state.setHeld(*b, true);
            return b.has_value();
        });
        if (!okButtons) return fail("unknown button '" + bad + "' (expected " + controls.buttonList() + " or -)");
        bool okKeys = forEachName(words[4], [&](std::string_view n) {
            auto k = keyFromName(n);
            if (!k) bad = n;
            else run.state.keys.set(size_t(*k));
            return k.has_value();
        });
        if (!okKeys) return fail("unknown key '" + bad + "'");
        if (words.size() == 6 && words[5] != "-") {
            size_t comma = words[5].find(',');
            // Splits at the first comma: "0.5,0.82" gives 0.5 and 0.82, while "0.1,0.2,0.3" fails
            // because "0.2,0.3" is not consumed whole.
            bool ok = comma != std::string_view::npos && parseFloat(words[5].substr(0, comma), run.state.pointerX) &&
                      parseFloat(words[5].substr(comma + 1), run.state.pointerY) && run.state.pointerX >= 0 &&
                      run.state.pointerX <= 1 && run.state.pointerY >= 0 && run.state.pointerY <= 1;
            if (!ok) return fail("pointer '" + std::string(words[5]) + "' must be '-' or x,y with both from 0 to 1");
            run.state.pointerDown = true;
        }
        replay.runs_.push_back(run);
        replay.frames_ += run.count;
    }
    if (!headerSeen) {
        error = "replay " + fileName + ": empty file (expected the header '" + std::string(kHeader) + "')";
        return std::nullopt;
    }
    // Reached when the header is followed by nothing but comments and blank lines.
    if (replay.frames_ == 0) {
        error = "replay " + fileName + ": holds no frames";
        return std::nullopt;
    }
    return replay;
}

}  // namespace eng
