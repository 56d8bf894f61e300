#pragma once

#include "common/logic/ClockSettings.h"
#include "common/logic/ZoneTime.h"
#include "app/logic/WindowEdge.h"
#include "display/PlotPanel.h"

#include <functional>

class WindowPlace;
class wxMenu;

// The clock panel: holds the clock settings and carries the program's
// context menu. Setting changes are applied by the parent window, which
// PostRefresh asks to redraw.
class GlimPanel : public PlotPanel
{
public:
    explicit GlimPanel(wxWindow* parent);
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

    // What the see-through items ask: whether a tray icon or status item
    // offers a way back from click-through (without one, this panel's own
    // menu cannot be reached to turn it off), and whether opacity shows.
    void AskSeeThrough(std::function<bool()> wayBack, std::function<bool()> blends);

    // The date order the user's locale writes dates in.
    static DateFormat LocaleDateFormat();

    // How the clock reads the time in its zone, for the copies; unset: the
    // system's zone.
    void UseClockTime(std::function<ZoneTime()> clockTime);

    ClockSettings m_settings;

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
    void OnCommand(wxCommandEvent& event);
    void CopyDateTime(bool iso);
    void OnUpdateUI(wxUpdateUIEvent& event);
    bool UpdateSeeThrough(wxMenu* menu, wxUpdateUIEvent& event);

    // The edge grip under a panel point, where the frame style allows resizing.
    WindowEdge::Edge GripAt(const wxPoint& point) const;

    wxMenu* m_menu;  // built on first use
    std::function<ZoneTime()> m_clockTime;
    WindowPlace* m_place;  // not owned
    std::function<bool()> m_wayBack;
    std::function<bool()> m_blends;

    wxDECLARE_EVENT_TABLE();
};
