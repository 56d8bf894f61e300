#pragma once

#include <wx/event.h>
#include <wx/modalhook.h>

#include <functional>
#include <vector>

class wxDialog;

// Keeps track of the program's modal dialogs, whoever shows them (our own
// boxes, the toolkit's message boxes, the log target). Each one runs a loop
// of its own on the stack of whoever showed it, so a window may only be
// destroyed once every such loop has returned. Work left for later is
// dropped with this object.
class ModalDialogs : public wxEvtHandler, public wxModalDialogHook
{
public:
    ModalDialogs();

    bool AnyOpen() const { return !m_open.empty(); }

    // Closes the open modal dialogs, innermost first, each as if its close
    // box were pressed; one that refuses is ended as cancelled. Then runs
    // `then` from the program's main loop once all have returned.
    // Called again before that, only the latest `then` runs.
    void CloseAllThen(std::function<void()> then);

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    // Makes the innermost dialog return; its loop may end only later.
    void CloseInnermost();
    void Continue();
    // A native message box runs the platform's own loop, not the toolkit's.
    static bool CloseNative(wxDialog* dialog);

    std::vector<wxDialog*> m_open;
    std::function<void()> m_then;
};
