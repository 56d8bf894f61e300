#include "common/CommandMenu.h"

#include "common/CommandIds.h"

#include <wx/menu.h>

namespace CommandMenu
{
std::optional<ClockSettings::Item> Ids::SettingItem(int id) const
{
    for (int i = 0; i < ClockSettings::kItems; ++i)
        if (settings[i] == id)
            return static_cast<ClockSettings::Item>(i);
    return std::nullopt;
}

const Ids& ContextIds()
{
    static const Ids ids{{ID_FRAME_MOVABLE, ID_FRAME_STANDARD, ID_FRAME_NONE, ID_STAY_ON_TOP,
                          ID_ALL_WORKSPACES, ID_KEEP_BELOW, ID_DATE_DMY, ID_DATE_MDY, ID_DATE_YMD},
                         ID_COPY_DATETIME,
                         ID_COPY_ISO_DATETIME,
                         ID_STOPWATCH};
    return ids;
}

void AppendShared(wxMenu* menu, const Ids& ids)
{
    using Item = ClockSettings::Item;
    menu->AppendRadioItem(ids.Of(Item::FRAME_MOVABLE), _("&Movable Frame"), _("Movable window frame"));
    menu->AppendRadioItem(ids.Of(Item::FRAME_STANDARD), _("Standard &Frame"),
                          _("Standard window frame"));
    menu->AppendRadioItem(ids.Of(Item::FRAME_NONE), _("&No Frame"), _("No window frame"));
    menu->AppendSeparator();
    menu->AppendCheckItem(ids.Of(Item::STAY_ON_TOP), _("Always on &Top"),
                          _("Toggle window Always on Top status"));
    menu->AppendCheckItem(ids.Of(Item::ALL_WORKSPACES), _("&Visible on All Workspaces"),
                          _("Show the clock on every workspace"));
    menu->AppendCheckItem(ids.Of(Item::KEEP_BELOW), _("Keep &Below Other Windows"),
                          _("Keep the clock on the desktop, below other windows"));
    menu->AppendSeparator();
    wxMenu* dates = new wxMenu();
    // TRANSLATORS: the order of day, month and year in the clock's date row.
    dates->AppendRadioItem(ids.Of(Item::DATE_DMY), _("&DD:MM:YY"));
    dates->AppendRadioItem(ids.Of(Item::DATE_MDY), _("&MM:DD:YY"));
    dates->AppendRadioItem(ids.Of(Item::DATE_YMD), _("&YY:MM:DD"));
    menu->AppendSubMenu(dates, _("Date &Format..."));
    menu->AppendCheckItem(ID_START_AT_LOGIN, _("Start at &Login"),
                          _("Start the clock when you log in"));
    menu->Append(wxID_SAVE, _("&Save Preferences"), _("Save Preferences"));
    menu->Append(wxID_REVERT_TO_SAVED, _("&Reload Preferences"), _("Reload Saved Preferences"));
    menu->Append(ID_DEFAULT_PREFERENCES, _("Default &Preferences"),
                 _("Reset Preferences to Factory Defaults"));
    menu->AppendSeparator();
    menu->Append(ids.copyDateTime, _("&Copy DateTime"),
                 _("Copy date and time to clipboard in local format"));
    menu->Append(ids.copyIsoDateTime, _("Copy &ISO DateTime"),
                 _("Copy date and time to clipboard in ISO format"));
    menu->AppendSeparator();
    menu->Append(ids.stopwatch, _("Stop&watch"), _("Open a Stopwatch window"));
}

bool Mark(wxMenu* menu, const Ids& ids, int id, const ClockSettings& settings)
{
    const std::optional<ClockSettings::Item> item = ids.SettingItem(id);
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
