#pragma once

#include "display/logic/DateFormat.h"

#include <functional>
#include <optional>
#include <string>

// Stored as a plain integer in the preferences file: the numbers are fixed.
enum FrameStyle : int
{
    FRAME_MOVABLE = 0,   // title bar and sizing border
    FRAME_STANDARD = 1,  // sizing border, no title bar
    FRAME_NONE = 2       // thin border, not sizable
};

// The user's clock settings, held by the clock's ClockState. Each setting has one
// home: its first value here, and in ClockSettings.cpp its key in the
// preferences file, its clamping and the menu items that set and show it.
struct ClockSettings
{
    bool stayOnTop = true;
    FrameStyle frameStyle = FRAME_MOVABLE;
    DateFormat dateFormat = DATE_DMY;
    // A clock that floats above every window on one workspace only looks
    // closed to its user everywhere else.
    bool allWorkspaces = true;
    // Never together with stayOnTop: picking one turns the other off.
    bool keepBelow = false;
    // Hours 12, 1 to 11 with a lamp for the afternoon, rather than 0 to 23.
    bool twelveHour = false;
    // Off, the time row is hours and minutes and the face changes once a minute.
    bool showSeconds = true;
    // The clock's zone, an IANA name ("Asia/Tokyo"); empty for the system's,
    // which the clock then follows through its changes. Kept as the file
    // gave it, even when the system does not know it.
    std::string timeZone;
    // What the user calls the clock ("Tokyo office"); empty for none.
    std::string clockName;

    // A short sound at every full hour.
    bool hourlyChime = false;
    // Clicks, wheel turns and drags pass to whatever lies beneath the clock.
    bool clickThrough = false;
    // How much the clock hides what lies beneath it, in percent: one of
    // kOpacities.
    int opacity = 100;
    static constexpr int kOpacities[] = {100, 85, 70, 50};

    // The menu items that change a setting, alike in every menu that offers
    // them: a radio item for each value of a choice (its values in order), a
    // check item for each switch.
    enum class Item : int
    {
        FRAME_MOVABLE,
        FRAME_STANDARD,
        FRAME_NONE,
        STAY_ON_TOP,
        ALL_WORKSPACES,
        KEEP_BELOW,
        DATE_DMY,
        DATE_MDY,
        DATE_YMD,
        // How the time row reads.
        TWELVE_HOUR,
        SHOW_SECONDS,
        // Timers and alarms
        HOURLY_CHIME,
        // See-through
        CLICK_THROUGH,
        OPACITY_100,
        OPACITY_85,
        OPACITY_70,
        OPACITY_50,
    };
    // Counted up to the last item: one added after it moves this too. The
    // command table gives each its row.
    static constexpr int kItems = static_cast<int>(Item::OPACITY_50) + 1;

    // A choice's item takes its value; a switch's item turns it over.
    // Always on top and keep below each turn the other off.
    void Pick(Item item);
    // Whether the item shows its mark.
    bool Marked(Item item) const;
    // Whether the item asks the window manager where to keep the window:
    // above or below the others, or on every workspace.
    static bool PlacesWindow(Item item);

    // What a change of settings asks of the clock's window, a bit each.
    enum Change : unsigned
    {
        NO_CHANGE = 0,
        WINDOW_PLACE = 1u << 0,  // above, below, on every workspace
        FRAME_STYLE = 1u << 1,
        DATE_ROW = 1u << 2,
        TIME_ROW = 1u << 3,  // its width, so the rows are fitted again
        NAMING = 1u << 4,    // the zone and the name
        CHIME = 1u << 5,
        SEE_THROUGH = 1u << 6,
        EVERY_CHANGE = (1u << 7) - 1
    };
    // What differs between two sets of settings.
    static unsigned Changes(const ClockSettings& before, const ClockSettings& after);

    // The preferences file, key by key in the file's order. A reader gives
    // the stored number, or nothing when the key is absent or unreadable.
    using KeyReader = std::function<std::optional<long>(const char* key)>;
    using KeyWriter = std::function<bool(const char* key, long value)>;
    // Settings whose key gives nothing keep their value; choices out of
    // range are brought to the nearest value (an opacity to the nearest of
    // kOpacities), any number but 0 turns a switch on. A file with both on top and below loads as on top.
    void Read(const KeyReader& read);
    // False at the first write that fails; the rest are not tried. The
    // window's place, when given, is written where the file keeps it: after
    // the first three keys, before the ones added since.
    using PlaceWriter = std::function<bool()>;
    bool Write(const KeyWriter& write, const PlaceWriter& writePlace = nullptr) const;

    // The settings that are texts, kept after all the numbers in the file.
    using TextReader = std::function<std::optional<std::string>(const char* key)>;
    using TextWriter = std::function<bool(const char* key, const std::string& value)>;
    void ReadTexts(const TextReader& read);
    bool WriteTexts(const TextWriter& write) const;
};
