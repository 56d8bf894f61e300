/*
 * Checks the clock's settings as plain values: what picking a menu item changes, which items then
 * carry a mark, and how the values go to and from a file. No real file is used: Write hands keys
 * and numbers to a callback that may refuse, and Read asks a callback for a key and gets either a
 * number or nothing. Marks and Written turn a settings object into lists, so that many values can
 * be compared at once. On top and keep below exclude each other both when picked and when read.
 */
#include "common/logic/ClockSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Item = ClockSettings::Item;

// Marks answers in this order, so the rows of ones and zeros in the tests follow it: three frames,
// three window places, three date orders, then two switches of the time row. The chime,
// click-through and opacity items are not here and have tests of their own.
const Item kItems[] = {Item::FRAME_MOVABLE, Item::FRAME_STANDARD, Item::FRAME_NONE,
                       Item::STAY_ON_TOP,   Item::ALL_WORKSPACES, Item::KEEP_BELOW,
                       Item::DATE_DMY,      Item::DATE_MDY,       Item::DATE_YMD,
                       Item::TWELVE_HOUR,   Item::SHOW_SECONDS};

std::vector<bool> Marks(const ClockSettings& settings)
{
    std::vector<bool> marks;
    for (Item item : kItems)
        marks.push_back(settings.Marked(item));
    return marks;
}

std::vector<std::pair<std::string, long>> Written(const ClockSettings& settings)
{
    std::vector<std::pair<std::string, long>> written;
    // Returning true tells Write to go on; a false would end it early and leave the list short.
    EXPECT_TRUE(settings.Write([&](const char* key, long value) {
        written.emplace_back(key, value);
        return true;
    }));
    return written;
}
}  // namespace

TEST(ClockSettings, FirstValuesAreTheFactoryOnes)
{
    const ClockSettings settings;
    EXPECT_TRUE(settings.stayOnTop);
    EXPECT_EQ(FRAME_MOVABLE, settings.frameStyle);
    EXPECT_EQ(DATE_DMY, settings.dateFormat);
    EXPECT_TRUE(settings.allWorkspaces);
    EXPECT_FALSE(settings.keepBelow);
    EXPECT_FALSE(settings.twelveHour);
    EXPECT_TRUE(settings.showSeconds);
    EXPECT_EQ((std::vector<bool>{1, 0, 0, 1, 1, 0, 1, 0, 0, 0, 1}), Marks(settings));
}

TEST(ClockSettings, EachItemSetsItsOwnSettingAndShowsItsMark)
{
    // The values run in the order on top, frame, date order, all workspaces, below, twelve-hour,
    // seconds. Those left off keep their first values, so {true, FRAME_MOVABLE, DATE_MDY} still
    // expects all workspaces and seconds to be on.
    const struct
    {
        Item item;
        ClockSettings after;  // from {true, FRAME_MOVABLE, DATE_DMY}
    } cases[] = {
        {Item::FRAME_MOVABLE, {true, FRAME_MOVABLE, DATE_DMY}},
        {Item::FRAME_STANDARD, {true, FRAME_STANDARD, DATE_DMY}},
        {Item::FRAME_NONE, {true, FRAME_NONE, DATE_DMY}},
        {Item::STAY_ON_TOP, {false, FRAME_MOVABLE, DATE_DMY}},
        {Item::ALL_WORKSPACES, {true, FRAME_MOVABLE, DATE_DMY, false, false}},
        // Below turns on top off.
        {Item::KEEP_BELOW, {false, FRAME_MOVABLE, DATE_DMY, true, true}},
        {Item::DATE_DMY, {true, FRAME_MOVABLE, DATE_DMY}},
        {Item::DATE_MDY, {true, FRAME_MOVABLE, DATE_MDY}},
        {Item::DATE_YMD, {true, FRAME_MOVABLE, DATE_YMD}},
        {Item::TWELVE_HOUR, {true, FRAME_MOVABLE, DATE_DMY, true, false, true, true}},
        {Item::SHOW_SECONDS, {true, FRAME_MOVABLE, DATE_DMY, true, false, false, false}},
    };
    for (const auto& c : cases)
    {
        ClockSettings settings;
        // Each case starts from the first values, so on top, all workspaces and seconds, which
        // begin on, lose their mark when picked, while keep below and twelve-hour gain theirs.
        settings.Pick(c.item);
        EXPECT_EQ(c.after.stayOnTop, settings.stayOnTop) << static_cast<int>(c.item);
        EXPECT_EQ(c.after.frameStyle, settings.frameStyle) << static_cast<int>(c.item);
        EXPECT_EQ(c.after.dateFormat, settings.dateFormat) << static_cast<int>(c.item);
        EXPECT_EQ(c.after.allWorkspaces, settings.allWorkspaces) << static_cast<int>(c.item);
        EXPECT_EQ(c.after.keepBelow, settings.keepBelow) << static_cast<int>(c.item);
        EXPECT_EQ(c.after.twelveHour, settings.twelveHour) << static_cast<int>(c.item);
        EXPECT_EQ(c.after.showSeconds, settings.showSeconds) << static_cast<int>(c.item);
        // A choice's item is marked once picked; a switch shows its new state.
        EXPECT_EQ(c.item != Item::STAY_ON_TOP && c.item != Item::ALL_WORKSPACES &&
                      c.item != Item::SHOW_SECONDS,
                  settings.Marked(c.item));
    }
    // A switch turns over each time; a choice picked again stays.
    ClockSettings settings;
    settings.Pick(Item::STAY_ON_TOP);
    settings.Pick(Item::STAY_ON_TOP);
    settings.Pick(Item::FRAME_NONE);
    settings.Pick(Item::FRAME_NONE);
    settings.Pick(Item::TWELVE_HOUR);
    settings.Pick(Item::TWELVE_HOUR);
    settings.Pick(Item::SHOW_SECONDS);
    // Two picks bring on top and the twelve-hour clock back to where they began, while the single
    // pick leaves seconds off.
    EXPECT_EQ((std::vector<bool>{0, 0, 1, 1, 1, 0, 1, 0, 0, 0, 0}), Marks(settings));
}

TEST(ClockSettings, OnTopAndBelowTurnEachOtherOffAndNeverBothOn)
{
    // Picking the one that is off turns it on and the other off; picking the one that is on only
    // turns it off, so both can be off.
    const struct
    {
        bool onTop, below;  // before
        Item picked;
        bool onTopAfter, belowAfter;
    } cases[] = {
        {true, false, Item::KEEP_BELOW, false, true},
        {false, true, Item::STAY_ON_TOP, true, false},
        {false, true, Item::KEEP_BELOW, false, false},
        {true, false, Item::STAY_ON_TOP, false, false},
        {false, false, Item::KEEP_BELOW, false, true},
        {false, false, Item::STAY_ON_TOP, true, false},
        // Neither is touched by the others.
        {false, true, Item::ALL_WORKSPACES, false, true},
        {false, true, Item::FRAME_NONE, false, true},
    };
    for (const auto& c : cases)
    {
        ClockSettings settings;
        // Set directly rather than by picks, so the starting state does not depend on the rule
        // being tested.
        settings.stayOnTop = c.onTop;
        settings.keepBelow = c.below;
        settings.Pick(c.picked);
        EXPECT_EQ(c.onTopAfter, settings.stayOnTop) << static_cast<int>(c.picked);
        EXPECT_EQ(c.belowAfter, settings.keepBelow) << static_cast<int>(c.picked);
        EXPECT_EQ(c.onTopAfter, settings.Marked(Item::STAY_ON_TOP));
        EXPECT_EQ(c.belowAfter, settings.Marked(Item::KEEP_BELOW));
    }
}

TEST(ClockSettings, FileKeysAreWrittenInTheirOrder)
{
    // The chime, click-through and opacity are left out here, so they are written with their first
    // values 0, 0 and 100. The frame and date order go out as their numbers, 2 for none and 1 for
    // month first.
    const ClockSettings settings{false, FRAME_NONE, DATE_MDY, false, true, true, false};
    const std::vector<std::pair<std::string, long>> expected = {
        {"INIT/AlwaysOnTop", 0},   {"INIT/SmallFrame", 2}, {"INIT/DateFormat", 1},
        {"INIT/AllWorkspaces", 0}, {"INIT/KeepBelow", 1},  {"INIT/TwelveHour", 1},
        {"INIT/ShowSeconds", 0},   {"INIT/HourlyChime", 0},
        {"INIT/ClickThrough", 0},  {"INIT/Opacity", 100}};
    EXPECT_EQ(expected, Written(settings));

    // The window's place goes where the file has always kept it.
    std::vector<std::string> keys;
    // The second callback is called once, between the date format and the workspaces key, and can
    // end the writing just as the first can.
    EXPECT_TRUE(settings.Write(
        [&](const char* key, long) {
            keys.push_back(key);
            return true;
        },
        [&] {
            keys.push_back("place");
            return true;
        }));
    EXPECT_EQ((std::vector<std::string>{"INIT/AlwaysOnTop", "INIT/SmallFrame", "INIT/DateFormat",
                                        "place", "INIT/AllWorkspaces", "INIT/KeepBelow",
                                        "INIT/TwelveHour", "INIT/ShowSeconds",
                                        "INIT/HourlyChime", "INIT/ClickThrough", "INIT/Opacity"}),
              keys);
    // A failed place ends the writing too.
    keys.clear();
    EXPECT_FALSE(settings.Write(
        [&](const char* key, long) {
            keys.push_back(key);
            return true;
        },
        [] { return false; }));
    EXPECT_EQ(3u, keys.size());
}

TEST(ClockSettings, AFailedWriteEndsTheWriting)
{
    for (int failing = 0; failing < 7; ++failing)
    {
        int tried = 0;
        // tried++ yields the number of calls made before this one. With failing at 2, calls 0 and
        // 1 succeed, call 2 is refused and no other may follow, which leaves tried at 3.
        const bool written = ClockSettings().Write([&](const char*, long) { return tried++ != failing; });
        EXPECT_FALSE(written) << failing;
        EXPECT_EQ(failing + 1, tried);
    }
}

TEST(ClockSettings, ReadKeepsAbsentKeysClampsChoicesAndTakesAnyNumberForASwitch)
{
    // Frame and date order are clamped to 0..2, so 9 gives no frame and -1 gives day first. A
    // switch is on for any number but 0, negative ones included. The largest long has to be
    // clamped while still a long: cut down to a narrower int first, it would usually become -1 and
    // land at the wrong end of the range.
    const struct
    {
        std::map<std::string, long> file;
        ClockSettings expected;  // read over {false, FRAME_STANDARD, DATE_YMD}
    } cases[] = {
        {{}, {false, FRAME_STANDARD, DATE_YMD}},
        {{{"INIT/AlwaysOnTop", 1}, {"INIT/SmallFrame", 0}, {"INIT/DateFormat", 1}},
         {true, FRAME_MOVABLE, DATE_MDY}},
        {{{"INIT/AlwaysOnTop", -7}, {"INIT/SmallFrame", 9}, {"INIT/DateFormat", -1}},
         {true, FRAME_NONE, DATE_DMY}},
        {{{"INIT/AlwaysOnTop", 0}}, {false, FRAME_STANDARD, DATE_YMD}},
        {{{"INIT/SmallFrame", std::numeric_limits<long>::max()}}, {false, FRAME_NONE, DATE_YMD}},
        {{{"INIT/AllWorkspaces", 0}, {"INIT/KeepBelow", 7}}, {false, FRAME_STANDARD, DATE_YMD, false, true}},
        {{{"INIT/AllWorkspaces", -2}, {"INIT/KeepBelow", 0}}, {false, FRAME_STANDARD, DATE_YMD, true, false}},
        // Both on top and below: on top wins.
        {{{"INIT/AlwaysOnTop", 1}, {"INIT/KeepBelow", 1}}, {true, FRAME_STANDARD, DATE_YMD, true, false}},
        // An older file, without the time row's keys: 24 hours with seconds.
        {{{"INIT/AlwaysOnTop", 1}, {"INIT/SmallFrame", 0}, {"INIT/DateFormat", 1},
          {"INIT/AllWorkspaces", 1}, {"INIT/KeepBelow", 0}},
         {true, FRAME_MOVABLE, DATE_MDY, true, false, false, true}},
        {{{"INIT/TwelveHour", 1}, {"INIT/ShowSeconds", 0}},
         {false, FRAME_STANDARD, DATE_YMD, true, false, true, false}},
        {{{"INIT/TwelveHour", -3}, {"INIT/ShowSeconds", 2}},
         {false, FRAME_STANDARD, DATE_YMD, true, false, true, true}},
    };
    for (const auto& c : cases)
    {
        // The start differs from the first values in on top, frame and date order, so an absent
        // key shows as kept and not as reset.
        ClockSettings settings{false, FRAME_STANDARD, DATE_YMD};
        settings.Read([&](const char* key) -> std::optional<long> {
            const auto found = c.file.find(key);
            if (found == c.file.end())
                return std::nullopt;
            return found->second;
        });
        EXPECT_EQ(c.expected.stayOnTop, settings.stayOnTop);
        EXPECT_EQ(c.expected.frameStyle, settings.frameStyle);
        EXPECT_EQ(c.expected.dateFormat, settings.dateFormat);
        EXPECT_EQ(c.expected.allWorkspaces, settings.allWorkspaces);
        EXPECT_EQ(c.expected.keepBelow, settings.keepBelow);
        EXPECT_EQ(c.expected.twelveHour, settings.twelveHour);
        EXPECT_EQ(c.expected.showSeconds, settings.showSeconds);
    }
}

TEST(ClockSettings, WhatIsWrittenReadsBackTheSame)
{
    for (const ClockSettings& saved : {ClockSettings{false, FRAME_NONE, DATE_MDY, false, true},
                                       ClockSettings{true, FRAME_STANDARD, DATE_YMD},
                                       ClockSettings{true, FRAME_MOVABLE, DATE_DMY, true, false,
                                                     true, false}})
    {
        std::map<std::string, long> file;
        for (const auto& [key, value] : Written(saved))
            file[key] = value;
        ClockSettings loaded;
        // at throws for a key that is not in the map, so this also holds Read to asking only for
        // keys that Write puts out.
        loaded.Read([&](const char* key) -> std::optional<long> { return file.at(key); });
        EXPECT_EQ(Marks(saved), Marks(loaded));
    }
}

TEST(ClockSettings, HourlyChimeIsAnOffSwitchKeptUnderItsOwnKey)
{
    ClockSettings settings;
    EXPECT_FALSE(settings.hourlyChime);
    EXPECT_FALSE(settings.Marked(Item::HOURLY_CHIME));
    settings.Pick(Item::HOURLY_CHIME);
    EXPECT_TRUE(settings.hourlyChime);
    EXPECT_TRUE(settings.Marked(Item::HOURLY_CHIME));
    EXPECT_FALSE(ClockSettings::PlacesWindow(Item::HOURLY_CHIME));
    // Nothing else moves.
    const ClockSettings factory;
    EXPECT_EQ(factory.stayOnTop, settings.stayOnTop);
    EXPECT_EQ(factory.keepBelow, settings.keepBelow);
    const auto written = Written(settings);
    EXPECT_NE(written.end(), std::find(written.begin(), written.end(),
                                       std::pair<std::string, long>{"INIT/HourlyChime", 1}));

    for (const auto& [stored, on] : {std::pair<long, bool>{0, false}, {1, true}, {7, true}, {-1, true}})
    {
        ClockSettings read;
        // stored is copied into a new variable because, before C++20, a lambda cannot capture a
        // structured binding by name.
        read.Read([stored = stored](const char* key) -> std::optional<long> {
            if (std::string(key) == "INIT/HourlyChime")
                return stored;
            return std::nullopt;
        });
        EXPECT_EQ(on, read.hourlyChime) << stored;
    }
}

TEST(ClockSettings, ClickThroughTurnsOverAndOpacityIsOneOfItsFourLevels)
{
    ClockSettings settings;
    EXPECT_FALSE(settings.clickThrough);
    EXPECT_EQ(100, settings.opacity);
    // The steps run one after another on the same object, so each row gives the state so far:
    // click-through stays on while opacity goes from 100 to 70 to 50, and turning it off leaves
    // the 50 in place.
    const struct
    {
        Item picked;
        bool clickThrough;
        int opacity;
    } steps[] = {
        {Item::CLICK_THROUGH, true, 100}, {Item::OPACITY_70, true, 70},
        {Item::OPACITY_50, true, 50},     {Item::CLICK_THROUGH, false, 50},
        {Item::OPACITY_85, false, 85},    {Item::OPACITY_100, false, 100},
    };
    // Has to be in the order of kOpacities, 100 down to 50, because the loop below pairs the two
    // by index.
    const Item levels[] = {Item::OPACITY_100, Item::OPACITY_85, Item::OPACITY_70, Item::OPACITY_50};
    for (const auto& step : steps)
    {
        settings.Pick(step.picked);
        EXPECT_EQ(step.clickThrough, settings.clickThrough) << static_cast<int>(step.picked);
        EXPECT_EQ(step.opacity, settings.opacity) << static_cast<int>(step.picked);
        EXPECT_EQ(step.clickThrough, settings.Marked(Item::CLICK_THROUGH));
        // Exactly the level in force is marked.
        for (size_t i = 0; i < std::size(levels); ++i)
            EXPECT_EQ(ClockSettings::kOpacities[i] == step.opacity, settings.Marked(levels[i]))
                << static_cast<int>(step.picked) << " level " << i;
        // Neither touches the other settings.
        EXPECT_TRUE(settings.stayOnTop);
        EXPECT_EQ(FRAME_MOVABLE, settings.frameStyle);
    }
}

TEST(ClockSettings, ReadTakesTheNearestOpacityLevelAndAnyNumberForClickThrough)
{
    // The change from one level to the next lies halfway: 93 is 7 from 100 and 8 from 85, so it
    // becomes 100, while 92 becomes 85. A tie goes up: 60 is 10 from both 50 and 70 and becomes
    // 70. Numbers beyond the ends take the end level, and for the smallest long a plain 100 -
    // stored would overflow.
    const struct
    {
        long stored;
        int opacity;
    } cases[] = {
        {100, 100}, {85, 85},  {70, 70},  {50, 50},  {101, 100}, {255, 100}, {93, 100},
        {92, 85},   {78, 85},  {77, 70},  {61, 70},  {60, 70},   {59, 50},   {0, 50},
        {-40, 50},  {std::numeric_limits<long>::max(), 100}, {std::numeric_limits<long>::min(), 50},
    };
    for (const auto& c : cases)
    {
        ClockSettings settings;
        // Not the first value 100, so a stored 100 or 101 shows that the number was really taken.
        settings.opacity = 70;
        settings.Read([&](const char* key) -> std::optional<long> {
            if (std::string(key) == "INIT/Opacity")
                return c.stored;
            return std::nullopt;
        });
        EXPECT_EQ(c.opacity, settings.opacity) << c.stored;
    }
    for (const long stored : {1L, -1L, 7L})
    {
        ClockSettings settings;
        settings.Read([&](const char* key) -> std::optional<long> {
            // The number is wrapped by hand because long and std::nullopt have no common type for
            // the conditional operator.
            return std::string(key) == "INIT/ClickThrough" ? std::optional<long>(stored) : std::nullopt;
        });
        EXPECT_TRUE(settings.clickThrough) << stored;
        EXPECT_EQ(100, settings.opacity) << "an absent key keeps the value";
    }
    // And they read back as written.
    ClockSettings saved;
    // Marks leaves out click-through and opacity, so their way through the file and back is
    // checked here by value.
    saved.clickThrough = true;
    saved.opacity = 85;
    std::map<std::string, long> file;
    for (const auto& [key, value] : Written(saved))
        file[key] = value;
    ClockSettings loaded;
    loaded.Read([&](const char* key) -> std::optional<long> { return file.at(key); });
    EXPECT_TRUE(loaded.clickThrough);
    EXPECT_EQ(85, loaded.opacity);
}
