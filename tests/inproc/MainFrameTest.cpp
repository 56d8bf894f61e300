/*
 * Checks how the clock window follows its settings in frame, size and stacking, and that Exit
 * closes it. Each test opens a fresh clock under a temporary home and edits the settings through
 * Change. The window follows at a later redraw, not inside the call, so the tests pump events
 * until the expected state appears before they compare sizes and style flags.
 */
#include "GlimPanelTestAccess.h"
#include "MainFrameTestAccess.h"
#include "WxTestSupport.h"

#include "common/logic/ClockSettings.h"
#include "app/GlimPanel.h"
#include "app/MainFrame.h"

#include <gtest/gtest.h>

#include <wx/filename.h>

#include <gtk/gtk.h>

#include <functional>

namespace
{
struct MainFrameTest : testing::Test
{
    // Must stay declared before frame: members are initialised in this order, and the temporary
    // home has to exist when OpenClock runs.
    wxtest::TempHome home;
    MainFrame* frame = wxtest::OpenClock();
    GlimPanel* panel = MainFrameTestAccess::Panel(*frame);

    void SetUp() override
    {
        frame->Show();
        ASSERT_TRUE(wxtest::PumpUntil([&] { return frame->IsShownOnScreen(); }));
        wxtest::Pump(200);
    }
    void TearDown() override
    {
        // The exit test has already destroyed the frame, so the pointer is only looked up in the
        // list, and followed just when found there.
        if (wxTopLevelWindows.Find(frame))
            frame->Destroy();
        wxtest::Pump(50);
    }

    // Asks for all bits of a combined mask. A negated call with several bits would pass with just
    // one of them missing, so absent flags are tested one by one.
    bool Has(long flag) const { return (frame->GetWindowStyleFlag() & flag) == flag; }

    // As the menus change a setting.
    void Change(const std::function<void(ClockSettings&)>& change)
    {
        // The whole settings are copied, edited and set again; a changed frame style then stays
        // pending until the refresh brings the redraw that applies it.
        ClockSettings settings = GlimPanelTestAccess::Settings(*panel);
        change(settings);
        GlimPanelTestAccess::State(*panel).Set(settings);
        panel->PostRefresh();
    }

    void ApplyStyle(FrameStyle style)
    {
        Change([style](ClockSettings& s) { s.frameStyle = style; });
        // AppliedFrameStyle gives -1 while the change is pending, so this cannot match before the
        // window has taken the style.
        ASSERT_TRUE(wxtest::PumpUntil(
            [&] { return MainFrameTestAccess::AppliedFrameStyle(*frame) == style; }));
        wxtest::Pump(300);  // the window manager redecorates and resizes
    }
};
}  // namespace

TEST_F(MainFrameTest, StartsAsSmallToolWindowOnTop)
{
    EXPECT_EQ(wxSize(305, 62), frame->GetClientSize());
    EXPECT_EQ("GlimClock", frame->GetTitle());
    // Every size of the icon, handed to GTK itself.
    GList* icons = gtk_window_get_icon_list(GTK_WINDOW(frame->m_widget));
    EXPECT_EQ(6u, g_list_length(icons));
    g_list_free(icons);
    EXPECT_TRUE(Has(wxCAPTION | wxRESIZE_BORDER | wxCLOSE_BOX | wxSTAY_ON_TOP | wxFRAME_TOOL_WINDOW));
    EXPECT_FALSE(Has(wxMINIMIZE_BOX));
    EXPECT_FALSE(Has(wxMAXIMIZE_BOX));
    // Nothing stored yet: the settings are the panel's first values.
    EXPECT_TRUE(GlimPanelTestAccess::Settings(*panel).stayOnTop);
    EXPECT_EQ(FRAME_MOVABLE, GlimPanelTestAccess::Settings(*panel).frameStyle);
    // Zero is the value of FRAME_MOVABLE; -1 would mean the style still waits for a redraw.
    EXPECT_EQ(0, MainFrameTestAccess::AppliedFrameStyle(*frame));
    EXPECT_TRUE(MainFrameTestAccess::Timer(*frame).IsRunning());
}

TEST_F(MainFrameTest, FrameStylesSetTheirFlagsAndFitOneRow)
{
    // Each row differs from the style before it, beginning with the movable frame the clock starts
    // in, so every step is a real change.
    const struct
    {
        FrameStyle style;
        bool caption, resize, simple;
    } cases[] = {
        {FRAME_STANDARD, false, true, false},
        {FRAME_NONE, false, false, true},
        {FRAME_MOVABLE, true, true, false},
        {FRAME_NONE, false, false, true},
        {FRAME_STANDARD, false, true, false},
    };
    for (const auto& c : cases)
    {
        ApplyStyle(c.style);
        EXPECT_EQ(c.caption, Has(wxCAPTION)) << c.style;
        EXPECT_EQ(c.resize, Has(wxRESIZE_BORDER)) << c.style;
        EXPECT_EQ(c.simple, Has(wxBORDER_SIMPLE)) << c.style;
        EXPECT_EQ(wxSize(305, 63), frame->GetClientSize()) << c.style;
    }
}

TEST_F(MainFrameTest, HeightSnapsToTwoRowsFromOneAndAQuarter)
{
    // One row is 63 pixels high, so one and a quarter is 78.75: 78 falls back to 63 and 79 goes up
    // to 126. 300 shows that a much taller window still gets two rows.
    const struct
    {
        int height, fitted;
    } cases[] = {{78, 63}, {79, 126}, {300, 126}};
    FrameStyle style = FRAME_MOVABLE;
    for (const auto& c : cases)
    {
        frame->SetClientSize(305, c.height);
        ASSERT_TRUE(wxtest::PumpUntil([&] { return panel->GetClientSize().y == c.height; }));
        MainFrameTestAccess::DrawClockFace(*frame);  // the fitting measures the last drawing
        // The fitting comes with a change of style, so each case needs a new one: none, standard,
        // none.
        style = style == FRAME_NONE ? FRAME_STANDARD : FRAME_NONE;
        ApplyStyle(style);
        EXPECT_EQ(wxSize(305, c.fitted), frame->GetClientSize()) << c.height;
    }
}

TEST_F(MainFrameTest, SameStyleAgainLeavesTheSizeAlone)
{
    // 90 is neither 63 nor 126, so any refitting would show as a changed height.
    frame->SetClientSize(400, 90);
    ASSERT_TRUE(wxtest::PumpUntil([&] { return frame->GetClientSize() == wxSize(400, 90); }));
    Change([](ClockSettings& s) { s.frameStyle = FRAME_MOVABLE; });  // already applied
    // A fixed wait, as there is no event to wait for when nothing should happen.
    wxtest::Pump(300);
    EXPECT_EQ(wxSize(400, 90), frame->GetClientSize());
}

TEST_F(MainFrameTest, StayOnTopFollowsTheSettingOnEveryRedraw)
{
    Change([](ClockSettings& s) { s.stayOnTop = !s.stayOnTop; });
    ASSERT_TRUE(wxtest::PumpUntil([&] { return !Has(wxSTAY_ON_TOP); }));
    Change([](ClockSettings& s) { s.stayOnTop = !s.stayOnTop; });
    ASSERT_TRUE(wxtest::PumpUntil([&] { return Has(wxSTAY_ON_TOP); }));
}

TEST_F(MainFrameTest, ExitClosesTheWindowWithoutSaving)
{
    wxCommandEvent exit(wxEVT_MENU, wxID_EXIT);
    panel->GetEventHandler()->ProcessEvent(exit);  // travels up from the panel
    EXPECT_TRUE(wxtest::PumpUntil([&] { return !wxTopLevelWindows.Find(frame); }));
    EXPECT_FALSE(wxFileName::Exists(home.Path() + "/.config"));
    EXPECT_FALSE(wxFileName::Exists(home.Path() + "/.GlimClock"));
}
