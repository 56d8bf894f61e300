// Times start-up as a user sees it: from exec to the moment a top-level
// window with a given title is mapped. Runs two programs in turns, so both
// meet the same machine load:
//   startup_probe RUNS TITLE_A PROGRAM_A TITLE_B PROGRAM_B
// prints a_ms=... and b_ms=... (medians over RUNS), a_min_ms and b_min_ms
// (fastest runs) and every run's times.
// Each program is ended as soon as its window is mapped.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

std::string Title(Display* display, Window window)
{
    char* name = nullptr;
    std::string title;
    if (XFetchName(display, window, &name) && name)
    {
        title = name;
        XFree(name);
    }
    return title;
}

int IgnoreErrors(Display*, XErrorEvent*)
{
    return 0;  // windows come and go while we watch them
}

// Milliseconds from exec to the mapping of a window titled `title`, or -1.
double TimeToMapped(Display* display, const std::string& title, const char* program)
{
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, True);

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0)
    {
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    double ms = -1;
    const Clock::time_point deadline = start + std::chrono::seconds(30);
    while (ms < 0 && Clock::now() < deadline)
    {
        if (!XPending(display))
        {
            int status;
            if (waitpid(pid, &status, WNOHANG) == pid)
                return -1;
            usleep(200);
            continue;
        }
        XEvent e;
        XNextEvent(display, &e);
        // New top-level windows are created on the root; the window manager
        // maps them inside its frames, so each is watched for its own mapping.
        if (e.type == CreateNotify)
            XSelectInput(display, e.xcreatewindow.window, StructureNotifyMask);
        else if (e.type == MapNotify && Title(display, e.xmap.window) == title)
            ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    kill(pid, SIGTERM);
    int status;
    waitpid(pid, &status, 0);
    XSelectInput(display, root, NoEventMask);
    XSync(display, True);
    return ms;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 6)
    {
        std::fprintf(stderr, "usage: startup_probe RUNS TITLE_A PROGRAM_A TITLE_B PROGRAM_B\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    Display* display = XOpenDisplay(nullptr);
    if (!display || runs < 1)
        return 2;
    XSetErrorHandler(IgnoreErrors);

    // One unmeasured start each: the first GTK program on a fresh X server
    // pays for loading the graphics stack.
    TimeToMapped(display, argv[2], argv[3]);
    TimeToMapped(display, argv[4], argv[5]);

    std::vector<double> a, b;
    for (int i = 0; i < runs; ++i)
    {
        const double ta = TimeToMapped(display, argv[2], argv[3]);
        const double tb = TimeToMapped(display, argv[4], argv[5]);
        if (ta < 0 || tb < 0)
        {
            std::fprintf(stderr, "startup_probe: no window '%s' in time\n", ta < 0 ? argv[2] : argv[4]);
            return 1;
        }
        a.push_back(ta);
        b.push_back(tb);
        std::printf("run%d=%.1f %.1f\n", i + 1, ta, tb);
    }
    std::printf("a_ms=%.1f\nb_ms=%.1f\n", Median(a), Median(b));
    // On a loaded machine the fastest start is the steadiest figure of what
    // the program itself costs.
    std::printf("a_min_ms=%.1f\nb_min_ms=%.1f\n", *std::min_element(a.begin(), a.end()),
                *std::min_element(b.begin(), b.end()));
    XCloseDisplay(display);
    return 0;
}
