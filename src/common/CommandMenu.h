#pragma once

#include "common/logic/ClockSettings.h"

#include <optional>

class ClockCommands;
class wxMenu;
class wxString;
class wxUpdateUIEvent;

// The one table of the clock's commands, from which every menu of the
// clock is built (its context menu, the tray menu and the status item's
// menu) with the same identifiers, labels, help and order, and which says
// what carries each command out, what marks it and what greys it.
namespace CommandMenu
{
// The identifier of a setting item, and the setting item an identifier
// stands for, if any.
int IdOf(ClockSettings::Item item);
std::optional<ClockSettings::Item> SettingItem(int id);

// The menus built from the one table of commands.
enum Menu : unsigned
{
    CONTEXT = 1,  // the clock's own
    TRAY = 2      // the tray icon's and the status item's
};
// A new menu with every item of `which`, in the table's order; Exit last.
wxMenu* Build(Menu which);
// The opacity submenu's help: what it does, or why it is disabled.
wxString OpacityHelp(bool blends);

// Carries out the command `id` on the clock; false when it is none.
bool Run(int id, ClockCommands& commands);
// Marks and greys the item of `event` in `menu`, one of `which`, as the
// clock says; false when it is no command's.
bool Update(wxUpdateUIEvent& event, wxMenu* menu, Menu which, const ClockCommands& commands);
}  // namespace CommandMenu
