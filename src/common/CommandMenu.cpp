#include "common/CommandMenu.h"

#include "common/CommandIds.h"

#include <wx/menu.h>

namespace
{
// In the order of ClockSettings::Item.
const int* const kSettingIds[] = {&ID_FRAME_MOVABLE, &ID_FRAME_STANDARD, &ID_FRAME_NONE,
                                  &ID_STAY_ON_TOP,    &ID_ALL_WORKSPACES, &ID_KEEP_BELOW,
                                  &ID_DATE_DMY,       &ID_DATE_MDY,       &ID_DATE_YMD,
                                  // How the time row reads.
                                  &ID_TWELVE_HOUR,    &ID_SHOW_SECONDS,
                                  // Timers and alarms
                                  &ID_HOURLY_CHIME,
                                  // See-through
                                  &ID_CLICK_THROUGH,  &ID_OPACITY_100,    &ID_OPACITY_85,
                                  &ID_OPACITY_70,     &ID_OPACITY_50};
static_assert(sizeof kSettingIds / sizeof *kSettingIds == ClockSettings::kItems,
              "one identifier for each setting item");
}  // namespace

namespace CommandMenu
{
int IdOf(ClockSettings::Item item)
{
    return *kSettingIds[static_cast<int>(item)];
}

std::optional<ClockSettings::Item> SettingItem(int id)
{
    for (int i = 0; i < ClockSettings::kItems; ++i)
        if (*kSettingIds[i] == id)
            return static_cast<ClockSettings::Item>(i);
    return std::nullopt;
}

void AppendShared(wxMenu* menu)
{
    using Item = ClockSettings::Item;
    menu->AppendRadioItem(IdOf(Item::FRAME_MOVABLE), _("&Movable Frame"), _("Movable window frame"));
    menu->AppendRadioItem(IdOf(Item::FRAME_STANDARD), _("Standard &Frame"),
                          _("Standard window frame"));
    menu->AppendRadioItem(IdOf(Item::FRAME_NONE), _("&No Frame"), _("No window frame"));
    menu->AppendSeparator();
    menu->AppendCheckItem(IdOf(Item::STAY_ON_TOP), _("Always on &Top"),
                          _("Toggle window Always on Top status"));
    menu->AppendCheckItem(IdOf(Item::ALL_WORKSPACES), _("&Visible on All Workspaces"),
                          _("Show the clock on every workspace"));
    menu->AppendCheckItem(IdOf(Item::KEEP_BELOW), _("Keep &Below Other Windows"),
                          _("Keep the clock on the desktop, below other windows"));
    menu->AppendSeparator();
    wxMenu* dates = new wxMenu();
    // TRANSLATORS: the order of day, month and year in the clock's date row.
    dates->AppendRadioItem(IdOf(Item::DATE_DMY), _("&DD:MM:YY"));
    dates->AppendRadioItem(IdOf(Item::DATE_MDY), _("&MM:DD:YY"));
    dates->AppendRadioItem(IdOf(Item::DATE_YMD), _("&YY:MM:DD"));
    menu->AppendSubMenu(dates, _("Date &Format..."));
    menu->AppendCheckItem(ID_START_AT_LOGIN, _("Start at &Login"),
                          _("Start the clock when you log in"));
    menu->Append(wxID_SAVE, _("&Save Preferences"), _("Save Preferences"));
    menu->Append(wxID_REVERT_TO_SAVED, _("&Reload Preferences"), _("Reload Saved Preferences"));
    menu->Append(ID_DEFAULT_PREFERENCES, _("Default &Preferences"),
                 _("Reset Preferences to Factory Defaults"));
    menu->AppendSeparator();
    menu->Append(ID_COPY_DATETIME, _("&Copy DateTime"),
                 _("Copy date and time to clipboard in local format"));
    menu->Append(ID_COPY_ISO_DATETIME, _("Copy &ISO DateTime"),
                 _("Copy date and time to clipboard in ISO format"));
    menu->AppendSeparator();
    menu->Append(ID_STOPWATCH, _("Stop&watch"), _("Open a Stopwatch window"));
}

void AppendAdded(wxMenu* menu)
{
    using Item = ClockSettings::Item;
    menu->AppendSeparator();
    wxMenu* alarms = new wxMenu();
    alarms->Append(ID_TIMER, _("&Timer..."), _("Open the countdown timer"));
    alarms->Append(ID_ALARMS, _("&Alarms..."), _("Set the alarms"));
    alarms->AppendCheckItem(IdOf(Item::HOURLY_CHIME), _("&Chime on the Hour"),
                            _("Sound a short chime at every full hour"));
    menu->AppendSubMenu(alarms, _("Tim&ers and Alarms"));
    // How the time row reads.
    menu->AppendSeparator();
    menu->AppendCheckItem(IdOf(Item::TWELVE_HOUR), _("&12-Hour Clock"),
                          _("Show hours 1 to 12 with a lamp for the afternoon"));
    menu->AppendCheckItem(IdOf(Item::SHOW_SECONDS), _("S&how Seconds"),
                          _("Show the seconds on the clock face"));
    menu->Append(ID_TIME_ZONE, _("Time &Zone..."), _("Choose the clock's time zone and name"));
    // See-through
    menu->AppendSeparator();
    menu->AppendCheckItem(IdOf(Item::CLICK_THROUGH), _("Click Throu&gh"),
                          _("Let clicks pass through the clock to the windows beneath it"));
    wxMenu* levels = new wxMenu();
    levels->AppendRadioItem(IdOf(Item::OPACITY_100), _("&100 %"));
    levels->AppendRadioItem(IdOf(Item::OPACITY_85), _("&85 %"));
    levels->AppendRadioItem(IdOf(Item::OPACITY_70), _("&70 %"));
    levels->AppendRadioItem(IdOf(Item::OPACITY_50), _("&50 %"));
    menu->Append(ID_OPACITY, _("Opacit&y"), levels, OpacityHelp(true));
    // The clocks.
    menu->AppendSeparator();
    menu->Append(ID_NEW_CLOCK, _("New Cl&ock"), _("Open another clock beside this one"));
    menu->Append(ID_CLOSE_CLOCK, _("Close Cloc&k"), _("Close this clock"));
}

wxString OpacityHelp(bool blends)
{
    return blends ? _("How much the clock hides the windows beneath it")
                  : _("Nothing blends windows on this screen: the clock cannot be seen through");
}

bool Mark(wxMenu* menu, int id, const ClockSettings& settings)
{
    const std::optional<ClockSettings::Item> item = SettingItem(id);
    wxMenuItem* menuItem = item && menu ? menu->FindItem(id) : nullptr;
    if (!menuItem)
        return false;
    // A radio item is cleared by checking its neighbour, never directly.
    if (menuItem->IsCheck())
        menuItem->Check(settings.Marked(*item));
    else if (settings.Marked(*item))
        menuItem->Check(true);
    return true;
}
}  // namespace CommandMenu
