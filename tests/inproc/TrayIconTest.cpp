#include "GlimTaskBarIconTestAccess.h"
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
    std::vector<int> reachedFrame, reachedPanel;

    void SetUp() override
    {
        frame = wxtest::OpenClock();
        wxTheApp->SetTopWindow(frame);
        panel = MainFrameTestAccess::Panel(*frame);
        icon = std::make_unique<TestIcon>();
        icon->Serve(panel);
        wxtest::Pump(50);
        frame->Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
            if (event.GetId() == wxID_REFRESH)
            {
                ++refreshes;
                event.Skip();
            }
            else if (event.GetId() == wxID_EXIT)
                event.Skip();  // the window's own Exit, which the tray's is
            else
                reachedFrame.push_back(event.GetId());
        });
        // The copy commands stop here, so the clipboard stays out of it.
        panel->Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
            const int id = event.GetId();
            if (id == ID_COPY_DATETIME || id == ID_COPY_ISO_DATETIME)
                reachedPanel.push_back(id);
            else
                event.Skip();
        });
    }
    void TearDown() override
    {
        icon.reset();
        if (frame)
            frame->Destroy();
        wxtest::Pump(50);
    }

    // Sends a command of the tray menu to the icon, as the menu does.
    void Send(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        icon->ProcessEvent(event);
    }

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
    ExpectItems(*menu,
                {
                    {ID_FRAME_MOVABLE, RADIO, "&Movable Frame", "Movable window frame"},
                    {ID_FRAME_STANDARD, RADIO, "Standard &Frame", "Standard window frame"},
                    {ID_FRAME_NONE, RADIO, "&No Frame", "No window frame"},
                    {wxID_SEPARATOR, SEP, "", ""},
                    {ID_STAY_ON_TOP, CHECK, "Always on &Top",
                     "Toggle window Always on Top status"},
                    {ID_ALL_WORKSPACES, CHECK, "&Visible on All Workspaces",
                     "Show the clock on every workspace"},
                    {ID_KEEP_BELOW, CHECK, "Keep &Below Other Windows",
                     "Keep the clock on the desktop, below other windows"},
                    {wxID_SEPARATOR, SEP, "", ""},
                    {wxID_ANY, NORMAL, "Date &Format...", ""},
                    {ID_START_AT_LOGIN, CHECK, "Start at &Login", "Start the clock when you log in"},
                    {wxID_SAVE, NORMAL, "&Save Preferences", "Save Preferences"},
                    {wxID_REVERT_TO_SAVED, NORMAL, "&Reload Preferences", "Reload Saved Preferences"},
                    {ID_DEFAULT_PREFERENCES, NORMAL, "Default &Preferences",
                     "Reset Preferences to Factory Defaults"},
                    {wxID_SEPARATOR, SEP, "", ""},
                    {ID_COPY_DATETIME, NORMAL, "&Copy DateTime",
                     "Copy date and time to clipboard in local format"},
                    {ID_COPY_ISO_DATETIME, NORMAL, "Copy &ISO DateTime",
                     "Copy date and time to clipboard in ISO format"},
                    {wxID_SEPARATOR, SEP, "", ""},
                    {ID_STOPWATCH, NORMAL, "Stop&watch", "Open a Stopwatch window"},
                    {wxID_SEPARATOR, SEP, "", ""},
                    {wxID_EXIT, NORMAL, "E&xit GlimClock", ""},
                    {wxID_SEPARATOR, SEP, "", ""},
                    {wxID_ANY, NORMAL, "Tim&ers and Alarms", ""},
                    {wxID_SEPARATOR, SEP, "", ""},
                    {ID_TWELVE_HOUR, CHECK, "&12-Hour Clock",
                     "Show hours 1 to 12 with a lamp for the afternoon"},
                    {ID_SHOW_SECONDS, CHECK, "S&how Seconds", "Show the seconds on the clock face"},
                    {ID_TIME_ZONE, NORMAL, "Time &Zone...", "Choose the clock's time zone and name"},
                    {wxID_SEPARATOR, SEP, "", ""},
                    {ID_CLICK_THROUGH, CHECK, "Click Throu&gh", "Let clicks pass through the clock to the windows beneath it"},
                    {wxID_ANY, NORMAL, "Opacit&y", "How much the clock hides the windows beneath it"},
                    {wxID_SEPARATOR, SEP, "", ""},
                    {ID_NEW_CLOCK, NORMAL, "New Cl&ock", "Open another clock beside this one"},
                    {ID_CLOSE_CLOCK, NORMAL, "Close Cloc&k", "Close this clock"},
                },
                "tray menu");
    const wxMenuItem* alarms = menu->FindItemByPosition(menu->GetMenuItemCount() - 11);
    ASSERT_NE(nullptr, alarms->GetSubMenu());
    ExpectItems(*alarms->GetSubMenu(),
                {{ID_TIMER, NORMAL, "&Timer...", "Open the countdown timer"},
                 {ID_ALARMS, NORMAL, "&Alarms...", "Set the alarms"},
                 {ID_HOURLY_CHIME, CHECK, "&Chime on the Hour", "Sound a short chime at every full hour"}},
                "timers and alarms submenu");
    const wxMenuItem* dates = menu->FindItemByPosition(8);
    ASSERT_NE(nullptr, dates->GetSubMenu());
    ExpectItems(*dates->GetSubMenu(),
                {{ID_DATE_DMY, RADIO, "&DD:MM:YY", ""},
                 {ID_DATE_MDY, RADIO, "&MM:DD:YY", ""},
                 {ID_DATE_YMD, RADIO, "&YY:MM:DD", ""}},
                "date submenu");

    // Built anew each time. Each menu alive (a popup and a status item's
    // menu may be) gets its own marks, and none lingers on one the toolkit
    // deleted.
    std::unique_ptr<wxMenu> second(icon->CreatePopupMenu());
    EXPECT_NE(menu.get(), second.get());
    panel->m_settings = {false, FRAME_NONE, DATE_YMD};
    second->UpdateUI(icon.get());
    EXPECT_EQ((std::vector<bool>{0, 0, 1, 0, 0, 0, 1}), Marks(*second));
    EXPECT_EQ((std::vector<bool>{1, 0, 0, 0, 1, 0, 0}), Marks(*menu));
    panel->m_settings = {true, FRAME_STANDARD, DATE_MDY};
    menu->UpdateUI(icon.get());
    EXPECT_EQ((std::vector<bool>{0, 1, 0, 1, 0, 1, 0}), Marks(*menu));
    EXPECT_EQ((std::vector<bool>{0, 0, 1, 0, 0, 0, 1}), Marks(*second));
    second.reset();
    wxUpdateUIEvent late(ID_FRAME_NONE);
    EXPECT_FALSE(icon->ProcessEvent(late));
}

TEST_F(TrayIconTest, SettingIdentifiersAreRangesInTheOrderOfTheItems)
{
    // The panel and the icon bind the settings as ranges: the first ones,
    // and each group added since; nothing else may fall inside them.
    using Item = ClockSettings::Item;
    const struct
    {
        Item first, last;
        int firstId, lastId;
    } ranges[] = {
        {Item::FRAME_MOVABLE, Item::DATE_YMD, ID_FIRST_SETTING, ID_LAST_SETTING},
        {Item::TWELVE_HOUR, Item::SHOW_SECONDS, ID_TWELVE_HOUR, ID_SHOW_SECONDS},
        {Item::HOURLY_CHIME, Item::HOURLY_CHIME, ID_HOURLY_CHIME, ID_HOURLY_CHIME},
        {Item::CLICK_THROUGH, Item::OPACITY_50, ID_CLICK_THROUGH, ID_OPACITY_50},
    };
    int items = 0;
    for (const auto& range : ranges)
    {
        for (int i = static_cast<int>(range.first); i <= static_cast<int>(range.last); ++i, ++items)
            EXPECT_EQ(range.firstId + i - static_cast<int>(range.first),
                      CommandMenu::IdOf(static_cast<Item>(i))) << i;
        EXPECT_EQ(range.lastId, range.firstId + static_cast<int>(range.last) - static_cast<int>(range.first));
        for (int id : {ID_CLOCK_TIMER, ID_CHECK_UPDATES, ID_DEFAULT_PREFERENCES, ID_STOPWATCH,
                       ID_START_AT_LOGIN, ID_SYSMENU_ABOUT, ID_COPY_DATETIME, ID_COPY_ISO_DATETIME,
                       ID_TIMER, ID_ALARMS, ID_OPACITY})
            EXPECT_TRUE(id < range.firstId || id > range.lastId) << id;
    }
    EXPECT_EQ(ClockSettings::kItems, items);
    EXPECT_EQ(ID_COPY_DATETIME + 1, ID_COPY_ISO_DATETIME);
}

TEST_F(TrayIconTest, SettingCommandsChangeThePanelAsTheContextMenuDoes)
{
    const std::pair<int, int> pairs[] = {
        {ID_FRAME_MOVABLE, ID_FRAME_MOVABLE}, {ID_FRAME_STANDARD, ID_FRAME_STANDARD},
        {ID_FRAME_NONE, ID_FRAME_NONE},       {ID_STAY_ON_TOP, ID_STAY_ON_TOP},
        {ID_DATE_DMY, ID_DATE_DMY},           {ID_DATE_MDY, ID_DATE_MDY},
        {ID_DATE_YMD, ID_DATE_YMD},           {ID_ALL_WORKSPACES, ID_ALL_WORKSPACES},
        {ID_KEEP_BELOW, ID_KEEP_BELOW},       {ID_TWELVE_HOUR, ID_TWELVE_HOUR},
        {ID_SHOW_SECONDS, ID_SHOW_SECONDS},
    };
    const ClockSettings starts[] = {
        {true, FRAME_MOVABLE, DATE_DMY}, {false, FRAME_STANDARD, DATE_MDY}, {true, FRAME_NONE, DATE_YMD}};
    for (const auto& [trayId, contextId] : pairs)
        for (const ClockSettings& start : starts)
        {
            SCOPED_TRACE("tray id " + std::to_string(trayId - ID_FIRST_SETTING) + " from " +
                         std::to_string(start.frameStyle) + "/" + std::to_string(start.dateFormat));
            panel->m_settings = start;
            wxCommandEvent viaContext(wxEVT_MENU, contextId);
            panel->GetEventHandler()->ProcessEvent(viaContext);
            const ClockSettings expected = panel->m_settings;
            wxtest::Pump(20);

            panel->m_settings = start;
            refreshes = 0;
            Send(trayId);
            EXPECT_EQ(expected.stayOnTop, panel->m_settings.stayOnTop);
            EXPECT_EQ(expected.frameStyle, panel->m_settings.frameStyle);
            EXPECT_EQ(expected.dateFormat, panel->m_settings.dateFormat);
            EXPECT_EQ(expected.allWorkspaces, panel->m_settings.allWorkspaces);
            EXPECT_EQ(expected.keepBelow, panel->m_settings.keepBelow);
            EXPECT_EQ(expected.twelveHour, panel->m_settings.twelveHour);
            EXPECT_EQ(expected.showSeconds, panel->m_settings.showSeconds);
            wxtest::Pump(50);
            EXPECT_EQ(1, refreshes) << "one redraw, applied by the main window";
            EXPECT_TRUE(reachedFrame.empty());
        }
}

TEST_F(TrayIconTest, ForwardedCommandsArriveOnlyOnceTheMenuHandlerHasReturned)
{
    struct Case
    {
        int trayId;
        int forwarded;
        bool toPanel;
    };
    const Case cases[] = {
        {wxID_SAVE, wxID_SAVE, false},
        {wxID_REVERT_TO_SAVED, wxID_REVERT_TO_SAVED, false},
        {ID_DEFAULT_PREFERENCES, ID_DEFAULT_PREFERENCES, false},
        {ID_STOPWATCH, ID_STOPWATCH, false},
        {ID_COPY_DATETIME, ID_COPY_DATETIME, true},
        {ID_COPY_ISO_DATETIME, ID_COPY_ISO_DATETIME, true},
    };
    const ClockSettings settings{false, FRAME_NONE, DATE_MDY};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.trayId);
        reachedFrame.clear();
        reachedPanel.clear();
        panel->m_settings = settings;
        Send(c.trayId);
        EXPECT_TRUE(reachedFrame.empty() && reachedPanel.empty()) << "queued, not called";
        wxtest::Pump(50);
        EXPECT_EQ(std::vector<int>{c.forwarded}, c.toPanel ? reachedPanel : reachedFrame);
        EXPECT_TRUE((c.toPanel ? reachedFrame : reachedPanel).empty());
        EXPECT_EQ(settings.frameStyle, panel->m_settings.frameStyle);
        EXPECT_EQ(settings.dateFormat, panel->m_settings.dateFormat);
        EXPECT_EQ(settings.stayOnTop, panel->m_settings.stayOnTop);
    }
}

TEST_F(TrayIconTest, WithoutPanelOrTopWindowCommandsDoNothing)
{
    icon->Serve(nullptr);
    const ClockSettings settings{true, FRAME_STANDARD, DATE_YMD};
    panel->m_settings = settings;
    for (int id : {ID_FRAME_NONE, ID_STAY_ON_TOP, ID_DATE_DMY, ID_COPY_DATETIME})
        Send(id);
    std::unique_ptr<wxMenu> menu(icon->CreatePopupMenu());
    menu->UpdateUI(icon.get());
    wxtest::Pump(50);
    EXPECT_EQ(0, refreshes);
    EXPECT_TRUE(reachedPanel.empty());
    EXPECT_EQ(settings.frameStyle, panel->m_settings.frameStyle);
    EXPECT_EQ(settings.stayOnTop, panel->m_settings.stayOnTop);
    EXPECT_EQ(settings.dateFormat, panel->m_settings.dateFormat);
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
        panel->m_settings = c.settings;
        std::unique_ptr<wxMenu> menu(icon->CreatePopupMenu());
        menu->UpdateUI(icon.get());
        EXPECT_EQ(c.marks, Marks(*menu)) << c.settings.frameStyle << c.settings.dateFormat;
    }
    // A change from the context menu shows in the next tray menu.
    panel->m_settings = {true, FRAME_MOVABLE, DATE_DMY};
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
        if (e.GetEventObject() == frame)
            destroyed = true;
        e.Skip();
    });
    Send(wxID_EXIT);
    EXPECT_TRUE(wxtest::PumpUntil([&] { return destroyed; }));
    frame = nullptr;
}

TEST_F(TrayIconTest, WithoutTrayHostTheMainWindowsIconStillCarriesTheMenu)
{
    // This session has no tray: installing failed, yet the icon exists and
    // acts on the panel once a tray shows it.
    ASSERT_NE(nullptr, MainFrameTestAccess::TaskBarIcon(*frame));
    EXPECT_FALSE(wxTaskBarIcon::IsAvailable());
    EXPECT_EQ(panel, GlimTaskBarIconTestAccess::Panel(*MainFrameTestAccess::TaskBarIcon(*frame)));
}
}  // namespace

TEST_F(TrayIconTest, WithSeveralClocksTheMenuListsThemAndChoosingOneActsOnIt)
{
    std::vector<int> chosen;
    const auto choose = [&](int index) { chosen.push_back(index); };
    // One clock: no list.
    icon->ListClocks({"Tokyo office"}, 0, choose);
    {
        std::unique_ptr<wxMenu> menu(icon->CreatePopupMenu());
        EXPECT_EQ(nullptr, menu->FindItem(ID_CLOCKS));
    }
    icon->ListClocks({"Tokyo office", "Europe/Berlin", "System time zone"}, 1, choose);
    std::unique_ptr<wxMenu> menu(icon->CreatePopupMenu());
    const size_t count = menu->GetMenuItemCount();
    const wxMenuItem* list = menu->FindItemByPosition(count - 1);
    ASSERT_EQ(ID_CLOCKS, list->GetId());
    EXPECT_TRUE(menu->FindItemByPosition(count - 2)->IsSeparator());
    ExpectItems(*list->GetSubMenu(),
                {{ID_FIRST_CLOCK, RADIO, "&1 Tokyo office", ""},
                 {ID_FIRST_CLOCK + 1, RADIO, "&2 Europe/Berlin", ""},
                 {ID_FIRST_CLOCK + 2, RADIO, "&3 System time zone", ""}},
                "clocks submenu");
    menu->UpdateUI(icon.get());
    EXPECT_FALSE(list->GetSubMenu()->IsChecked(ID_FIRST_CLOCK));
    EXPECT_TRUE(list->GetSubMenu()->IsChecked(ID_FIRST_CLOCK + 1));
    Send(ID_FIRST_CLOCK + 2);
    Send(ID_FIRST_CLOCK);
    EXPECT_EQ((std::vector<int>{2, 0}), chosen);

    // More clocks than figures: the first nine are listed.
    std::vector<wxString> many;
    for (int i = 0; i < kListedClocks + 2; ++i)
        many.push_back(wxString::Format("Clock %d", i));
    icon->ListClocks(many, 0, choose);
    std::unique_ptr<wxMenu> longer(icon->CreatePopupMenu());
    const wxMenuItem* listed = longer->FindItem(ID_CLOCKS);
    ASSERT_NE(nullptr, listed);
    EXPECT_EQ(static_cast<size_t>(kListedClocks), listed->GetSubMenu()->GetMenuItemCount());
}
