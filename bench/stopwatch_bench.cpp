// Counts the instructions of stopwatch redraws with callgrind. Run it as
//   valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no stopwatch_bench [--draws N]
// Each measured stretch ends in a stats dump whose description reads
// "stopwatch <width> <first|steady|rebuilt-buffer> <redraws>"; bench/run adds them up.

#include "StopwatchDlgTestAccess.h"
#include "WxTestSupport.h"

#include "app/MainApp.h"
#include "stopwatch/StopwatchDlg.h"
#include "stopwatch/StopwatchPanel.h"

#include <valgrind/callgrind.h>

#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

wxIMPLEMENT_APP_NO_MAIN(MainApp);

namespace
{
using namespace std::chrono_literals;

class StopwatchBench
{
public:
    StopwatchBench() : m_now(StopwatchState::Clock::time_point(1000s)), m_paints(0)
    {
        m_dlg = new StopwatchDlg(nullptr, "Stopwatch", [this] { return m_now; });
        m_display = StopwatchDlgTestAccess::Display(*m_dlg);
        m_display->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
            ++m_paints;
            event.Skip();
        });
        m_dlg->Show();
        wxtest::PumpUntil([&] { return m_dlg->IsShownOnScreen(); });
        wxtest::Pump(300);
        // Ticks come from the bench alone, so each counted redraw is one tick.
        StopwatchDlgTestAccess::State(*m_dlg).Start();
        StopwatchDlgTestAccess::Timer(*m_dlg).Stop();
    }
    ~StopwatchBench() { m_dlg->Destroy(); }

    int Width() const { return m_display->GetClientSize().x; }

    // One tick of a running stopwatch 10 ms on, as its timer handles it, and the paint.
    void Redraw(bool rebuildBuffer)
    {
        m_now += 10ms;
        if (!StopwatchDlgTestAccess::State(*m_dlg).Tick())
            return;
        // What-if: a new buffer for every redraw, as a drawing panel's owner
        // usually makes one.
        if (rebuildBuffer)
            m_display->CreateBuffer();
        StopwatchDlgTestAccess::UpdateDisplay(*m_dlg);
        m_display->Update();
    }

    bool Measure(const char* phase, int count, bool rebuildBuffer = false)
    {
        const int paintsBefore = m_paints;
        CALLGRIND_TOGGLE_COLLECT;
        for (int i = 0; i < count; ++i)
            Redraw(rebuildBuffer);
        CALLGRIND_TOGGLE_COLLECT;
        const std::string label = "stopwatch " + std::to_string(Width()) + " " + phase + " " +
                                  std::to_string(count);
        CALLGRIND_DUMP_STATS_AT(label.c_str());
        const int paints = m_paints - paintsBefore;
        std::printf("paints %s: %d for %d redraws\n", label.c_str(), paints, count);
        // A changed tube goes to the screen straight from the redraw; only a
        // redraw of everything waits for a paint.
        return !rebuildBuffer || paints == count;
    }

    void Warm(int count)
    {
        for (int i = 0; i < count; ++i)
            Redraw(false);
    }

private:
    StopwatchDlg* m_dlg;
    StopwatchPanel* m_display;
    StopwatchState::Clock::time_point m_now;
    int m_paints;
};
}  // namespace

int main(int argc, char** argv)
{
    int draws = 20;
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--draws") && i + 1 < argc)
            draws = std::atoi(argv[++i]);
    if (draws < 1)
        return 2;

    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv))
        return 2;
    wxGetApp().Identify();

    bool ok = true;
    {
        StopwatchBench bench;
        if (bench.Width() != 236)
        {
            std::fprintf(stderr, "stopwatch_bench: the display is %d wide, not 236\n", bench.Width());
            ok = false;
        }
        CALLGRIND_START_INSTRUMENTATION;
        ok = bench.Measure("first", 1) && ok;
        // A tenth of a second on, every digit has been drawn.
        bench.Warm(10);
        ok = bench.Measure("steady", draws) && ok;
        ok = bench.Measure("rebuilt-buffer", draws, true) && ok;
        CALLGRIND_STOP_INSTRUMENTATION;
    }
    wxtest::Pump(50);
    wxEntryCleanup();
    return ok ? 0 : 1;
}
