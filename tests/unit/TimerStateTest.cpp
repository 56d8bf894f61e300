/*
 * Checks a countdown against a clock the test moves by hand, so an hour passes at once.
 * SetDuration fills the timer, Start lets it run, and Tick reports the end: it returns true once,
 * when no time is left, and the timer is then FINISHED. Each fixture test gets a new timer; the
 * last two need none, as they check the text and the tubes from a plain number of seconds.
 */
#include "alarms/logic/TimerState.h"
#include "alarms/logic/TimerTubes.h"

#include <gtest/gtest.h>

namespace
{
using namespace std::chrono_literals;
using Clock = TimerState::Clock;

// A timer on a boot clock the test moves by hand.
struct TimerStateTest : ::testing::Test
{
    Clock::time_point now = Clock::time_point(1000s);
    TimerState timer{[this] { return now; }};
};

TEST_F(TimerStateTest, CountsDownOnTheBootClockAndFinishesOnce)
{
    ASSERT_TRUE(timer.SetDuration(180));
    EXPECT_EQ(timer.SecondsLeft(), 180);
    ASSERT_TRUE(timer.Start());
    now += 500ms;
    // Rounded up: a timer shows zero only once it is over.
    EXPECT_EQ(timer.SecondsLeft(), 180);
    // 179.5 s of 180 are gone; the half second left still reads 1.
    now += 179s;
    EXPECT_EQ(timer.SecondsLeft(), 1);
    EXPECT_FALSE(timer.Tick());
    // A suspend of an hour: the boot clock counts it, the timer ends.
    now += 1h;
    EXPECT_EQ(timer.SecondsLeft(), 0);
    EXPECT_TRUE(timer.Tick());
    EXPECT_EQ(timer.GetState(), TimerState::FINISHED);
    EXPECT_FALSE(timer.Tick());
}

TEST_F(TimerStateTest, PauseKeepsWhatIsLeftAndStartGoesOnFromIt)
{
    timer.SetDuration(60);
    timer.Start();
    now += 20s;
    ASSERT_TRUE(timer.Pause());
    now += 10min;
    EXPECT_EQ(timer.SecondsLeft(), 40);
    EXPECT_FALSE(timer.Tick());
    ASSERT_TRUE(timer.Start());
    // 40 s were left at the pause and the 10 minutes since do not count, so the timer ends after
    // exactly 40 s of new running.
    now += 39s;
    EXPECT_FALSE(timer.Tick());
    now += 1s;
    EXPECT_TRUE(timer.Tick());
}

TEST_F(TimerStateTest, ResetStopAndAgainGoBackToTheWholeDuration)
{
    timer.SetDuration(10);
    timer.Start();
    now += 4s;
    ASSERT_TRUE(timer.Reset());
    EXPECT_EQ(timer.GetState(), TimerState::SET);
    EXPECT_EQ(timer.SecondsLeft(), 10);
    EXPECT_FALSE(timer.Reset());  // nothing left to reset

    timer.Start();
    now += 10s;
    ASSERT_TRUE(timer.Tick());
    // Again: the whole duration once more.
    ASSERT_TRUE(timer.Start());
    EXPECT_EQ(timer.SecondsLeft(), 10);
    now += 10s;
    ASSERT_TRUE(timer.Tick());
    // Stop puts a finished timer back to SET with its whole duration; a second Stop finds nothing
    // finished and returns false.
    ASSERT_TRUE(timer.Stop());
    EXPECT_EQ(timer.GetState(), TimerState::SET);
    EXPECT_EQ(timer.SecondsLeft(), 10);
    EXPECT_FALSE(timer.Stop());
}

TEST_F(TimerStateTest, NothingToCountDoesNotStartAndARunningTimerIsNotReset)
{
    EXPECT_FALSE(timer.Start());
    // Passes whether a negative duration is refused or taken as nothing to count; in either case
    // the timer must not start.
    EXPECT_FALSE(timer.SetDuration(-5) && timer.Start());
    timer.SetDuration(30);
    timer.Start();
    EXPECT_FALSE(timer.SetDuration(60));
    EXPECT_FALSE(timer.Adjust(1, 1));
    EXPECT_FALSE(timer.TypeDigit(5));
    EXPECT_EQ(timer.Duration(), 30);
}

TEST_F(TimerStateTest, SetTimeByPairsAndByTypedDigits)
{
    struct Case
    {
        long long from;
        // Pair 0 is hours, 1 minutes and 2 seconds. A typed digit joins the six of HHMMSS at the
        // right and pushes the first out: 000530 with 9 becomes 005309, or 53:09. 995959 with 9
        // becomes 959599, taken as 95 h + 95 min + 99 s = 347799 s.
        int pair;  // -1: type `delta` as a digit
        int delta;
        long long to;
    } cases[] = {
        {0, 1, 1, 60},                      // one minute up
        {0, 1, -1, 59 * 60},                // minutes wrap within their pair
        {59, 2, 1, 0},                      // seconds too, without a carry
        {0, 0, -1, 99 * 3600},              // hours go up to 99
        {3600 + 60 + 1, 0, 1, 2 * 3600 + 61},
        {0, -1, 5, 5},                      // typed: 00:00:05
        {5, -1, 3, 53},                     // 00:00:53
        {53, -1, 0, 5 * 60 + 30},           // 00:05:30
        {5 * 60 + 30, -1, 9, 53 * 60 + 9},  // 00:53:09
        {9, -1, 9, 99},                     // 99 seconds typed: 1:39
        {TimerState::kMaxSeconds, -1, 9, 95 * 3600 + 95 * 60 + 99},  // 95:95:99 adds up
    };
    for (const Case& c : cases)
    {
        // The rows share one timer; it is never started, so SetDuration can replace what the row
        // before left.
        timer.SetDuration(c.from);
        EXPECT_TRUE(c.pair < 0 ? timer.TypeDigit(c.delta) : timer.Adjust(c.pair, c.delta));
        EXPECT_EQ(timer.Duration(), c.to) << c.from << " pair " << c.pair << " delta " << c.delta;
    }
}

TEST_F(TimerStateTest, APausedTimerIsSetFromWhatIsLeft)
{
    timer.SetDuration(600);
    timer.Start();
    now += 5min;
    timer.Pause();
    // 5 of the 10 minutes are left, so one minute up gives 360 s, not the 660 s that the first
    // duration would give.
    ASSERT_TRUE(timer.Adjust(1, 1));
    EXPECT_EQ(timer.SecondsLeft(), 360);
    EXPECT_EQ(timer.GetState(), TimerState::SET);
}

TEST(TimerText, ShowsHoursMinutesSeconds)
{
    EXPECT_EQ(TimerState::Text(0), "00:00:00");
    EXPECT_EQ(TimerState::Text(25 * 60), "00:25:00");
    EXPECT_EQ(TimerState::Text(3 * 3600 + 7), "03:00:07");
    EXPECT_EQ(TimerState::Text(TimerState::kMaxSeconds + 100), "99:59:59");
}

TEST(TimerTubes, DigitsOrAllLitAndColonsStay)
{
    const TubeLayout layout = TimerTubes::Layout(400, 50, 20, 80);
    const std::vector<TubeCell> cells = TimerTubes::Cells(12 * 3600 + 34 * 60 + 56, false, layout);
    std::vector<int> glyphs;
    for (const TubeCell& c : cells)
        glyphs.push_back(c.glyph);
    EXPECT_EQ(glyphs, (std::vector<int>{1, 2, GLYPH_COLON, 3, 4, GLYPH_COLON, 5, 6}));
    EXPECT_EQ(cells[2].width, layout.SeparatorCellWidth());
    EXPECT_EQ(cells[3].x, 2 * layout.digitAdvance + layout.separatorAdvance);
    for (const TubeCell& c : TimerTubes::Cells(0, true, layout))
        EXPECT_TRUE(c.glyph == GLYPH_ALL_LIT || c.glyph == GLYPH_COLON);
}
}  // namespace
