#include "FaceReader.h"

#include "display/logic/ClockFaceTubes.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <sstream>

#include "tubes/tube_colon.xpm"
#include "tubes/tube_dark.xpm"
#include "tubes/tube_digit0.xpm"
#include "tubes/tube_digit1.xpm"
#include "tubes/tube_digit2.xpm"
#include "tubes/tube_digit3.xpm"
#include "tubes/tube_digit4.xpm"
#include "tubes/tube_digit5.xpm"
#include "tubes/tube_digit6.xpm"
#include "tubes/tube_digit7.xpm"
#include "tubes/tube_digit8.xpm"
#include "tubes/tube_digit9.xpm"
#include "tubes/tube_pmdark.xpm"
#include "tubes/tube_pmlit.xpm"

namespace e2e
{
namespace
{
const int kGridX = 9;
const int kGridY = 16;
using Grid = std::array<double, kGridX * kGridY>;

// Mean brightness of each block of a w x h picture given pixel by pixel.
// A block holding any pixel `seen` rejects is marked -1: nothing known there.
template <typename Pixel, typename Seen>
Grid Reduce(int w, int h, Pixel pixel, Seen seen)
{
    Grid grid{};
    std::array<int, kGridX * kGridY> count{};
    std::array<bool, kGridX * kGridY> hidden{};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const int cell = (y * kGridY / h) * kGridX + x * kGridX / w;
            if (!seen(x, y))
            {
                hidden[cell] = true;
                continue;
            }
            const uint32_t p = pixel(x, y);
            grid[cell] += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
            ++count[cell];
        }
    for (size_t i = 0; i < grid.size(); ++i)
        grid[i] = hidden[i] ? -1 : count[i] ? grid[i] / (3.0 * count[i]) : 0;
    return grid;
}

template <typename Pixel>
Grid Reduce(int w, int h, Pixel pixel)
{
    return Reduce(w, h, pixel, [](int, int) { return true; });
}

Grid ReduceXpm(const char* const* xpm)
{
    int w = 0, h = 0, colours = 0, chars = 0;
    std::istringstream(xpm[0]) >> w >> h >> colours >> chars;
    std::map<std::string, uint32_t> palette;
    for (int i = 1; i <= colours; ++i)
    {
        const std::string line = xpm[i];
        const auto hash = line.find('#');
        palette[line.substr(0, chars)] =
            hash == std::string::npos ? 0 : std::strtoul(line.c_str() + hash + 1, nullptr, 16);
    }
    return Reduce(w, h, [&](int x, int y) {
        return palette[std::string(xpm[1 + colours + y] + x * chars, chars)];
    });
}

// Mean squared difference over the blocks seen in `a`.
double Distance(const Grid& a, const Grid& b)
{
    double sum = 0;
    int blocks = 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] >= 0)
        {
            sum += (a[i] - b[i]) * (a[i] - b[i]);
            ++blocks;
        }
    return blocks ? sum / blocks : 1e9;
}

const std::array<Grid, 10>& Digits()
{
    static const std::array<Grid, 10> digits = {
        ReduceXpm(tube_digit0_xpm), ReduceXpm(tube_digit1_xpm), ReduceXpm(tube_digit2_xpm),
        ReduceXpm(tube_digit3_xpm), ReduceXpm(tube_digit4_xpm), ReduceXpm(tube_digit5_xpm),
        ReduceXpm(tube_digit6_xpm), ReduceXpm(tube_digit7_xpm), ReduceXpm(tube_digit8_xpm),
        ReduceXpm(tube_digit9_xpm),
    };
    return digits;
}

// A cell's picture, reduced as the pictures are. The last column and line
// are shared with the neighbours.
Grid Seen(const Image& face, const TubeCell& cell, int rowHeight, int border)
{
    const int w = cell.width - 1;
    const auto inside = [&](int cx, int cy) {
        const int fx = cell.x + cx, fy = cell.y + cy;
        return fx >= border && fy >= border && fx < face.width - border &&
               fy < face.height - border;
    };
    // A short window cuts the bottom of the row off: the lines it lacks
    // are left out of the match, not the row squeezed into what is left.
    return Reduce(
        w, rowHeight, [&](int cx, int cy) { return face.At(cell.x + cx, cell.y + cy); }, inside);
}

// A cell far from every picture (black, or something else drawn there).
const double kFar = 40.0 * 40.0 / 16;

char ReadDigit(const Grid& seen, bool mayBeDark)
{
    char best = '?';
    double bestDistance = 0;
    for (int d = 0; d < 10; ++d)
    {
        const double distance = Distance(seen, Digits()[d]);
        if (best == '?' || distance < bestDistance)
        {
            best = static_cast<char>('0' + d);
            bestDistance = distance;
        }
    }
    if (mayBeDark)
    {
        static const Grid dark = ReduceXpm(tube_dark_xpm);
        const double distance = Distance(seen, dark);
        if (distance < bestDistance)
        {
            best = ' ';
            bestDistance = distance;
        }
    }
    return bestDistance > kFar ? '?' : best;
}

std::string ReadLamp(const Grid& seen)
{
    static const Grid lit = ReduceXpm(tube_pmlit_xpm);
    static const Grid dark = ReduceXpm(tube_pmdark_xpm);
    const double toLit = Distance(seen, lit);
    const double toDark = Distance(seen, dark);
    // The lamp is narrow and its glow bright: scaled by a pixel or so it
    // strays further from its picture than a tube does, but stays far nearer
    // to it than to the other state.
    if (std::min(toLit, toDark) > 4 * kFar || std::max(toLit, toDark) < 4 * std::min(toLit, toDark))
        return " ?M";
    return toLit < toDark ? " PM" : " AM";
}
}  // namespace

std::string ReadFaceRow(const Image& face, int row, int border, FaceShape shape)
{
    int digitWidth = 0, tubeHeight = 0, colonWidth = 0, ignored = 0;
    std::istringstream(tube_digit0_xpm[0]) >> digitWidth >> tubeHeight;
    std::istringstream(tube_colon_xpm[0]) >> colonWidth >> ignored;
    const ClockFaceTubes::Shape faceShape{shape.twelveHour, shape.seconds};
    const TubeLayout l =
        ClockFaceTubes::Layout(face.width, digitWidth, colonWidth, tubeHeight, faceShape);
    const int top = row * l.rowHeight;
    // A window a line or two short of whole rows still shows the row.
    const int lines = std::min(l.rowHeight, face.height - top);
    if (face.Empty() || l.rowHeight <= 0 || lines < l.rowHeight - 2)
        return "";
    // Where the program puts its tubes; what they show is read, not taken
    // from here. Midday, so that the 12-hour clock's hours take both tubes.
    const std::vector<TubeCell> cells =
        ClockFaceTubes::Cells({12, 0, 0, 1, 1, 2000}, DATE_DMY, l, faceShape);
    const size_t timeCells = ClockFaceTubes::TimeCells(faceShape);
    const size_t from = row == 0 ? 0 : timeCells;
    const size_t to = row == 0 ? timeCells : cells.size();
    std::string text;
    for (size_t i = from; i < to; ++i)
    {
        const TubeCell& cell = cells[i];
        if (cell.glyph == ClockFaceTubes::COLON)
            text += ':';
        else if (cell.glyph == ClockFaceTubes::PM_LIT || cell.glyph == ClockFaceTubes::PM_DARK)
            text += ReadLamp(Seen(face, cell, l.rowHeight, border));
        else
            text += ReadDigit(Seen(face, cell, l.rowHeight, border),
                              shape.twelveHour && row == 0 && i == 0);
    }
    return text;
}
}  // namespace e2e
