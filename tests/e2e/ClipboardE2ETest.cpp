// Text the clock copies must stay on the clipboard after the clock exits,
// which on X11 only a clipboard manager can do, and the clock must end at
// once whether or not a manager is there to take the text.
#include "Background.h"
#include "ClockMenu.h"
#include "ClockProcess.h"
#include "Desktop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

// Last: its macros (None, Bool) clash with the test framework's names.
#include <X11/Xlib.h>

using namespace e2e;

namespace
{
// Claims the clipboard-manager role and never answers a request, as a hung
// manager would.
class SilentManager
{
public:
    SilentManager() : m_display(XOpenDisplay(nullptr))
    {
        if (!m_display)
            return;
        const Window window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0,
                                                  1, 1, 0, 0, 0);
        XSetSelectionOwner(m_display, XInternAtom(m_display, "CLIPBOARD_MANAGER", False), window,
                           CurrentTime);
        XSync(m_display, False);
    }
    ~SilentManager()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }

private:
    Display* m_display;
};

// Whether a manager has started and keeps a text whose owner has exited;
// tried again until it does, since managers take a while to start. A manager
// whose request meets the probe's owner stopping waits half a minute for the
// answer before it looks again, so the time allowed covers such a wait.
bool ManagerKeepsTextOfAnExitedProgram(const std::string& probe)
{
    return WaitFor(
        [&] {
            // xclip serves the text until it is stopped; then only a manager has it.
            {
                Background owner("printf '%s' '" + probe + "' | xclip -selection clipboard -i -l 0");
                if (!WaitFor([&] { return Clipboard() == probe; }, 5000, 100))
                    return false;
                Sleep(1000);  // a manager that polls needs a turn to see it
            }
            return WaitFor([&] { return Clipboard() == probe; }, 2000, 100);
        },
        75000, 100);
}

// The time from the clock's window going to the process ending.
double SecondsToExitAfterClose(ClockProcess& clock, unsigned long window)
{
    e2e::Run("wmctrl -i -c " + std::to_string(window));
    if (!WaitFor([&] { return clock.VisibleWindows().empty(); }, 5000, 10))
        return 99;
    const auto start = std::chrono::steady_clock::now();
    if (clock.WaitExit(20000) != 0)
        return 99;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Case
{
    const char* name;
    const char* manager;  // command line; empty: none
    bool handOver;        // the manager takes text only as its owner exits
    bool silent;          // a manager that never answers
    bool keeps;           // the copied text stays after the clock exits
    const char* history;  // where, under HOME, the manager writes what it saw; null: nowhere
};

// Whether the manager has written down this text in its history.
bool Recorded(const char* history, const std::string& text)
{
    return ReadFile(std::string(std::getenv("HOME")) + "/" + history).find(text) != std::string::npos;
}
}  // namespace

TEST(ClipboardE2E, CopiedTextOutlivesTheClockWhichExitsAtOnce)
{
    const Case cases[] = {
        {"xfce4-clipman, which takes text handed over at exit", "xfce4-clipman", true, false, true,
         nullptr},
        {"parcellite, which keeps what it saw", "parcellite -n", false, false, true,
         ".local/share/parcellite/history"},
        {"no clipboard manager", "", false, false, false, nullptr},
        {"a clipboard manager that never answers", "", false, true, false, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
#ifdef __SANITIZE_ADDRESS__
        // A manager that polls asks the owner for its text within its own
        // short deadline, which a sanitized build misses; the normal build
        // runs this case.
        if (*c.manager && !c.handOver)
            continue;
#endif
        std::unique_ptr<Background> manager;
        std::unique_ptr<SilentManager> silent;
        if (*c.manager)
        {
            manager.reset(new Background(c.manager));
            ASSERT_TRUE(c.handOver ? WaitFor([] { return SelectionOwned("CLIPBOARD_MANAGER"); }, 15000)
                                   : ManagerKeepsTextOfAnExitedProgram(std::string("probe-") +
                                                                        c.manager))
                << "the manager did not start";
        }
        if (c.silent)
            silent.reset(new SilentManager());

        ClockProcess clock;
        const unsigned long w = clock.Window();
        ASSERT_NE(0u, w) << clock.ErrorOutput();
        ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "i"));  // Copy &ISO DateTime
        std::string copied;
        ASSERT_TRUE(WaitFor([&] { return (copied = Clipboard()).size() == 19; }, 5000, 100))
            << copied;
        // A manager that polls needs a turn to see it, which a loaded machine
        // may give it late.
        if (c.history)
            ASSERT_TRUE(WaitFor([&] { return Recorded(c.history, copied); }, 15000, 100))
                << "the manager did not see " << copied;

        // The toolkit alone would wait ten seconds for a manager that does not
        // answer; well under that shows no such wait, even on a loaded machine.
        EXPECT_LT(SecondsToExitAfterClose(clock, w), 5.0) << clock.ErrorOutput();
        if (c.keeps)
        {
            EXPECT_TRUE(WaitFor([&] { return Clipboard() == copied; }, 5000, 100))
                << "copied " << copied << ", clipboard " << Clipboard();
        }
    }
}
