#include "MainFrameTestAccess.h"
#include "StopwatchDlgTestAccess.h"
#include "WxTestSupport.h"

#include "app/GlimPanel.h"
#include "app/MainFrame.h"
#include "display/PlotPanel.h"
#include "display/ScaledBitmapCache.h"
#include "stopwatch/StopwatchDlg.h"
#include "stopwatch/StopwatchPanel.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer's runtime; not every compiler ships its header.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

// Each display is drawn many thousands of times, its buffer rebuilt at every
// drawing and resized in between. The sanitizer build's leak check at exit
// finds what is lost outright; here the heap in use must settle once every
// size has been drawn, and stay within the scaled-image cache's bound
// while a live resize walks through sizes it has never seen.
namespace
{
size_t HeapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// A window that draws into a drawing panel, as the soak drives it.
class SoakedDisplay
{
public:
    virtual ~SoakedDisplay() = default;
    virtual PlotPanel& Panel() = 0;
    // One whole drawing; the display rebuilds its buffer itself.
    virtual void Draw() = 0;
};

class ClockDisplay : public SoakedDisplay
{
public:
    ClockDisplay() : m_frame(wxtest::OpenClock()), m_now(31, wxDateTime::Dec, 2026, 23, 59, 0)
    {
        // A new second at each drawing, across midnight and the year.
        MainFrameTestAccess::SetTimeSource(*m_frame, [this] { return m_now; });
        m_frame->Show();
    }
    ~ClockDisplay() override
    {
        m_frame->Destroy();
        wxtest::Pump(50);
    }
    PlotPanel& Panel() override { return *MainFrameTestAccess::Panel(*m_frame); }
    void Draw() override
    {
        m_now += wxTimeSpan::Second();
        MainFrameTestAccess::DrawClockFace(*m_frame);
    }

private:
    MainFrame* m_frame;
    wxDateTime m_now;
};

// A running stopwatch on a clock of the test's own, read at every drawing:
// each step turns every digit, and over the soak the hours pass 99.
class StopwatchDisplay : public SoakedDisplay
{
public:
    StopwatchDisplay()
        : m_owner(new wxFrame(nullptr, wxID_ANY, "owner")),
          m_dialog(new StopwatchDlg(m_owner, "Stopwatch", [this] { return m_now; }))
    {
        m_dialog->Show();
    }
    ~StopwatchDisplay() override
    {
        m_dialog->Destroy();
        m_owner->Destroy();
        wxtest::Pump(50);
    }
    PlotPanel& Panel() override { return *StopwatchDlgTestAccess::Display(*m_dialog); }
    void Draw() override
    {
        using namespace std::chrono;
        // Started here: the dialog clears the stopwatch as it first shows.
        if (!StopwatchDlgTestAccess::State(*m_dialog).Running())
            StopwatchDlgTestAccess::State(*m_dialog).Start();
        m_now += hours(1) + minutes(7) + seconds(11) + milliseconds(130);
        StopwatchDlgTestAccess::State(*m_dialog).Tick();
        StopwatchDlgTestAccess::UpdateDisplay(*m_dialog);
    }

private:
    wxFrame* m_owner;
    StopwatchDlg* m_dialog;
    StopwatchState::Clock::time_point m_now{std::chrono::seconds(1000)};
};

struct DisplayCase
{
    const char* name;
    std::function<std::unique_ptr<SoakedDisplay>()> make;
    wxSize largest;  // of the sizes below, for the cache's bound
};

// The sizes a clock is shown at, from the smallest usable to large, and an
// empty one (a window shrunk to nothing).
const wxSize kSizes[] = {{305, 126}, {1200, 496}, {305, 63}, {640, 0}, {77, 30}, {800, 330}};

const DisplayCase kDisplays[] = {
    {"clock face", [] { return std::make_unique<ClockDisplay>(); }, {1200, 496}},
    {"stopwatch display", [] { return std::make_unique<StopwatchDisplay>(); }, {1200, 496}},
};

// Draws `draws` times at a size, letting paints and queued redraws run now
// and then, as the event loop would between seconds.
void DrawAt(SoakedDisplay& display, const wxSize& size, int draws)
{
    display.Panel().SetSize(size);
    for (int i = 0; i < draws; ++i)
    {
        display.Draw();
        if (i % 8 == 7)
            wxTheApp->Yield(true);
    }
    wxTheApp->Yield(true);
}

TEST(Soak, ThousandsOfDrawingsWithResizesKeepMemorySteady)
{
    const int kRounds = 40;       // each round visits every size
    const int kWarmUpRounds = 4;  // every image drawn at every size by then
    const int kDrawsPerSize = 25;
    const size_t kSlack = 1024 * 1024;  // toolkit and event noise

    for (const DisplayCase& c : kDisplays)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<SoakedDisplay> display = c.make();
        ASSERT_TRUE(wxtest::PumpUntil([&] { return display->Panel().IsShownOnScreen(); }));

        std::vector<size_t> heap;
        for (int round = 0; round < kRounds; ++round)
        {
            for (const wxSize& size : kSizes)
                DrawAt(*display, size, kDrawsPerSize);
            heap.push_back(HeapInUse());
        }
        const size_t settled = heap[kWarmUpRounds];
        const size_t highest = *std::max_element(heap.begin() + kWarmUpRounds, heap.end());
        EXPECT_LE(highest, settled + kSlack)
            << "heap grew from " << settled << " to " << highest << " bytes over "
            << (kRounds - kWarmUpRounds) * std::size(kSizes) * kDrawsPerSize << " drawings";
        EXPECT_LE(heap.back(), settled + kSlack) << heap.back() << " vs " << settled;

        // The panel drew what it was asked to at the last size.
        EXPECT_EQ(kSizes[std::size(kSizes) - 1], display->Panel().BufferSize());

        // A live resize: one pixel at a time, never the same size twice.
        const size_t beforeWalk = HeapInUse();
        for (int step = 0; step < 600; ++step)
            DrawAt(*display, wxSize(300 + step, 62 + step / 3), 1);
        // At most a full cache of cells no larger than the largest seen.
        const wxSize cell(c.largest.x / 6 + 2, c.largest.y);
        const size_t cacheBound = ScaledBitmapCache::kMaxEntries * cell.x * cell.y * 4;
        EXPECT_LE(HeapInUse(), beforeWalk + cacheBound + kSlack)
            << "before " << beforeWalk << ", bound " << cacheBound;
    }
}
}  // namespace
