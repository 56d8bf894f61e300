/*
 * Tries the desktop's notification first and replaces it with the toolkit's generic popup when it
 * cannot be shown.
 */
#include "app/Notifier.h"

#include <wx/notifmsg.h>
#include <wx/generic/notifmsg.h>

// Defined here because the header only declares the type m_last points to, and deleting it needs
// the full type.
Notifier::Notifier() = default;
Notifier::~Notifier() = default;

void Notifier::Show(const wxString& title, const wxString& message, int flags)
{
    m_last = std::make_unique<wxNotificationMessage>(title, message, nullptr, flags);
    if (m_last->Show(wxNotificationMessageBase::Timeout_Auto))
        return;
    m_last = std::make_unique<wxGenericNotificationMessage>(title, message, nullptr, flags);
    m_last->Show(wxNotificationMessageBase::Timeout_Auto);
}
