#include "common/logic/ClockState.h"

#include <gtest/gtest.h>

namespace
{
using Item = ClockSettings::Item;

// What each menu item asks of the window, from the factory settings.
TEST(ClockState, EachItemTellsTheWindowWhatItChanged)
{
    const struct
    {
        Item item;
        unsigned changes;
    } cases[] = {
        {Item::FRAME_MOVABLE, ClockSettings::NO_CHANGE},  // already so
        {Item::FRAME_STANDARD, ClockSettings::FRAME_STYLE},
        {Item::FRAME_NONE, ClockSettings::FRAME_STYLE},
        {Item::STAY_ON_TOP, ClockSettings::WINDOW_PLACE},
        {Item::ALL_WORKSPACES, ClockSettings::WINDOW_PLACE},
        // Turns on top off as well: still the window's place alone.
        {Item::KEEP_BELOW, ClockSettings::WINDOW_PLACE},
        {Item::DATE_DMY, ClockSettings::NO_CHANGE},
        {Item::DATE_MDY, ClockSettings::DATE_ROW},
        {Item::DATE_YMD, ClockSettings::DATE_ROW},
        {Item::TWELVE_HOUR, ClockSettings::TIME_ROW},
        {Item::SHOW_SECONDS, ClockSettings::TIME_ROW},
        {Item::HOURLY_CHIME, ClockSettings::CHIME},
        {Item::CLICK_THROUGH, ClockSettings::SEE_THROUGH},
        {Item::OPACITY_100, ClockSettings::NO_CHANGE},
        {Item::OPACITY_70, ClockSettings::SEE_THROUGH},
    };
    for (const auto& c : cases)
    {
        ClockState state;
        state.Pick(c.item);
        EXPECT_EQ(c.changes, state.Pending()) << static_cast<int>(c.item);
        EXPECT_EQ(c.changes, state.Take());
        EXPECT_EQ(ClockSettings::NO_CHANGE, state.Pending()) << "taken once";
    }
}

TEST(ClockState, ChangesGatherUntilTakenAndAChangeBackStillCounts)
{
    ClockState state;
    state.Pick(Item::FRAME_NONE);
    state.Pick(Item::DATE_YMD);
    // The window may already show the first: it applies it again.
    state.Pick(Item::FRAME_MOVABLE);
    EXPECT_EQ(ClockSettings::FRAME_STYLE | ClockSettings::DATE_ROW, state.Pending());

    // Taking some leaves the rest for later.
    EXPECT_EQ(ClockSettings::FRAME_STYLE, state.Take(ClockSettings::FRAME_STYLE | ClockSettings::CHIME));
    EXPECT_EQ(ClockSettings::DATE_ROW, state.Take());
}

TEST(ClockState, SetTellsWhatDiffersAndRenewTellsEverything)
{
    ClockState state;
    ClockSettings named = state.Settings();
    named.timeZone = "Asia/Tokyo";
    state.Set(named);
    EXPECT_EQ(ClockSettings::NAMING, state.Take());
    named.clockName = "Tokyo office";
    named.opacity = 50;
    state.Set(named);
    EXPECT_EQ(ClockSettings::NAMING | ClockSettings::SEE_THROUGH, state.Take());

    state.Set(named);
    EXPECT_EQ(ClockSettings::NO_CHANGE, state.Take()) << "the same settings change nothing";

    // A reload or a reset restyles and refits the window even to the
    // settings it has.
    state.Renew(named);
    EXPECT_EQ(ClockSettings::EVERY_CHANGE, state.Take());
    EXPECT_EQ("Tokyo office", state.Settings().clockName);
}

TEST(ClockState, EverySettingOfTheFileReportsAChange)
{
    // A setting left out of the changes would never reach the window.
    ClockSettings changed;
    changed.Read([](const char*) { return std::optional<long>(7); });
    changed.ReadTexts([](const char*) { return std::optional<std::string>("x"); });
    changed.stayOnTop = false;  // read as on top, as the file's first key
    const unsigned all = ClockSettings::Changes(ClockSettings(), changed);
    EXPECT_EQ(ClockSettings::EVERY_CHANGE, all);
}
}  // namespace
