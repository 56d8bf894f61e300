#pragma once

#include "common/logic/BootClock.h"

#include <functional>
#include <string>

// The countdown timer, without the toolkit. It counts on the boot clock, so
// a suspend counts as time gone and changes of the wall clock, the zone or
// summer time never move it. Tests hand in a clock of their own.
class TimerState
{
public:
    using Clock = BootClock;
    using Now = std::function<Clock::time_point()>;

    enum State
    {
        SET,       // not started since the time was set or reset
        RUNNING,
        PAUSED,
        FINISHED,  // reached zero; rings until stopped or started again
    };
    // Two digits for each of hours, minutes and seconds.
    static constexpr long long kMaxSeconds = 99 * 3600 + 59 * 60 + 59;

    explicit TimerState(Now now = Clock::now);

    // The time counted down from; brought into 0..kMaxSeconds. Ignored while
    // running; otherwise the timer is reset to it.
    bool SetDuration(long long seconds);
    long long Duration() const { return m_duration; }

    // From SET or PAUSED with time left; from FINISHED it starts the whole
    // duration again. Each returns true when the state changed.
    bool Start();
    bool Pause();
    // Back to the whole duration, stopped.
    bool Reset();
    // Acknowledges the end: FINISHED becomes SET with the whole duration.
    bool Stop();

    // Changes one pair of the set time (0 hours, 1 minutes, 2 seconds) by
    // delta, wrapping within the pair. Ignored while running.
    bool Adjust(int pair, int delta);
    // Types a digit at the right, shifting the others left, as on a kitchen
    // timer. Ignored while running.
    bool TypeDigit(int digit);

    // True once, at the first call after the count reached zero.
    bool Tick();

    State GetState() const { return m_state; }
    bool Running() const { return m_state == RUNNING; }
    // Whole seconds left, rounded up, so zero shows only at the end.
    long long SecondsLeft() const;

    // hh:mm:ss.
    static std::string Text(long long seconds);

private:
    Now m_now;
    State m_state = SET;
    long long m_duration = 0;
    Clock::duration m_left{};     // while not running
    Clock::time_point m_end{};    // while running
};
