/*
 * Drives the clock's settings through three menus and checks that each offers the same items with
 * the same effect. A table of cases gives an item, the settings before the pick and the settings
 * expected after it. For each menu and case the test writes the starting settings into the panel's
 * state, compares the check marks, sends the item's command event, then compares the settings and
 * the marks again. The fixture's one frame, panel and icon are shared by all the cases, so each
 * case has to set its own starting point.
 */
#include "GlimPanelTestAccess.h"
#include "GlimTaskBarIconTestAccess.h"
#include "MainFrameTestAccess.h"
#include "WxTestSupport.h"

#include "app/GlimPanel.h"
#include "app/MainFrame.h"
#include "common/CommandMenu.h"
#include "common/logic/ClockSettings.h"
#include "tray/GlimTaskBarIcon.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/menu.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Item = ClockSettings::Item;

// Lifts CreatePopupMenu into the public part of the struct, so the fixture can build the tray menu
// itself without a click on the icon.
struct TestIcon : GlimTaskBarIcon
{
    using GlimTaskBarIcon::CreatePopupMenu;
};

// The arguments are positional and mostly bools, so a swapped pair still compiles. A tail of
// "true, false, false, true, false, true, 50" after the date reads: all workspaces on, below off,
// 12h off, seconds on, chime off, click through on, opacity 50. Cases that stop after the fifth
// argument get the defaults: 24-hour time, seconds shown, no chime, no click through, opacity 100.
ClockSettings Settings(bool onTop, FrameStyle frame, DateFormat date, bool all, bool below,
                       bool twelve = false, bool seconds = true, bool chime = false,
                       bool clickThrough = false, int opacity = 100)
{
    ClockSettings s;
    s.hourlyChime = chime;
    s.clickThrough = clickThrough;
    s.opacity = opacity;
    s.stayOnTop = onTop;
    s.frameStyle = frame;
    s.dateFormat = date;
    s.allWorkspaces = all;
    s.keepBelow = below;
    s.twelveHour = twelve;
    s.showSeconds = seconds;
    return s;
}

// The marks every setting item should show for these settings, spelled out
// field by field, in the order of the items.
std::vector<bool> ExpectedMarks(const ClockSettings& s)
{
    // The position in this list is the item's numeric value, so a new or moved item needs the same
    // change here. The vectors are compared with their lengths, so a missing entry fails too. With
    // opacity 70 the last four entries are false, false, true, false.
    return {s.frameStyle == FRAME_MOVABLE, s.frameStyle == FRAME_STANDARD, s.frameStyle == FRAME_NONE,
            s.stayOnTop,                   s.allWorkspaces,                 s.keepBelow,
            s.dateFormat == DATE_DMY,      s.dateFormat == DATE_MDY,        s.dateFormat == DATE_YMD,
            s.twelveHour,                  s.showSeconds,                   s.hourlyChime,
            s.clickThrough,                s.opacity == 100,                s.opacity == 85,
            s.opacity == 70,               s.opacity == 50};
}

std::vector<bool> MarksIn(const wxMenu& menu)
{
    std::vector<bool> marks;
    // Counts through the items by number, which relies on their values running from 0 to kItems -
    // 1 without gaps. Each must be present in the menu as a checkable item for IsChecked to
    // answer.
    for (int i = 0; i < ClockSettings::kItems; ++i)
        marks.push_back(menu.IsChecked(CommandMenu::IdOf(static_cast<Item>(i))));
    return marks;
}

// Compares the whole set and not just the picked setting, so a pick that also disturbs another one
// is caught. A field added to the settings goes unchecked until it is added here.
bool Same(const ClockSettings& a, const ClockSettings& b)
{
    return a.stayOnTop == b.stayOnTop && a.frameStyle == b.frameStyle &&
           a.dateFormat == b.dateFormat && a.allWorkspaces == b.allWorkspaces &&
           a.keepBelow == b.keepBelow && a.twelveHour == b.twelveHour &&
           a.showSeconds == b.showSeconds && a.hourlyChime == b.hourlyChime &&
           a.clickThrough == b.clickThrough && a.opacity == b.opacity;
}

// Text for failure messages: bools print as 0 or 1, and the frame and date styles as their enum
// numbers.
std::string Describe(const ClockSettings& s)
{
    return "top " + std::to_string(s.stayOnTop) + " frame " + std::to_string(s.frameStyle) +
           " date " + std::to_string(s.dateFormat) + " all " + std::to_string(s.allWorkspaces) +
           " below " + std::to_string(s.keepBelow) + " 12h " + std::to_string(s.twelveHour) +
           " seconds " + std::to_string(s.showSeconds) + " chime " + std::to_string(s.hourlyChime) +
           " click through " + std::to_string(s.clickThrough) + " opacity " +
           std::to_string(s.opacity);
}

// A hidden clock window, a tray icon serving its panel, and that icon's
// status item menu: the three menus that offer the settings.
struct SettingItemsTest : testing::Test
{
    // Built with the fixture, before SetUp opens the clock, and as the first member destroyed
    // last, after TearDown has closed it.
    wxtest::TempHome home;
    MainFrame* frame = nullptr;
    GlimPanel* panel = nullptr;
    std::unique_ptr<TestIcon> icon;
    // A plain pointer that the fixture never deletes, unlike the tray menu below.
    wxMenu* statusMenu = nullptr;

    void SetUp() override
    {
        frame = wxtest::OpenClock();
        wxTheApp->SetTopWindow(frame);
        panel = MainFrameTestAccess::Panel(*frame);
        icon = std::make_unique<TestIcon>();
        icon->Serve(frame);
        statusMenu = GlimTaskBarIconTestAccess::AttachStatusItemMenu(*icon);
        // Lets events queued by opening the window and attaching the menu run before the first
        // case starts.
        wxtest::Pump(50);
    }
    void TearDown() override
    {
        // The icon was given the frame to serve, so it goes first, while the frame still exists.
        icon.reset();
        if (frame)
            frame->Destroy();
        // Destroy only schedules a top-level window for deletion; the event loop has to run for it
        // to really go.
        wxtest::Pump(50);
    }

    // One menu: how a pick reaches its handler, and the menu once its marks
    // are brought up to date as the menu would before it shows.
    struct Menu
    {
        const char* name;
        std::function<void(int id)> pick;
        // The lambdas behind this spell out their return type, because deduction would drop the
        // reference and try to copy the menu.
        std::function<const wxMenu&()> marked;
    };
    // Holds the latest tray menu, since CreatePopupMenu hands a new one to its caller. The next
    // build frees the previous one, so a reference from marked() is good only until the following
    // call.
    std::unique_ptr<wxMenu> trayMenu;

    std::vector<Menu> Menus()
    {
        return {
            {"context menu",
             [this](int id) {
                 wxCommandEvent event(wxEVT_MENU, id);
                 // ProcessEvent runs the handler before it returns, so the new settings can be
                 // read straight after a pick.
                 panel->GetEventHandler()->ProcessEvent(event);
             },
             [this]() -> const wxMenu& {
                 wxMenu* menu = GlimPanelTestAccess::Menu(*panel);
                 // Sends an update event for the menu's items to the panel, whose handlers set the
                 // marks.
                 menu->UpdateUI(panel);
                 return *menu;
             }},
            {"tray menu",
             [this](int id) {
                 wxCommandEvent event(wxEVT_MENU, id);
                 icon->ProcessEvent(event);
             },
             [this]() -> const wxMenu& {
                 trayMenu.reset(icon->CreatePopupMenu());
                 trayMenu->UpdateUI(icon.get());
                 return *trayMenu;
             }},
            // Kept by the panel's host between uses: its marks follow the
            // change notice alone, never a rebuild.
            {"status item menu",
             [this](int id) {
                 wxCommandEvent event(wxEVT_MENU, id);
                 icon->ProcessEvent(event);
             },
             [this]() -> const wxMenu& {
                 // No UpdateUI here, so a mark that this call fails to refresh shows up as a
                 // mismatch.
                 icon->SettingsChanged();
                 return *statusMenu;
             }},
        };
    }
};

TEST_F(SettingItemsTest, EverySettingItemChangesAndMarksAlikeInEveryMenu)
{
    struct Case
    {
        Item item;
        ClockSettings before;
        ClockSettings after;
    };
    // On/off items appear twice, once in each direction; frame, date and opacity items appear
    // once, starting from a different choice. The unrelated settings vary between rows, so a
    // handler that resets them to fixed values is noticed.
    const Case cases[] = {
        {Item::FRAME_MOVABLE, Settings(true, FRAME_NONE, DATE_DMY, true, false),
         Settings(true, FRAME_MOVABLE, DATE_DMY, true, false)},
        {Item::FRAME_STANDARD, Settings(false, FRAME_MOVABLE, DATE_MDY, false, true),
         Settings(false, FRAME_STANDARD, DATE_MDY, false, true)},
        {Item::FRAME_NONE, Settings(true, FRAME_STANDARD, DATE_YMD, true, false),
         Settings(true, FRAME_NONE, DATE_YMD, true, false)},
        // On top and below exclude each other: either one turns the other off.
        {Item::STAY_ON_TOP, Settings(false, FRAME_MOVABLE, DATE_DMY, true, true),
         Settings(true, FRAME_MOVABLE, DATE_DMY, true, false)},
        {Item::STAY_ON_TOP, Settings(true, FRAME_NONE, DATE_DMY, false, false),
         Settings(false, FRAME_NONE, DATE_DMY, false, false)},
        {Item::ALL_WORKSPACES, Settings(true, FRAME_MOVABLE, DATE_DMY, true, false),
         Settings(true, FRAME_MOVABLE, DATE_DMY, false, false)},
        {Item::ALL_WORKSPACES, Settings(false, FRAME_STANDARD, DATE_YMD, false, true),
         Settings(false, FRAME_STANDARD, DATE_YMD, true, true)},
        {Item::KEEP_BELOW, Settings(true, FRAME_MOVABLE, DATE_MDY, true, false),
         Settings(false, FRAME_MOVABLE, DATE_MDY, true, true)},
        {Item::KEEP_BELOW, Settings(false, FRAME_NONE, DATE_MDY, false, true),
         Settings(false, FRAME_NONE, DATE_MDY, false, false)},
        {Item::DATE_DMY, Settings(true, FRAME_MOVABLE, DATE_YMD, true, false),
         Settings(true, FRAME_MOVABLE, DATE_DMY, true, false)},
        {Item::DATE_MDY, Settings(false, FRAME_STANDARD, DATE_DMY, false, true),
         Settings(false, FRAME_STANDARD, DATE_MDY, false, true)},
        {Item::DATE_YMD, Settings(true, FRAME_NONE, DATE_MDY, true, false),
         Settings(true, FRAME_NONE, DATE_YMD, true, false)},
        {Item::TWELVE_HOUR, Settings(true, FRAME_MOVABLE, DATE_DMY, true, false, false, true),
         Settings(true, FRAME_MOVABLE, DATE_DMY, true, false, true, true)},
        {Item::TWELVE_HOUR, Settings(false, FRAME_NONE, DATE_MDY, true, false, true, false),
         Settings(false, FRAME_NONE, DATE_MDY, true, false, false, false)},
        {Item::SHOW_SECONDS, Settings(true, FRAME_MOVABLE, DATE_DMY, true, false, true, true),
         Settings(true, FRAME_MOVABLE, DATE_DMY, true, false, true, false)},
        {Item::SHOW_SECONDS, Settings(false, FRAME_STANDARD, DATE_YMD, false, true, false, false),
         Settings(false, FRAME_STANDARD, DATE_YMD, false, true, false, true)},
        {Item::HOURLY_CHIME, Settings(true, FRAME_MOVABLE, DATE_DMY, true, false),
         Settings(true, FRAME_MOVABLE, DATE_DMY, true, false, false, true, true)},
        {Item::HOURLY_CHIME, Settings(false, FRAME_NONE, DATE_YMD, false, true, true, false, true),
         Settings(false, FRAME_NONE, DATE_YMD, false, true, true, false, false)},
        {Item::CLICK_THROUGH, Settings(true, FRAME_MOVABLE, DATE_DMY, true, false, false, true, false, false, 70),
         Settings(true, FRAME_MOVABLE, DATE_DMY, true, false, false, true, false, true, 70)},
        {Item::CLICK_THROUGH, Settings(false, FRAME_NONE, DATE_MDY, false, true, false, true, false, true, 100),
         Settings(false, FRAME_NONE, DATE_MDY, false, true, false, true, false, false, 100)},
        {Item::OPACITY_100, Settings(true, FRAME_MOVABLE, DATE_DMY, true, false, false, true, false, true, 50),
         Settings(true, FRAME_MOVABLE, DATE_DMY, true, false, false, true, false, true, 100)},
        {Item::OPACITY_85, Settings(true, FRAME_STANDARD, DATE_DMY, true, false, false, true, false, false, 100),
         Settings(true, FRAME_STANDARD, DATE_DMY, true, false, false, true, false, false, 85)},
        {Item::OPACITY_70, Settings(false, FRAME_NONE, DATE_YMD, true, true, false, true, false, false, 85),
         Settings(false, FRAME_NONE, DATE_YMD, true, true, false, true, false, false, 70)},
        {Item::OPACITY_50, Settings(true, FRAME_MOVABLE, DATE_MDY, false, false, false, true, false, true, 70),
         Settings(true, FRAME_MOVABLE, DATE_MDY, false, false, false, true, false, true, 50)},
    };
    // Every item is in the table.
    std::vector<bool> covered(ClockSettings::kItems);
    for (const Case& c : cases)
        covered[static_cast<int>(c.item)] = true;
    // An item added without a row leaves its slot false and fails here, though the cases below
    // still run.
    EXPECT_EQ(std::vector<bool>(ClockSettings::kItems, true), covered);

    for (const Menu& menu : Menus())
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(menu.name) + ", item " +
                         std::to_string(static_cast<int>(c.item)) + " from " + Describe(c.before));
            GlimPanelTestAccess::State(*panel).Set(c.before);
            // Checking the marks before the pick as well means a menu whose marks never move can't
            // pass: in each row, before and after differ in at least one mark.
            EXPECT_EQ(ExpectedMarks(c.before), MarksIn(menu.marked()));
            menu.pick(CommandMenu::IdOf(c.item));
            // Read before the event queue runs, so the pick itself must have changed the settings,
            // not a later event.
            EXPECT_TRUE(Same(c.after, GlimPanelTestAccess::Settings(*panel))) << Describe(GlimPanelTestAccess::Settings(*panel));
            // The window applies the change from its queue; every menu then
            // shows it.
            wxtest::Pump(30);
            // For the opacity 50 row, the last four marks must go from false, false, true, false
            // to false, false, false, true.
            EXPECT_EQ(ExpectedMarks(c.after), MarksIn(menu.marked()));
        }
}
}  // namespace
