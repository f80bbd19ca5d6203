#include "platform/audio/StreamedVoice.h"

#include <SDL.h>
#include <sndfile.h>

#include <algorithm>
#include <cstring>

#include "platform/audio/SoundClip.h"

namespace eng {

namespace {
// Frames decoded at a time: about 23 ms at 44.1 kHz, as much as the output takes in one go.
constexpr int kPieceFrames = 1024;
// The vorbis decoder lands a little off when asked for a frame in the last page of a stream
// (pages hold up to about a second at our bit rates), so a start that late seeks this many
// seconds before the end and decodes its way to the frame.
constexpr double kSeekTailSeconds = 2.0;

// Puts the file at frame `to`; false when the file cannot get there.
bool seekExactly(SNDFILE* in, int64_t to, int64_t frames, int rate, std::vector<int16_t>& piece) {
    if (to == 0) return true;
    int64_t safe = std::max<int64_t>(0, frames - int64_t(kSeekTailSeconds * rate));
    int64_t at = std::min(to, safe);
    if (at > 0 && sf_seek(in, at, SEEK_SET) != at) return false;
    while (at < to) {
        sf_count_t got = sf_readf_short(in, piece.data(), std::min<int64_t>(kPieceFrames, to - at));
        if (got <= 0) return false;
        at += got;
    }
    return true;
}
}  // namespace

StreamedVoice::Format StreamedVoice::Format::signed16(int channels, int frequency) {
    return {AUDIO_S16SYS, channels, frequency};
}

void StreamedVoice::Closer::operator()(void* f) const { sf_close(static_cast<SNDFILE*>(f)); }

std::unique_ptr<StreamedVoice> StreamedVoice::open(const SoundClip& clip, int64_t offsetFrames, bool loop, Format out,
                                                   std::string& error) {
    const std::string& file = clip.file();
    if (file.empty()) {
        error = "a sound made in memory has no file to stream from";
        return nullptr;
    }
    if (offsetFrames < 0 || offsetFrames >= clip.frameCount()) {
        error = "sound '" + file + "': no frame " + std::to_string(offsetFrames) + " to start from";
        return nullptr;
    }
    SF_INFO info{};
    SNDFILE* in = sf_open(file.c_str(), SFM_READ, &info);
    if (!in) {
        error = "sound '" + file + "': cannot open it again to stream it: " + sf_strerror(nullptr);
        return nullptr;
    }
    std::unique_ptr<StreamedVoice> v(new StreamedVoice);
    v->in_.reset(in);
    v->file_ = file;
    if (info.channels != clip.channels() || info.samplerate != clip.sampleRate()) {
        error = "sound '" + file + "': the file changed since it was loaded";
        return nullptr;
    }
    v->piece_.resize(size_t(kPieceFrames) * size_t(info.channels));
    if (!seekExactly(in, offsetFrames, clip.frameCount(), info.samplerate, v->piece_)) {
        error = "sound '" + file + "': cannot seek to frame " + std::to_string(offsetFrames) + " (" + sf_strerror(in) +
                "): the file is damaged";
        return nullptr;
    }
    v->convert_ = SDL_NewAudioStream(AUDIO_S16SYS, Uint8(info.channels), info.samplerate, SDL_AudioFormat(out.format),
                                     Uint8(out.channels), out.frequency);
    if (!v->convert_) {
        error = "sound '" + file + "': no conversion to the output's format: " + SDL_GetError();
        return nullptr;
    }
    v->channels_ = info.channels;
    v->frames_ = clip.frameCount();
    v->position_ = offsetFrames;
    v->loop_ = loop;
    // Unsigned 8-bit output is silent at its middle; every other format the mixer uses at 0.
    v->silence_ = SDL_AudioFormat(out.format) == AUDIO_U8 ? 0x80 : 0;
    return v;
}

StreamedVoice::~StreamedVoice() {
    if (convert_) SDL_FreeAudioStream(convert_);
}

void StreamedVoice::fail(std::string why) {
    if (failed_.load(std::memory_order_relaxed)) return;
    failure_ = std::move(why);
    failed_.store(true, std::memory_order_release);
}

bool StreamedVoice::decodeMore() {
    auto* in = static_cast<SNDFILE*>(in_.get());
    if (position_ >= frames_) {
        if (!loop_) {
            SDL_AudioStreamFlush(convert_);
            ended_ = true;
            return true;
        }
        if (sf_seek(in, 0, SEEK_SET) != 0) {
            fail(std::string("cannot go back to its start to loop: ") + sf_strerror(in));
            return false;
        }
        position_ = 0;
    }
    sf_count_t want = sf_count_t(std::min<int64_t>(kPieceFrames, frames_ - position_));
    sf_count_t got = sf_readf_short(in, piece_.data(), want);
    if (got <= 0 || sf_error(in) != SF_ERR_NO_ERROR) {
        fail("decoding stopped at frame " + std::to_string(position_) + " of " + std::to_string(frames_) + " (" +
             sf_strerror(in) + "): the file is damaged");
        return false;
    }
    position_ += got;
    decoded_.fetch_add(got, std::memory_order_relaxed);
    if (SDL_AudioStreamPut(convert_, piece_.data(), int(got) * channels_ * int(sizeof(int16_t))) != 0) {
        fail(std::string("converting it failed: ") + SDL_GetError());
        return false;
    }
    return true;
}

void StreamedVoice::fill(uint8_t* out, int bytes) {
    int done = 0;
    while (done < bytes && !failed()) {
        int got = SDL_AudioStreamGet(convert_, out + done, bytes - done);
        if (got > 0) {
            done += got;
            continue;
        }
        if (got < 0 || ended_ || !decodeMore()) break;
    }
    if (done < bytes) std::memset(out + done, silence_, size_t(bytes - done));
}

}  // namespace eng
