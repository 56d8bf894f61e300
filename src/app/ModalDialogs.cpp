#include "app/ModalDialogs.h"

#include <wx/dialog.h>

#include <algorithm>

ModalDialogs::ModalDialogs()
{
    Register();
}

void ModalDialogs::CloseAllThen(std::function<void()> then)
{
    m_then = std::move(then);
    Continue();
}

int ModalDialogs::Enter(wxDialog* dialog)
{
    m_open.push_back(dialog);
    // A dialog opened while we wait (say, right after the last one
    // returned) is closed as well.
    if (m_then)
        CallAfter([this] { Continue(); });
    return wxID_NONE;
}

void ModalDialogs::Exit(wxDialog* dialog)
{
    const auto it = std::find(m_open.rbegin(), m_open.rend(), dialog);
    if (it != m_open.rend())
        m_open.erase(std::next(it).base());
    if (m_then)
    {
        // Its owner may keep it a while yet; the parent must then neither
        // take it along when destroyed nor be told of its end afterwards.
        if (wxWindow* parent = dialog->GetParent())
            parent->RemoveChild(dialog);
        dialog->SetParent(nullptr);
    }
    // Whoever showed the dialog still has to return; only the loop below
    // it knows when that is done.
    if (m_then)
        CallAfter([this] { Continue(); });
}

void ModalDialogs::Continue()
{
    if (!m_then)
        return;
    if (AnyOpen())
    {
        CloseInnermost();
        return;
    }
    std::function<void()> then;
    then.swap(m_then);
    then();
}

void ModalDialogs::CloseInnermost()
{
    wxDialog* dialog = m_open.back();
    // Only the innermost loop can be ended: asking an outer one ends
    // whichever loop runs.
    if (!dialog->IsModal())
    {
        // One of ours that is no longer modal has already been ended; its
        // return continues from Exit.
        CloseNative(dialog);
        return;
    }
    // Asked as its close box asks, so that it can tidy up. One that refuses
    // is ended all the same, as cancelled: the program is quitting, and an
    // exit that waits for a dialog's consent may never come.
    dialog->Close();
    if (dialog->IsModal())
        dialog->EndModal(wxID_CANCEL);
}
