#include "display/logic/ClockFaceTubes.h"
#include "display/logic/TubeCells.h"
#include "stopwatch/logic/StopwatchTubes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Paints the cells in order into a grid of owners, as the full drawing does,
// and checks that each cell's showing area is exactly the pixels it owns
// inside `within`: redrawing a cell there alone then gives the full drawing.
void ExpectShowingIsOwned(const std::vector<TubeCell>& cells, int width, int height,
                          const TubeArea& within, const std::string& what)
{
    std::vector<int> owner(static_cast<size_t>(width) * height, -1);
    for (size_t i = 0; i < cells.size(); ++i)
        for (int y = std::max(0, cells[i].y); y < std::min(height, cells[i].y + cells[i].height); ++y)
            for (int x = std::max(0, cells[i].x); x < std::min(width, cells[i].x + cells[i].width); ++x)
                owner[static_cast<size_t>(y) * width + x] = static_cast<int>(i);
    const TubeArea buffer{0, 0, width, height};
    const TubeArea inside = within.Intersect(buffer);
    for (size_t i = 0; i < cells.size(); ++i)
    {
        const TubeArea a = TubeCells::Showing(cells, i, within).Intersect(buffer);
        int mismatches = 0;
        for (int y = inside.y; y < inside.y + inside.height; ++y)
            for (int x = inside.x; x < inside.x + inside.width; ++x)
            {
                const bool inArea = x >= a.x && x < a.x + a.width && y >= a.y && y < a.y + a.height;
                const bool owned = owner[static_cast<size_t>(y) * width + x] == static_cast<int>(i);
                mismatches += inArea != owned;
            }
        EXPECT_EQ(0, mismatches) << what << ", cell " << i;
    }
}
}  // namespace

TEST(TubeCells, ShowingAreaIsWhatTheCellOwnsInTheFullDrawing)
{
    const ClockFaceTubes::Moment m{9, 5, 7, 3, 4, 2026};
    for (const int width : {62, 236, 305, 310, 311, 617, 1200})
    {
        const TubeLayout face = ClockFaceTubes::Layout(width, 45, 20, 64);
        const TubeLayout watch = StopwatchTubes::Layout(width, 45, 20, 64);
        // One row, two rows, and a buffer taller than both rows.
        for (const int height : {face.rowHeight, 2 * face.rowHeight, 3 * face.rowHeight + 5})
            for (const int inset : {0, 1, 3})
            {
                const TubeArea within{inset, inset, width - 2 * inset, height - 2 * inset};
                const std::string what = std::to_string(width) + " x " + std::to_string(height) +
                                         ", inset " + std::to_string(inset);
                ExpectShowingIsOwned(ClockFaceTubes::Cells(m, DATE_DMY, face), width, height, within,
                                     "face " + what);
                ExpectShowingIsOwned(StopwatchTubes::Cells(StopwatchState::Reading(), true, watch),
                                     width, watch.CellHeight(), within, "stopwatch " + what);
            }
    }
}

TEST(TubeCells, ShowingAreaOfTheClockFaceAt305)
{
    const auto cells = ClockFaceTubes::Cells({9, 5, 7, 3, 4, 2026}, DATE_DMY,
                                             ClockFaceTubes::Layout(305, 45, 20, 64));
    const TubeArea all{0, 0, 305, 126};
    const struct
    {
        size_t cell;
        TubeArea showing;
    } cases[] = {
        {0, {0, 0, 44, 63}},     // the next tube and the date row take its last column and line
        {7, {260, 0, 45, 63}},   // the last of its row keeps its last column
        {8, {0, 63, 44, 63}},    // the date row runs off the 126-pixel buffer
        {15, {260, 63, 45, 63}},
    };
    for (const auto& c : cases)
    {
        const TubeArea a = TubeCells::Showing(cells, c.cell, all);
        EXPECT_EQ(c.showing.x, a.x) << c.cell;
        EXPECT_EQ(c.showing.y, a.y) << c.cell;
        EXPECT_EQ(c.showing.width, a.width) << c.cell;
        EXPECT_EQ(c.showing.height, a.height) << c.cell;
    }
    // A border three pixels wide keeps the redrawn tube off the edges.
    const TubeArea framed = TubeCells::Showing(cells, 7, {3, 3, 299, 120});
    EXPECT_EQ(3, framed.y);
    EXPECT_EQ(302, framed.x + framed.width);
}

TEST(TubeCells, StopwatchTicksRedrawTheMovingTubes)
{
    const TubeLayout layout = StopwatchTubes::Layout(236, 45, 20, 64);
    StopwatchState::Reading a;
    a.seconds = 1;
    a.hundredths = 34;
    StopwatchState::Reading b = a;
    b.hundredths = 35;
    const auto running = [&](const StopwatchState::Reading& r) { return StopwatchTubes::Cells(r, true, layout); };
    const auto stopped = [&](const StopwatchState::Reading& r) { return StopwatchTubes::Cells(r, false, layout); };
    EXPECT_EQ(std::vector<size_t>({9}), TubeCells::ToDraw(running(a), running(b))) << "a tick";
    // Halting shows the exact hundredths in the last two tubes.
    EXPECT_EQ(std::vector<size_t>({9, 10}), TubeCells::ToDraw(running(b), stopped(b))) << "halt";
    EXPECT_EQ(std::vector<size_t>({7, 9, 10}), TubeCells::ToDraw(stopped(b), stopped({})))
        << "clear";
}
