#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <set>
#include <string>
#include <vector>

// Tools for driving the headless desktop that desktop-session.sh provides.
namespace e2e
{
struct CommandResult
{
    int status;
    std::string out;
};

// Runs a shell command; stdout is captured, stderr passes through.
CommandResult Run(const std::string& command);
std::string Output(const std::string& command);  // trimmed stdout

bool WaitFor(const std::function<bool()>& cond, int timeoutMs = 10000, int stepMs = 50);
void Sleep(int ms);
double NowSeconds();  // wall clock, seconds since the epoch

// The visible windows of a process, but for its tray icon, which lives
// inside the tray host, and its tooltips.
std::vector<unsigned long> VisibleWindowsOf(long pid);

// Windows come and go while a test looks at them (the splash closing, a
// menu going). From the first call on, this program's Xlib requests about a
// window that has gone give no value instead of ending the program, and are
// counted, so that a lookup can tell it was overtaken and look again. Other
// X errors stay fatal.
void TolerateVanishedWindows();
unsigned long VanishedWindowErrors();  // how many such requests so far

// Whether some client owns this X selection, as a clipboard manager owns
// CLIPBOARD_MANAGER and a settings daemon _XSETTINGS_S0.
bool SelectionOwned(const char* selection);

// Window state through xprop and xwininfo.
std::string Prop(unsigned long window, const std::string& property);
// The numbers of a property, such as _MOTIF_WM_HINTS (hex or decimal).
std::vector<long> PropNumbers(unsigned long window, const std::string& property);
struct Geometry
{
    int x = 0, y = 0, width = 0, height = 0;
};
Geometry ClientGeometry(unsigned long window);  // client area, screen coordinates
// What the window manager put around the window: the child of the root that
// holds it (the window itself where nothing was put around it).
Geometry ManagerFrameGeometry(unsigned long window);

std::vector<int> FrameExtents(unsigned long window);  // left, right, top, bottom
// Whether the window manager keeps the window above the others.
bool KeptAbove(unsigned long window);
// Whether `window` stands above `other` in the window manager's stacking order.
bool StackedAbove(unsigned long window, unsigned long other);

// Another program's window (xmessage) laid over the rectangle around `g`,
// closed at the latest with this object.
struct CoveringWindow
{
    explicit CoveringWindow(const Geometry& g);
    ~CoveringWindow() { Close(); }
    CoveringWindow(const CoveringWindow&) = delete;
    CoveringWindow& operator=(const CoveringWindow&) = delete;
    void Close();

    int pid = 0;                // 0 when it could not be started
    unsigned long window = 0;   // 0 when it did not appear
};
// Whether the window manager gives the window a title bar.
bool HasTitleBar(unsigned long window);
// A file's contents; empty when it cannot be read.
std::string ReadFile(const std::string& path);
// The saved preferences as text; empty when there are none.
std::string SavedPreferences();
// The window with what the window manager draws around it, as the program
// saves it (from the frame extents; all zero without them).
Geometry OuterGeometry(unsigned long window);
unsigned long ParentOf(unsigned long window);  // 0: none
unsigned long RootWindowId();

// A picture read straight from the X server.
struct Image
{
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0xRRGGBB
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    bool Empty() const { return pixels.empty(); }
};
Image Capture(unsigned long window);  // the window's client area
Image CaptureScreen(int x, int y, int width, int height);
// Fills the desktop's background with one colour, so that what a window
// manager draws stands out from it.
void PaintBackground(uint32_t rgb);
Image Crop(const Image& image, int x, int y, int width, int height);
double MeanAbsDiff(const Image& a, const Image& b);  // per channel, 0..255
// Of the pixels of the hours and minutes an opaque clock showed alike in
// `before` and `after`, the share that `blended` shows as `percent` of the
// clock over `beneath`, within a few levels.
double ShareBlended(const Image& before, const Image& after, const Image& blended, uint32_t beneath,
                    int percent, size_t& compared);
double Brightness(const Image& image);               // mean of all channels
void SavePng(unsigned long window, const std::string& path);
// Saves a picture of the window under this file name where the environment
// asks for screenshots (GLIMCLOCK_SCREENSHOT_DIR); withFrame takes in what the
// window manager drew around it.
void Screenshot(unsigned long window, const std::string& name, bool withFrame = false);

// Input, as xdotool sends it.
void Key(const std::string& keys);
void ClickAt(unsigned long window, int x, int y, int button);
void Drag(unsigned long window, int fromX, int fromY, int toX, int toY);

// The text on the clipboard, or empty.
std::string Clipboard();

// What strftime gives with this format under a locale, for each second in
// [from, to]: the texts a program may show for a moment in that range.
std::set<std::string> TimeTexts(const char* locale, const char* format, time_t from, time_t to);
// The same, as a clock in `zone` shows them (this process's TZ is put back).
std::set<std::string> ZoneTexts(const std::string& zone, const char* format, time_t from, time_t to);

// The time row as the clock shows it by default: local hh:mm:ss.
std::string TimeRow(time_t t);

// How many notifications the session's daemon has shown with this body.
size_t Notifications(const std::string& body);
}  // namespace e2e
