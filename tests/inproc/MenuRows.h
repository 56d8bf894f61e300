/*
 * Holds the expected contents of the clock's menus as tables and compares a real wxMenu with them
 * row by row. ClockMenuRows gives the top level of either menu, and ExpectItems checks a menu
 * against such rows, one level deep. ExpectSubmenus then finds the submenus by position and checks
 * each with the same function. Those positions are indexes into the rows, so adding or removing a
 * row ahead of a submenu means changing them too.
 */
#pragma once

#include <gtest/gtest.h>

#include "common/CommandIds.h"

#include <wx/menu.h>
#include <wx/stockitem.h>

#include <string>
#include <vector>

// A menu's items as the user sees them, one row each, for comparing whole
// menus in one go.
struct ItemRow
{
    int id;  // wxID_ANY: the submenu's own item
    wxItemKind kind;
    const char* label;
    const char* help;
};

// The text in where names the menu in each failure message, since the same rows serve several
// menus.
inline void ExpectItems(const wxMenu& menu, const std::vector<ItemRow>& rows, const std::string& where)
{
    const wxMenuItemList& items = menu.GetMenuItems();
    // Must come before the loop, which walks the menu's items but indexes rows. A failure returns
    // from this function only; the caller goes on.
    ASSERT_EQ(rows.size(), items.GetCount()) << where;
    size_t i = 0;
    for (const wxMenuItem* item : items)
    {
        const ItemRow& row = rows[i];
        SCOPED_TRACE(where + " item " + std::to_string(i) + " " + row.label);
        if (row.kind == wxITEM_SEPARATOR)
            EXPECT_TRUE(item->IsSeparator());
        else if (row.id == wxID_ANY)
            EXPECT_NE(nullptr, item->GetSubMenu());
        else
        {
            // Reached only by rows with an id of their own. A wxID_ANY row asks merely that a
            // submenu exists, and leaves its id unchecked.
            EXPECT_EQ(row.id, item->GetId());
            EXPECT_EQ(nullptr, item->GetSubMenu());
        }
        // Only the kind is compared, not whether the item is checked or enabled.
        EXPECT_EQ(row.kind, item->GetKind());
        // GetItemLabel keeps the ampersands, so a moved mnemonic letter fails here as well.
        EXPECT_EQ(wxString(row.label), item->GetItemLabel());
        // Given no help, a stock item gets the toolkit's own.
        const wxString help = *row.help == '\0' && wxIsStockID(row.id)
                                  ? wxGetStockHelpString(row.id)
                                  : wxString(row.help);
        // For example, the wxID_ABOUT row has empty help and expects the toolkit's text, while
        // wxID_SAVE brings its own text and is compared with that.
        EXPECT_EQ(help, item->GetHelp());
        ++i;
    }
}

inline const wxItemKind RADIO = wxITEM_RADIO, CHECK = wxITEM_CHECK, NORMAL = wxITEM_NORMAL,
                 SEP = wxITEM_SEPARATOR;


// The clock's menus as the user sees them, written out once for every menu:
// the clock's own (with About and the update check) or the tray's.
inline std::vector<ItemRow> ClockMenuRows(bool tray)
{
    // The 29 rows both menus share, separators included. The order matters, as rows are matched by
    // index.
    std::vector<ItemRow> rows = {
        {ID_FRAME_MOVABLE, RADIO, "&Movable Frame", "Movable window frame"},
        {ID_FRAME_STANDARD, RADIO, "Standard &Frame", "Standard window frame"},
        {ID_FRAME_NONE, RADIO, "&No Frame", "No window frame"},
        {wxID_SEPARATOR, SEP, "", ""},
        {ID_STAY_ON_TOP, CHECK, "Always on &Top", "Toggle window Always on Top status"},
        {ID_ALL_WORKSPACES, CHECK, "&Visible on All Workspaces", "Show the clock on every workspace"},
        {ID_KEEP_BELOW, CHECK, "Keep &Below Other Windows",
         "Keep the clock on the desktop, below other windows"},
        {wxID_SEPARATOR, SEP, "", ""},
        {wxID_ANY, NORMAL, "Date &Format...", ""},
        {ID_TWELVE_HOUR, CHECK, "&12-Hour Clock", "Show hours 1 to 12 with a lamp for the afternoon"},
        {ID_SHOW_SECONDS, CHECK, "S&how Seconds", "Show the seconds on the clock face"},
        {ID_TIME_ZONE, NORMAL, "Time &Zone...", "Choose the clock's time zone and name"},
        {wxID_SEPARATOR, SEP, "", ""},
        {ID_CLICK_THROUGH, CHECK, "Click Throu&gh",
         "Let clicks pass through the clock to the windows beneath it"},
        {wxID_ANY, NORMAL, "Opacit&y", "How much the clock hides the windows beneath it"},
        {wxID_SEPARATOR, SEP, "", ""},
        {ID_START_AT_LOGIN, CHECK, "Start at &Login", "Start the clock when you log in"},
        {wxID_SAVE, NORMAL, "&Save Preferences", "Save Preferences"},
        {wxID_REVERT_TO_SAVED, NORMAL, "&Reload Preferences", "Reload Saved Preferences"},
        {ID_DEFAULT_PREFERENCES, NORMAL, "Default &Preferences", "Reset Preferences to Factory Defaults"},
        {wxID_SEPARATOR, SEP, "", ""},
        {ID_COPY_DATETIME, NORMAL, "&Copy DateTime", "Copy date and time to clipboard in local format"},
        {ID_COPY_ISO_DATETIME, NORMAL, "Copy &ISO DateTime",
         "Copy date and time to clipboard in ISO format"},
        {wxID_SEPARATOR, SEP, "", ""},
        {ID_STOPWATCH, NORMAL, "Stop&watch", "Open a Stopwatch window"},
        {wxID_ANY, NORMAL, "Tim&ers and Alarms", ""},
        {wxID_SEPARATOR, SEP, "", ""},
        {ID_NEW_CLOCK, NORMAL, "New Cl&ock", "Open another clock beside this one"},
        {ID_CLOSE_CLOCK, NORMAL, "Close Cloc&k", "Close this clock"},
    };
    // The additions follow the last submenu, so the submenu positions hold for both menus. The
    // tray's menu ends up with 29 + 2 = 31 rows, the clock's own with 29 + 3 + 2 = 34.
    if (!tray)
        rows.insert(rows.end(),
                    {{wxID_SEPARATOR, SEP, "", ""},
                     {wxID_ABOUT, NORMAL, "&About GlimClock...", ""},
                     {ID_CHECK_UPDATES, NORMAL, "Check for &Updates...",
                      "Check online for program updates"}});
    rows.insert(rows.end(), {{wxID_SEPARATOR, SEP, "", ""}, {wxID_EXIT, NORMAL, "E&xit GlimClock", ""}});
    return rows;
}

// Where the submenus stand in both menus.
constexpr size_t kDateFormatAt = 8, kOpacityAt = 14, kTimersAt = 25;

// The submenus, alike in every menu.
inline void ExpectSubmenus(const wxMenu& menu, const std::string& where)
{
    // Positions count from zero and include separators: rows 3 and 7 are separators, which puts
    // the date format at 8. The menu needs at least 26 items for all three lookups, so compare it
    // with ClockMenuRows first.
    const wxMenuItem* dates = menu.FindItemByPosition(kDateFormatAt);
    // A missing submenu ends the function here, before it is dereferenced, and the later submenus
    // then go unchecked.
    ASSERT_NE(nullptr, dates->GetSubMenu()) << where;
    ExpectItems(*dates->GetSubMenu(),
                {{ID_DATE_DMY, RADIO, "&DD:MM:YY", ""},
                 {ID_DATE_MDY, RADIO, "&MM:DD:YY", ""},
                 {ID_DATE_YMD, RADIO, "&YY:MM:DD", ""}},
                where + ": date submenu");
    const wxMenuItem* opacity = menu.FindItemByPosition(kOpacityAt);
    ASSERT_NE(nullptr, opacity->GetSubMenu()) << where;
    // The row for this item says wxID_ANY, so ExpectItems does not compare its id; it is checked
    // here instead.
    EXPECT_EQ(ID_OPACITY, opacity->GetId()) << where;
    ExpectItems(*opacity->GetSubMenu(),
                {{ID_OPACITY_100, RADIO, "&100 %", ""},
                 {ID_OPACITY_85, RADIO, "&85 %", ""},
                 {ID_OPACITY_70, RADIO, "&70 %", ""},
                 {ID_OPACITY_50, RADIO, "&50 %", ""}},
                where + ": opacity submenu");
    const wxMenuItem* timers = menu.FindItemByPosition(kTimersAt);
    ASSERT_NE(nullptr, timers->GetSubMenu()) << where;
    ExpectItems(*timers->GetSubMenu(),
                {{ID_TIMER, NORMAL, "&Timer...", "Open the countdown timer"},
                 {ID_ALARMS, NORMAL, "&Alarms...", "Set the alarms"},
                 {ID_HOURLY_CHIME, CHECK, "&Chime on the Hour", "Sound a short chime at every full hour"}},
                where + ": timers and alarms submenu");
}
