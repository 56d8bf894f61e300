#pragma once

#include "Desktop.h"

#include <string>

namespace e2e
{
// What a row of the clock's face shows, read from a picture of its client
// area: "HH:MM:SS" for the time row, the two-digit groups of the date for the
// date row, '?' for a cell that shows no digit. Each cell is matched against
// the program's own tube pictures, both reduced to a coarse grid, so the
// scaling of the pictures does not matter. The outer `border` pixels are the
// program's own bevel, not tubes, and are left out of the match.
std::string ReadFaceRow(const Image& face, int row, int border = 0);
}  // namespace e2e
