// Runs a program for a fixed time and reports what it cost:
//   cpu_probe SECONDS SETTLE -- program [args...]
// prints key=value lines: pid (at once), cpu_ms (user + sys from the start, as getrusage of
// the child counts them), user_ms, sys_ms, settled_cpu_ms (CPU of all its
// threads from SETTLE seconds to the end, so without start-up), vmhwm_kb
// (peak resident memory), vmrss_kb (resident memory at the end), private_kb
// (Private_Clean + Private_Dirty of smaps_rollup at the end: the memory the
// program has to itself), private_dirty_kb and anonymous_kb (Private_Dirty and
// Anonymous of smaps_rollup at the end: what the system cannot take back
// without swap), and alive=1 when it was still running at the end.
// With CPU_PROBE_SMAPS=FILE set, /proc/PID/smaps at the end is copied there.

#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <string>
#include <thread>

namespace
{
using Clock = std::chrono::steady_clock;

// Nanoseconds on a CPU, summed over the process's live threads.
long long ThreadsCpuNs(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir)
        return -1;
    long long total = 0;
    while (const dirent* e = readdir(dir))
    {
        if (e->d_name[0] == '.')
            continue;
        std::ifstream in(tasks + "/" + e->d_name + "/schedstat");
        long long ns = 0;
        if (in >> ns)
            total += ns;
    }
    closedir(dir);
    return total;
}

long StatusKb(pid_t pid, const char* key)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const size_t keyLength = std::strlen(key);
    while (std::getline(in, line))
        if (line.compare(0, keyLength, key) == 0 && line.size() > keyLength && line[keyLength] == ':')
            return std::strtol(line.c_str() + keyLength + 1, nullptr, 10);
    return -1;
}

// The sum of the smaps_rollup fields named, or -1 when none is there.
long RollupKb(pid_t pid, std::initializer_list<const char*> fields)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string key;
    long kb = 0;
    long total = 0;
    bool found = false;
    while (in >> key)
    {
        for (const char* field : fields)
        {
            if (key == field && in >> kb)
            {
                total += kb;
                found = true;
            }
        }
    }
    return found ? total : -1;
}

void CopySmaps(pid_t pid, const char* to)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
    std::ofstream out(to);
    out << in.rdbuf();
}

// Without reaping it, so that its resource usage can still be collected.
bool Alive(pid_t pid)
{
    siginfo_t info{};
    return waitid(P_PID, pid, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

double Ms(const timeval& t)
{
    return t.tv_sec * 1e3 + t.tv_usec / 1e3;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc < 5 || std::strcmp(argv[3], "--") != 0)
    {
        std::fprintf(stderr, "usage: cpu_probe SECONDS SETTLE -- program [args...]\n");
        return 2;
    }
    const double seconds = std::atof(argv[1]);
    const double settle = std::atof(argv[2]);

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        return 2;
    if (pid == 0)
    {
        execvp(argv[4], argv + 4);
        std::perror(argv[4]);
        _exit(127);
    }

    // For a driver that needs to find the program's windows.
    std::printf("pid=%d\n", static_cast<int>(pid));
    std::fflush(stdout);

    const auto at = [start](double s) {
        return start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
    };
    std::this_thread::sleep_until(at(settle));
    const long long settledNs = ThreadsCpuNs(pid);
    std::this_thread::sleep_until(at(seconds));
    const long long endNs = ThreadsCpuNs(pid);
    const long hwm = StatusKb(pid, "VmHWM");
    const long rss = StatusKb(pid, "VmRSS");
    const long priv = RollupKb(pid, {"Private_Clean:", "Private_Dirty:"});
    const long dirty = RollupKb(pid, {"Private_Dirty:"});
    const long anonymous = RollupKb(pid, {"Anonymous:"});
    if (const char* smaps = std::getenv("CPU_PROBE_SMAPS"))
        CopySmaps(pid, smaps);
    const bool alive = Alive(pid);

    kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);

    std::printf("alive=%d\n", alive ? 1 : 0);
    std::printf("cpu_ms=%.1f\n", Ms(usage.ru_utime) + Ms(usage.ru_stime));
    std::printf("user_ms=%.1f\n", Ms(usage.ru_utime));
    std::printf("sys_ms=%.1f\n", Ms(usage.ru_stime));
    std::printf("settled_cpu_ms=%.1f\n", settledNs >= 0 && endNs >= 0 ? (endNs - settledNs) / 1e6 : -1.0);
    std::printf("vmhwm_kb=%ld\n", hwm);
    std::printf("vmrss_kb=%ld\n", rss);
    std::printf("private_kb=%ld\n", priv);
    std::printf("private_dirty_kb=%ld\n", dirty);
    std::printf("anonymous_kb=%ld\n", anonymous);
    return alive ? 0 : 1;
}
