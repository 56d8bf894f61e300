/*
 * Works as a small budget of corrections: Start fills it, and PutBack spends one for each size
 * that differs.
 */
#include "app/FitHold.h"

void FitHold::Start(int width, int height, long long nowMs)
{
    m_putBacksLeft = width > 0 && height > 0 ? kMaxPutBacks : 0;
    m_width = width;
    m_height = height;
    m_since = nowMs;
}

bool FitHold::PutBack(int width, int height, long long nowMs)
{
    if (m_putBacksLeft == 0)
        return false;
    // A clock set back also ends the hold.
    if (nowMs < m_since || nowMs - m_since > kSettleMs)
    {
        Stop();
        return false;
    }
    if (width == m_width && height == m_height)
        return false;
    --m_putBacksLeft;
    return true;
}
