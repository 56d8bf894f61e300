/*
 * Runs the menus, the preferences file and the comparison of settings from two tables, one for
 * numbers and one for texts. A row ties a file key to a field and to the change bit it raises, so
 * the methods loop over rows instead of naming fields. Picking and marking find their row through
 * the menu item, while reading, writing and comparing go through the whole table. Both picking and
 * reading end by settling the conflict between on top and below.
 */
#include "common/logic/ClockSettings.h"

#include "common/logic/PreferenceValues.h"

#include <cstddef>
#include <type_traits>

namespace
{
using Item = ClockSettings::Item;

// Where a setting is kept and which menu items set it.
struct Setting
{
    const char* key;  // in the preferences file
    Item first;       // its item; a choice's values follow in order
    int choices;      // 0 for a switch
    int (*get)(const ClockSettings&);
    void (*set)(ClockSettings&, int);
    unsigned change;  // what a new value asks of the window
    // A choice kept as one of these numbers rather than as its item's place.
    const int* levels = nullptr;

    // A choice owns a run of consecutive items: DATE_DMY with 3 choices takes offsets 0 to 2, so
    // DATE_YMD belongs to it and TWELVE_HOUR, at offset 3, does not. Reordering Item therefore
    // breaks the rows unless each run stays whole.
    bool Has(Item item) const
    {
        const int offset = static_cast<int>(item) - static_cast<int>(first);
        return choices ? offset >= 0 && offset < choices : offset == 0;
    }
    // Only for an item that Has accepts, as the offset indexes levels unchecked. OPACITY_70 lies
    // at offset 2 and gives 70.
    int ValueOf(Item item) const
    {
        const int offset = static_cast<int>(item) - static_cast<int>(first);
        return levels ? levels[offset] : offset;
    }
    // Brings any stored number into range before it reaches a field: a date format of 7 becomes 2,
    // and a switch stored as -1 becomes 1.
    int FromFile(long stored) const
    {
        if (levels)
            return PreferenceValues::Nearest(stored, levels, choices);
        return choices ? PreferenceValues::ClampChoice(stored, choices) : stored != 0;
    }
};

// The field is a template argument, so each instance is an ordinary function whose address fits
// the row's pointer, whatever the field's type.
template <auto Field>
int Get(const ClockSettings& settings)
{
    return static_cast<int>(settings.*Field);
}

template <auto Field>
void Set(ClockSettings& settings, int value)
{
    using Type = std::remove_reference_t<decltype(settings.*Field)>;
    // The cast checks nothing: a value for an enum field must already be in range, as FromFile and
    // ValueOf see to.
    settings.*Field = static_cast<Type>(value);
}

template <auto Field>
constexpr Setting Switch(const char* key, Item item, unsigned change)
{
    // The 0 choices mark the row as a switch.
    return {key, item, 0, &Get<Field>, &Set<Field>, change};
}

template <auto Field>
constexpr Setting Choice(const char* key, Item first, int choices, unsigned change)
{
    return {key, first, choices, &Get<Field>, &Set<Field>, change};
}

template <auto Field, size_t N>
constexpr Setting Levels(const char* key, Item first, const int (&levels)[N], unsigned change)
{
    // The row keeps a pointer to the numbers, so the array must live as long as the table. Its
    // length is also the count of items, which must follow first in the same order as the numbers.
    return {key, first, static_cast<int>(N), &Get<Field>, &Set<Field>, change, levels};
}

// Every setting, in the order the preferences file keeps them.
const Setting kSettings[] = {
    Switch<&ClockSettings::stayOnTop>("INIT/AlwaysOnTop", Item::STAY_ON_TOP,
                                      ClockSettings::WINDOW_PLACE),
    Choice<&ClockSettings::frameStyle>("INIT/SmallFrame", Item::FRAME_MOVABLE, 3,
                                       ClockSettings::FRAME_STYLE),
    Choice<&ClockSettings::dateFormat>("INIT/DateFormat", Item::DATE_DMY, 3,
                                       ClockSettings::DATE_ROW),
    Switch<&ClockSettings::allWorkspaces>("INIT/AllWorkspaces", Item::ALL_WORKSPACES,
                                          ClockSettings::WINDOW_PLACE),
    Switch<&ClockSettings::keepBelow>("INIT/KeepBelow", Item::KEEP_BELOW,
                                      ClockSettings::WINDOW_PLACE),
    // How the time row reads.
    Switch<&ClockSettings::twelveHour>("INIT/TwelveHour", Item::TWELVE_HOUR,
                                       ClockSettings::TIME_ROW),
    Switch<&ClockSettings::showSeconds>("INIT/ShowSeconds", Item::SHOW_SECONDS,
                                        ClockSettings::TIME_ROW),
    // Timers and alarms
    Switch<&ClockSettings::hourlyChime>("INIT/HourlyChime", Item::HOURLY_CHIME,
                                        ClockSettings::CHIME),
    // See-through
    Switch<&ClockSettings::clickThrough>("INIT/ClickThrough", Item::CLICK_THROUGH,
                                         ClockSettings::SEE_THROUGH),
    Levels<&ClockSettings::opacity>("INIT/Opacity", Item::OPACITY_100, ClockSettings::kOpacities,
                                    ClockSettings::SEE_THROUGH),
};

// The settings that are texts, in the file's order, after the numbers.
const struct
{
    const char* key;
    std::string ClockSettings::*field;
    unsigned change;
} kTexts[] = {
    {"INIT/TimeZone", &ClockSettings::timeZone, ClockSettings::NAMING},
    {"INIT/ClockName", &ClockSettings::clockName, ClockSettings::NAMING},
};

// The keys the file held before the window's place was written after them.
constexpr int kKeysBeforePlace = 3;

// On top and below at once cannot both be had: on top wins, as it did
// before there was a choice.
void KeepOnTopOrBelow(ClockSettings& settings, Item picked)
{
    if (!settings.stayOnTop || !settings.keepBelow)
        return;
    // Only a pick of KEEP_BELOW gives up on top; any other item passed in lets on top win.
    if (picked == Item::KEEP_BELOW)
        settings.stayOnTop = false;
    else
        settings.keepBelow = false;
}

const Setting* SettingOf(Item item)
{
    for (const Setting& setting : kSettings)
        if (setting.Has(item))
            return &setting;
    return nullptr;
}
}  // namespace

void ClockSettings::Pick(Item item)
{
    // A choice takes the item's value, so picking it twice changes nothing; a switch takes the
    // opposite of what it holds.
    if (const Setting* setting = SettingOf(item))
        setting->set(*this, setting->choices ? setting->ValueOf(item) : !setting->get(*this));
    // Needed after the set: with on top in force, picking KEEP_BELOW leaves both on for a moment,
    // and the item tells which one to drop.
    KeepOnTopOrBelow(*this, item);
}

bool ClockSettings::Marked(Item item) const
{
    const Setting* setting = SettingOf(item);
    if (!setting)
        return false;
    const int value = setting->get(*this);
    return setting->choices ? value == setting->ValueOf(item) : value != 0;
}

bool ClockSettings::PlacesWindow(Item item)
{
    return item == Item::STAY_ON_TOP || item == Item::ALL_WORKSPACES || item == Item::KEEP_BELOW;
}

unsigned ClockSettings::Changes(const ClockSettings& before, const ClockSettings& after)
{
    unsigned changes = NO_CHANGE;
    // Rows may share a bit: twelveHour and showSeconds both raise TIME_ROW, which is set once even
    // when both differ.
    for (const Setting& setting : kSettings)
        if (setting.get(before) != setting.get(after))
            changes |= setting.change;
    for (const auto& text : kTexts)
        if (before.*text.field != after.*text.field)
            changes |= text.change;
    return changes;
}

void ClockSettings::Read(const KeyReader& read)
{
    for (const Setting& setting : kSettings)
        if (const std::optional<long> stored = read(setting.key))
            setting.set(*this, setting.FromFile(*stored));
    // Must wait until all keys are read, as the two switches are stored apart. A key that is
    // absent keeps the field's value, so a file that only turns KeepBelow on, read over the
    // defaults, still ends on top.
    KeepOnTopOrBelow(*this, Item::STAY_ON_TOP);
}

bool ClockSettings::Write(const KeyWriter& write, const PlaceWriter& writePlace) const
{
    int written = 0;
    for (const Setting& setting : kSettings)
    {
        // The count before the increment is the row's index, so the place goes out just before the
        // fourth row, AllWorkspaces. A new row put among the first three would shift where the
        // place is kept.
        if (written++ == kKeysBeforePlace && writePlace && !writePlace())
            return false;
        if (!write(setting.key, setting.get(*this)))
            return false;
    }
    return true;
}

void ClockSettings::ReadTexts(const TextReader& read)
{
    // Texts are taken as stored, without any check; an empty one replaces the old value too.
    for (const auto& text : kTexts)
        if (const std::optional<std::string> stored = read(text.key))
            this->*text.field = *stored;
}

bool ClockSettings::WriteTexts(const TextWriter& write) const
{
    for (const auto& text : kTexts)
        if (!write(text.key, this->*text.field))
            return false;
    return true;
}
