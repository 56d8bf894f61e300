#include "stopwatch/logic/StopwatchState.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

using namespace std::chrono_literals;

// In a time namespace whose boot clock runs a day ahead of the steady clock,
// as after a day asleep, the stopwatch's clock is the one a day ahead.
TEST(BootClock, ReadsTheClockThatCountsTimeAsleep)
{
    const pid_t outer = fork();
    ASSERT_NE(-1, outer);
    if (outer == 0)
    {
        // Offsets are written before any process enters the namespace; the
        // next child is the first.
        if (unshare(CLONE_NEWTIME) != 0)
            _exit(77);
        const int fd = open("/proc/self/timens_offsets", O_WRONLY);
        const char offsets[] = "boottime 86400 0";
        if (fd < 0 || write(fd, offsets, sizeof offsets - 1) != ssize_t(sizeof offsets - 1))
            _exit(77);
        close(fd);
        const pid_t inner = fork();
        if (inner == 0)
        {
            const auto steady = std::chrono::steady_clock::now().time_since_epoch();
            const auto boot = StopwatchState::Clock::now().time_since_epoch();
            timespec b{};
            clock_gettime(CLOCK_BOOTTIME, &b);
            const auto after = std::chrono::seconds(b.tv_sec) + std::chrono::nanoseconds(b.tv_nsec);
            _exit(boot - steady >= 86400s && boot <= after ? 0 : 1);
        }
        int status = 0;
        waitpid(inner, &status, 0);
        _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 2);
    }
    int status = 0;
    ASSERT_EQ(outer, waitpid(outer, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "no time namespace here (it needs root)";
    EXPECT_EQ(0, WEXITSTATUS(status)) << "the stopwatch counts on a clock that stops while asleep";
}
