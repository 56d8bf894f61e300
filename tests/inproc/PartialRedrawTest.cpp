/*
 * Drives the clock face and the stopwatch through a series of changes and compares buffer images
 * pixel by pixel. Each fixture opens a real window whose time comes from its own `now` member, so
 * time moves only when a test moves it. A test changes the state, draws once on top of the
 * previous drawing, then calls ForgetCells and draws the same state again for comparison. That
 * works only if something was drawn before the change. A separate test proves the opposite side:
 * unchanged tubes really are left alone, and the result reaches the screen.
 */
#include "GlimPanelTestAccess.h"
#include "MainFrameTestAccess.h"
#include "StopwatchDlgTestAccess.h"
#include "StopwatchPanelTestAccess.h"
#include "WxTestSupport.h"

#include "common/logic/ClockSettings.h"
#include "app/GlimPanel.h"
#include "app/MainFrame.h"
#include "stopwatch/StopwatchDlg.h"
#include "stopwatch/StopwatchPanel.h"

#include <gtest/gtest.h>

#include <wx/frame.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>

// Redrawing only the tubes that changed must leave the buffer exactly as a
// drawing of every tube would: the same pixels, at any size and scale. Also
// run with GDK_SCALE=2.
namespace
{
// Pixels that differ between two images of the same size; -1 for another
// size. `first` receives where the first difference is.
long DifferentPixels(const wxImage& a, const wxImage& b, wxPoint* first = nullptr)
{
    // The -1 fails both kinds of check used here, equal to 0 and greater than 0, so a missing or
    // wrongly sized image cannot pass as a match.
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize())
        return -1;
    long n = 0;
    const unsigned char* p = a.GetData();
    const unsigned char* q = b.GetData();
    const long pixels = static_cast<long>(a.GetWidth()) * a.GetHeight();
    // Three bytes make one pixel. `n++` stands before the test of `first`, so differences are
    // counted even when no position is wanted. With a width of 305, index 617 gives the point (7,
    // 2).
    for (long i = 0; i < pixels; ++i, p += 3, q += 3)
        if (std::memcmp(p, q, 3) != 0 && n++ == 0 && first)
            *first = wxPoint(static_cast<int>(i % a.GetWidth()), static_cast<int>(i / a.GetWidth()));
    return n;
}

// The buffer after `redraw`, then after the same redraw made to draw everything.
void ExpectPartialEqualsFull(PlotPanel& panel, const std::function<void()>& redraw,
                             const std::string& what)
{
    // This drawing builds on whatever the caller drew last. `redraw` runs twice, so it must not
    // change the time or the settings itself, or the two images would show different states.
    redraw();
    const wxImage partial = wxtest::BufferImage(panel);
    panel.ForgetCells();
    redraw();
    const wxImage full = wxtest::BufferImage(panel);
    // A failed ASSERT leaves only this helper; the calling test goes on with its next change.
    ASSERT_TRUE(full.IsOk()) << what;
    wxPoint at;
    // The comparison fills `at` before the message is put together. It stays at 0, 0 if the sizes
    // differ.
    EXPECT_EQ(0, DifferentPixels(partial, full, &at)) << what << ", first at " << at.x << ", " << at.y;
}

struct PartialRedrawFace : testing::Test
{
    wxtest::TempHome home;
    MainFrame* frame = nullptr;
    wxDateTime now{3, wxDateTime::Apr, 2026, 9, 5, 7};

    void SetUp() override
    {
        frame = wxtest::OpenClock();
        // The lambda reads the member at each call, so assigning `now` is enough to move the
        // clock. It holds `this`, so the frame must not outlive the fixture.
        MainFrameTestAccess::SetTimeSource(*frame, [this] { return now; });
        frame->Show();
        ASSERT_TRUE(wxtest::PumpUntil([&] { return frame->IsShownOnScreen(); }));
        wxtest::Pump(100);
    }
    void TearDown() override
    {
        frame->Destroy();
        // Destroy only marks a top-level window for deletion; handling events here lets that
        // happen while `now` still exists.
        wxtest::Pump(50);
    }

    void Resize(int width, int height)
    {
        frame->SetClientSize(width, height);
        const GlimPanel* panel = MainFrameTestAccess::Panel(*frame);
        // The new size arrives through events, so wait until the panel itself has it; drawing
        // earlier would use the old size.
        ASSERT_TRUE(
            wxtest::PumpUntil([&] { return panel->GetClientSize() == wxSize(width, height); }));
    }

    // Sets the time only; nothing is drawn until the test asks for it.
    void At(int year, wxDateTime::Month month, int day, int hour, int minute, int second)
    {
        now = wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), month, year,
                         static_cast<wxDateTime::wxDateTime_t>(hour),
                         static_cast<wxDateTime::wxDateTime_t>(minute),
                         static_cast<wxDateTime::wxDateTime_t>(second));
    }
};
}  // namespace

TEST_F(PartialRedrawFace, EveryKindOfChangeGivesTheFullDrawing)
{
    GlimPanel& panel = *MainFrameTestAccess::Panel(*frame);
    const auto draw = [&] { MainFrameTestAccess::DrawClockFace(*frame); };
    const struct
    {
        // Not just a label for messages: the loop below searches it for words that decide whether
        // an extra drawing is needed.
        const char* what;
        // The changes build on each other, so their order counts: the two "plain frame" entries
        // need the FRAME_NONE set just before them.
        std::function<void()> change;
    } changes[] = {
        {"a second", [&] { now += wxTimeSpan::Second(); }},
        {"ten seconds", [&] { At(2026, wxDateTime::Apr, 3, 9, 5, 19); now += wxTimeSpan::Second(); }},
        {"a minute", [&] { At(2026, wxDateTime::Apr, 3, 9, 5, 59); now += wxTimeSpan::Second(); }},
        {"an hour", [&] { At(2026, wxDateTime::Apr, 3, 9, 59, 59); now += wxTimeSpan::Second(); }},
        {"midnight", [&] { At(2026, wxDateTime::Dec, 31, 23, 59, 59); now += wxTimeSpan::Second(); }},
        {"date order", [&] { GlimPanelTestAccess::Edit(panel)->dateFormat = DATE_YMD; }},
        {"date order back", [&] { GlimPanelTestAccess::Edit(panel)->dateFormat = DATE_MDY; }},
        {"frame style", [&] { GlimPanelTestAccess::Edit(panel)->frameStyle = FRAME_NONE; }},
        {"a second in a plain frame", [&] { now += wxTimeSpan::Second(); }},
        {"a minute in a plain frame",
         [&] { At(2026, wxDateTime::Apr, 3, 9, 5, 59); now += wxTimeSpan::Second(); }},
        {"frame style back",
         [&] { GlimPanelTestAccess::Edit(panel)->frameStyle = FRAME_MOVABLE; }},
    };
    const wxSize sizes[] = {{305, 126}, {617, 200}, {1200, 300}, {311, 63}};
    for (const wxSize& size : sizes)
    {
        Resize(size.x, size.y);
        // The list ends at 09:06:00 with DATE_MDY, so time, date order and frame style are set
        // anew for each size.
        At(2026, wxDateTime::Apr, 3, 9, 5, 7);
        GlimPanelTestAccess::Edit(panel)->dateFormat = DATE_DMY;
        GlimPanelTestAccess::Edit(panel)->frameStyle = FRAME_MOVABLE;
        // Gives the first change an earlier drawing to build on.
        draw();
        for (const auto& c : changes)
        {
            // Moments are set just before the second that changes: draw that first.
            c.change();
            // "a minute" sets 09:05:59 and adds a second. Going back one second, drawing 09:05:59
            // and returning to 09:06:00 makes the partial drawing cover just that tick, instead of
            // a jump from whatever time the previous change left.
            if (std::strstr(c.what, "minute") || std::strstr(c.what, "hour") ||
                std::strstr(c.what, "midnight") || std::strstr(c.what, "ten"))
            {
                now -= wxTimeSpan::Second();
                draw();
                now += wxTimeSpan::Second();
            }
            ExpectPartialEqualsFull(panel, draw,
                                    std::string(c.what) + " at " + std::to_string(size.x) + " x " +
                                        std::to_string(size.y) + ", scale " +
                                        std::to_string(panel.GetContentScaleFactor()));
        }
    }
    // Resizing draws everything anew at the new size, whatever was drawn before.
    Resize(400, 160);
    ExpectPartialEqualsFull(panel, draw, "resized");
}

TEST_F(PartialRedrawFace, ANewSecondRedrawsOnlyItsTubesAndTheScreenFollows)
{
    Resize(305, 126);
    GlimPanel& panel = *MainFrameTestAccess::Panel(*frame);
    // Starts from a complete drawing, so that the next one has only the new second to add.
    panel.ForgetCells();
    MainFrameTestAccess::DrawClockFace(*frame);
    // A mark on the date row: only a drawing of the date would remove it.
    panel.DrawBitmapScaled(MainFrameTestAccess::Tubes(*frame).m_allLit, wxRect(0, 70, 40, 40));
    // Taken with the mark in place: if the date were drawn again, the mark would go and the date
    // rows would differ.
    const wxImage marked = wxtest::BufferImage(panel);
    // From 09:05:07 to 09:05:08, so only the last digit changes.
    now += wxTimeSpan::Second();
    MainFrameTestAccess::DrawClockFace(*frame);
    const wxImage after = wxtest::BufferImage(panel);
    // The buffer holds device pixels.
    const int k = static_cast<int>(panel.GetContentScaleFactor());
    // The 305 x 126 window holds two rows of 63, the date in the lower one. At scale 2 this
    // becomes 610 x 126 pixels starting at y 126.
    const wxRect dateRow(0, 63 * k, 305 * k, 63 * k);
    const wxRect secondUnits(260 * k, 0, 45 * k, 63 * k);
    EXPECT_EQ(0, DifferentPixels(marked.GetSubImage(dateRow), after.GetSubImage(dateRow)))
        << "the date row was not drawn again";
    // Without this check the test would also pass if the second drawing had done nothing at all.
    EXPECT_GT(DifferentPixels(marked.GetSubImage(secondUnits), after.GetSubImage(secondUnits)), 0)
        << "the seconds' units were drawn";

    // What was refreshed reaches the screen: the window shows the buffer.
    if (panel.GetContentScaleFactor() == 1.0)
    {
        frame->Raise();
        // The screen follows the buffer with a delay, so the comparison is repeated until it
        // matches or the time runs out.
        EXPECT_TRUE(wxtest::PumpUntil(
            [&] { return DifferentPixels(wxtest::ScreenImage(panel), after) == 0; }, 5000))
            << "the screen does not show the new second";
    }
}

namespace
{
using namespace std::chrono_literals;

struct PartialRedrawStopwatch : testing::Test
{
    wxFrame* owner = nullptr;
    StopwatchDlg* dlg = nullptr;
    // Stands still between steps, so both drawings of a step show the same reading.
    StopwatchState::Clock::time_point now = StopwatchState::Clock::time_point(1000s);

    void SetUp() override
    {
        owner = new wxFrame(nullptr, wxID_ANY, "owner");
        dlg = new StopwatchDlg(owner, "Stopwatch", [this] { return now; });
        dlg->Show();
        ASSERT_TRUE(wxtest::PumpUntil([&] { return dlg->IsShownOnScreen(); }));
        const StopwatchPanel* display = StopwatchDlgTestAccess::Display(*dlg);
        // Waits for the first text, so that the first step already has a drawing to build on.
        ASSERT_TRUE(
            wxtest::PumpUntil([&] { return !StopwatchPanelTestAccess::Text(*display).empty(); }));
    }
    void TearDown() override
    {
        dlg->Destroy();
        owner->Destroy();
        wxtest::Pump(50);
    }

    // Hands the click straight to the button's handler, which has finished when this returns. `id`
    // must belong to a window in the dialog, since the result of FindWindow is used unchecked.
    void Press(int id)
    {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(dlg->FindWindow(id));
        dlg->FindWindow(id)->GetEventHandler()->ProcessEvent(event);
    }
};
}  // namespace

TEST_F(PartialRedrawStopwatch, RunningLapHaltAndClearGiveTheFullDrawing)
{
    PlotPanel& panel = *StopwatchDlgTestAccess::Display(*dlg);
    const auto draw = [&] { StopwatchDlgTestAccess::UpdateDisplay(*dlg); };
    // Advances the state directly, without drawing; `draw` does that separately.
    const auto tick = [&] { StopwatchDlgTestAccess::State(*dlg).Tick(); };
    // Each step changes the state as the window does, then draws it.
    const struct
    {
        const char* what;
        // Steps add up. Measured from the start, the ticks come at 0.010 s, 1.005 s and 60.005 s,
        // so the second and third carry into the seconds and the minutes; the laps follow at
        // 60.128 s and 62.128 s.
        std::function<void()> step;
    } steps[] = {
        {"start", [&] { Press(ID_SW_START); }},
        {"a tick", [&] { now += 10ms; tick(); }},
        {"a tick into the next second", [&] { now += 995ms; tick(); }},
        {"a minute on", [&] { now += 59s; tick(); }},
        {"lap", [&] { now += 123ms; Press(ID_SW_PAUSE); }},
        {"another lap", [&] { now += 2s; Press(ID_SW_PAUSE); }},
        {"running again", [&] { Press(ID_SW_START); now += 10ms; tick(); }},
        {"halt", [&] { now += 457ms; Press(ID_SW_HALT); }},
        {"an hour on, running", [&] { Press(ID_SW_START); now += 3600s; tick(); }},
        {"clear", [&] { Press(ID_SW_CLEAR); }},
    };
    for (const auto& s : steps)
    {
        // Runs outside `draw`, which is called twice: inside it, time would advance or a button be
        // pressed twice.
        s.step();
        ExpectPartialEqualsFull(panel, draw,
                                std::string(s.what) + ", scale " +
                                    std::to_string(panel.GetContentScaleFactor()));
    }
}
