// What the clock's tick spends on following the local time. Every 100 ms tick
// decides whether to draw from the second since the epoch; once a second,
// before the face is drawn, the system's zone is looked at again
// (SystemZone::Follow: one stat of /etc/localtime). Before, every tick took
// the second of the toolkit's local time.
//
//   zone_check_bench N     under valgrind --tool=callgrind --instr-atstart=no
//                          --collect-atstart=no: stats dumps "tick now N",
//                          "tick before N" and "zone check N", N of each; also
//                          prints the wall time of each ("tick now ns=..."),
//                          which takes in the stat that callgrind does not see

#include "common/logic/SystemZone.h"

#include <valgrind/callgrind.h>

#include <wx/datetime.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
// As the tick decides whether to draw now, and decided before.
bool TickNow(time_t shown)
{
    return wxDateTime::UNow().GetTicks() != shown;
}

bool TickBefore(int shown)
{
    return wxDateTime::UNow().GetTm(wxDateTime::Local).sec != shown;
}

template <typename Step>
long Measure(const char* name, int n, Step step)
{
    long sum = 0;
    for (int i = 0; i < 10; ++i)  // warm: the zone loaded, the code paged in
        sum += step();
    CALLGRIND_TOGGLE_COLLECT;
    for (int i = 0; i < n; ++i)
        sum += step();
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS_AT((std::string(name) + " " + std::to_string(n)).c_str());

    const int timed = 100000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < timed; ++i)
        sum += step();
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    std::printf("%s ns=%.0f\n", name, took.count() / timed);
    return sum;
}
}  // namespace

int main(int argc, char** argv)
{
    wxInitializer init;
    const int n = argc > 1 ? std::atoi(argv[1]) : 100;
    const wxDateTime start = wxDateTime::UNow();
    CALLGRIND_START_INSTRUMENTATION;
    long sum = Measure("tick now", n, [&] { return TickNow(start.GetTicks()); });
    sum += Measure("tick before", n, [&] { return TickBefore(start.GetTm(wxDateTime::Local).sec); });
    sum += Measure("zone check", n, [] {
        SystemZone::Follow();
        return 0;
    });
    std::printf("sum=%ld\n", sum);  // keeps the steps from being optimised away
    return 0;
}
