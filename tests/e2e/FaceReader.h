#pragma once

#include "Desktop.h"

#include <string>

namespace e2e
{
// How the face's time row reads: the first-run face, 24 hours with seconds,
// unless the clock was told otherwise.
struct FaceShape
{
    bool twelveHour = false;
    bool seconds = true;
};

// What a row of the clock's face shows, read from a picture of its client
// area: "HH:MM:SS" (or "HH:MM" without seconds) for the time row, the
// two-digit groups of the date for the date row, '?' for a cell that shows
// no digit. On a 12-hour clock the hours' tens tube reads ' ' when dark, and
// the lamp after the time " PM" lit, " AM" dark (" ?M" neither): " 1:05 PM".
// Each cell is matched against the program's own tube pictures, both reduced
// to a coarse grid, so the scaling of the pictures does not matter. The
// outer `border` pixels are the program's own bevel, not tubes, and are left
// out of the match.
std::string ReadFaceRow(const Image& face, int row, int border = 0, FaceShape shape = {});
}  // namespace e2e
