// The update check of a program built to ask 127.0.0.1:GLIMCLOCK_VENDOR_PORT.
#include "ClockMenu.h"
#include "ClockProcess.h"
#include "Desktop.h"
#include "LoopbackServer.h"
#include "PortLock.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

using namespace e2e;

namespace
{
const int kPort = GLIMCLOCK_VENDOR_PORT;
// The test of a missing server looks for this address inside the program's error text, so scheme,
// port and path must match what the program was built with, character for character.
const std::string kVersionFile = "http://127.0.0.1:" + std::to_string(kPort) + "/soft/versions.txt";
// Opened through the desktop and never fetched from the loopback server. Its https scheme is what
// leads it to the handler registered by BrowserStandIn.
const std::string kProductPage = "https://127.0.0.1:" + std::to_string(kPort) + "/soft/glimclock/";

// Records what the program asks the desktop to open, by both ways a GTK
// program may take: the handler registered for https (in this session's
// HOME) and xdg-open on PATH.
class BrowserStandIn
{
public:
    // Must be constructed before the clock starts: PathEnv() goes into the clock's environment,
    // and both the script and the handler's registration have to be on disk by then.
    BrowserStandIn()
    {
        const std::string home = std::getenv("HOME");
        m_dir = home + "/standin";
        m_record = home + "/opened.txt";
        e2e::Run("mkdir -p '" + m_dir + "' '" + home + "/.local/share/applications' '" + home + "/.config'");
        const std::string script = m_dir + "/xdg-open";
        // The temporary stream closes at the end of this statement, so the script is complete
        // before chmod makes it runnable. It appends one line for each call, so a page opened
        // twice shows as two lines.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" << m_record << "'\n";
        chmod(script.c_str(), 0755);
        std::ofstream(home + "/.local/share/applications/glimtest-browser.desktop")
            << "[Desktop Entry]\nType=Application\nName=Recorder\nExec=" << script
            << " %u\nMimeType=x-scheme-handler/https;\n";
        std::ofstream(home + "/.config/mimeapps.list")
            << "[Default Applications]\nx-scheme-handler/https=glimtest-browser.desktop\n";
    }
    std::string PathEnv() const { return "PATH=" + m_dir + ":" + std::getenv("PATH"); }
    std::string Opened() const { return ReadFile(m_record); }

private:
    std::string m_dir, m_record;
};

// Polls every 100 ms and gives up early once the clock has exited, so a crash doesn't cost the
// whole timeout. Returns 0 in both failures; callers must check before using the window.
unsigned long AwaitWindow(ClockProcess& clock, const std::string& title, int timeoutMs = 15000)
{
    unsigned long w = 0;
    WaitFor([&] { return (w = clock.WindowTitled(title)) != 0 || !clock.Running(); }, timeoutMs, 100);
    return w;
}

// Keys to a dialog, once it has the focus.
void Answer(unsigned long dialog, const std::string& keys)
{
    e2e::Run("xdotool windowactivate --sync " + std::to_string(dialog) + " 2>/dev/null");
    Key(keys);
}

void CheckForUpdates(ClockProcess& clock, unsigned long w)
{
    // In a helper, a failed ASSERT returns from the helper alone: the calling test goes on and
    // stops at its own check for the window that never came.
    ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "u")) << "Check for &Updates...";
}

struct UpdateCheck : testing::Test
{
    // As a fixture member it is taken before the test body runs and released after the body's
    // server and clock are destroyed, so it covers every use of the port.
    PortLock lock{kPort};
};
}  // namespace

TEST_F(UpdateCheck, NewerVersionIsOfferedYesOpensTheProductPageNoDoesNothing)
{
    LoopbackServer server(kPort);
    ASSERT_TRUE(server.Ok()) << "port " << kPort << " is taken";
    // Another product's line comes first, so the program has to pick out its own. 3.3 is newer
    // than the 3.2 which the next test expects to count as up to date.
    server.Serve("OtherTool, 1.4\nGlimClock, 3.3, 2024-03-01\n");
    BrowserStandIn browser;
    ClockProcess clock({browser.PathEnv()});
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.ErrorOutput();

    CheckForUpdates(clock, w);
    unsigned long question = AwaitWindow(clock, "Update Available");
    ASSERT_NE(0u, question) << clock.ErrorOutput();
    Screenshot(question, "update-available.png");
    Answer(question, "alt+y");
    EXPECT_TRUE(WaitFor([&] { return !browser.Opened().empty(); }, 15000));
    EXPECT_EQ(kProductPage + "\n", browser.Opened());
    // The first dialog must be gone before the second check, or AwaitWindow would find it again by
    // its title.
    EXPECT_TRUE(WaitFor([&] { return clock.WindowTitled("Update Available") == 0; }));

    CheckForUpdates(clock, w);
    question = AwaitWindow(clock, "Update Available");
    ASSERT_NE(0u, question);
    Answer(question, "alt+n");
    EXPECT_TRUE(WaitFor([&] { return clock.WindowTitled("Update Available") == 0; }));
    // Nothing follows: no box, no page, the clock alone.
    Sleep(1000);
    EXPECT_EQ(1u, clock.VisibleWindows().size());
    // Still the single line from the first answer; had "no" opened the page too, a second line
    // would follow.
    EXPECT_EQ(kProductPage + "\n", browser.Opened());
    EXPECT_EQ(2u, server.Requests().size());
    EXPECT_TRUE(clock.Running());
}

TEST_F(UpdateCheck, SameVersionSaysUpToDate)
{
    LoopbackServer server(kPort);
    ASSERT_TRUE(server.Ok()) << "port " << kPort << " is taken";
    server.Serve("GlimClock, 3.2\n");
    ClockProcess clock;
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.ErrorOutput();

    CheckForUpdates(clock, w);
    const unsigned long box = AwaitWindow(clock, "GlimClock Information");
    ASSERT_NE(0u, box) << clock.ErrorOutput();
    Screenshot(box, "up-to-date.png");
    // A single message: the plain box, without the list of several.
    EXPECT_EQ(2u, clock.VisibleWindows().size());
    Answer(box, "Return");
    EXPECT_TRUE(WaitFor([&] { return clock.WindowTitled("GlimClock Information") == 0; }));
    EXPECT_TRUE(clock.Running());
}

TEST_F(UpdateCheck, NoServerGivesTheErrorAndNoUpdatesFoundInOneBox)
{
    // The port is ours and nothing listens on it.
    ClockProcess clock;
    const unsigned long w = clock.Window();
    ASSERT_NE(0u, w) << clock.ErrorOutput();
    // A known text first, so that messages left on the clipboard by an earlier copy can't pass for
    // this one.
    e2e::Run("printf none | xclip -selection clipboard >/dev/null 2>&1");

    CheckForUpdates(clock, w);
    const unsigned long box = AwaitWindow(clock, "GlimClock Error");
    ASSERT_NE(0u, box) << clock.ErrorOutput();
    EXPECT_EQ(2u, clock.VisibleWindows().size()) << "one box, beside the clock";
    // Its details list every message; their Copy puts them on the clipboard.
    Answer(box, "alt+d");
    Sleep(300);
    Answer(box, "alt+c");
    std::string text;
    // The condition stores each reading in text, so the searches below work on the same reading
    // that ended the wait.
    EXPECT_TRUE(WaitFor([&] { return (text = Clipboard()).find("No updates found.") != std::string::npos; }, 5000))
        << text;
    Screenshot(box, "no-server.png");
    const size_t error = text.find("An error occurred during negotiation: " + kVersionFile);
    const size_t none = text.find("No updates found.");
    EXPECT_NE(std::string::npos, error) << text;
    // npos is the largest size_t, so a missing error text fails here as well.
    EXPECT_LT(error, none) << "the error comes first";
    Answer(box, "Escape");
    EXPECT_TRUE(WaitFor([&] { return clock.WindowTitled("GlimClock Error") == 0; }));
    EXPECT_TRUE(clock.Running());
}

TEST_F(UpdateCheck, DuringAStalledDownloadTheClockTicksAndClosingEndsTheProgram)
{
    const struct
    {
        const char* route;
        std::function<void(ClockProcess&, unsigned long)> close;
    } routes[] = {
        {"context menu's Exit",
         [](ClockProcess& clock, unsigned long w) { EXPECT_TRUE(ClockMenu::Choose(clock.Pid(), w, "x")); }},
        {"window manager's close request",
         [](ClockProcess&, unsigned long w) { e2e::Run("wmctrl -i -c " + std::to_string(w)); }},
    };
    // Each route ends the program, so each pass starts a new server and clock. Both are destroyed
    // at the end of the pass, the clock first, before the next server takes the same port.
    for (const auto& route : routes)
    {
        SCOPED_TRACE(route.route);
        LoopbackServer server(kPort);
        ASSERT_TRUE(server.Ok()) << "port " << kPort << " is taken";
        server.StallAfter("");
        ClockProcess clock;
        const unsigned long w = clock.Window();
        ASSERT_NE(0u, w) << clock.ErrorOutput();

        CheckForUpdates(clock, w);
        // The request's arrival shows the download has begun; only then do the ticks below say
        // anything about a clock that is waiting for it.
        ASSERT_TRUE(server.WaitForRequests(1));
        // Three different faces in a row: the clock goes on.
        Image last = Capture(w);
        for (int tick = 0; tick < 2; ++tick)
        {
            Image now;
            // Each capture is compared with the last accepted face, not the first: the starting
            // face and two changes make the three.
            EXPECT_TRUE(WaitFor([&] { return MeanAbsDiff(now = Capture(w), last) > 1; }, 5000))
                << "tick " << tick;
            last = now;
        }
        // The menu opens; its Check for Updates is greyed and does nothing.
        ASSERT_NE(0u, ClockMenu::Open(clock.Pid(), w).window);
        Key("u");
        Sleep(300);
        Key("Escape");
        ASSERT_TRUE(WaitFor([&] { return ClockMenu::Find(clock.Pid()).window == 0; }));
        // Still the one request from before: the key pressed in the open menu started no second
        // download.
        EXPECT_EQ(1u, server.Requests().size());

        route.close(clock, w);
        EXPECT_EQ(0, clock.WaitExit(15000)) << clock.ErrorOutput();
        EXPECT_EQ(std::string::npos, clock.ErrorOutput().find("ERROR: AddressSanitizer"))
            << clock.ErrorOutput();
    }
}
