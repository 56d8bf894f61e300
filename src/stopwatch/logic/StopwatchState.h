#pragma once

#include "common/logic/BootClock.h"

#include <chrono>
#include <functional>
#include <string>

// The stopwatch's states, its total and its reading, without the toolkit.
// Time comes from the boot clock, so changes of the wall clock, the time
// zone or daylight-saving time never move the reading, a run across a
// suspend counts the time asleep, and runs of any length read their true
// length. Tests hand in a clock of their own.
class StopwatchState
{
public:
    using Clock = BootClock;
    using Now = std::function<Clock::time_point()>;

    enum State
    {
        CLEARED,  // not started
        RUNNING,  // the live display runs
        LAP,      // the display is frozen at a lap time; counting goes on behind it
        HALTED,   // counting stopped; the total so far is kept
    };

    struct Reading
    {
        long long hours = 0;  // not limited to 24 or 100
        int minutes = 0;
        int seconds = 0;
        int hundredths = 0;

        // hh:mm:ss.cc, with every hour digit.
        std::string Text() const;
        bool operator==(const Reading& o) const
        {
            return hours == o.hours && minutes == o.minutes && seconds == o.seconds &&
                   hundredths == o.hundredths;
        }
    };

    explicit StopwatchState(Now now = Clock::now);

    // The four buttons. Each returns true when the display must be redrawn
    // with the new reading; a press the current state ignores returns false.
    // Start never redraws: the first tick that changes the hundredths does.
    bool Start();
    bool Pause();
    bool Clear();
    bool Halt();
    // A tick of the live display: true when the reading changed, and on the
    // first tick after a start, which turns the frozen display live.
    bool Tick();

    State GetState() const;
    bool Running() const { return m_running; }
    const Reading& GetReading() const { return m_reading; }

    // Hundredths of a second in a duration, halves going up.
    static long long RoundToHundredths(Clock::duration elapsed);
    static Reading ReadingOf(long long hundredths);

private:
    void ComputeElapsed(bool keepTotal);
    void BeginSegment();

    Now m_now;
    bool m_started = false;
    bool m_running = false;
    bool m_halted = false;
    bool m_justStarted = false;
    Clock::time_point m_segmentStart{};
    Clock::duration m_accumulated{};  // earlier segments, before the last halt
    Reading m_reading;
};
