// What a run costs, for --stats and the live overlay: the time from process start to the first
// picture shown, the peak memory, and the main thread's processor time per frame.
//
// A frame is over budget when its own work on the main thread took longer than one display
// refresh at 60 Hz; waiting for the display is not work and does not count.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class RunStats {
public:
    static constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

    // The moment the process counts as started (the first call wins; main calls it first).
    static void markProcessStart();
    // Seconds since markProcessStart (or since the first call to anything here).
    static double sinceStart();
    // Processor seconds the calling thread has used so far.
    static double threadCpuSeconds();
    // Peak resident memory of the process so far, in bytes.
    static uint64_t peakMemoryBytes();

    // The first picture was handed to the display now (later calls do nothing).
    void notePresented();
    // Seconds from process start to the first picture shown; negative when none was.
    double firstPresentSeconds() const { return firstPresent_; }

    // One frame's main-thread processor time in seconds.
    void addFrame(double cpuSeconds);
    // Pictures actually drawn and shown (frames with nothing changed show none).
    void notePicture() { ++pictures_; }
    int pictures() const { return pictures_; }

    struct Summary {
        int frames = 0;
        int pictures = 0;
        double meanCpuMs = 0, p99CpuMs = 0, maxCpuMs = 0;
        int overBudget = 0;
    };
    // Over every frame so far, or over the last `recent` frames when recent > 0.
    Summary summary(int recent = 0) const;

    // The lines --stats prints at exit.
    std::string report() const;
    // One short line for the overlay.
    std::string overlayLine() const;

private:
    double firstPresent_ = -1;
    std::vector<float> cpu_;  // seconds per frame
    int pictures_ = 0;
};

}  // namespace eng
