#pragma once

#include "display/logic/TubeCells.h"
#include "display/logic/TubeLayout.h"

#include <vector>

// What the timer's eight tubes show: hh:mm:ss left.
namespace TimerTubes
{
constexpr int kDigits = 6;
constexpr int kSeparators = 2;

inline TubeLayout Layout(int bufferWidth, int digitWidth, int separatorWidth, int tubeHeight)
{
    return TubeLayout::ForRow(bufferWidth, kDigits, kSeparators, digitWidth, separatorWidth,
                              tubeHeight);
}

// dark: the blink's other half at the end, every digit's tube fully lit
// in place of its numeral.
std::vector<TubeCell> Cells(long long seconds, bool dark, const TubeLayout& layout);
}  // namespace TimerTubes
