#pragma once

#include "ClockSetTestAccess.h"
#include "app/ClockSet.h"
#include "app/MainFrame.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <ctime>
#include <functional>
#include <utility>

// What the tests and the benchmark may reach inside the clock window, and
// no more: the window keeps its members private, and names this class its
// friend.
class MainFrameTestAccess
{
public:
    // The set the clock belongs to: the program's only host of clocks.
    static ClockSet& Set(MainFrame& frame) { return static_cast<ClockSet&>(frame.m_host); }

    // The faces of the clock's set then show these moments instead of the
    // system's time.
    static void SetTimeSource(MainFrame& frame, std::function<wxDateTime()> clock)
    {
        ClockSetTestAccess::SetTimeSource(Set(frame), std::move(clock));
    }
    // The update check then asks this address instead of the vendor's.
    static void SetVersionFileAddress(MainFrame& frame, const wxString& address)
    {
        frame.m_versionFile = address;
    }

    static void DrawClockFace(MainFrame& frame) { frame.DrawClockFace(frame.m_host.Now()); }
    static void LoadPreferences(MainFrame& frame) { frame.m_state.Set(frame.LoadPreferences()); }

    static GlimPanel* Panel(const MainFrame& frame) { return frame.m_panel; }
    static GlimTaskBarIcon* TaskBarIcon(const MainFrame& frame) { return frame.m_host.Tray(); }
    static const TubeImageSet& Tubes(const MainFrame& frame) { return frame.m_tubes; }
    static time_t ShownSecond(const MainFrame& frame) { return frame.m_shownSecond; }
    // The set's tick that draws the faces; tests stop it and fire it
    // themselves.
    static wxTimer& Timer(MainFrame& frame) { return ClockSetTestAccess::Timer(Set(frame)); }

    // The frame style in force on the window; -1 while a change of it
    // waits for the next redraw.
    static int AppliedFrameStyle(const MainFrame& frame)
    {
        return frame.m_state.Pending() & ClockSettings::FRAME_STYLE
                   ? -1
                   : frame.m_state.Settings().frameStyle;
    }
};
