/*
 * Keeps a countdown as a state plus either a time left or, while running, an end moment on the
 * injected clock. Start turns the time left into the end moment and Pause turns it back, so no
 * tick has to count anything down. Reaching the end is noticed only by Tick, which the owner must
 * keep calling. Adjust and TypeDigit both store their result through SetDuration, which clamps it
 * and puts the timer back to SET.
 */
#include "alarms/logic/TimerState.h"

#include <algorithm>
#include <cstdio>

namespace
{
long long Clamp(long long seconds)
{
    return std::clamp(seconds, 0LL, TimerState::kMaxSeconds);
}
}  // namespace

TimerState::TimerState(Now now) : m_now(std::move(now)) {}

bool TimerState::SetDuration(long long seconds)
{
    if (m_state == RUNNING)
        return false;
    m_duration = Clamp(seconds);
    m_left = std::chrono::seconds(m_duration);
    m_state = SET;
    return true;
}

bool TimerState::Start()
{
    // The end left nothing to count, so the whole duration is filled in before the check for zero
    // below.
    if (m_state == FINISHED)
        m_left = std::chrono::seconds(m_duration);
    else if (m_state == RUNNING)
        return false;
    if (m_left <= Clock::duration::zero())
        return false;
    m_end = m_now() + m_left;
    m_state = RUNNING;
    return true;
}

bool TimerState::Pause()
{
    if (m_state != RUNNING)
        return false;
    // Past the end but before a Tick, the difference is negative; it is held at zero.
    m_left = std::max(m_end - m_now(), Clock::duration::zero());
    m_state = PAUSED;
    return true;
}

bool TimerState::Reset()
{
    if (m_state == SET && m_left == std::chrono::seconds(m_duration))
        return false;
    m_left = std::chrono::seconds(m_duration);
    m_state = SET;
    return true;
}

bool TimerState::Stop()
{
    if (m_state != FINISHED)
        return false;
    return Reset();
}

bool TimerState::Adjust(int pair, int delta)
{
    if (m_state == RUNNING || pair < 0 || pair > 2)
        return false;
    long long h = m_duration / 3600, m = m_duration / 60 % 60, s = m_duration % 60;
    // Paused: the pairs change the time left, which then becomes the duration.
    if (m_state == PAUSED)
    {
        // SetDuration below makes this the new duration: pausing a 10:00 timer at 4:20 and adding
        // a minute sets 5:20.
        const long long left = SecondsLeft();
        h = left / 3600, m = left / 60 % 60, s = left % 60;
    }
    long long* const part[] = {&h, &m, &s};
    // Hours wrap at 100, the others at 60, with no carry. Adding span mends C++'s negative
    // remainder: 5 minutes less 10 gives -5, then 55.
    const long long span = pair == 0 ? 100 : 60;
    *part[pair] = ((*part[pair] + delta) % span + span) % span;
    return SetDuration(h * 3600 + m * 60 + s);
}

bool TimerState::TypeDigit(int digit)
{
    if (m_state == RUNNING || digit < 0 || digit > 9)
        return false;
    // The six digits as typed, hhmmss, shifted left by one.
    const long long d = m_duration;
    // Built from the duration even when paused, unlike Adjust. 1:30 becomes 130; typing 5 makes
    // 1305, which is 13:05.
    const long long digits = (d / 3600) * 10000 + (d / 60 % 60) * 100 + d % 60;
    // The remainder drops the leftmost of six digits to make room.
    const long long shifted = digits % 100000 * 10 + digit;
    const long long h = shifted / 10000, m = shifted / 100 % 100, s = shifted % 100;
    // Typed minutes or seconds over 59 are kept as they add up: 90 s is 1:30.
    return SetDuration(h * 3600 + m * 60 + s);
}

bool TimerState::Tick()
{
    if (m_state != RUNNING || m_now() < m_end)
        return false;
    // SecondsLeft reads m_left once the state is no longer RUNNING, so it must be zero by then.
    m_left = Clock::duration::zero();
    m_state = FINISHED;
    return true;
}

long long TimerState::SecondsLeft() const
{
    const Clock::duration left =
        m_state == RUNNING ? std::max(m_end - m_now(), Clock::duration::zero()) : m_left;
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
    // Rounds up: 1.2 s shows as 2 and a single nanosecond as 1, while exactly zero stays 0.
    return (ns + 999999999) / 1000000000;
}

std::string TimerState::Text(long long seconds)
{
    seconds = Clamp(seconds);
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    return text;
}
