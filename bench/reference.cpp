// The yardstick for the clock's running cost: a window of the clock's size
// with the same 100 ms repeating timer, drawing nothing.
//
//   reference                 runs until killed
//   reference --measure N     under valgrind --tool=callgrind --instr-atstart=no
//                             --collect-atstart=no: counts N timer ticks into one
//                             stats dump ("reference tick N"), then exits

#include <valgrind/callgrind.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <cstdio>
#include <cstdlib>

class ReferenceApp : public wxApp
{
public:
    ReferenceApp() : m_frame(nullptr), m_measuredTicks(0), m_ticks(0) {}

    bool OnInit() override;

private:
    void OnTimer(wxTimerEvent& event);

    // Ticks left alone first, so that start-up is over when counting begins.
    static constexpr int kSettleTicks = 10;

    wxFrame* m_frame;
    wxTimer m_timer;
    int m_measuredTicks;
    int m_ticks;

    wxDECLARE_EVENT_TABLE();
};

wxBEGIN_EVENT_TABLE(ReferenceApp, wxApp)
    EVT_TIMER(wxID_ANY, ReferenceApp::OnTimer)
wxEND_EVENT_TABLE()

bool ReferenceApp::OnInit()
{
    for (int i = 1; i < argc; ++i)
        if (argv[i] == "--measure" && i + 1 < argc)
            m_measuredTicks = std::atoi(argv[++i].c_str());
    m_frame = new wxFrame(nullptr, wxID_ANY, "Reference");
    m_frame->SetClientSize(305, 62);
    m_frame->Show();
    m_timer.SetOwner(this);
    m_timer.Start(100, wxTIMER_CONTINUOUS);
    return true;
}

void ReferenceApp::OnTimer(wxTimerEvent& event)
{
    event.Skip();
    if (m_measuredTicks <= 0)
        return;
    ++m_ticks;
    if (m_ticks == kSettleTicks)
    {
        CALLGRIND_START_INSTRUMENTATION;
        CALLGRIND_TOGGLE_COLLECT;
    }
    else if (m_ticks == kSettleTicks + m_measuredTicks)
    {
        // From inside one tick to inside the N-th next: N whole turns of the event loop.
        CALLGRIND_TOGGLE_COLLECT;
        char label[64];
        std::snprintf(label, sizeof label, "reference tick %d", m_measuredTicks);
        CALLGRIND_DUMP_STATS_AT(label);
        CALLGRIND_STOP_INSTRUMENTATION;
        m_timer.Stop();
        m_frame->Close(true);
    }
}

wxIMPLEMENT_APP(ReferenceApp);
