/*
 * Checks the stopwatch's counting and its tubes without waiting for real time: the state object
 * reads its clock through a function that returns a time the test sets. A test presses, moves the
 * time on and compares the reading, which in a running stopwatch changes when Tick is called. The
 * tables cover every press in every state, rounding, laps and sleep. The tube tests at the end
 * need no clock; they pass a Reading and a layout to StopwatchTubes and check positions and
 * glyphs.
 */
#include "stopwatch/logic/StopwatchState.h"
#include "stopwatch/logic/StopwatchTubes.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace std::chrono_literals;
using Clock = StopwatchState::Clock;

// A stopwatch on a clock the test moves by hand.
struct Fixture
{
    // Declared before sw, so it has its value before the function that reads it exists. The lambda
    // holds this, so a fixture has to stay where it was made.
    Clock::time_point now = Clock::time_point(100s);
    StopwatchState sw{[this] { return now; }};

    std::string Text() const { return sw.GetReading().Text(); }
};

enum Press
{
    START,
    PAUSE,
    CLEAR,
    HALT
};

bool Do(StopwatchState& sw, Press p)
{
    switch (p)
    {
        case START: return sw.Start();
        case PAUSE: return sw.Pause();
        case CLEAR: return sw.Clear();
        case HALT: return sw.Halt();
    }
    return false;
}

const char* Name(StopwatchState::State s)
{
    static const char* const names[] = {"cleared", "running", "lap", "halted"};
    return names[s];
}

// Brings a stopwatch to a state: every run starts at 100 s and the state is
// entered at 105 s; the press under test then comes at 107 s.
void Enter(Fixture& f, StopwatchState::State state)
{
    if (state != StopwatchState::CLEARED)
    {
        f.sw.Start();
        f.now += 5s;
        // The tick puts 5 s on the display. Without it the reading would still be the zero from
        // Start, and the RUNNING row that expects 00:00:05.00 after START would fail.
        if (state == StopwatchState::RUNNING)
            f.sw.Tick();
        else if (state == StopwatchState::LAP)
            f.sw.Pause();
        else
            f.sw.Halt();
    }
    // Set outright rather than added to, so the cleared stopwatch, which skipped the 5 s, also
    // meets its press at 107 s.
    f.now = Clock::time_point(107s);
}
}  // namespace

TEST(StopwatchState, EveryPressInEveryState)
{
    using S = StopwatchState;
    const struct
    {
        S::State from;
        Press press;
        S::State to;
        // What the press returns. Start gives false in each row because it leaves the old reading
        // up until the next Tick; Pause or Halt on a halted stopwatch changes nothing and gives
        // false too.
        bool redraw;
        const char* shown;        // the reading right after the press
        // Tells a frozen display from a counting one. From LAP, Start still shows 5 s, then 8 s at
        // 108 s, since the run began at 100 s; from HALTED it goes to 6 s, the 5 s total plus one
        // second from the new start at 107 s.
        const char* secondLater;  // and after one more second and a tick
    } cases[] = {
        {S::CLEARED, START, S::RUNNING, false, "00:00:00.00", "00:00:01.00"},
        {S::CLEARED, PAUSE, S::CLEARED, true, "00:00:00.00", "00:00:00.00"},
        {S::CLEARED, CLEAR, S::CLEARED, true, "00:00:00.00", "00:00:00.00"},
        {S::CLEARED, HALT, S::HALTED, true, "00:00:00.00", "00:00:00.00"},

        {S::RUNNING, START, S::RUNNING, false, "00:00:05.00", "00:00:08.00"},
        {S::RUNNING, PAUSE, S::LAP, true, "00:00:07.00", "00:00:07.00"},
        {S::RUNNING, CLEAR, S::CLEARED, true, "00:00:00.00", "00:00:00.00"},
        {S::RUNNING, HALT, S::HALTED, true, "00:00:07.00", "00:00:07.00"},

        // The lap froze at 5 s; counting went on from the same start.
        {S::LAP, START, S::RUNNING, false, "00:00:05.00", "00:00:08.00"},
        {S::LAP, PAUSE, S::LAP, true, "00:00:07.00", "00:00:07.00"},
        {S::LAP, CLEAR, S::CLEARED, true, "00:00:00.00", "00:00:00.00"},
        {S::LAP, HALT, S::HALTED, true, "00:00:07.00", "00:00:07.00"},

        // Halted at 5 s; the two seconds since are not counted.
        {S::HALTED, START, S::RUNNING, false, "00:00:05.00", "00:00:06.00"},
        {S::HALTED, PAUSE, S::HALTED, false, "00:00:05.00", "00:00:05.00"},
        {S::HALTED, CLEAR, S::CLEARED, true, "00:00:00.00", "00:00:00.00"},
        {S::HALTED, HALT, S::HALTED, false, "00:00:05.00", "00:00:05.00"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(Name(c.from)) + " press " + std::to_string(c.press));
        Fixture f;
        Enter(f, c.from);
        ASSERT_EQ(c.from, f.sw.GetState());
        EXPECT_EQ(c.redraw, Do(f.sw, c.press));
        EXPECT_EQ(c.to, f.sw.GetState());
        EXPECT_EQ(c.to == S::RUNNING, f.sw.Running());
        EXPECT_EQ(c.shown, f.Text());
        f.now += 1s;
        f.sw.Tick();
        EXPECT_EQ(c.secondLater, f.Text());
    }
}

TEST(StopwatchState, ReadingsOfRunsAndTotals)
{
    const struct
    {
        const char* what;
        Clock::time_point start;
        // The wait is the time spent after its press: START 10 s, HALT 5 s, START 3 s, HALT counts
        // 10 + 3 = 13 s. Rounding comes after the sum, so two runs of 1005 ms make 2010 ms and
        // read 2.01; rounding each to 1.01 first would give 2.02.
        std::vector<std::pair<Press, Clock::duration>> steps;  // press, then wait
        // Each row ends in HALT or PAUSE, which take the reading themselves, so the loop needs no
        // Tick. 59996 ms is 5999.6 hundredths, rounds to 6000 and reads 00:01:00.00.
        const char* reading;  // after the last press
    } cases[] = {
        {"rounds 59.996 s up into the next minute", Clock::time_point(100s), {{START, 59996ms}, {HALT, 0s}}, "00:01:00.00"},
        {"1.234 s rounds down", Clock::time_point(100s), {{START, 1234ms}, {HALT, 0s}}, "00:00:01.23"},
        {"1.236 s rounds up", Clock::time_point(100s), {{START, 1236ms}, {HALT, 0s}}, "00:00:01.24"},
        {"a half goes up", Clock::time_point(100s), {{START, 1235ms}, {HALT, 0s}}, "00:00:01.24"},
        {"1.005 s is exact, not 1.00499...", Clock::time_point(100s), {{START, 1005ms}, {HALT, 0s}}, "00:00:01.01"},
        {"just under a half stays down", Clock::time_point(100s), {{START, 1234999999ns}, {HALT, 0s}}, "00:00:01.23"},
        {"the carry reaches the hours", Clock::time_point(100s), {{START, 3599995ms}, {HALT, 0s}}, "01:00:00.00"},
        {"halted time is not counted", Clock::time_point(100s),
         {{START, 10s}, {HALT, 5s}, {START, 3s}, {HALT, 0s}}, "00:00:13.00"},
        {"halves of separate segments add up before rounding", Clock::time_point(100s),
         {{START, 1005ms}, {HALT, 1s}, {START, 1005ms}, {HALT, 0s}}, "00:00:02.01"},
        {"a lap from the same start, then the live display resumes", Clock::time_point(100s),
         {{START, 5s}, {PAUSE, 3s}, {PAUSE, 0s}}, "00:00:08.00"},
        {"a run across midnight (of whatever day the clock counts)",
         Clock::time_point(86400s * 20000 - 10s), {{START, 20s}, {HALT, 0s}}, "00:00:20.00"},
        {"a run of more than a day", Clock::time_point(100s), {{START, 25h + 30min + 1s}, {HALT, 0s}},
         "25:30:01.00"},
        {"a run of more than a hundred hours", Clock::time_point(100s),
         {{START, 123h + 4min + 5060ms}, {PAUSE, 0s}}, "123:04:05.06"},
        {"Halt before any start, then Pause is ignored and Start starts from zero",
         Clock::time_point(100s), {{HALT, 5s}, {PAUSE, 1s}, {START, 2s}, {PAUSE, 0s}}, "00:00:02.00"},
        {"Clear forgets the total", Clock::time_point(100s),
         {{START, 4s}, {HALT, 1s}, {CLEAR, 1s}, {START, 1s}, {HALT, 0s}}, "00:00:01.00"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.now = c.start;
        for (const auto& [press, wait] : c.steps)
        {
            Do(f.sw, press);
            f.now += wait;
        }
        EXPECT_EQ(c.reading, f.Text());
    }
}

TEST(StopwatchState, TickRedrawsOnlyWhenTheReadingChanges)
{
    Fixture f;
    EXPECT_FALSE(f.sw.Tick()) << "not running";
    f.sw.Start();
    f.now += 4ms;
    EXPECT_TRUE(f.sw.Tick()) << "the first tick turns the display live";
    EXPECT_FALSE(f.sw.Tick()) << "still 0.00";
    f.now += 2ms;
    EXPECT_TRUE(f.sw.Tick()) << "0.006 s reads 0.01";
    EXPECT_FALSE(f.sw.Tick());
    // A tick held up for a whole second finds the same hundredths.
    f.now += 1s;
    // 1.006 s reads 1.01 after 0.01, so the whole reading must be compared; the hundredths alone
    // match.
    EXPECT_TRUE(f.sw.Tick());
    EXPECT_EQ("00:00:01.01", f.Text());

    // Resuming from a lap exactly two seconds on: the reading's hundredths
    // are as frozen, but the display must turn live.
    f.sw.Pause();
    f.now += 2s;
    f.sw.Start();
    EXPECT_TRUE(f.sw.Tick());
    EXPECT_EQ("00:00:03.01", f.Text());
}

// A laptop asleep for an hour: the boot clock jumps while no tick comes.
TEST(StopwatchState, AnHourAsleepCountsWhileRunningAndNotWhileHalted)
{
    const struct
    {
        StopwatchState::State asleep;  // entered at 5 s, asleep at 7 s
        const char* onWaking;          // the first tick after waking
        const char* started;           // Start, then a second and a tick
        const char* halted;            // then Halt
    } cases[] = {
        {StopwatchState::RUNNING, "01:00:07.00", "01:00:08.00", "01:00:08.00"},
        // The lap stays as frozen; counting went on behind it, asleep too.
        {StopwatchState::LAP, "00:00:05.00", "01:00:08.00", "01:00:08.00"},
        // Neither the time halted nor the time asleep while halted counts.
        {StopwatchState::HALTED, "00:00:05.00", "00:00:06.00", "00:00:06.00"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(Name(c.asleep));
        Fixture f;
        Enter(f, c.asleep);
        f.now += 1h;
        // Only the running display follows the clock. It was started at 100 s and the clock is now
        // at 3707 s, so 3607 s have passed: 01:00:07.00.
        EXPECT_EQ(c.asleep == StopwatchState::RUNNING, f.sw.Tick());
        EXPECT_EQ(c.onWaking, f.Text());
        EXPECT_EQ(c.asleep, f.sw.GetState());
        f.sw.Start();
        f.now += 1s;
        EXPECT_TRUE(f.sw.Tick());
        EXPECT_EQ(c.started, f.Text());
        // The clock has not moved since the tick, so the reading stays the same, yet Halt still
        // asks for a redraw: the last tube is all lit only while running.
        EXPECT_TRUE(f.sw.Halt());
        EXPECT_EQ(c.halted, f.Text());
    }
}

TEST(StopwatchTubes, ElevenCellsAtTheMinimumWidth)
{
    // 236 / 420 of the 45 x 64 tubes and 20-pixel lamps.
    const TubeLayout layout = StopwatchTubes::Layout(236, 45, 20, 64);
    // Eight tubes of 45 and three lamps of 20 make the 420. 45 * 236 / 420 is 25.3 and 20 * 236 /
    // 420 is 11.2, so whole pixels give 25 and 11.
    EXPECT_EQ(25, layout.digitAdvance);
    EXPECT_EQ(11, layout.separatorAdvance);
    EXPECT_EQ(37, layout.CellHeight());
    const auto cells = StopwatchTubes::Cells(StopwatchState::Reading(), false, layout);
    // Running sums of the advances: 0, 25, then a lamp at 50, and 50 + 11 = 61 for the next tube.
    // Cells are one pixel wider than their advance, 26 and 12, so each overlaps the next by a
    // column.
    const int xs[11] = {0, 25, 50, 61, 86, 111, 122, 147, 172, 183, 208};
    for (int i = 0; i < 11; ++i)
    {
        EXPECT_EQ(xs[i], cells[i].x) << i;
        EXPECT_EQ(i == 2 || i == 5 || i == 8 ? 12 : 26, cells[i].width) << i;
    }
    EXPECT_EQ(233, cells[10].x + cells[10].width - 1) << "last column";
}

TEST(StopwatchTubes, WhatTheTubesShow)
{
    const struct
    {
        // The tubes have room for two digits of hours, so 123 shows as 23, whereas Text gives all
        // three.
        long long hours;
        int minutes, seconds, hundredths;
        // While running, the tube after the point shows the last digit of the hundredths and the
        // final one is all lit: 35 gives 5* and 9 gives 9*. Stopped, both digits show.
        bool running;
        const char* tubes;  // ':' colon, '.' point, '*' all lit
    } cases[] = {
        {0, 0, 0, 0, false, "00:00:00.00"},
        {0, 1, 7, 35, false, "00:01:07.35"},
        {0, 1, 7, 35, true, "00:01:07.5*"},
        {9, 59, 59, 9, true, "09:59:59.9*"},
        {25, 30, 1, 0, false, "25:30:01.00"},
        {123, 4, 5, 6, false, "23:04:05.06"},
    };
    const TubeLayout layout = StopwatchTubes::Layout(236, 45, 20, 64);
    for (const auto& c : cases)
    {
        StopwatchState::Reading r;
        r.hours = c.hours;
        r.minutes = c.minutes;
        r.seconds = c.seconds;
        r.hundredths = c.hundredths;
        std::string shown;
        for (const StopwatchTubes::Cell& cell : StopwatchTubes::Cells(r, c.running, layout))
            shown += cell.glyph < 10                          ? char('0' + cell.glyph)
                     : cell.glyph == StopwatchTubes::COLON   ? ':'
                     : cell.glyph == StopwatchTubes::POINT   ? '.'
                     : cell.glyph == StopwatchTubes::ALL_LIT ? '*'
                                                             : '?';
        EXPECT_EQ(c.tubes, shown) << r.Text();
    }
}
