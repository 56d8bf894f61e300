#pragma once

#include "common/logic/ClockSettings.h"

#include <optional>

class wxMenu;
class wxString;

// The one table of the clock's commands, from which every menu of the
// clock is built (its context menu, the tray menu and the status item's
// menu) with the same identifiers, labels, help and order; and the marks of
// the setting items.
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

// Sets the mark of the setting item `id` in `menu` from the settings. False
// when `id` is no setting's item, or not in the menu.
bool Mark(wxMenu* menu, int id, const ClockSettings& settings);
}  // namespace CommandMenu
