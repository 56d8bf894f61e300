// Counts the instructions of clock face drawings with callgrind. Run it as
//   valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no face_bench [options]
// Each measured stretch ends in a stats dump whose description reads
// "<method> <width> <first|steady> <drawings>"; bench/run adds them up.
//
// Options: --draws N (steady drawings per measurement, default 10),
//          --png-dir DIR (save 1200-pixel crops of both drawing methods there).

#include "GlimPanelTestAccess.h"
#include "MainFrameTestAccess.h"
#include "PlotPanelTestAccess.h"
#include "WxTestSupport.h"

#include "app/GlimPanel.h"
#include "app/MainApp.h"
#include "app/ClockSet.h"
#include "app/MainFrame.h"
#include "display/logic/ClockFaceTubes.h"
#include "display/logic/TubeLayout.h"

#include <valgrind/callgrind.h>

#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

wxIMPLEMENT_APP_NO_MAIN(MainApp);

namespace
{
enum class Method
{
    CACHED,     // the program's own DrawClockFace
    FULL,       // the same, made to draw every cell, as after a settings change
    STRETCHED,  // every cell stretch-blitted from the original image on each drawing
};

const char* Name(Method m)
{
    switch (m)
    {
        case Method::CACHED: return "cached";
        case Method::FULL: return "full";
        default: return "stretched";
    }
}

// The cells of MainFrame::DrawClockFace, each a plain StretchBlit of the
// unscaled image, as the toolkit would draw it, all of them on every drawing.
void DrawFaceStretched(MainFrame& frame, const wxDateTime& now)
{
    GlimPanel& panel = *MainFrameTestAccess::Panel(frame);
    const TubeImageSet& tubes = MainFrameTestAccess::Tubes(frame);
    if (!panel.BufferIsCurrent())
        panel.CreateBuffer();
    const wxDateTime::Tm tm = now.GetTm(wxDateTime::Local);
    const TubeLayout layout = ClockFaceTubes::Layout(panel.BufferSize().x, tubes.m_digitWidth,
                                                     tubes.m_separatorWidth, tubes.m_tubeHeight);
    const ClockFaceTubes::Moment moment{tm.hour, tm.min, tm.sec, tm.mday, tm.mon + 1, tm.year};
    PlotPanel::Drawing drawing(panel);
    panel.ClearBuffer(*wxBLACK);
    for (const TubeCell& cell : ClockFaceTubes::Cells(moment, GlimPanelTestAccess::Settings(panel).dateFormat, layout))
    {
        const wxBitmap& image = tubes.Picture(cell.glyph);
        wxMemoryDC source;
        source.SelectObjectAsSource(image);
        wxDC* dc = PlotPanelTestAccess::MemDC(panel);
        dc->StretchBlit(cell.x, cell.y, cell.width, cell.height, &source, 0, 0, image.GetWidth(),
                        image.GetHeight(), dc->GetLogicalFunction(), false);
    }
    frame.Refresh(true);
}

class FaceBench
{
public:
    explicit FaceBench(MainFrame& frame)
        : m_frame(frame),
          m_panel(*MainFrameTestAccess::Panel(frame)),
          m_moment(Start()),
          m_paints(0)
    {
        MainFrameTestAccess::SetTimeSource(m_frame, [this] { return m_moment; });
        m_panel.Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
            ++m_paints;
            event.Skip();
        });
    }

    static wxDateTime Start()
    {
        return wxDateTime(3, wxDateTime::Apr, 2026, 9, 5, 7);
    }

    bool Resize(int width, int height)
    {
        m_frame.SetClientSize(width, height);
        const bool ok = wxtest::PumpUntil(
            [&] { return m_panel.GetClientSize() == wxSize(width, height); }, 5000);
        wxtest::Pump(300);  // let the configure and expose events of the resize settle
        if (!ok)
            std::fprintf(stderr, "face_bench: the panel did not reach %d x %d\n", width, height);
        return ok;
    }

    // One drawing: the face into the buffer, then its paint to the screen.
    void Draw(Method method)
    {
        m_moment += wxTimeSpan::Second();
        if (method == Method::FULL)
            m_panel.ForgetCells();
        if (method != Method::STRETCHED)
            MainFrameTestAccess::DrawClockFace(m_frame);
        else
            DrawFaceStretched(m_frame, m_moment);
        m_frame.Update();
    }

    // Counts `count` drawings into one dump; returns false when a paint went missing.
    bool Measure(Method method, const char* phase, int count)
    {
        const int width = m_panel.GetClientSize().x;
        const int paintsBefore = m_paints;
        CALLGRIND_TOGGLE_COLLECT;
        for (int i = 0; i < count; ++i)
            Draw(method);
        CALLGRIND_TOGGLE_COLLECT;
        const std::string label = std::string(Name(method)) + " " + std::to_string(width) + " " +
                                  phase + " " + std::to_string(count);
        CALLGRIND_DUMP_STATS_AT(label.c_str());
        const int paints = m_paints - paintsBefore;
        std::printf("paints %s: %d for %d drawings\n", label.c_str(), paints, count);
        // The clock's own drawing puts changed tubes on screen itself, with
        // a paint only when it draws everything; the others always paint.
        return method == Method::CACHED ? paints <= count : paints == count;
    }

    void Warm(Method method, int count)
    {
        for (int i = 0; i < count; ++i)
            Draw(method);
    }

    // The hour pair and first colon of the time row, as drawn at the current size.
    bool SaveCrop(Method method, const wxString& path)
    {
        m_moment = Start() - wxTimeSpan::Second();
        Draw(method);
        const PlotPanel& panel = m_panel;
        const TubeImageSet& tubes = MainFrameTestAccess::Tubes(m_frame);
        const TubeLayout layout =
            TubeLayout::ForClock(panel.BufferSize().x, tubes.m_digitWidth,
                                 tubes.m_separatorWidth, tubes.m_tubeHeight);
        const wxRect crop(0, 0, 2 * layout.digitAdvance + layout.SeparatorCellWidth(),
                          layout.CellHeight());
        const wxImage image = PlotPanelTestAccess::Buffer(panel)->ToImage().GetSubImage(crop);
        return image.IsOk() && image.SaveFile(path, wxBITMAP_TYPE_PNG);
    }

private:
    MainFrame& m_frame;
    GlimPanel& m_panel;
    wxDateTime m_moment;
    int m_paints;
};

struct Size
{
    int width;
    int height;
};

}  // namespace

int main(int argc, char** argv)
{
    int draws = 10;
    wxString pngDir;
    for (int i = 1; i < argc; ++i)
    {
        if (!std::strcmp(argv[i], "--draws") && i + 1 < argc)
            draws = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--png-dir") && i + 1 < argc)
            pngDir = argv[++i];
    }
    if (draws < 1)
        return 2;

    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv))
        return 2;
    wxGetApp().Identify();
    wxInitAllImageHandlers();

    // The clock the program ships: the first of its set, with the set's tick.
    auto clocks = std::make_unique<ClockSet>();
    MainFrame* frame = clocks->Open();
    // The bench alone decides when the face is drawn: the frame's own drawing
    // on show and on queued redraws would fill the image cache before the
    // first measured drawing.
    frame->Bind(wxEVT_SHOW, [](wxShowEvent&) {});
    frame->Bind(wxEVT_MENU, [](wxCommandEvent&) {}, wxID_REFRESH);
    FaceBench bench(*frame);
    frame->Show();
    frame->Move(0, 0);

    const Size sizes[] = {{305, 126}, {1200, 496}};
    bool ok = true;
    CALLGRIND_START_INSTRUMENTATION;
    for (const Method method : {Method::CACHED, Method::FULL, Method::STRETCHED})
    {
        for (const Size& size : sizes)
        {
            ok = bench.Resize(size.width, size.height) && ok;
            ok = bench.Measure(method, "first", 1) && ok;
            // Ten seconds on, every digit has been drawn at this size.
            bench.Warm(method, 10);
            ok = bench.Measure(method, "steady", draws) && ok;
        }
    }

    if (!pngDir.empty())
    {
        for (const Method method : {Method::CACHED, Method::STRETCHED})
        {
            const wxString path = pngDir + "/face-" + Name(method) + "-1200.png";
            if (!bench.SaveCrop(method, path))
            {
                std::fprintf(stderr, "face_bench: could not save %s\n", path.utf8_str().data());
                ok = false;
            }
        }
    }

    // What the frame's own paint costs: erasing it builds a DC that looks up
    // the theme's font and colours unless the frame has its own.
    if (bench.Resize(sizes[0].width, sizes[0].height))
    {
        frame->SetFont(*wxNORMAL_FONT);
        frame->SetForegroundColour(*wxBLACK);
        frame->SetBackgroundColour(*wxBLACK);
        bench.Warm(Method::CACHED, 10);
        ok = bench.Measure(Method::CACHED, "frame-attributes", draws) && ok;
    }
    CALLGRIND_STOP_INSTRUMENTATION;

    clocks.reset();
    wxEntryCleanup();
    return ok ? 0 : 1;
}
