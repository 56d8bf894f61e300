#pragma once

#include <functional>
#include <memory>

class wxIconBundle;
class wxMenu;
class wxString;

// The program's item on desktops whose panels show status items over D-Bus
// (StatusNotifierItem) rather than embedding X11 tray icons. The panel draws
// the icon and shows the menu itself; the program only describes them.
class StatusItem
{
public:
    // Whether the session has such a panel: a watcher on the bus with a
    // host registered, so that an item would be shown.
    static bool HostAvailable();

    // onActivate runs when the panel asks the item to activate (a click
    // that the panel does not take to open the menu).
    explicit StatusItem(std::function<void()> onActivate);
    ~StatusItem();
    StatusItem(const StatusItem&) = delete;
    StatusItem& operator=(const StatusItem&) = delete;

    // Offers the item with these pictures, this title and this menu, which
    // must outlive it. The menu's changes (marks) reach the panel as they
    // happen. False if the item could not be set up.
    bool Show(const wxIconBundle& icons, const wxString& title, wxMenu& menu);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
