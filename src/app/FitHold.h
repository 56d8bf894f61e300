#pragma once

// Keeps the client size that a frame-style change fitted the window to while
// the window manager redecorates it. Some window managers keep the outer
// rectangle when they add or drop a title bar, and so take the title bar's
// height off the fitted client (or add it) after the fit: for a short while
// after the fit, a client size that differs is put back.
class FitHold
{
public:
    // Long enough for a busy window manager to answer a decoration change;
    // a user who resizes the window within it sees the first steps undone.
    static constexpr long long kSettleMs = 2000;
    // A window manager that insists on its size wins after this many.
    static constexpr int kMaxPutBacks = 3;

    void Start(int width, int height, long long nowMs);
    void Stop() { m_putBacksLeft = 0; }

    // Whether a client of this size, seen at nowMs, must be put back to the
    // fitted size.
    bool PutBack(int width, int height, long long nowMs);

    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    int m_putBacksLeft = 0;
    int m_width = 0;
    int m_height = 0;
    long long m_since = 0;
};
