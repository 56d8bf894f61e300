#include "app/CommandMenu.h"

#include "app/CommandIds.h"

#include <wx/menu.h>

void CommandMenu::AppendShared(wxMenu* menu, const Ids& ids)
{
    menu->AppendRadioItem(ids.frameMovable, "&Movable Frame", "Movable window frame");
    menu->AppendRadioItem(ids.frameStandard, "Standard &Frame", "Standard window frame");
    menu->AppendRadioItem(ids.frameNone, "&No Frame", "No window frame");
    menu->AppendSeparator();
    menu->AppendCheckItem(ids.stayOnTop, "Always on &Top", "Toggle window Always on Top status");
    menu->AppendSeparator();
    wxMenu* dates = new wxMenu();
    dates->AppendRadioItem(ids.dateDmy, "&DD:MM:YY");
    dates->AppendRadioItem(ids.dateMdy, "&MM:DD:YY");
    dates->AppendRadioItem(ids.dateYmd, "&YY:MM:DD");
    menu->AppendSubMenu(dates, "Date &Format...");
    menu->Append(wxID_SAVE, "&Save Preferences", "Save Preferences");
    menu->Append(wxID_REVERT_TO_SAVED, "&Reload Preferences", "Reload Saved Preferences");
    menu->Append(ID_DEFAULT_PREFERENCES, "Default &Preferences",
                 "Reset Preferences to Factory Defaults");
    menu->AppendSeparator();
    menu->Append(ids.copyDateTime, "&Copy DateTime", "Copy date and time to clipboard in local format");
    menu->Append(ids.copyIsoDateTime, "Copy &ISO DateTime",
                 "Copy date and time to clipboard in ISO format");
    menu->AppendSeparator();
    menu->Append(ids.stopwatch, "Stop&watch", "Open a Stopwatch window");
}
