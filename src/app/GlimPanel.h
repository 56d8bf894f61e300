#pragma once

#include "common/logic/ClockState.h"
#include "app/logic/WindowEdge.h"
#include "display/PlotPanel.h"

class WindowPlace;
class wxMenu;

// The clock panel: the face, the drags that move and size the window, and
// the program's context menu, whose commands go on to the parent window.
// That window owns the settings and applies what changed when PostRefresh
// asks it to redraw.
class GlimPanel : public PlotPanel
{
public:
    GlimPanel(wxWindow* parent, ClockState& state);
    ~GlimPanel() override;

    void PostRefresh();
    // Opens the context menu at the clock's top-left corner, where a menu
    // opened from the keyboard belongs.
    void ShowMenuAtCorner();

    // Draws the program's own window border into the buffer, over the edge
    // of the face, so the face keeps its full width.
    void DrawBorder(int width);

    // Where the window is: drags on the face move and size it there, and
    // the items that place it are offered where they can be had.
    void UsePlace(WindowPlace* place);

    // The date order the user's locale writes dates in.
    static DateFormat LocaleDateFormat();

    // The context menu, once it has been opened.
    wxMenu* Menu() const { return m_menu; }

private:
    // The tests' one way in (tests/inproc/GlimPanelTestAccess.h): they work
    // the context menu without opening it.
    friend class GlimPanelTestAccess;

    wxMenu* ContextMenu();
    wxMenu* BuildContextMenu();

    void OnRightDown(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);

    // The edge grip under a panel point, where the frame style allows resizing.
    WindowEdge::Edge GripAt(const wxPoint& point) const;

    ClockState& m_state;  // the window's
    wxMenu* m_menu;  // built on first use
    WindowPlace* m_place;  // not owned

    wxDECLARE_EVENT_TABLE();
};
