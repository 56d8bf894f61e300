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

    // Whether the last notification had to use the toolkit's own popup.
    bool UsedFallback() const { return m_usedFallback; }

private:
    // The popup of the fallback closes with its object, so the last one is kept.
    std::unique_ptr<wxNotificationMessageBase> m_last;
    bool m_usedFallback = false;
};
