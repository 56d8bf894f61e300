#include "stopwatch/logic/StopwatchState.h"

#include <cstdio>

std::string StopwatchState::Reading::Text() const
{
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02d:%02d.%02d", hours, minutes, seconds, hundredths);
    return text;
}

StopwatchState::StopwatchState(Now now) : m_now(std::move(now)) {}

long long StopwatchState::RoundToHundredths(Clock::duration elapsed)
{
    using Centi = std::chrono::duration<long long, std::centi>;
    // Whole clock ticks: exact, where seconds in a double would round 1.005 down.
    const auto half = std::chrono::duration_cast<Clock::duration>(Centi(1)) / 2;
    return std::chrono::floor<Centi>(elapsed + half).count();
}

StopwatchState::Reading StopwatchState::ReadingOf(long long hundredths)
{
    Reading r;
    if (hundredths < 0)  // a clock cannot run backwards; never show garbage
        hundredths = 0;
    r.hundredths = static_cast<int>(hundredths % 100);
    r.seconds = static_cast<int>(hundredths / 100 % 60);
    r.minutes = static_cast<int>(hundredths / 6000 % 60);
    r.hours = hundredths / 360000;
    return r;
}

void StopwatchState::ComputeElapsed(bool keepTotal)
{
    if (!m_started)
    {
        m_reading = Reading();
        m_accumulated = Clock::duration::zero();
        return;
    }
    const Clock::duration elapsed = m_now() - m_segmentStart + m_accumulated;
    m_reading = ReadingOf(RoundToHundredths(elapsed));
    if (keepTotal)
        m_accumulated = elapsed;
}

void StopwatchState::BeginSegment()
{
    m_segmentStart = m_now();
    m_started = true;
}

bool StopwatchState::Start()
{
    if (m_running)
        return false;
    if (!m_started)
    {
        m_accumulated = Clock::duration::zero();
        BeginSegment();
    }
    else if (m_halted)
        BeginSegment();
    // From a lap the live display resumes on the segment that never stopped.
    m_running = true;
    m_halted = false;
    m_justStarted = true;
    return false;
}

bool StopwatchState::Pause()
{
    if (m_halted)
        return false;
    ComputeElapsed(false);
    m_running = false;
    return true;
}

bool StopwatchState::Clear()
{
    m_running = false;
    m_halted = false;
    m_started = false;
    m_accumulated = Clock::duration::zero();
    m_reading = Reading();
    return true;
}

bool StopwatchState::Halt()
{
    if (m_halted)
        return false;
    ComputeElapsed(true);
    m_running = false;
    m_halted = true;
    return true;
}

bool StopwatchState::Tick()
{
    if (!m_running)
        return false;
    const Reading before = m_reading;
    ComputeElapsed(false);
    // Not the hundredths alone: a tick held up by a loaded machine can land
    // on the same hundredths a whole second later.
    const bool redraw = m_justStarted || !(m_reading == before);
    m_justStarted = false;
    return redraw;
}

StopwatchState::State StopwatchState::GetState() const
{
    if (m_running)
        return RUNNING;
    if (m_halted)
        return HALTED;
    return m_started ? LAP : CLEARED;
}
