// The saved state is the clock's from the moment it first appears: kept
// above or below, on every workspace or one, with its frame style, size and
// place, never first the state it is created with. ctest runs it once under
// each window manager the session can start, one clock start per case.
#include "ClockProcess.h"
#include "Desktop.h"
#include "FaceReader.h"
#include "MapWatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace e2e;

namespace
{
const long kAllDesktops = 0xFFFFFFFFL;
const long kMwmDecorations = 1 << 1;  // flag: the decorations field is set

std::string Home()
{
    return std::getenv("HOME");
}

void Save(const char* file)
{
    std::filesystem::remove_all(Home() + "/.config/GlimClock");
    if (!file)
        return;
    std::filesystem::create_directories(Home() + "/.config/GlimClock");
    std::ofstream(Home() + "/.config/GlimClock/GlimClock.conf", std::ios::binary) << file;
}

bool Has(const MapWatch::Value& v, const std::string& atom)
{
    return std::find(v.atoms.begin(), v.atoms.end(), atom) != v.atoms.end();
}

struct Case
{
    const char* name;
    const char* file;  // the saved preferences; none as on a first run
    bool above, below, allWorkspaces, titled;
    int border;     // the program's own bevel round the face
    int x, y;       // the saved client place; -1: the window manager's
    int width, height;
};

// What is wrong with the window's state in this snapshot, or nothing.
// Properties the window manager has not set yet are not wrong.
std::string Wrong(const MapWatch::Snapshot& s, const Case& c)
{
    std::string wrong;
    const MapWatch::Value& state = s.values.at("_NET_WM_STATE");
    if (Has(state, "_NET_WM_STATE_ABOVE") != c.above)
        wrong += c.above ? " not above;" : " above;";
    if (Has(state, "_NET_WM_STATE_BELOW") != c.below)
        wrong += c.below ? " not below;" : " below;";
    // Some window managers keep a window on every workspace without the
    // sticky state; none may call one on one workspace sticky.
    if (!c.allWorkspaces && Has(state, "_NET_WM_STATE_STICKY"))
        wrong += " sticky;";
    const MapWatch::Value& desktop = s.values.at("_NET_WM_DESKTOP");
    if (desktop.present && !desktop.numbers.empty() &&
        (desktop.numbers[0] == kAllDesktops) != c.allWorkspaces)
        wrong += c.allWorkspaces ? " on one workspace;" : " on every workspace;";
    const std::vector<long>& hints = s.values.at("_MOTIF_WM_HINTS").numbers;
    const bool undecorated = hints.size() >= 3 && (hints[0] & kMwmDecorations) && hints[2] == 0;
    if (undecorated == c.titled)
        wrong += c.titled ? " no decorations asked for;" : " decorations asked for;";
    const std::vector<long>& extents = s.values.at("_NET_FRAME_EXTENTS").numbers;
    if (extents.size() == 4)
    {
        const bool frameless = std::all_of(extents.begin(), extents.end(), [](long e) { return e == 0; });
        if (c.titled ? extents[2] <= extents[3] : !frameless)
            wrong += c.titled ? " no title bar;" : " a frame;";
    }
    // Where a window that does not show yet sits is nobody's concern.
    if (s.viewable && c.x != -1 && (s.x != c.x || s.y != c.y))
        wrong += " not at the saved place;";
    if (s.viewable && c.width != -1 && (s.width != c.width || s.height != c.height))
        wrong += " not the saved size;";
    return wrong;
}

// Whether the screen shows the face at a second later than `after`.
bool ShowsTimeAfter(unsigned long window, int border, double after)
{
    const time_t before = time(nullptr);
    const Geometry g = ClientGeometry(window);
    const std::string shown =
        ReadFaceRow(CaptureScreen(g.x, g.y, g.width, g.height), 0, border);
    for (time_t t = before - 1; t <= time(nullptr); ++t)
        if (t > after && shown == TimeRow(t))
            return true;
    return false;
}
}  // namespace

TEST(FirstMap, TheSavedStateIsTheOnlyOneFromTheFirstMap)
{
    const char* wm = std::getenv("GLIM_WM");
    SCOPED_TRACE(std::string("window manager ") + (wm ? wm : "openbox"));
    // Two whole rows at a client width of 398, and no more: the size the
    // clock is saved at, which nothing fits anew.
    const Case cases[] = {
        {"Keep Below, No Frame",
         "[INIT]\nAlwaysOnTop=0\nSmallFrame=2\nDateFormat=0\nWindowLeft=400\nWindowTop=300\n"
         "WindowRight=798\nWindowBottom=464\nAllWorkspaces=1\nKeepBelow=1\n",
         false, true, true, false, 1, 400, 300, 398, 164},
        {"default preferences", nullptr, true, false, true, true, 0, -1, -1, -1, -1},
        {"Standard Frame on one workspace, neither above nor below",
         "[INIT]\nAlwaysOnTop=0\nSmallFrame=1\nDateFormat=0\nWindowLeft=300\nWindowTop=200\n"
         "WindowRight=698\nWindowBottom=364\nAllWorkspaces=0\nKeepBelow=0\n",
         false, false, false, false, 3, 300, 200, 398, 164},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Save(c.file);
        MapWatch watch({"_NET_WM_STATE", "_NET_WM_DESKTOP", "_MOTIF_WM_HINTS", "_NET_FRAME_EXTENTS"});
        ASSERT_TRUE(watch.Watching());
        ClockProcess clock;
        const unsigned long w = clock.Window();
        ASSERT_NE(0u, w) << clock.ErrorOutput();
        // The watch may take its report of the map a moment after the
        // window was found.
        ASSERT_TRUE(WaitFor([&] { return !watch.FromFirstMap(w).empty(); }, 5000))
            << "the clock's first map went unseen";
        const double mapped = watch.FromFirstMap(w).front().at;

        // Settled: the window manager has said where the clock is and what
        // frame it has (some say nothing of a window without one), and the
        // clock has drawn a second after the first, long after the first
        // redraw the showing queued.
        const auto settled = [&] {
            const std::vector<MapWatch::Snapshot> seen = watch.FromFirstMap(w);
            const MapWatch::Snapshot& last = seen.back();
            return last.values.at("_NET_WM_DESKTOP").present &&
                   (last.values.at("_NET_FRAME_EXTENTS").present || !c.titled) &&
                   Wrong(last, c).empty() &&
                   ShowsTimeAfter(w, c.border, std::ceil(mapped) + 1);
        };
        if (!WaitFor(settled, 15000, 100))
        {
            const Geometry g = ClientGeometry(w);
            Screenshot(w, std::string("first-map-") + c.name + ".png", true);
            ADD_FAILURE() << "never settled; the face reads "
                          << ReadFaceRow(CaptureScreen(g.x, g.y, g.width, g.height), 0, c.border)
                          << " at " << g.x << "," << g.y << " " << g.width << "x" << g.height
                          << ":\n" << MapWatch::Text(watch.FromFirstMap(w));
        }

        const std::vector<MapWatch::Snapshot> seen = watch.FromFirstMap(w);
        // KWin now and then shows a frameless window at the screen's origin
        // for a millisecond, its state already right, before it moves it to
        // the place asked for: those first snapshots are left out there.
        size_t first = 0;
        while (wm && std::string(wm) == "kwin" && first + 1 < seen.size() &&
               seen[first].x == 0 && seen[first].y == 0 && c.x > 0 &&
               Wrong(seen[first], c) == " not at the saved place;")
            ++first;
        std::string wrong;
        for (size_t i = first; i < seen.size(); ++i)
            if (!Wrong(seen[i], c).empty())
                wrong += "  at +" + std::to_string(static_cast<long>((seen[i].at - mapped) * 1000)) +
                         " ms:" + Wrong(seen[i], c) + "\n";
        EXPECT_EQ("", wrong) << "from the first map on:\n" << MapWatch::Text(seen);
        EXPECT_TRUE(clock.Running());
    }
}
