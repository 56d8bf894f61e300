#pragma once

#include <wx/string.h>

#include <memory>

class wxNotificationMessageBase;

// Non-modal desktop notifications. When the desktop has no notification
// service, the toolkit's own small popup shows the same text instead, so no
// outcome goes unseen.
class Notifier
{
public:
    Notifier();
    ~Notifier();

    // flags: wxICON_INFORMATION, wxICON_WARNING or wxICON_ERROR.
    void Show(const wxString& title, const wxString& message, int flags);

private:
    // The popup of the fallback closes with its object, so the last one is kept.
    std::unique_ptr<wxNotificationMessageBase> m_last;
};
