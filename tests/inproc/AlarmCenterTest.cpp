/*
 * Drives an AlarmCenter through Load and Tick on two clocks that the tests move by hand, so
 * nothing waits for real time. Alarms follow the wall clock and the countdown timer follows the
 * steady one, and a change shows once Tick has run. What the center would save or announce is
 * collected in lists, and the tests compare these, the summary text and the state of the rings.
 */
#include "AlarmCenterTestAccess.h"
#include "WxTestSupport.h"

#include "alarms/AlarmCenter.h"

#include <gtest/gtest.h>

#include <wx/frame.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
using namespace std::chrono_literals;

// An alarm center on clocks the test moves, in UTC, keeping its alarms and
// notices in lists.
struct AlarmCenterTest : testing::Test
{
    // Wednesday 16 December 2026, 06:00 UTC.
    time_t wall = 1797400800;
    // Apart from the wall clock: moving this one runs the countdown and leaves the alarms where
    // they are.
    TimerState::Clock::time_point boot = TimerState::Clock::time_point(1000s);
    // One entry for each time the center saves, holding all the lines of that save.
    std::vector<std::vector<std::string>> kept;
    std::vector<wxString> notices;
    wxFrame* owner = nullptr;
    std::unique_ptr<AlarmCenter> center;
    std::string oldZone;
    bool hadZone = false;

    void SetUp() override
    {
        // The zone belongs to the whole process, so its old value, or its absence, is remembered
        // for TearDown.
        hadZone = std::getenv("TZ") != nullptr;
        oldZone = hadZone ? std::getenv("TZ") : "";
        setenv("TZ", "UTC", 1);
        // The C library keeps the zone it has read; tzset makes it take up the new one.
        tzset();
        owner = new wxFrame(nullptr, wxID_ANY, "owner");
        center = std::make_unique<AlarmCenter>(
            owner,
            [this](const std::vector<std::string>& lines, time_t) {
                kept.push_back(lines);
                return true;
            },
            [this](const wxString& title, const wxString& message) {
                notices.push_back(title + ": " + message);
            },
            [this] { return wall; }, [this] { return boot; });
    }
    void TearDown() override
    {
        // The center was given the owner window and goes first.
        center.reset();
        owner->Destroy();
        wxtest::Pump(20);
        if (hadZone)
            setenv("TZ", oldZone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
};

TEST_F(AlarmCenterTest, SummaryTellsTheTimeLeftAndTheNextAlarm)
{
    center->Load({"07:30 Mon,Tue,Wed,Thu,Fri on Up", "05:00 once off Early"}, wall - 60);
    // True means that there is something new to show; a second Tick at the same time returns
    // false.
    EXPECT_TRUE(center->Tick());
    EXPECT_EQ("Next alarm: Wed 07:30 Up", center->Summary());
    EXPECT_FALSE(center->Tick()) << "nothing changed";

    TimerState& timer = AlarmCenterTestAccess::Timer(*center);
    timer.SetDuration(90);
    timer.Start();
    // 90 seconds less 10 leave 80, shown as 00:01:20.
    boot += 10s;
    EXPECT_TRUE(center->Tick());
    EXPECT_EQ("Timer: 00:01:20 left\nNext alarm: Wed 07:30 Up", center->Summary());
    timer.Pause();
    EXPECT_TRUE(center->Tick());
    EXPECT_EQ("Timer paused: 00:01:20 left\nNext alarm: Wed 07:30 Up", center->Summary());
    EXPECT_TRUE(kept.empty()) << "showing writes nothing";
}

TEST_F(AlarmCenterTest, TimerEndRingsAndItsStateShows)
{
    center->Load({}, -1);
    TimerState& timer = AlarmCenterTestAccess::Timer(*center);
    timer.SetDuration(5);
    timer.Start();
    boot += 4s;
    center->Tick();
    EXPECT_FALSE(AlarmCenterTestAccess::TimerRings(*center));
    // Exactly at the fifth second the timer is over, not one Tick later.
    boot += 1s;
    center->Tick();
    EXPECT_TRUE(AlarmCenterTestAccess::TimerRings(*center));
    EXPECT_EQ("Timer finished", center->Summary());
}

TEST_F(AlarmCenterTest, UnreadableLinesGiveOneNoticeAndGoBackIntoTheFile)
{
    center->Load({"banana", "06:01 once on Tea", "07:00 Funday on"}, wall - 60);
    ASSERT_EQ(1u, notices.size());
    EXPECT_NE(wxString::npos, notices[0].find("2 alarms")) << notices[0];
    center->Tick();
    EXPECT_TRUE(kept.empty());
    // The one-time alarm rings and switches itself off: the file is
    // written, the unreadable lines with it.
    wall += 60;
    // At 06:01 the alarm is due. It comes back as "off", ahead of the two lines that could not be
    // read.
    center->Tick();
    EXPECT_EQ(1u, AlarmCenterTestAccess::AlarmsRinging(*center));
    ASSERT_EQ(1u, kept.size());
    EXPECT_EQ((std::vector<std::string>{"06:01 once off Tea", "banana", "07:00 Funday on"}), kept[0]);
    EXPECT_EQ(1u, notices.size());
}

TEST_F(AlarmCenterTest, AlarmsMissedWhileTheClockWasNotRunning)
{
    // Last checked at 02:00; one rang at 03:00, one a few minutes ago.
    center->Load({"03:00 Mon,Tue,Wed,Thu,Fri,Sat,Sun on Night", "05:55 Mon,Tue,Wed,Thu,Fri,Sat,Sun on Late"},
                 wall - 4 * 3600);
    // At 06:00 the first alarm is three hours late and is only reported, while the second is five
    // minutes late and still rings.
    center->Tick();
    ASSERT_EQ(1u, notices.size());
    EXPECT_NE(wxString::npos, notices[0].find("Missed alarms")) << notices[0];
    EXPECT_NE(wxString::npos, notices[0].find("Wed 03:00 Night")) << notices[0];
    EXPECT_EQ(wxString::npos, notices[0].find("Late")) << notices[0];
    // The recent one rings late instead.
    EXPECT_EQ(1u, AlarmCenterTestAccess::AlarmsRinging(*center));
}
}  // namespace
