// Recorded input: the controls' state frame by frame (see InputFrame), and its text file.
//
//   leafrunner-replay 1
//   # first-frame count horizontal buttons keys
//   0 90 0 - -
//   90 30 1 - -
//   120 4 1 Jump -
//   124 1 0 - A
//
// Each line is a run of identical frames, so a long level stays a few hundred lines. Frames
// count from 0, the first frame of the run; runs follow each other without gaps. Buttons and
// keys are comma-separated names or "-" for none. An optional sixth field is the pointer:
// "-" when it is up, or "x,y" (fractions of the screen from its top-left corner) while it is
// pressed there, as in "300 6 0 - - 0.5,0.82" (a tap at the middle near the bottom).
// Lines starting with # are comments. Button names are those of the controls' InputMap.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputFrame.h"
#include "platform/input/InputMap.h"

namespace eng {

class InputReplay {
public:
    static constexpr std::string_view kHeader = "leafrunner-replay 1";

    // Adds the next frame.
    void append(const InputFrame& frame);
    int64_t frameCount() const { return frames_; }
    // The state of frame index (0 <= index < frameCount()).
    const InputFrame& frame(int64_t index) const;
    int runCount() const { return int(runs_.size()); }

    std::string text(const InputMap& controls) const;
    // False with error filled ("replay FILE: ...") when the file cannot be written.
    bool save(const std::filesystem::path& file, const InputMap& controls, std::string& error) const;
    // Reads a replay file; nullopt with one error message naming the file and line.
    static std::optional<InputReplay> load(const std::filesystem::path& file, const InputMap& controls, std::string& error);
    static std::optional<InputReplay> parse(std::string_view text, const std::string& fileName, const InputMap& controls,
                                            std::string& error);

private:
    struct Run {
        int64_t first = 0;
        int64_t count = 0;
        InputFrame state;
    };
    std::vector<Run> runs_;
    int64_t frames_ = 0;
};

}  // namespace eng
