#pragma once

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
    // The face then shows these moments instead of the system's time.
    static void SetTimeSource(MainFrame& frame, std::function<wxDateTime()> clock)
    {
        frame.m_timeSource = std::move(clock);
    }
    // The update check then asks this address instead of the vendor's.
    static void SetVersionFileAddress(MainFrame& frame, const wxString& address)
    {
        frame.m_versionFile = address;
    }

    static void DrawClockFace(MainFrame& frame) { frame.DrawClockFace(); }
    static void LoadPreferences(MainFrame& frame) { frame.LoadPreferences(); }

    static GlimPanel* Panel(const MainFrame& frame) { return frame.m_panel; }
    static GlimTaskBarIcon* TaskBarIcon(const MainFrame& frame) { return frame.m_taskBarIcon; }
    static const TubeImageSet& Tubes(const MainFrame& frame) { return frame.m_tubes; }
    static time_t ShownSecond(const MainFrame& frame) { return frame.m_shownSecond; }
    // The tick that draws the face; tests stop it and fire it themselves.
    static wxTimer& Timer(MainFrame& frame) { return frame.m_timer; }

    static FrameStyle AppliedFrameStyle(const MainFrame& frame) { return frame.m_appliedFrameStyle; }
    // As if the window had been given this style: the next redraw restyles
    // it when the settings ask for another.
    static void SetAppliedFrameStyle(MainFrame& frame, FrameStyle style)
    {
        frame.m_appliedFrameStyle = style;
    }
};
