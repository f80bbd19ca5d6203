// A writer killed at an arbitrary moment loses no write that had returned, and leaves no
// value half written.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/core/Engine.h"
#include "state/PreferenceStore.h"
#include "support/TestEngine.h"

using namespace state;

namespace {

// The child: writes "n<i>" = i then "latest" = i, forever, and reports each i on the pipe
// once both writes have returned.
[[noreturn]] void writeForever(const eng::EngineConfig& config, int reportFd) {
    eng::log::setEcho(false);
    eng::Engine engine(config);
    for (int32_t i = 0;; ++i) {
        if (!PreferenceStore::SetInt("n" + std::to_string(i), i) || !PreferenceStore::SetInt("latest", i)) _exit(3);
        if (write(reportFd, &i, sizeof i) != sizeof i) _exit(4);
    }
}

TEST(StoreDurability, KilledWriterLosesNoCompletedWrite) {
    eng::log::setEcho(false);
    auto config = test::headlessConfig();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        writeForever(config, fds[1]);
    }
    close(fds[1]);

    // Let it get well into its loop, then kill it mid-stride.
    int32_t last = -1, got = 0;
    constexpr int kReportsBeforeKill = 150;
    for (int seen = 0; seen < kReportsBeforeKill;) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 20000) <= 0) break;
        if (read(fds[0], &got, sizeof got) != sizeof got) break;
        last = got;
        ++seen;
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
    // Reports already in the pipe were completed writes too.
    while (read(fds[0], &got, sizeof got) == sizeof got) last = got;
    close(fds[0]);
    ASSERT_GE(last, kReportsBeforeKill - 1) << "the writer did not get far enough";

    eng::LogCapture logs;
    eng::Engine engine(config);
    for (int32_t i = 0; i <= last; ++i) ASSERT_EQ(PreferenceStore::GetInt("n" + std::to_string(i), -1), i) << "write " << i << " lost";
    // The write in flight when the kill came is either all there or not at all.
    int32_t latest = PreferenceStore::GetInt("latest", -1);
    EXPECT_TRUE(latest == last || latest == last + 1) << latest << " after " << last;
    int32_t next = PreferenceStore::GetInt("n" + std::to_string(last + 1), -1);
    EXPECT_TRUE(next == -1 || next == last + 1) << next;
    EXPECT_EQ(PreferenceStore::GetInt("n" + std::to_string(last + 2), -1), -1);
    EXPECT_EQ(logs.count(eng::LogLevel::Error), 0);
}

}  // namespace
