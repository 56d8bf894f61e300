#pragma once

#include "app/ClockSettings.h"
#include "app/WindowEdge.h"
#include "display/PlotPanel.h"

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

    // Shared by every menu that changes the settings.
    void SetFrameStyle(int frameStyle);
    void ToggleStayOnTop();
    void ToggleAllWorkspaces();
    void ToggleKeepBelow();
    void SetDateFormat(int dateFormat);

    // Draws the program's own window border into the buffer, over the edge
    // of the face, so the face keeps its full width.
    void DrawBorder(int width);

    // The date order the user's locale writes dates in.
    static int LocaleDateFormat();

    ClockSettings m_settings;
    wxMenu* m_menu;

private:
    wxMenu* BuildContextMenu();

    void OnRightDown(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnFrameStyle(wxCommandEvent& event);
    void OnStayOnTop(wxCommandEvent& event);
    void OnAllWorkspaces(wxCommandEvent& event);
    void OnKeepBelow(wxCommandEvent& event);
    void OnDateFormat(wxCommandEvent& event);
    void OnCopyDateTime(wxCommandEvent& event);
    void OnUpdateUI(wxUpdateUIEvent& event);

    // The edge grip under a panel point, where the frame style allows resizing.
    WindowEdge::Edge GripAt(const wxPoint& point) const;

    wxDECLARE_EVENT_TABLE();
};
