// One voice of a long sound, decoded from its file a little at a time as the sound output asks,
// and converted to the output's format on the way. The output calls fill() from its own
// thread; everything else happens on the thread that owns the voice, never while fill() runs.
// Each call decodes only as much as it hands out, so its cost is bounded by the request.
// Engine-internal.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct _SDL_AudioStream;

namespace eng {

class SoundClip;

class StreamedVoice {
public:
    // The output's format: SDL audio format, channels, frames per second.
    struct Format {
        unsigned format = 0;
        int channels = 2;
        int frequency = 44100;
        // Signed 16-bit samples in the machine's byte order.
        static Format signed16(int channels, int frequency);
    };

    // Opens the clip's file at offsetFrames into it; nullptr with error filled when the file
    // cannot be opened or the offset is not inside the clip.
    static std::unique_ptr<StreamedVoice> open(const SoundClip& clip, int64_t offsetFrames, bool loop, Format out,
                                               std::string& error);
    ~StreamedVoice();
    StreamedVoice(const StreamedVoice&) = delete;
    StreamedVoice& operator=(const StreamedVoice&) = delete;

    // Writes exactly bytes of output: the sound from where it has got to, from its start
    // again at its end when looping, silence once it ended or failed.
    void fill(uint8_t* out, int bytes);

    // Frames of the clip decoded so far (counting every loop).
    int64_t framesDecoded() const { return decoded_.load(std::memory_order_relaxed); }
    // True once the file failed to give the frames its header promised; it is silent from then.
    bool failed() const { return failed_.load(std::memory_order_acquire); }
    // What went wrong, for the owner's log (set before failed() turns true).
    const std::string& failure() const { return failure_; }
    const std::string& file() const { return file_; }

private:
    StreamedVoice() = default;
    // Decodes the next piece into the converter; false when nothing more will come.
    bool decodeMore();
    void fail(std::string why);

    struct Closer {
        void operator()(void* f) const;
    };
    std::unique_ptr<void, Closer> in_;  // the SNDFILE
    _SDL_AudioStream* convert_ = nullptr;
    std::string file_;
    int channels_ = 1;
    int64_t frames_ = 0;    // frames the clip has, from its header
    int64_t position_ = 0;  // next frame the file gives
    bool loop_ = false;
    bool ended_ = false;    // the last frame is in the converter (flushed)
    uint8_t silence_ = 0;   // the output's byte of silence
    std::vector<int16_t> piece_;
    std::atomic<int64_t> decoded_{0};
    std::atomic<bool> failed_{false};
    std::string failure_;
};

}  // namespace eng
