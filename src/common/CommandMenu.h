#pragma once

#include "common/logic/ClockSettings.h"

#include <optional>

class wxMenu;

// The items every menu of the clock shows (its context menu, the tray menu
// and the status item's menu), from the frame styles to the stopwatch, with
// the same identifiers, labels and help; and the marks of the setting items.
namespace CommandMenu
{
// The identifier of a setting item, and the setting item an identifier
// stands for, if any.
int IdOf(ClockSettings::Item item);
std::optional<ClockSettings::Item> SettingItem(int id);

void AppendShared(wxMenu* menu);
// The items added after Exit, each group after a separator.
void AppendAdded(wxMenu* menu);

// Sets the mark of the setting item `id` in `menu` from the settings. False
// when `id` is no setting's item, or not in the menu.
bool Mark(wxMenu* menu, int id, const ClockSettings& settings);
}  // namespace CommandMenu
