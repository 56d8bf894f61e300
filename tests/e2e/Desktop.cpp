/*
 * Lets tests drive and observe an X desktop, partly through shell tools (xprop, xwininfo, xdotool,
 * import) and partly through short-lived Xlib connections. Shell commands go through Run, and the
 * property and geometry readers parse its text, so a failed command mostly shows up as an empty or
 * zero result. Pictures are read into Image as 24-bit pixels, which the comparison functions then
 * work on. The X error handler is shared by the whole process, and Capture swaps it for a moment.
 * WaitFor is the polling loop for whatever the desktop does in its own time.
 */
#include "Desktop.h"

#include "XView.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <clocale>
#include <locale.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace e2e
{
CommandResult Run(const std::string& command)
{
    CommandResult result{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0)
        result.out.append(buf, n);
    const int status = pclose(pipe);
    // A command that a signal ended has no exit status and gives -1, as does a pipe that could not
    // be opened.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string Output(const std::string& command)
{
    std::string out = Run(command).out;
    // Only the end is trimmed; leading blanks and inner line breaks stay.
    while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
        out.pop_back();
    return out;
}

bool WaitFor(const std::function<bool()>& cond, int timeoutMs, int stepMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!cond())
    {
        // One last look after the deadline: the condition may have come true during the final
        // sleep. The condition is therefore checked even with a timeout of 0.
        if (std::chrono::steady_clock::now() >= end)
            return cond();
        Sleep(stepMs);
    }
    return true;
}

void Sleep(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

double NowSeconds()
{
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::vector<unsigned long> VisibleWindowsOf(long pid)
{
    return XView().Windows(static_cast<pid_t>(pid));
}

namespace
{
std::atomic<unsigned long> g_vanishedWindowErrors{0};
XErrorHandler g_fatalErrors = nullptr;  // Xlib's own: prints and exits

int OnXError(Display* display, XErrorEvent* error)
{
    // Both codes mean that the window or drawable named in the request no longer exists. Returning
    // lets the Xlib call report failure to its caller; other errors go on to the handler that was
    // there before.
    if (error->error_code == BadWindow || error->error_code == BadDrawable)
    {
        ++g_vanishedWindowErrors;
        return 0;
    }
    return g_fatalErrors ? g_fatalErrors(display, error) : 0;
}
}  // namespace

void TolerateVanishedWindows()
{
    // A static initialiser runs once. Installing the handler a second time would store OnXError
    // itself in g_fatalErrors, and a fatal error would then call it without end.
    static const bool installed = [] {
        g_fatalErrors = XSetErrorHandler(OnXError);
        return true;
    }();
    (void)installed;
}

unsigned long VanishedWindowErrors()
{
    return g_vanishedWindowErrors;
}

std::string Prop(unsigned long window, const std::string& property)
{
    return Output("xprop -id " + std::to_string(window) + " " + property + " 2>/dev/null");
}

// Reads xwininfo's "key: value" lines, so "Absolute upper-left X:  500" gives x = 500. The
// "Relative upper-left" lines don't match, because the search includes the word "Absolute". If the
// window is gone, all four numbers stay 0.
Geometry ClientGeometry(unsigned long window)
{
    Geometry g;
    std::istringstream in(Run("xwininfo -id " + std::to_string(window)).out);
    std::string line;
    while (std::getline(in, line))
    {
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        const std::string key = line.substr(0, colon);
        const int value = std::atoi(line.c_str() + colon + 1);
        if (key.find("Absolute upper-left X") != std::string::npos)
            g.x = value;
        else if (key.find("Absolute upper-left Y") != std::string::npos)
            g.y = value;
        else if (key.find("Width") != std::string::npos)
            g.width = value;
        else if (key.find("Height") != std::string::npos)
            g.height = value;
    }
    return g;
}

// Climbs from the window to its parent until the parent is the root. The window reached there is a
// child of the root, so its attributes are already in screen coordinates. If the window vanishes
// on the way, the queries fail and the result stays all zero.
Geometry ManagerFrameGeometry(unsigned long window)
{
    Geometry g;
    TolerateVanishedWindows();
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return g;
    Window current = window, root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    while (XQueryTree(display, current, &root, &parent, &children, &count))
    {
        // XQueryTree allocates the list of children on each call; only the parent is wanted here.
        if (children)
            XFree(children);
        if (parent == root || parent == 0)
            break;
        current = parent;
    }
    XWindowAttributes attrs;
    if (XGetWindowAttributes(display, current, &attrs))
        g = {attrs.x, attrs.y, attrs.width, attrs.height};
    XCloseDisplay(display);
    return g;
}

std::vector<long> PropNumbers(unsigned long window, const std::string& property)
{
    std::vector<long> numbers;
    const std::string text = Prop(window, property);
    const auto eq = text.find('=');
    if (eq == std::string::npos)
        return numbers;
    std::istringstream in(text.substr(eq + 1));
    std::string item;
    // Base 0 lets strtol take both "0x1c00007" and "28"; it also skips the blank after each comma.
    while (std::getline(in, item, ','))
        numbers.push_back(std::strtol(item.c_str(), nullptr, 0));
    return numbers;
}

std::vector<int> FrameExtents(unsigned long window)
{
    const std::vector<long> numbers = PropNumbers(window, "_NET_FRAME_EXTENTS");
    return std::vector<int>(numbers.begin(), numbers.end());
}

Geometry OuterGeometry(unsigned long window)
{
    const Geometry g = ClientGeometry(window);
    const std::vector<int> e = FrameExtents(window);  // left, right, top, bottom
    if (e.size() != 4)
        return {};
    // With a client area of 300x130 at (100, 100) and extents 1, 1, 20, 5, the result is 302x155
    // at (99, 80).
    return {g.x - e[0], g.y - e[2], g.width + e[0] + e[1], g.height + e[2] + e[3]};
}

Image Capture(unsigned long window)
{
    Image image;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return image;
    // A window may vanish between finding and reading it (a dialog closing):
    // that gives an empty picture, not the end of the test program.
    const auto ignore = [](Display*, XErrorEvent*) { return 0; };
    const XErrorHandler previous = XSetErrorHandler(ignore);
    XWindowAttributes attrs;
    if (XGetWindowAttributes(display, window, &attrs) && attrs.map_state == IsViewable)
    {
        // Fails when part of the window lies off the screen, since the server cannot supply those
        // pixels; the picture then stays empty.
        XImage* x = XGetImage(display, window, 0, 0, attrs.width, attrs.height, AllPlanes, ZPixmap);
        if (x)
        {
            image.width = attrs.width;
            image.height = attrs.height;
            image.pixels.resize(static_cast<size_t>(image.width) * image.height);
            for (int y = 0; y < image.height; ++y)
                for (int px = 0; px < image.width; ++px)
                    image.pixels[static_cast<size_t>(y) * image.width + px] =
                        XGetPixel(x, px, y) & 0xFFFFFF;
            XDestroyImage(x);
        }
    }
    // Errors arrive asynchronously. The sync brings in those still on the way while the ignoring
    // handler is in place; after the restore they would reach the previous one.
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return image;
}

Image CaptureScreen(int x, int y, int width, int height)
{
    Image image;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return image;
    // Reading from the root window gives what is really on the screen, with other windows on top
    // included. The rectangle must lie wholly inside the screen, or the X server answers with an
    // error.
    XImage* xi = XGetImage(display, DefaultRootWindow(display), x, y, width, height, AllPlanes,
                           ZPixmap);
    if (xi)
    {
        image.width = width;
        image.height = height;
        image.pixels.resize(static_cast<size_t>(width) * height);
        for (int row = 0; row < height; ++row)
            for (int col = 0; col < width; ++col)
                image.pixels[static_cast<size_t>(row) * width + col] = XGetPixel(xi, col, row) & 0xFFFFFF;
        XDestroyImage(xi);
    }
    XCloseDisplay(display);
    return image;
}

void PaintBackground(uint32_t rgb)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    const Window root = DefaultRootWindow(display);
    XSetWindowBackground(display, root, rgb);  // a 24-bit TrueColor screen
    // A new background shows only where the window is next cleared, so clear it now.
    XClearWindow(display, root);
    XSync(display, False);
    XCloseDisplay(display);
}

Image Crop(const Image& image, int x, int y, int width, int height)
{
    Image out;
    // A rectangle that sticks out of the picture gives an empty image, not a smaller one.
    if (x < 0 || y < 0 || x + width > image.width || y + height > image.height)
        return out;
    out.width = width;
    out.height = height;
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col)
            out.pixels.push_back(image.At(x + col, y + row));
    return out;
}

double MeanAbsDiff(const Image& a, const Image& b)
{
    // Pictures that can't be compared count as the greatest possible difference, so that a "looks
    // the same" check fails on them.
    if (a.width != b.width || a.height != b.height || a.Empty())
        return 255;
    double sum = 0;
    // Shifts 0, 8 and 16 pick blue, green and red. A pixel 0x102030 against 0x102036 adds 6 to the
    // sum, which is 2 per channel for that pixel.
    for (size_t i = 0; i < a.pixels.size(); ++i)
        for (int shift = 0; shift <= 16; shift += 8)
            sum += std::abs(static_cast<int>((a.pixels[i] >> shift) & 0xFF) -
                            static_cast<int>((b.pixels[i] >> shift) & 0xFF));
    return sum / (a.pixels.size() * 3.0);
}

namespace
{
int Channel(uint32_t rgb, int shift)
{
    return static_cast<int>((rgb >> shift) & 0xFF);
}
}  // namespace

double ShareBlended(const Image& before, const Image& after, const Image& blended, uint32_t beneath,
                    int percent, size_t& compared)
{
    size_t near = 0;
    compared = 0;
    for (size_t i = 0; i < before.pixels.size() && i < blended.pixels.size(); ++i)
    {
        // The seconds may show any digit meanwhile, even the one they
        // showed before and after: only the hours and minutes are compared.
        if (before.pixels[i] != after.pixels[i] ||
            static_cast<int>(i % before.width) >= before.width * 3 / 5)
            continue;
        ++compared;
        bool close = true;
        for (int shift : {0, 8, 16})
        {
            // At 50 percent, a channel of 200 over a background of 100 should read 150, and 146 to
            // 154 pass. One channel outside its range rules out the whole pixel.
            const double want = (Channel(before.pixels[i], shift) * percent +
                                 Channel(beneath, shift) * (100 - percent)) / 100.0;
            close = close && std::abs(want - Channel(blended.pixels[i], shift)) <= 4.0;
        }
        near += close;
    }
    // The caller gets `compared` as well, to tell a share of 0 from a picture with nothing to
    // compare.
    return compared ? static_cast<double>(near) / compared : 0.0;
}

double Brightness(const Image& image)
{
    if (image.Empty())
        return 0;
    double sum = 0;
    for (uint32_t p : image.pixels)
        sum += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
    return sum / (image.pixels.size() * 3.0);
}

void SavePng(unsigned long window, const std::string& path)
{
    Run("import -window " + std::to_string(window) + " '" + path + "'");
}

bool SelectionOwned(const char* selection)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    // With False, XInternAtom creates a name the server does not know yet; nobody owns such a
    // selection, so the answer is false.
    const bool owned = XGetSelectionOwner(display, XInternAtom(display, selection, False)) != 0;
    XCloseDisplay(display);
    return owned;
}

void Screenshot(unsigned long window, const std::string& name, bool withFrame)
{
    const char* dir = std::getenv("GLIMCLOCK_SCREENSHOT_DIR");
    if (!dir)
        return;
    Run(std::string("import ") + (withFrame ? "-frame " : "") + "-window " + std::to_string(window) +
        " '" + dir + "/" + name + "'");
}

void Key(const std::string& keys)
{
    // The string goes to the shell unquoted, so that "f f Return" becomes three keys, sent with 60
    // ms between them.
    Run("xdotool key --delay 60 " + keys);
}

void ClickAt(unsigned long window, int x, int y, int button)
{
    Run("xdotool mousemove --window " + std::to_string(window) + " " + std::to_string(x) + " " +
        std::to_string(y) + " click " + std::to_string(button));
}

void Drag(unsigned long window, int fromX, int fromY, int toX, int toY)
{
    // Screen coordinates: the window moves under the pointer during the drag.
    const Geometry g = ClientGeometry(window);
    const auto move = [&](int x, int y, const char* then) {
        Run("xdotool mousemove " + std::to_string(g.x + x) + " " + std::to_string(g.y + y) + " " +
            then);
    };
    move(fromX, fromY, "sleep 0.2 mousedown 1 sleep 0.3");
    // In steps, as a hand would, so the window manager follows.
    for (int i = 1; i <= 5; ++i)
        move(fromX + (toX - fromX) * i / 5, fromY + (toY - fromY) * i / 5, "sleep 0.1");
    Run("xdotool sleep 0.2 mouseup 1 sleep 0.3");
}

unsigned long ParentOf(unsigned long window)
{
    const std::string tree = Run("xwininfo -tree -id " + std::to_string(window)).out;
    const auto at = tree.find("Parent window id: ");
    // 18 is the length of the searched text, so the number starts right behind it; base 0 reads
    // its 0x form.
    return at == std::string::npos ? 0 : std::strtoul(tree.c_str() + at + 18, nullptr, 0);
}

unsigned long RootWindowId()
{
    return std::strtoul(Output("xwininfo -root | sed -n 's/.*Window id: \\(0x[0-9a-f]*\\).*/\\1/p'").c_str(),
                        nullptr, 0);
}

std::string Clipboard()
{
    // xclip waits for the selection's owner to answer, so the timeout keeps a silent owner from
    // hanging the test.
    return Run("timeout 5 xclip -o -selection clipboard 2>/dev/null").out;
}
}  // namespace e2e

namespace e2e
{
std::set<std::string> TimeTexts(const char* locale, const char* format, time_t from, time_t to)
{
    std::set<std::string> texts;
    // A locale object of its own leaves the program's global locale alone. A locale that is not
    // installed gives an empty set.
    locale_t loc = newlocale(LC_ALL_MASK, locale, nullptr);
    if (!loc)
        return texts;
    // Both ends are included, and the set merges repeats: a format of "%H:%M" over 60 seconds
    // gives one or two texts.
    for (time_t t = from; t <= to; ++t)
    {
        struct tm tm;
        localtime_r(&t, &tm);
        char buf[256];
        if (strftime_l(buf, sizeof buf, format, &tm, loc) > 0)
            texts.insert(buf);
    }
    freelocale(loc);
    return texts;
}

size_t Notifications(const std::string& body)
{
    const std::string history = Run("dunstctl history").out;
    // The closing quote makes the whole body match, not just its beginning. The body must be spelt
    // as it stands in the JSON, escapes included.
    const std::string data = "\"data\" : \"" + body + "\"";
    size_t n = 0;
    for (size_t at = history.find(data); at != std::string::npos; at = history.find(data, at + 1))
        ++n;
    return n;
}
bool KeptAbove(unsigned long window)
{
    return Prop(window, "_NET_WM_STATE").find("_NET_WM_STATE_ABOVE") != std::string::npos;
}

bool StackedAbove(unsigned long window, unsigned long other)
{
    // Bottom to top.
    const std::string list = Output("xprop -root _NET_CLIENT_LIST_STACKING");
    std::vector<long> stack;
    // xprop prints a heading up to '#', then the window ids separated by commas.
    std::istringstream in(list.substr(list.find('#') + 1));
    for (std::string item; std::getline(in, item, ',');)
        stack.push_back(std::strtol(item.c_str(), nullptr, 0));
    const auto at = [&](unsigned long x) {
        return std::find(stack.begin(), stack.end(), static_cast<long>(x)) - stack.begin();
    };
    return at(window) > at(other);
}

CoveringWindow::CoveringWindow(const Geometry& g)
    : pid(std::atoi(Output("xmessage -title covering -geometry 500x300+" + std::to_string(g.x - 50) +
                           "+" + std::to_string(g.y - 50) + " covering >/dev/null 2>&1 & echo $!")
                        .c_str()))
{
    if (pid <= 0)
        return;
    const std::string search = "xdotool search --onlyvisible --name '^covering$' | head -n1";
    if (WaitFor([&] { return !Output(search).empty(); }))
        window = std::strtoul(Output(search).c_str(), nullptr, 10);
}

void CoveringWindow::Close()
{
    if (pid > 0)
        kill(pid, SIGTERM);
    // Cleared so that the destructor, after an explicit Close, does not signal a pid that may by
    // then belong to another process.
    pid = 0;
}

bool HasTitleBar(unsigned long window)
{
    const std::vector<int> e = FrameExtents(window);
    // e[2] is the top extent; a border one pixel thick does not count as a title bar.
    return e.size() == 4 && e[2] > 1;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string SavedPreferences()
{
    return ReadFile(std::string(std::getenv("HOME")) + "/.config/GlimClock/GlimClock.conf");
}

std::string TimeRow(time_t t)
{
    struct tm local;
    localtime_r(&t, &local);
    char text[16];
    strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}

std::set<std::string> ZoneTexts(const std::string& zone, const char* format, time_t from, time_t to)
{
    const char* old = std::getenv("TZ");
    // Copied before setenv, which may invalidate the pointer getenv returned.
    const std::string saved = old ? old : "";
    setenv("TZ", zone.c_str(), 1);
    // localtime_r need not look at TZ again by itself, so tzset is called after each change. The
    // zone holds for the whole process meanwhile, so no other thread should be formatting times.
    tzset();
    std::set<std::string> texts = TimeTexts("C", format, from, to);
    // A TZ that was unset must be unset again: an empty value would mean UTC, not the system's
    // zone.
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    return texts;
}

}  // namespace e2e
