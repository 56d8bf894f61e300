/*
 * Answers the program's log boxes with real key presses and checks what reaches the clipboard.
 * Each test starts the answering thread first, because flushing the log holds the main thread in
 * the modal box until a key closes it. Only then does it collect the thread's result and read the
 * clipboard, which was seeded with "before" so that an untouched one can be told from a written
 * one.
 */
#include "WxTestSupport.h"

#include <gtest/gtest.h>

#include <wx/log.h>

#include <cstdlib>
#include <future>

namespace
{
// Waits for the log box titled `title` and answers it with `keys`, from
// another thread: the box is modal and holds this one.
std::future<bool> Answer(const std::string& title, const std::string& keys)
{
    // Both strings are captured by copy, as the caller's temporaries are gone while the thread
    // still runs.
    return std::async(std::launch::async, [title, keys] {
        // The pipeline's status is that of head, which succeeds even when the search times out;
        // the test for an empty $w below catches that.
        const std::string find =
            "timeout 10 xdotool search --sync --onlyvisible --name '^" + title + "$' | head -n1";
        const std::string cmd = "w=$(" + find + ") && [ -n \"$w\" ] && sleep 0.3 && "
                                "xdotool windowactivate --sync $w && sleep 0.2 && "
                                "xdotool key --delay 100 " + keys;
        const bool answered = std::system(cmd.c_str()) == 0;
        if (!answered)  // never leave the test stuck in a modal loop
            std::system("xdotool key Escape");
        return answered;
    });
}

void SetClipboard(const std::string& text)
{
    std::system(("printf '%s' '" + text + "' | xclip -selection clipboard -i").c_str());
}

std::string ClipboardNow()
{
    // After Copy this program may own the clipboard itself, so its event loop must run to answer
    // xclip.
    return wxtest::RunWhilePumping("timeout 5 xclip -o -selection clipboard");
}

void ShowLogged(void (*log)(const wxString&), const wxString& message)
{
    log(message);
    // The logged message is held back until this flush, which shows the box.
    wxLog::FlushActive();
}

void LogError(const wxString& m) { wxLogError("%s", m); }
void LogWarning(const wxString& m) { wxLogWarning("%s", m); }
}  // namespace

TEST(LogBox, ErrorOffersCopyWhichPutsTheMessageAloneOnTheClipboard)
{
    const wxString message = "Unable to open the file \"/tmp/x\" (permission denied)";
    SetClipboard("before");
    auto answered = Answer("GlimClock Error", "alt+c");
    ShowLogged(LogError, message);
    ASSERT_TRUE(answered.get());
    EXPECT_EQ(message.utf8_string(), ClipboardNow());
}

TEST(LogBox, ErrorClosedWithOkEnterOrEscapeLeavesTheClipboardAlone)
{
    for (const char* keys : {"Return", "Escape", "alt+o"})
    {
        SetClipboard("before");
        auto answered = Answer("GlimClock Error", keys);
        ShowLogged(LogError, "Something failed");
        ASSERT_TRUE(answered.get()) << keys;
        EXPECT_EQ("before", ClipboardNow()) << keys;
    }
}

TEST(LogBox, WarningHasNoCopy)
{
    SetClipboard("before");
    // alt+c means nothing here; the box stays until Return.
    auto answered = Answer("GlimClock Warning", "alt+c Return");
    ShowLogged(LogWarning, "Careful");
    ASSERT_TRUE(answered.get());
    EXPECT_EQ("before", ClipboardNow());
}
