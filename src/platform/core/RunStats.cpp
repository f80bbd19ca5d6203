/*
 * Measures a run: time since start, peak memory and the CPU time of each frame, then sums these up
 * as a closing report or a one-line overlay. Frame times pile up in cpu_ through addFrame, and
 * both texts take their figures from summary, the report over all frames and the overlay over the
 * latest ones.
 */
#include "platform/core/RunStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>

namespace eng {

namespace {
using Clock = std::chrono::steady_clock;

// The first call fixes the start, so markProcessStart must run early or times count from the first
// later use.
Clock::time_point& startPoint() {
    static Clock::time_point start = Clock::now();
    return start;
}

// How many of the latest frames the overlay sums up (about two seconds at 60 Hz).
constexpr int kOverlayFrames = 120;

std::string format(const char* fmt, double a, double b = 0, double c = 0) {
    char buf[160];
    std::snprintf(buf, sizeof buf, fmt, a, b, c);
    return buf;
}
}  // namespace

void RunStats::markProcessStart() { (void)startPoint(); }

double RunStats::sinceStart() { return std::chrono::duration<double>(Clock::now() - startPoint()).count(); }

double RunStats::threadCpuSeconds() {
    timespec ts{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts) != 0) return 0;
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

uint64_t RunStats::peakMemoryBytes() {
    // The kernel's high-water mark of resident memory; getrusage says the same in KiB.
    std::ifstream status("/proc/self/status");
    std::string line;
    // The number follows the 6 characters of "VmHWM:"; strtoull skips the blanks before it and
    // stops at the unit. The value is in KiB, hence the factor 1024.
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return uint64_t(std::strtoull(line.c_str() + 6, nullptr, 10)) * 1024;
    rusage u{};
    if (getrusage(RUSAGE_SELF, &u) == 0) return uint64_t(u.ru_maxrss) * 1024;
    return 0;
}

void RunStats::notePresented() {
    // A negative value means nothing has been shown yet, so only the first call records a time.
    if (firstPresent_ < 0) firstPresent_ = sinceStart();
}

// A negative or NaN time is stored as 0.
void RunStats::addFrame(double cpuSeconds) { cpu_.push_back(float(std::max(0.0, cpuSeconds))); }

RunStats::Summary RunStats::summary(int recent) const {
    Summary s;
    // Zero, a negative count or one not below the number of frames takes them all; with 300 frames
    // and recent 120, from is 180.
    size_t from = recent > 0 && size_t(recent) < cpu_.size() ? cpu_.size() - size_t(recent) : 0;
    // A copy, because nth_element below reorders its input while cpu_ must stay in frame order.
    std::vector<float> v(cpu_.begin() + std::ptrdiff_t(from), cpu_.end());
    s.frames = int(v.size());
    s.pictures = pictures_;
    // Without frames the mean would divide by zero and rank would wrap below 0.
    if (v.empty()) return s;
    double sum = 0;
    for (float x : v) {
        sum += x;
        if (x > kFrameBudgetSeconds) ++s.overBudget;
    }
    s.meanCpuMs = sum / double(v.size()) * 1000.0;
    // The nearest-rank 99th percentile.
    size_t rank = size_t(std::ceil(0.99 * double(v.size()))) - 1;
    // For 120 frames, ceil(118.8) - 1 gives index 118, the second largest time. nth_element puts
    // that value in place without sorting the rest.
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(rank), v.end());
    s.p99CpuMs = double(v[rank]) * 1000.0;
    s.maxCpuMs = double(*std::max_element(v.begin(), v.end())) * 1000.0;
    return s;
}

std::string RunStats::report() const {
    Summary s = summary();
    std::string out;
    out += firstPresent_ >= 0 ? format("stats: first frame shown %.3f s after start\n", firstPresent_)
                              : std::string("stats: first frame shown: none (no window)\n");
    out += format("stats: peak memory %.1f MiB\n", double(peakMemoryBytes()) / (1024.0 * 1024.0));
    out += format("stats: main-thread CPU per frame: mean %.3f ms, p99 %.3f ms, max %.3f ms\n", s.meanCpuMs, s.p99CpuMs,
                  s.maxCpuMs);
    out += "stats: frames " + std::to_string(s.frames) + ", pictures drawn " + std::to_string(s.pictures) +
           ", over the " + format("%.1f", kFrameBudgetSeconds * 1000.0) + " ms budget " + std::to_string(s.overBudget) +
           "\n";
    return out;
}

std::string RunStats::overlayLine() const {
    Summary s = summary(kOverlayFrames);
    std::string first = firstPresent_ >= 0 ? format("first %.2f s", firstPresent_) : std::string("first -");
    return first + format("  mem %.0f MiB", double(peakMemoryBytes()) / (1024.0 * 1024.0)) +
           format("  cpu %.2f ms  p99 %.2f ms", s.meanCpuMs, s.p99CpuMs) + "  over " + std::to_string(s.overBudget);
}

}  // namespace eng
