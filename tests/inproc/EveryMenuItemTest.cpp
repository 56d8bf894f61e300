#include "GlimPanelTestAccess.h"
#include "MainFrameTestAccess.h"
#include "WxTestSupport.h"

#include "app/GlimPanel.h"
#include "app/MainFrame.h"
#include "common/CommandIds.h"
#include "common/CommandMenu.h"
#include "tray/GlimTaskBarIcon.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/timer.h>

#include <gdk/gdk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

#include <string>
#include <vector>

namespace
{
bool OnX11Display()
{
#ifdef GDK_WINDOWING_X11
    return GDK_IS_X11_DISPLAY(gdk_display_get_default());
#else
    return false;
#endif
}

// Every item of a menu and its submenus that gives a command.
void CollectCommands(const wxMenu& menu, std::vector<int>& ids)
{
    for (const wxMenuItem* item : menu.GetMenuItems())
    {
        if (item->GetSubMenu())
            CollectCommands(*item->GetSubMenu(), ids);
        else if (!item->IsSeparator())
            ids.push_back(item->GetId());
    }
}

// Ends whatever modal dialog a command opened, as its close box would.
class DialogCloser
{
public:
    DialogCloser()
    {
        m_timer.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal())
                    dialog->EndModal(wxID_CANCEL);
        });
        m_timer.Start(100);
    }

private:
    wxTimer m_timer;
};

// Runs on whatever display the session offers: an X server, or (ctest
// wayland.EveryMenuItem) a Wayland compositor with no X at all, where no
// item may make an X11 call.
TEST(EveryMenuItem, EachWorksWithEverySavedSettingOnThisDisplay)
{
    const char* const files[] = {
        "[INIT]\nAlwaysOnTop=0\nSmallFrame=2\nDateFormat=2\nAllWorkspaces=1\nKeepBelow=1\n",
        "[INIT]\nAlwaysOnTop=1\nSmallFrame=0\nWindowLeft=40\nWindowTop=30\nWindowRight=500\n"
        "WindowBottom=200\nAllWorkspaces=0\nKeepBelow=0\n",
        "[INIT]\nAlwaysOnTop=0\nSmallFrame=1\nAllWorkspaces=0\nKeepBelow=0\n",
        "[INIT]\nSmallFrame=2\nClickThrough=1\nOpacity=50\n",
    };
    for (const char* file : files)
    {
        SCOPED_TRACE(file);
        wxtest::TempHome home;
        home.WriteConfig(file);
        auto* frame = wxtest::OpenClock();
        wxTheApp->SetTopWindow(frame);
        frame->Show();
        GlimPanel* panel = MainFrameTestAccess::Panel(*frame);
        ASSERT_TRUE(wxtest::PumpUntil([&] { return panel->IsShownOnScreen(); }));
        wxtest::Pump(200);

        wxMenu* menu = GlimPanelTestAccess::Menu(*panel);
        menu->UpdateUI(panel);
        // Greyed where nothing can keep the clock above, below or on every
        // workspace; the saved state still shows.
        for (ClockSettings::Item item : {ClockSettings::Item::STAY_ON_TOP,
                                         ClockSettings::Item::ALL_WORKSPACES,
                                         ClockSettings::Item::KEEP_BELOW})
            EXPECT_EQ(OnX11Display(), menu->IsEnabled(CommandMenu::IdOf(item)));
        // These sessions have no tray: the clock's own menu cannot offer
        // click-through (there would be no way back). Their X server has
        // nothing that blends windows, so no opacity either; a Wayland
        // compositor always blends.
        EXPECT_FALSE(menu->IsEnabled(ID_CLICK_THROUGH));
        EXPECT_EQ(!OnX11Display(), menu->IsEnabled(ID_OPACITY));
        EXPECT_EQ(CommandMenu::OpacityHelp(!OnX11Display()), menu->GetHelpString(ID_OPACITY));

        std::vector<int> ids;
        CollectCommands(*menu, ids);
        const DialogCloser closer;
        GlimTaskBarIcon* icon = MainFrameTestAccess::TaskBarIcon(*frame);
        for (wxEvtHandler* target : {static_cast<wxEvtHandler*>(panel->GetEventHandler()),
                                     static_cast<wxEvtHandler*>(icon)})
            for (int id : ids)
            {
                // Exit comes last; the update check asks the network. The
                // toolkit's modal loop lets go of the pointer through the
                // display's seat, which a compositor with no input devices
                // (this headless one) does not have: the dialogs are left to
                // displays with one.
                // Close Clock ends a clock on its own as Exit does.
                if (id == wxID_EXIT || id == ID_CLOSE_CLOCK || id == ID_CHECK_UPDATES)
                    continue;
                if ((id == wxID_ABOUT || id == ID_STOPWATCH || id == ID_ALARMS || id == ID_TIME_ZONE) &&
                    !gdk_display_get_default_seat(gdk_display_get_default()))
                    continue;
                SCOPED_TRACE("command " + std::to_string(id));
                wxCommandEvent event(wxEVT_MENU, id);
                target->ProcessEvent(event);
                wxtest::Pump(60);
                menu->UpdateUI(panel);
            }
        bool destroyed = false;
        frame->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& e) {
            if (e.GetEventObject() == frame)
                destroyed = true;
            e.Skip();
        });
        wxCommandEvent exit(wxEVT_MENU, wxID_EXIT);
        panel->GetEventHandler()->ProcessEvent(exit);
        EXPECT_TRUE(wxtest::PumpUntil([&] { return destroyed; }));
        wxtest::Pump(50);
    }
}
}  // namespace
