#pragma once

#include "tray/TraySlot.h"

#include <wx/iconbndl.h>
#include <wx/taskbar.h>

#include <memory>
#include <vector>

struct ClockSettings;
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
// clock panel's settings, and hands their items on to the panel as the
// panel's own; it forwards the other commands to the panel or the main
// window.
class GlimTaskBarIcon : public wxTaskBarIcon
{
public:
    GlimTaskBarIcon();
    ~GlimTaskBarIcon() override;

    // The clock panel whose settings the menus show and change, and whose
    // window the other commands reach; null for none.
    void Serve(wxWindow* panel, const ClockSettings* settings);

    // Shows the picture (of these XPM pictures of the icon in several sizes)
    // that suits the room the tray gives, now and whenever that changes.
    // False when no tray can show it. Where the desktop's panel shows status
    // items over D-Bus, the icon is one of those instead, titled with the
    // program's name. Only the picture shown is kept decoded.
    bool SetIcons(const std::vector<const char* const*>& pictures, const wxString& tooltip);

    // The clock settings have changed: a menu the panel keeps shows the new
    // marks.
    void SettingsChanged();

    // The toolkit drops the commands of a menu while a modal dialog is
    // open, unless the menu belongs to a dialog: this one is shown from a
    // hidden dialog, so Exit and the settings work while a box is open.
    bool PopupMenu(wxMenu* menu) override;

protected:
    wxMenu* CreatePopupMenu() override;

private:
    // The tests' one way in (tests/inproc/GlimTaskBarIconTestAccess.h): they
    // check which panel the icon serves.
    friend class GlimTaskBarIconTestAccess;

    class StatusItemMenu;

    wxIcon IconFor(int slot) const;
    void ShowIconFor(int slot);
    wxWindow* Clock() const;
    void RaiseClock();

    void OnSetting(wxCommandEvent& event);
    void OnStartAtLogin(wxCommandEvent& event);
    void OnStartAtLoginUpdateUI(wxUpdateUIEvent& event);
    void OnStopwatch(wxCommandEvent& event);
    void OnDefaultPreferences(wxCommandEvent& event);
    void OnCopyDateTime(wxCommandEvent& event);
    void OnUpdateUI(wxUpdateUIEvent& event);
    void OnLeftDoubleClick(wxTaskBarIconEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnReload(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);

    std::vector<const char* const*> m_pictures;
    wxString m_tooltip;
    int m_shownSize;
    wxWindow* m_panel;
    const ClockSettings* m_settings;
    TraySlot m_traySlot;
    std::unique_ptr<StatusItemMenu> m_statusItem;

    wxDECLARE_EVENT_TABLE();
};
