/*
 * Adds a fixed run of items to the end of a menu the caller has already made, taking some
 * identifiers from the caller and the rest from shared constants. It keeps no state and ticks
 * nothing to match the settings; that is left to other code.
 */
#include "app/CommandMenu.h"

#include "app/CommandIds.h"

#include <wx/menu.h>

void CommandMenu::AppendShared(wxMenu* menu, const Ids& ids)
{
    // Neighbouring radio items form one group, with a single item checked, at first the first; the
    // separator below ends the group.
    menu->AppendRadioItem(ids.frameMovable, _("&Movable Frame"), _("Movable window frame"));
    menu->AppendRadioItem(ids.frameStandard, _("Standard &Frame"), _("Standard window frame"));
    menu->AppendRadioItem(ids.frameNone, _("&No Frame"), _("No window frame"));
    menu->AppendSeparator();
    menu->AppendCheckItem(ids.stayOnTop, _("Always on &Top"),
                          _("Toggle window Always on Top status"));
    menu->AppendCheckItem(ids.allWorkspaces, _("&Visible on All Workspaces"),
                          _("Show the clock on every workspace"));
    menu->AppendCheckItem(ids.keepBelow, _("Keep &Below Other Windows"),
                          _("Keep the clock on the desktop, below other windows"));
    menu->AppendSeparator();
    // Made on the heap because the parent menu owns it, and deletes it, once it is attached below.
    wxMenu* dates = new wxMenu();
    // TRANSLATORS: the order of day, month and year in the clock's date row.
    dates->AppendRadioItem(ids.dateDmy, _("&DD:MM:YY"));
    dates->AppendRadioItem(ids.dateMdy, _("&MM:DD:YY"));
    dates->AppendRadioItem(ids.dateYmd, _("&YY:MM:DD"));
    menu->AppendSubMenu(dates, _("Date &Format..."));
    // This item and the three after it carry the same identifier in each menu, so one handler can
    // serve them.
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
