/*
 * Drives a stopwatch window with button, menu and key events and checks what it shows, both as
 * text and as pixels. The fixture holds a time that stands still until a test adds to it; the
 * dialog reads it through a callback, so a test moves it on and pumps events until the text
 * catches up. The tubes are read back from the drawn buffer and not from the text, so the two
 * readings check each other. The last test does without the fixture and opens the stopwatch
 * through the main window's command, in its modal loop.
 */
#include "StopwatchDlgTestAccess.h"
#include "StopwatchPanelTestAccess.h"
#include "WxTestSupport.h"

#include "common/CommandIds.h"
#include "app/MainFrame.h"
#include "stopwatch/StopwatchDlg.h"
#include "stopwatch/StopwatchPanel.h"
#include "stopwatch/logic/StopwatchTubes.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/tooltip.h>

#include <chrono>
#include <cstdlib>

namespace
{
using namespace std::chrono_literals;
using Clock = StopwatchState::Clock;

// A stopwatch window on a clock the test moves, shown without a modal loop
// so that the test keeps control.
struct StopwatchTest : testing::Test
{
    wxFrame* owner = nullptr;
    StopwatchDlg* dlg = nullptr;
    StopwatchPanel* display = nullptr;
    Clock::time_point now = Clock::time_point(1000s);

    void SetUp() override
    {
        owner = new wxFrame(nullptr, wxID_ANY, "owner");
        // The callback returns the fixture's member at each call, so adding to it moves the
        // stopwatch on with no real waiting. It holds a pointer to the fixture, so the dialog has
        // to be gone first.
        dlg = new StopwatchDlg(owner, "Stopwatch", [this] { return now; });
        display = StopwatchDlgTestAccess::Display(*dlg);
        dlg->Show();
        ASSERT_TRUE(wxtest::PumpUntil([&] { return dlg->IsShownOnScreen(); }));
        // The first drawing comes with the window's initialisation.
        ASSERT_TRUE(wxtest::PumpUntil([&] { return !Text().empty(); }));
    }
    void TearDown() override
    {
        // Destroy() on a top-level window puts off the deletion to idle time, which the pumping
        // below provides.
        dlg->Destroy();
        owner->Destroy();
        wxtest::Pump(50);
    }

    wxString Text() const { return StopwatchPanelTestAccess::Text(*display); }

    // The event is handled before this returns, so a test can check the timer or the drawing right
    // after it. It starts at the button and, being a command event, climbs to the dialog if the
    // button doesn't handle it.
    void Press(int id)
    {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(dlg->FindWindow(id));
        dlg->FindWindow(id)->GetEventHandler()->ProcessEvent(event);
    }

    // What the eleven tubes of the display show, read by matching each cell
    // against the tube pictures scaled to it: "00:01:07.5*", where '*' is
    // the all-lit tube and '?' no match.
    std::string Tubes()
    {
        const wxImage buffer = wxtest::BufferImage(*display);
        const TubeImageSet& t = StopwatchDlgTestAccess::Tubes(*dlg);
        const TubeLayout l =
            StopwatchTubes::Layout(buffer.GetWidth(), t.m_digitWidth, t.m_separatorWidth, t.m_tubeHeight);
        // The cells are laid out for an empty reading: their places and separators are used, while
        // the digits they name are ignored, so the answer comes from the pixels.
        std::string shown;
        for (const StopwatchTubes::Cell& cell : StopwatchTubes::Cells({}, false, l))
        {
            // A separator cell is matched against separators, a digit cell against digits and the
            // all-lit tube; a colon drawn where a digit belongs therefore reads '?'.
            std::vector<std::pair<char, wxBitmap>> candidates;
            if (cell.glyph == StopwatchTubes::COLON || cell.glyph == StopwatchTubes::POINT)
                candidates = {{':', t.m_colon}, {'.', t.m_point}};
            else
            {
                for (int d = 0; d < 10; ++d)
                    candidates.emplace_back(char('0' + d), t.m_digits[d]);
                candidates.emplace_back('*', t.m_allLit);
            }
            char best = '?';
            for (const auto& [c, bitmap] : candidates)
            {
                wxImage image = bitmap.ConvertToImage();
                image.Rescale(cell.width, l.CellHeight(), wxIMAGE_QUALITY_HIGH);
                // The last column is shared with the next cell.
                if (MeanDiff(buffer, image, cell.x, cell.width - 1, l.CellHeight()) < 1.0)
                    best = c;
            }
            shown += best;
        }
        return shown;
    }

    // Averages the absolute difference over the three colour channels, from 0 for equal pictures
    // up to 255. Ten pixels that are each off by 3 in red alone give 30 / (3 * 10) = 1.0, which
    // just misses the caller's limit. Pixels beyond the buffer's edge are left out.
    static double MeanDiff(const wxImage& buffer, const wxImage& cell, int x0, int w, int h)
    {
        long sum = 0;
        int n = 0;
        for (int y = 0; y < h && y < buffer.GetHeight(); ++y)
            for (int x = 0; x < w && x0 + x < buffer.GetWidth(); ++x, ++n)
                sum += std::abs(buffer.GetRed(x0 + x, y) - cell.GetRed(x, y)) +
                       std::abs(buffer.GetGreen(x0 + x, y) - cell.GetGreen(x, y)) +
                       std::abs(buffer.GetBlue(x0 + x, y) - cell.GetBlue(x, y));
        // With no pixel compared the answer is the largest difference, so a cell outside the
        // buffer can't pass for a match.
        return n ? double(sum) / (3 * n) : 255.0;
    }
};
}  // namespace

TEST_F(StopwatchTest, CompactLayoutWithFourLetteredButtons)
{
    const wxSize displaySize = display->GetClientSize();
    EXPECT_GE(displaySize.x, 236);
    EXPECT_GE(displaySize.y, 40);
    EXPECT_FALSE(dlg->GetWindowStyleFlag() & wxRESIZE_BORDER);
    EXPECT_EQ("Stopwatch", dlg->GetTitle());

    const struct
    {
        wxButton* button;
        const char* label;
        const char* tip;
        bool left;
        bool top;
    } buttons[] = {
        {StopwatchDlgTestAccess::StartButton(*dlg), "&S", "Start/Run", true, true},
        {StopwatchDlgTestAccess::PauseButton(*dlg), "&P", "Pause Display/Lap Time", true, false},
        {StopwatchDlgTestAccess::ClearButton(*dlg), "&C", "Clear/Reset", false, true},
        {StopwatchDlgTestAccess::HaltButton(*dlg), "&H", "Halt/Stop Clock", false, false},
    };
    const wxRect panel = display->GetRect();
    for (const auto& b : buttons)
    {
        SCOPED_TRACE(b.label);
        EXPECT_EQ(b.label, b.button->GetLabel());
        ASSERT_TRUE(b.button->GetToolTip());
        EXPECT_EQ(b.tip, b.button->GetToolTip()->GetTip());
        EXPECT_EQ(wxFONTWEIGHT_BOLD, b.button->GetFont().GetWeight());
        const wxRect r = b.button->GetRect();
        EXPECT_EQ(wxSize(20, 20), r.GetSize());
        // GetRight() is the last column inside the rectangle, so the neighbour starts one further
        // on. With the display at x = 20 and 236 wide, it returns 255 and a right-hand button
        // starts at 256.
        EXPECT_EQ(b.left ? panel.x - 20 : panel.GetRight() + 1, r.x);
        EXPECT_EQ(b.top ? panel.y : panel.y + 20, r.y);
    }
    // Each column of two buttons is exactly as high as the display.
    EXPECT_EQ(40, panel.height);
}

TEST_F(StopwatchTest, OpensAtZeroDrawnAtTheMinimumWidth)
{
    EXPECT_EQ("00:00:00.00", Text());
    EXPECT_EQ("00:00:00.00", Tubes());
    const wxImage buffer = wxtest::BufferImage(*display);
    EXPECT_EQ(wxSize(236, 40), buffer.GetSize());
    // Black right of the last cell (column 233) and below the 37-pixel tubes.
    for (int y = 0; y < 40; ++y)
        for (int x = y < 37 ? 234 : 0; x < 236; ++x)
            ASSERT_EQ(0, buffer.GetRed(x, y) | buffer.GetGreen(x, y) | buffer.GetBlue(x, y)) << x << "," << y;
}

TEST_F(StopwatchTest, RunningShowsTheLastDigitAndTheAllLitTube)
{
    Press(ID_SW_START);
    EXPECT_TRUE(StopwatchDlgTestAccess::Timer(*dlg).IsRunning());
    // 67350 ms are 1 min 7.35 s. While the clock runs, the tubes leave out the 3 that the text
    // has: they show the last digit, 5, in the tenths place and the all-lit tube after it.
    now += 67350ms;
    ASSERT_TRUE(wxtest::PumpUntil([&] { return Text() == "00:01:07.35"; })) << Text();
    EXPECT_EQ("00:01:07.5*", Tubes());

    // A lap freezes the display at the exact hundredths and stops the tick.
    Press(ID_SW_PAUSE);
    EXPECT_FALSE(StopwatchDlgTestAccess::Timer(*dlg).IsRunning());
    EXPECT_EQ("00:01:07.35", Tubes());
    // The stopwatch goes on behind the frozen display: 1:07.35 plus these 2 s is the 1:09.35 that
    // Start brings back.
    now += 2s;
    wxtest::Pump(150);
    EXPECT_EQ("00:01:07.35", Text());

    // Start resumes the live display at the full time; Halt keeps it.
    Press(ID_SW_START);
    ASSERT_TRUE(wxtest::PumpUntil([&] { return Text() == "00:01:09.35"; })) << Text();
    // The text has room for three hour digits, the tubes for two, so 123 hours show as 23 there.
    now += 123h;
    ASSERT_TRUE(wxtest::PumpUntil([&] { return Text() == "123:01:09.35"; })) << Text();
    Press(ID_SW_HALT);
    EXPECT_FALSE(StopwatchDlgTestAccess::Timer(*dlg).IsRunning());
    EXPECT_EQ("23:01:09.35", Tubes());

    // No pumping follows, so Clear has to redraw before its handler returns.
    Press(ID_SW_CLEAR);
    EXPECT_EQ("00:00:00.00", Text());
    EXPECT_EQ("00:00:00.00", Tubes());
}

TEST_F(StopwatchTest, RedrawAfterAResizeFillsTheNewWidth)
{
    // The drawing panel asks its parent for this redraw when it finds its
    // size changed; the buffer kept between redraws must not stay behind.
    display->SetSize(420, 80);
    ASSERT_EQ(wxSize(420, 80), display->GetClientSize());
    wxCommandEvent refresh(wxEVT_MENU, wxID_REFRESH);
    dlg->GetEventHandler()->ProcessEvent(refresh);
    EXPECT_EQ(wxSize(420, 80), wxtest::BufferImage(*display).GetSize());
    // Tubes() lays out its cells from the buffer's width, so a match also shows that the tubes
    // were scaled up with the display.
    EXPECT_EQ("00:00:00.00", Tubes());
}

TEST_F(StopwatchTest, CopyDisplayPutsTheReadingOnTheClipboard)
{
    Press(ID_SW_START);
    now += 4h + 5min + 6070ms;
    ASSERT_TRUE(wxtest::PumpUntil([&] { return Text() == "04:05:06.07"; })) << Text();
    wxCommandEvent copy(wxEVT_MENU, ID_SW_COPY_DISPLAY);
    display->GetEventHandler()->ProcessEvent(copy);
    // xclip is a process of its own and gets the text from the clipboard's owner, which is this
    // process; without pumping, its request would go unanswered.
    EXPECT_EQ("04:05:06.07", wxtest::RunWhilePumping("xclip -o -selection clipboard"));
    ASSERT_TRUE(StopwatchPanelTestAccess::Menu(*display));
    EXPECT_EQ(1u, StopwatchPanelTestAccess::Menu(*display)->GetMenuItemCount());
    EXPECT_EQ("&Copy Display",
              StopwatchPanelTestAccess::Menu(*display)->FindItem(ID_SW_COPY_DISPLAY)->GetItemLabel());
}

TEST_F(StopwatchTest, F1GoesToTheOwnerAndNowhereElse)
{
    int helps = 0;
    owner->Bind(wxEVT_MENU, [&](wxCommandEvent&) { ++helps; }, wxID_HELP_CONTEXT);
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_F1;
    dlg->GetEventHandler()->ProcessEvent(key);
    EXPECT_FALSE(key.GetSkipped()) << "consumed";
    ASSERT_TRUE(wxtest::PumpUntil([&] { return helps == 1; }));

    wxKeyEvent other(wxEVT_CHAR_HOOK);
    other.m_keyCode = 'S';
    dlg->GetEventHandler()->ProcessEvent(other);
    EXPECT_TRUE(other.GetSkipped()) << "left to the dialog's own handling";
}

TEST(StopwatchCommand, OpensAModalStopwatchOverTheClockAndForgetsItWhenClosed)
{
    wxtest::TempHome home;
    MainFrame* frame = wxtest::OpenClock();
    frame->Show();
    wxtest::Pump(100);
    std::vector<wxString> seen;
    // Runs inside the modal loop: looks at the open stopwatch, then closes it.
    wxTimer probe;
    probe.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* sw = dynamic_cast<StopwatchDlg*>(w); sw && sw->IsModal())
            {
                const StopwatchPanel* display = StopwatchDlgTestAccess::Display(*sw);
                seen.push_back(sw->GetTitle() + " " + StopwatchPanelTestAccess::Text(*display) +
                               (sw->GetParent() == frame ? " over the clock" : ""));
                // Leaves the stopwatch running when it closes, so the second opening shows that
                // nothing is carried over: it must read zero again.
                wxCommandEvent start(wxEVT_BUTTON, ID_SW_START);
                StopwatchDlgTestAccess::StartButton(*sw)->Command(start);
                sw->Close();
                return;
            }
    });
    for (int opening = 0; opening < 2; ++opening)
    {
        // Armed beforehand, because the command below doesn't return until the probe has closed
        // the window.
        probe.StartOnce(300);
        wxCommandEvent command(wxEVT_MENU, ID_STOPWATCH);
        frame->GetEventHandler()->ProcessEvent(command);  // returns when it closes
    }
    EXPECT_EQ((std::vector<wxString>{"Stopwatch 00:00:00.00 over the clock",
                                     "Stopwatch 00:00:00.00 over the clock"}),
              seen);
    frame->Destroy();
    wxtest::Pump(50);
}
