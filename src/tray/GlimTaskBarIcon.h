#pragma once

#include "tray/StatusIconSlot.h"

#include <wx/iconbndl.h>
#include <wx/taskbar.h>

#include <memory>
#include <vector>

class GlimPanel;
class wxMenu;

// The tray menu's own commands, consecutive in this order: the event table
// binds ranges of them.
extern const int ID_TRAY_FRAME_MOVABLE;
extern const int ID_TRAY_FRAME_STANDARD;
extern const int ID_TRAY_FRAME_NONE;
extern const int ID_TRAY_STAY_ON_TOP;
extern const int ID_TRAY_STOPWATCH;
extern const int ID_TRAY_DATE_DMY;
extern const int ID_TRAY_DATE_MDY;
extern const int ID_TRAY_DATE_YMD;
extern const int ID_TRAY_COPY_DATETIME;
extern const int ID_TRAY_COPY_ISO_DATETIME;
extern const int ID_TRAY_ALL_WORKSPACES;
extern const int ID_TRAY_KEEP_BELOW;

// The clock's icon in the desktop's notification area. Its menu offers the
// clock panel's settings, which it changes through the panel, and forwards
// the other commands to the panel or the main window.
class GlimTaskBarIcon : public wxTaskBarIcon
{
public:
    GlimTaskBarIcon();
    ~GlimTaskBarIcon() override;

    // Shows the picture (of these XPM pictures of the icon in several sizes)
    // that suits the room the tray gives, now and whenever that changes.
    // False when no tray can show it. Where the desktop's panel shows status
    // items over D-Bus, the icon is one of those instead, titled with the
    // program's name. Only the picture shown is kept decoded.
    bool SetIcons(const std::vector<const char* const*>& pictures, const wxString& tooltip);

    // The clock settings have changed: a menu the panel keeps shows the new
    // marks.
    void SettingsChanged();

    // The edge of the picture shown, and of the room the tray gives it
    // (0 until the tray says).
    int ShownIconSize() const { return m_shownSize; }
    int SlotSize() const { return m_slot.Size(); }

    GlimPanel* m_panel;
    wxMenu* m_shownMenu;

    // The toolkit drops the commands of a menu while a modal dialog is
    // open, unless the menu belongs to a dialog: this one is shown from a
    // hidden dialog, so Exit and the settings work while a box is open.
    bool PopupMenu(wxMenu* menu) override;

protected:
    wxMenu* CreatePopupMenu() override;

private:
    class Menu;
    class Indicator;

    wxIcon IconFor(int slot) const;
    void ShowIconFor(int slot);
    void RaiseClock();

    void OnFrameStyle(wxCommandEvent& event);
    void OnStayOnTop(wxCommandEvent& event);
    void OnAllWorkspaces(wxCommandEvent& event);
    void OnKeepBelow(wxCommandEvent& event);
    void OnStartAtLogin(wxCommandEvent& event);
    void OnStartAtLoginUpdateUI(wxUpdateUIEvent& event);
    void OnStopwatch(wxCommandEvent& event);
    void OnDefaultPreferences(wxCommandEvent& event);
    void OnDateFormat(wxCommandEvent& event);
    void OnCopyDateTime(wxCommandEvent& event);
    void OnUpdateUI(wxUpdateUIEvent& event);
    void OnLeftDoubleClick(wxTaskBarIconEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnReload(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);

    std::vector<const char* const*> m_pictures;
    wxString m_tooltip;
    int m_shownSize;
    StatusIconSlot m_slot;
    std::unique_ptr<Indicator> m_indicator;

    wxDECLARE_EVENT_TABLE();
};
