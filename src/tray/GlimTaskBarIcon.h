#pragma once

#include "tray/TraySlot.h"

#include <wx/iconbndl.h>
#include <wx/taskbar.h>

#include <functional>
#include <memory>
#include <vector>

class wxMenu;

// The clock's icon in the desktop's notification area. Its menu shows the
// items of the clock's own menu, with the same identifiers, carried out,
// marked and greyed by the clock served.
class ClockCommands;

class GlimTaskBarIcon : public wxTaskBarIcon
{
public:
    GlimTaskBarIcon();
    ~GlimTaskBarIcon() override;

    // The clock whose settings the menus show and change, and that carries
    // out their commands; null for none.
    void Serve(ClockCommands* clock);

    // Shows the picture (of these XPM pictures of the icon in several sizes)
    // that suits the room the tray gives, now and whenever that changes.
    // False when no tray can show it. Where the desktop's panel shows status
    // items over D-Bus, the icon is one of those instead, titled with the
    // program's name. Only the picture shown is kept decoded.
    bool SetIcons(const std::vector<const char* const*>& pictures, const wxString& tooltip);

    // Whether a tray shows the icon, or a panel the status item, now: a
    // menu of the clock that cannot be clicked is reached there.
    bool Reachable() const;

    // The clock settings have changed: a menu the panel keeps shows the new
    // marks.
    void SettingsChanged();
    // A line under the tooltip's own, such as the time a timer has left;
    // empty for none.
    void SetStatus(const wxString& status);
    // What the icon says when the pointer rests on it.
    void SetTooltip(const wxString& tooltip);
    // The clocks the program shows, by name, and the one the menu acts on:
    // with more than one, the menu lists them and choosing one calls
    // `choose` with its place in the list.
    void ListClocks(const std::vector<wxString>& names, int current,
                    std::function<void(int)> choose);

    // The toolkit drops the commands of a menu while a modal dialog is
    // open, unless the menu belongs to a dialog: this one is shown from a
    // hidden dialog, so Exit and the settings work while a box is open.
    bool PopupMenu(wxMenu* menu) override;

protected:
    wxMenu* CreatePopupMenu() override;

private:
    // The tests' one way in (tests/inproc/GlimTaskBarIconTestAccess.h): they
    // check which clock the icon serves.
    friend class GlimTaskBarIconTestAccess;

    class StatusItemMenu;

    wxIcon IconFor(int slot) const;
    void ShowIconFor(int slot);
    wxWindow* Clock() const;
    // Keeps the menu a status item would show, without showing the item.
    wxMenu* KeepStatusItemMenu();
    void RaiseClock();
    // The list of clocks, where there are several, after Close Clock.
    void InsertClocks(wxMenu* menu) const;
    void OnChooseClock(wxCommandEvent& event);
    void OnUpdateClock(wxUpdateUIEvent& event);

    void OnCommand(wxCommandEvent& event);
    wxString Tooltip() const;
    void OnUpdateUI(wxUpdateUIEvent& event);
    void OnLeftDoubleClick(wxTaskBarIconEvent& event);
    void OnExit(wxCommandEvent& event);

    std::vector<const char* const*> m_pictures;
    wxString m_tooltip;
    wxString m_status;
    int m_shownSize;
    ClockCommands* m_clock;  // not owned
    TraySlot m_traySlot;
    std::unique_ptr<StatusItemMenu> m_statusItem;
    bool m_statusItemShown = false;
    std::vector<wxString> m_clocks;
    int m_currentClock = 0;
    std::function<void(int)> m_chooseClock;

    wxDECLARE_EVENT_TABLE();
};
