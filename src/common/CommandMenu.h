#pragma once

#include "common/logic/ClockSettings.h"

#include <array>
#include <optional>

class wxMenu;

// The items the clock's context menu and the tray menu share, from the frame
// styles to the stopwatch: the same labels and help, each menu with its own
// identifiers. Both turn their setting items into settings, and set those
// items' marks, here.
namespace CommandMenu
{
struct Ids
{
    // In the order of ClockSettings::Item.
    std::array<int, ClockSettings::kItems> settings;
    int copyDateTime, copyIsoDateTime, stopwatch;

    int Of(ClockSettings::Item item) const { return settings[static_cast<int>(item)]; }
    // The setting item this identifier stands for in this menu, if any.
    std::optional<ClockSettings::Item> SettingItem(int id) const;
};

// The clock panel's context menu.
const Ids& ContextIds();

void AppendShared(wxMenu* menu, const Ids& ids);

// Sets the mark of the setting item `id` in `menu` from the settings. False
// when `id` is no setting's item, or not in the menu.
bool Mark(wxMenu* menu, const Ids& ids, int id, const ClockSettings& settings);
}  // namespace CommandMenu
