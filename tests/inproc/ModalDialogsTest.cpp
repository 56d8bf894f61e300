#include "MainFrameTestAccess.h"
#include "WxTestSupport.h"

#include "app/MainFrame.h"
#include "common/CommandIds.h"
#include "tray/GlimTaskBarIcon.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace
{
// A clock window whose tray icon is asked to exit while modal dialogs are
// open: the dialogs must return first, each in turn, and only then may
// the window go.
struct ModalExitTest : testing::Test
{
    wxtest::TempHome home;
    MainFrame* frame = nullptr;
    bool destroyed = false;
    std::vector<std::string> events;

    void SetUp() override
    {
        frame = wxtest::OpenClock();
        wxTheApp->SetTopWindow(frame);
        frame->Show();
        ASSERT_TRUE(wxtest::PumpUntil([&] { return frame->IsShownOnScreen(); }));
        frame->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& e) {
            if (e.GetEventObject() == frame)
            {
                destroyed = true;
                events.push_back("window destroyed");
            }
            e.Skip();
        });
    }
    void TearDown() override
    {
        if (!destroyed)
            frame->Destroy();
        wxtest::Pump(50);
    }

    // Chooses Exit in the tray menu once `ready` holds, from inside
    // whatever modal loop runs then.
    void ExitFromTrayWhen(std::function<bool()> ready)
    {
        auto* timer = new wxTimer();
        timer->Bind(wxEVT_TIMER, [this, timer, ready](wxTimerEvent&) {
            if (!ready())
                return;
            timer->Stop();
            events.push_back("exit chosen");
            wxCommandEvent exit(wxEVT_MENU, wxID_EXIT);
            MainFrameTestAccess::TaskBarIcon(*frame)->ProcessEvent(exit);
            wxTheApp->CallAfter([timer] { delete timer; });
        });
        timer->Start(100);
    }

    // Asked of the X server: native message boxes are no toolkit windows.
    static bool Visible(const std::string& title)
    {
        const std::string find = "xdotool search --onlyvisible --name '^" + title + "$' >/dev/null";
        return std::system(find.c_str()) == 0;
    }

    // Shows a modal dialog of our own kind and records its return.
    void ShowDialog(const wxString& title, std::function<void()> inside = {})
    {
        wxDialog dialog(frame, wxID_ANY, title, wxDefaultPosition, wxSize(200, 100));
        if (inside)
            dialog.CallAfter(inside);
        const int result = dialog.ShowModal();
        events.push_back(title.ToStdString() + " returned " +
                         (result == wxID_CANCEL ? "cancel" : std::to_string(result)));
        EXPECT_FALSE(destroyed) << "the window went while " << title << " was on the stack";
    }
};

TEST_F(ModalExitTest, DialogIsClosedThenTheWindow)
{
    ExitFromTrayWhen([] { return Visible("About"); });
    ShowDialog("About");
    ASSERT_TRUE(wxtest::PumpUntil([&] { return destroyed; }));
    EXPECT_EQ((std::vector<std::string>{"exit chosen", "About returned cancel", "window destroyed"}),
              events);
}

TEST_F(ModalExitTest, NestedDialogsCloseInnermostFirst)
{
    ExitFromTrayWhen([] { return Visible("Inner"); });
    ShowDialog("Outer", [this] { ShowDialog("Inner"); });
    ASSERT_TRUE(wxtest::PumpUntil([&] { return destroyed; }));
    EXPECT_EQ((std::vector<std::string>{"exit chosen", "Inner returned cancel",
                                        "Outer returned cancel", "window destroyed"}),
              events);
}

// A dialog that answers its close box with a refusal, after asking a
// question of its own if told to.
class RefusingDialog : public wxDialog
{
public:
    RefusingDialog(wxWindow* parent, std::vector<std::string>& events, bool asks)
        : wxDialog(parent, wxID_ANY, "Refusing", wxDefaultPosition, wxSize(200, 100)),
          m_events(events),
          m_asks(asks)
    {
        Bind(wxEVT_CLOSE_WINDOW, &RefusingDialog::OnClose, this);
    }

private:
    void OnClose(wxCloseEvent& event)
    {
        if (m_asks)
        {
            wxDialog question(this, wxID_ANY, "Really?", wxDefaultPosition, wxSize(150, 80));
            const int answer = question.ShowModal();
            m_events.push_back(answer == wxID_CANCEL ? "question cancelled" : "question answered");
        }
        m_events.push_back("close refused");
        event.Veto();
    }

    std::vector<std::string>& m_events;
    bool m_asks;
};

// The dialog is asked first, as its close box would ask it; its refusal,
// even with a question of its own on top, does not keep the program from
// ending.
struct RefusingDialogExitTest : ModalExitTest
{
    void ExitWhileOpen(bool asks)
    {
        ExitFromTrayWhen([] { return Visible("Refusing"); });
        RefusingDialog dialog(frame, events, asks);
        const int result = dialog.ShowModal();
        events.push_back(result == wxID_CANCEL ? "returned cancel" : std::to_string(result));
        EXPECT_FALSE(destroyed) << "the window went while the dialog was on the stack";
        ASSERT_TRUE(wxtest::PumpUntil([&] { return destroyed; }));
    }
};

TEST_F(RefusingDialogExitTest, IsEndedAsCancelled)
{
    ExitWhileOpen(false);
    EXPECT_EQ((std::vector<std::string>{"exit chosen", "close refused", "returned cancel",
                                        "window destroyed"}),
              events);
}

TEST_F(RefusingDialogExitTest, ItsQuestionIsCancelledAndTheDialogEnded)
{
    ExitWhileOpen(true);
    EXPECT_EQ((std::vector<std::string>{"exit chosen", "question cancelled", "close refused",
                                        "returned cancel", "window destroyed"}),
              events);
}

TEST_F(ModalExitTest, NativeMessageBoxIsAnsweredAsIfClosed)
{
    ExitFromTrayWhen([] { return Visible("Question"); });
    wxMessageDialog box(frame, "Go on?", "Question", wxYES_NO);
    const int result = box.ShowModal();
    EXPECT_NE(wxID_YES, result);
    EXPECT_FALSE(destroyed);
    ASSERT_TRUE(wxtest::PumpUntil([&] { return destroyed; }));
}

TEST_F(ModalExitTest, LogBoxIsClosedWithoutCopying)
{
    std::system("printf before | xclip -selection clipboard -i");
    ExitFromTrayWhen([] { return Visible("GlimClock Error"); });
    wxLogError("Something failed");
    wxLog::FlushActive();
    EXPECT_FALSE(destroyed);
    ASSERT_TRUE(wxtest::PumpUntil([&] { return destroyed; }));
    EXPECT_EQ("before", wxtest::RunWhilePumping("timeout 5 xclip -o -selection clipboard"));
}

TEST_F(ModalExitTest, SettingsFromTheTrayApplyWhileADialogIsOpen)
{
    auto* timer = new wxTimer();
    bool sent = false;
    timer->Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        // Asking the X server takes a while: only until the dialog is up, or
        // the ticks would leave the program's idle work no time to run.
        if (!sent)
        {
            if (!Visible("About"))
                return;
            sent = true;
            wxCommandEvent none(wxEVT_MENU, ID_FRAME_NONE);
            MainFrameTestAccess::TaskBarIcon(*frame)->ProcessEvent(none);
            return;
        }
        // Applied by the main window from inside the dialog's loop.
        if (MainFrameTestAccess::AppliedFrameStyle(*frame) == 2)
        {
            timer->Stop();
            wxCommandEvent exit(wxEVT_MENU, wxID_EXIT);
            MainFrameTestAccess::TaskBarIcon(*frame)->ProcessEvent(exit);
        }
    });
    timer->Start(100);
    ShowDialog("About");
    EXPECT_EQ(2, MainFrameTestAccess::AppliedFrameStyle(*frame));
    ASSERT_TRUE(wxtest::PumpUntil([&] { return destroyed; }));
    delete timer;
}
}  // namespace
