/*
 * Sends commands, update events and clicks straight to a tray icon that serves a hidden clock
 * window, and checks the menus it builds, their marks and what reaches the window. The fixture
 * binds a handler on the frame that counts redraws and records other commands, which tells a
 * command carried out at once from one that was queued. Setting commands change the panel before
 * Send() returns; commands meant for the window arrive when events are pumped. A menu takes its
 * marks from the panel's settings when UpdateUI() is called on it.
 */
#include "GlimTaskBarIconTestAccess.h"
#include "GlimPanelTestAccess.h"
#include "MainFrameTestAccess.h"
#include "MenuRows.h"
#include "WxTestSupport.h"

#include "common/logic/ClockSettings.h"
#include "common/CommandIds.h"
#include "common/CommandMenu.h"
#include "app/GlimPanel.h"
#include "app/MainFrame.h"
#include "tray/GlimTaskBarIcon.h"

#include <gtest/gtest.h>

#include <set>

#include <wx/app.h>
#include <wx/menu.h>

#include <memory>
#include <vector>

namespace
{
// The icon as the toolkit sees it, with its menu factory in reach.
struct TestIcon : GlimTaskBarIcon
{
    using GlimTaskBarIcon::CreatePopupMenu;
};

// A hidden clock window with its own tray icon (there is no tray in this
// session) and a second icon for the tests to drive.
struct TrayIconTest : testing::Test
{
    wxtest::TempHome home;
    MainFrame* frame = nullptr;
    GlimPanel* panel = nullptr;
    std::unique_ptr<TestIcon> icon;
    int refreshes = 0;
    // Ids of the other menu commands that reached the frame, in order of arrival; redraws and Exit
    // are kept out.
    std::vector<int> reachedFrame;

    void SetUp() override
    {
        frame = wxtest::OpenClock();
        wxTheApp->SetTopWindow(frame);
        panel = MainFrameTestAccess::Panel(*frame);
        icon = std::make_unique<TestIcon>();
        icon->Serve(frame);
        // Lets whatever the opening left in the queue run out before the counting handler is
        // bound.
        wxtest::Pump(50);
        // wxWidgets calls the handler bound last first, so this one sees a command before the
        // window's own handlers do. Without Skip() the command ends here.
        frame->Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
            if (event.GetId() == wxID_REFRESH)
            {
                ++refreshes;
                event.Skip();
            }
            else if (event.GetId() == wxID_EXIT)
                event.Skip();  // the window's own Exit, which the tray's is
            else
            {
                reachedFrame.push_back(event.GetId());
                // Settings picked in the clock's own menu are carried out
                // as usual; the rest would open windows, and go no further.
                if (CommandMenu::SettingItem(event.GetId()))
                    event.Skip();
            }
        });
    }
    void TearDown() override
    {
        icon.reset();
        // Null after the Exit test, whose window is already destroyed.
        if (frame)
            frame->Destroy();
        wxtest::Pump(50);
    }

    // Sends a command of the tray menu to the icon, as the menu does.
    void Send(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        // ProcessEvent() runs the handlers before it returns, so an effect that shows up later,
        // during pumping, was queued by the icon.
        icon->ProcessEvent(event);
    }

    // The order is the frame styles movable, standard and none, then stay on top, then the dates
    // DMY, MDY and YMD. {0, 0, 1, 0, 0, 0, 1} is thus no frame, not on top, YMD.
    std::vector<bool> Marks(const wxMenu& menu) const
    {
        std::vector<bool> marks;
        for (int id : {ID_FRAME_MOVABLE, ID_FRAME_STANDARD, ID_FRAME_NONE,
                       ID_STAY_ON_TOP, ID_DATE_DMY, ID_DATE_MDY, ID_DATE_YMD})
            marks.push_back(menu.IsChecked(id));
        return marks;
    }
};

TEST_F(TrayIconTest, MenuItemsInOrderWithKindsLabelsAndHelp)
{
    std::unique_ptr<wxMenu> menu(icon->CreatePopupMenu());
    ExpectItems(*menu, ClockMenuRows(true), "tray menu");
    ExpectSubmenus(*menu, "tray menu");

    // Built anew each time. Each menu alive (a popup and a status item's
    // menu may be) gets its own marks, and none lingers on one the toolkit
    // deleted.
    std::unique_ptr<wxMenu> second(icon->CreatePopupMenu());
    EXPECT_NE(menu.get(), second.get());
    GlimPanelTestAccess::State(*panel).Set({false, FRAME_NONE, DATE_YMD});
    // UpdateUI() sends update events for the menu's items to the icon, whose answers set the
    // marks.
    second->UpdateUI(icon.get());
    EXPECT_EQ((std::vector<bool>{0, 0, 1, 0, 0, 0, 1}), Marks(*second));
    // The first menu was not updated and keeps the marks it had: movable and DMY.
    EXPECT_EQ((std::vector<bool>{1, 0, 0, 0, 1, 0, 0}), Marks(*menu));
    GlimPanelTestAccess::State(*panel).Set({true, FRAME_STANDARD, DATE_MDY});
    menu->UpdateUI(icon.get());
    EXPECT_EQ((std::vector<bool>{0, 1, 0, 1, 0, 1, 0}), Marks(*menu));
    EXPECT_EQ((std::vector<bool>{0, 0, 1, 0, 0, 0, 1}), Marks(*second));
    second.reset();
    // This event has an id but names no menu, and it has to stay unhandled although the first menu
    // is still alive.
    wxUpdateUIEvent late(ID_FRAME_NONE);
    EXPECT_FALSE(icon->ProcessEvent(late));
}

TEST_F(TrayIconTest, CommandIdentifiersAreOneBlockThatEveryMenuOwnerBindsOnce)
{
    // Every command of the table, the setting items among them, in one
    // consecutive block; nothing that is not a command inside it.
    const int commands[] = {
        ID_FRAME_MOVABLE, ID_FRAME_STANDARD, ID_FRAME_NONE, ID_STAY_ON_TOP, ID_ALL_WORKSPACES,
        ID_KEEP_BELOW, ID_DATE_DMY, ID_DATE_MDY, ID_DATE_YMD, ID_TWELVE_HOUR, ID_SHOW_SECONDS,
        ID_TIME_ZONE, ID_CLICK_THROUGH, ID_OPACITY, ID_OPACITY_100, ID_OPACITY_85, ID_OPACITY_70,
        ID_OPACITY_50, ID_START_AT_LOGIN, ID_DEFAULT_PREFERENCES, ID_COPY_DATETIME,
        ID_COPY_ISO_DATETIME, ID_STOPWATCH, ID_TIMER, ID_ALARMS, ID_HOURLY_CHIME, ID_NEW_CLOCK,
        ID_CLOSE_CLOCK, ID_CHECK_UPDATES};
    std::set<int> seen;
    for (int id : commands)
    {
        EXPECT_GE(id, ID_FIRST_COMMAND) << id;
        EXPECT_LE(id, ID_LAST_COMMAND) << id;
        EXPECT_TRUE(seen.insert(id).second) << id << " twice";
    }
    // The ids are distinct, lie within the bounds and are as many as the block has numbers;
    // together that leaves no gap and no unlisted id. With 29 entries the last command has to be
    // the first plus 28.
    EXPECT_EQ(static_cast<int>(std::size(commands)), ID_LAST_COMMAND - ID_FIRST_COMMAND + 1);
    for (int i = 0; i < ClockSettings::kItems; ++i)
        EXPECT_EQ(1u, seen.count(CommandMenu::IdOf(static_cast<ClockSettings::Item>(i)))) << i;
    for (int id : {ID_CLOCK_TIMER, ID_SYSMENU_ABOUT, ID_CLOCKS, ID_FIRST_CLOCK, ID_LAST_CLOCK})
        EXPECT_TRUE(id < ID_FIRST_COMMAND || id > ID_LAST_COMMAND) << id;
    EXPECT_EQ(ID_COPY_DATETIME + 1, ID_COPY_ISO_DATETIME);
}

TEST_F(TrayIconTest, SettingCommandsChangeThePanelAsTheContextMenuDoes)
{
    // The tray's id and the context menu's. They are equal in each pair but take different routes,
    // one to the icon and one to the panel.
    const std::pair<int, int> pairs[] = {
        {ID_FRAME_MOVABLE, ID_FRAME_MOVABLE}, {ID_FRAME_STANDARD, ID_FRAME_STANDARD},
        {ID_FRAME_NONE, ID_FRAME_NONE},       {ID_STAY_ON_TOP, ID_STAY_ON_TOP},
        {ID_DATE_DMY, ID_DATE_DMY},           {ID_DATE_MDY, ID_DATE_MDY},
        {ID_DATE_YMD, ID_DATE_YMD},           {ID_ALL_WORKSPACES, ID_ALL_WORKSPACES},
        {ID_KEEP_BELOW, ID_KEEP_BELOW},       {ID_TWELVE_HOUR, ID_TWELVE_HOUR},
        {ID_SHOW_SECONDS, ID_SHOW_SECONDS},
    };
    // Across these starts each frame style and each date order is also chosen once when it is
    // already in force, and even then one redraw is expected.
    const ClockSettings starts[] = {
        {true, FRAME_MOVABLE, DATE_DMY}, {false, FRAME_STANDARD, DATE_MDY}, {true, FRAME_NONE, DATE_YMD}};
    for (const auto& [trayId, contextId] : pairs)
        for (const ClockSettings& start : starts)
        {
            SCOPED_TRACE("tray id " + std::to_string(trayId - ID_FIRST_COMMAND) + " from " +
                         std::to_string(start.frameStyle) + "/" + std::to_string(start.dateFormat));
            GlimPanelTestAccess::State(*panel).Set(start);
            wxCommandEvent viaContext(wxEVT_MENU, contextId);
            panel->GetEventHandler()->ProcessEvent(viaContext);
            // A copy, since the panel goes back to the start settings for the tray's turn.
            const ClockSettings expected = GlimPanelTestAccess::Settings(*panel);
            // A redraw still queued from the context menu has to arrive before the counter is
            // cleared, or it would be counted for the tray.
            wxtest::Pump(20);

            GlimPanelTestAccess::State(*panel).Set(start);
            refreshes = 0;
            reachedFrame.clear();
            Send(trayId);
            // Compared before any pumping, so the change must have been made inside Send().
            EXPECT_EQ(expected.stayOnTop, GlimPanelTestAccess::Settings(*panel).stayOnTop);
            EXPECT_EQ(expected.frameStyle, GlimPanelTestAccess::Settings(*panel).frameStyle);
            EXPECT_EQ(expected.dateFormat, GlimPanelTestAccess::Settings(*panel).dateFormat);
            EXPECT_EQ(expected.allWorkspaces, GlimPanelTestAccess::Settings(*panel).allWorkspaces);
            EXPECT_EQ(expected.keepBelow, GlimPanelTestAccess::Settings(*panel).keepBelow);
            EXPECT_EQ(expected.twelveHour, GlimPanelTestAccess::Settings(*panel).twelveHour);
            EXPECT_EQ(expected.showSeconds, GlimPanelTestAccess::Settings(*panel).showSeconds);
            wxtest::Pump(50);
            EXPECT_EQ(1, refreshes) << "one redraw, applied by the main window";
            EXPECT_TRUE(reachedFrame.empty()) << "carried out at once, not queued";
        }
}

TEST_F(TrayIconTest, ForwardedCommandsArriveOnlyOnceTheMenuHandlerHasReturned)
{
    struct Case
    {
        int trayId;
        int forwarded;
    };
    // The copies stop at the window too, so the clipboard stays out of it.
    const Case cases[] = {
        {wxID_SAVE, wxID_SAVE},
        {wxID_REVERT_TO_SAVED, wxID_REVERT_TO_SAVED},
        {ID_DEFAULT_PREFERENCES, ID_DEFAULT_PREFERENCES},
        {ID_STOPWATCH, ID_STOPWATCH},
        {ID_COPY_DATETIME, ID_COPY_DATETIME},
        {ID_COPY_ISO_DATETIME, ID_COPY_ISO_DATETIME},
    };
    // Revert and the default preferences could change these settings. They stay as they are
    // because the fixture's handler records the commands without Skip(), so the window never acts
    // on them.
    const ClockSettings settings{false, FRAME_NONE, DATE_MDY};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.trayId);
        reachedFrame.clear();
        GlimPanelTestAccess::State(*panel).Set(settings);
        Send(c.trayId);
        EXPECT_TRUE(reachedFrame.empty()) << "queued, not called";
        wxtest::Pump(50);
        // Compares the whole list, so a command that arrived twice would fail as well.
        EXPECT_EQ(std::vector<int>{c.forwarded}, reachedFrame);
        EXPECT_EQ(settings.frameStyle, GlimPanelTestAccess::Settings(*panel).frameStyle);
        EXPECT_EQ(settings.dateFormat, GlimPanelTestAccess::Settings(*panel).dateFormat);
        EXPECT_EQ(settings.stayOnTop, GlimPanelTestAccess::Settings(*panel).stayOnTop);
    }
}

TEST_F(TrayIconTest, WithoutAClockCommandsDoNothing)
{
    // Cuts the icon off from its clock. Starting from standard, on top and YMD, each command below
    // would otherwise leave a trace, as a changed setting or an id that reached the frame.
    icon->Serve(nullptr);
    const ClockSettings settings{true, FRAME_STANDARD, DATE_YMD};
    GlimPanelTestAccess::State(*panel).Set(settings);
    for (int id : {ID_FRAME_NONE, ID_STAY_ON_TOP, ID_DATE_DMY, ID_COPY_DATETIME})
        Send(id);
    std::unique_ptr<wxMenu> menu(icon->CreatePopupMenu());
    menu->UpdateUI(icon.get());
    wxtest::Pump(50);
    EXPECT_EQ(0, refreshes);
    EXPECT_TRUE(reachedFrame.empty());
    EXPECT_EQ(settings.frameStyle, GlimPanelTestAccess::Settings(*panel).frameStyle);
    EXPECT_EQ(settings.stayOnTop, GlimPanelTestAccess::Settings(*panel).stayOnTop);
    EXPECT_EQ(settings.dateFormat, GlimPanelTestAccess::Settings(*panel).dateFormat);
}

TEST_F(TrayIconTest, MarksFollowThePanelsSettingsInEachNewMenu)
{
    struct Case
    {
        ClockSettings settings;
        std::vector<bool> marks;  // movable, standard, none, on top, dmy, mdy, ymd
    };
    const Case cases[] = {
        {{true, FRAME_MOVABLE, DATE_DMY}, {1, 0, 0, 1, 1, 0, 0}},
        {{false, FRAME_STANDARD, DATE_MDY}, {0, 1, 0, 0, 0, 1, 0}},
        {{true, FRAME_NONE, DATE_YMD}, {0, 0, 1, 1, 0, 0, 1}},
    };
    for (const Case& c : cases)
    {
        GlimPanelTestAccess::State(*panel).Set(c.settings);
        std::unique_ptr<wxMenu> menu(icon->CreatePopupMenu());
        menu->UpdateUI(icon.get());
        EXPECT_EQ(c.marks, Marks(*menu)) << c.settings.frameStyle << c.settings.dateFormat;
    }
    // A change from the context menu shows in the next tray menu.
    GlimPanelTestAccess::State(*panel).Set({true, FRAME_MOVABLE, DATE_DMY});
    // From movable, DMY and on top, the last of these commands switches stay on top off, so its
    // mark ends as 0.
    for (int id : {ID_FRAME_NONE, ID_DATE_YMD, ID_STAY_ON_TOP})
    {
        wxCommandEvent event(wxEVT_MENU, id);
        panel->GetEventHandler()->ProcessEvent(event);
    }
    std::unique_ptr<wxMenu> menu(icon->CreatePopupMenu());
    menu->UpdateUI(icon.get());
    EXPECT_EQ((std::vector<bool>{0, 0, 1, 0, 0, 0, 1}), Marks(*menu));

    // Once the menu is gone, a late update event touches nothing.
    menu.reset();
    wxUpdateUIEvent late(ID_FRAME_NONE);
    EXPECT_FALSE(icon->ProcessEvent(late));
}

TEST_F(TrayIconTest, ClickOnTheIconNeverShowsAHiddenClock)
{
    const wxRect before = frame->GetRect();
    wxTaskBarIconEvent click(wxEVT_TASKBAR_LEFT_DCLICK, icon.get());
    icon->ProcessEvent(click);
    wxtest::Pump(100);
    EXPECT_FALSE(frame->IsShown());
    EXPECT_EQ(before, frame->GetRect());
    EXPECT_EQ(0, refreshes);
}

TEST_F(TrayIconTest, ExitClosesTheMainWindow)
{
    bool destroyed = false;
    frame->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& e) {
        // Destroy events of child windows climb to the frame as well, so the sender has to be
        // checked.
        if (e.GetEventObject() == frame)
            destroyed = true;
        e.Skip();
    });
    Send(wxID_EXIT);
    EXPECT_TRUE(wxtest::PumpUntil([&] { return destroyed; }));
    // Keeps TearDown() from calling Destroy() on a window that is gone.
    frame = nullptr;
}

TEST_F(TrayIconTest, WithoutTrayHostTheMainWindowsIconStillCarriesTheMenu)
{
    // This session has no tray: installing failed, yet the icon exists and
    // acts on the panel once a tray shows it.
    ASSERT_NE(nullptr, MainFrameTestAccess::TaskBarIcon(*frame));
    EXPECT_FALSE(wxTaskBarIcon::IsAvailable());
    // The icon knows its clock as a ClockCommands; the cast gives the frame's address as that
    // base, which can differ from the address of the frame itself.
    EXPECT_EQ(static_cast<ClockCommands*>(frame),
              GlimTaskBarIconTestAccess::Clock(*MainFrameTestAccess::TaskBarIcon(*frame)));
}
}  // namespace

TEST_F(TrayIconTest, WithSeveralClocksTheMenuListsThemAndChoosingOneActsOnIt)
{
    std::vector<int> chosen;
    // Gets the position in the list, counted from 0, and not the number in the label: the entry
    // "&3 System time zone" has the id ID_FIRST_CLOCK + 2 and arrives as 2.
    const auto choose = [&](int index) { chosen.push_back(index); };
    // One clock: no list.
    icon->ListClocks({"Tokyo office"}, 0, choose);
    {
        std::unique_ptr<wxMenu> menu(icon->CreatePopupMenu());
        EXPECT_EQ(nullptr, menu->FindItem(ID_CLOCKS));
    }
    icon->ListClocks({"Tokyo office", "Europe/Berlin", "System time zone"}, 1, choose);
    std::unique_ptr<wxMenu> menu(icon->CreatePopupMenu());
    // With the other commands on the clocks, Exit still last.
    const size_t count = menu->GetMenuItemCount();
    // Counted from the end, since the items before it may change: count - 1 is Exit, count - 3
    // this list and count - 4 the command that closes a clock.
    const wxMenuItem* list = menu->FindItemByPosition(count - 3);
    ASSERT_EQ(ID_CLOCKS, list->GetId());
    EXPECT_EQ(ID_CLOSE_CLOCK, menu->FindItemByPosition(count - 4)->GetId());
    EXPECT_EQ(wxID_EXIT, menu->FindItemByPosition(count - 1)->GetId());
    ExpectItems(*list->GetSubMenu(),
                {{ID_FIRST_CLOCK, RADIO, "&1 Tokyo office", ""},
                 {ID_FIRST_CLOCK + 1, RADIO, "&2 Europe/Berlin", ""},
                 {ID_FIRST_CLOCK + 2, RADIO, "&3 System time zone", ""}},
                "clocks submenu");
    // The marked entry is the index given to ListClocks(), here 1 for the second clock.
    menu->UpdateUI(icon.get());
    EXPECT_FALSE(list->GetSubMenu()->IsChecked(ID_FIRST_CLOCK));
    EXPECT_TRUE(list->GetSubMenu()->IsChecked(ID_FIRST_CLOCK + 1));
    Send(ID_FIRST_CLOCK + 2);
    Send(ID_FIRST_CLOCK);
    EXPECT_EQ((std::vector<int>{2, 0}), chosen);

    // More clocks than figures: the first nine are listed.
    std::vector<wxString> many;
    // Two more than the menu takes: with a limit of nine, eleven clocks go in and nine entries are
    // expected.
    for (int i = 0; i < kListedClocks + 2; ++i)
        many.push_back(wxString::Format("Clock %d", i));
    icon->ListClocks(many, 0, choose);
    std::unique_ptr<wxMenu> longer(icon->CreatePopupMenu());
    const wxMenuItem* listed = longer->FindItem(ID_CLOCKS);
    ASSERT_NE(nullptr, listed);
    EXPECT_EQ(static_cast<size_t>(kListedClocks), listed->GetSubMenu()->GetMenuItemCount());
}
