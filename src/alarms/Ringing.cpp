/*
 * Shows a notification that stays until closed and repeats a sound beside it, using one timer to
 * restart the sound and another to end it. The constructor starts everything and the destructor
 * undoes it, so the owner ends a ring by destroying the object. A pressed button silences the
 * sound at once, but its answer is queued on the application and reaches the owner only later.
 */
#include "alarms/Ringing.h"

#include "alarms/NotificationActions.h"
#include "alarms/SoundPlayer.h"

#include <wx/app.h>
#include <wx/notifmsg.h>

namespace
{
// The sound is looked at twice a second, so the pause between two plays is about half a second at
// most.
const int kRepeatMs = 500;
const int kLimitMs = 60 * 1000;

// The action numbers the notification hands back: offsets from a base no
// window uses.
const int kActionBase = wxID_HIGHEST + 4000;

wxString Label(Ringing::Answer answer)
{
    switch (answer)
    {
        case Ringing::STOP: return _("Stop");
        case Ringing::AGAIN: return _("Again");
        case Ringing::SNOOZE: return _("Snooze");
    }
    return wxString();
}
}  // namespace

Ringing::Ringing(SoundPlayer& sound, uint32_t soundId, const char* eventId, const wxString& title,
                 const wxString& message, const wxString& howToStop,
                 const std::vector<Answer>& answers, Answered answered)
    : m_sound(sound), m_soundId(soundId), m_eventId(eventId), m_answered(std::move(answered))
{
    const bool buttons = NotificationActions::Offered();
    m_notification = std::make_unique<wxNotificationMessage>(
        title, buttons ? message : message + "\n" + howToStop, nullptr, wxICON_INFORMATION);
    if (buttons)
        for (const Answer answer : answers)
            m_notification->AddAction(kActionBase + answer, Label(answer));
    m_notification->Bind(wxEVT_NOTIFICATION_MESSAGE_ACTION, &Ringing::OnAction, this);
    m_notification->Show(wxNotificationMessage::Timeout_Never);

    m_repeat.SetOwner(this);
    m_limit.SetOwner(this);
    Bind(wxEVT_TIMER, &Ringing::OnRepeat, this);
    // If the first play fails, neither timer starts and the notification stands alone.
    if (m_sound.Play(m_eventId, m_soundId))
    {
        m_repeat.Start(kRepeatMs);
        m_limit.StartOnce(kLimitMs);
    }
}

Ringing::~Ringing()
{
    Silence();
    if (m_notification)
    {
        m_notification->Unbind(wxEVT_NOTIFICATION_MESSAGE_ACTION, &Ringing::OnAction, this);
        m_notification->Close();
    }
}

void Ringing::Silence()
{
    m_repeat.Stop();
    m_limit.Stop();
    m_sound.Stop(m_soundId);
}

void Ringing::OnAction(wxCommandEvent& event)
{
    // Undoes the offset given to AddAction: kActionBase + 2 comes back as 2, SNOOZE. Numbers
    // outside the enum are ignored, so the range test depends on STOP staying first and SNOOZE
    // last.
    const int answer = event.GetId() - kActionBase;
    if (answer < STOP || answer > SNOOZE)
        return;
    Silence();
    // The owner may destroy this, and the notification with it, while the
    // notification is still handing out its event.
    Answered answered = m_answered;
    wxTheApp->CallAfter([answered, answer] { answered(static_cast<Answer>(answer)); });
}

void Ringing::OnRepeat(wxTimerEvent& event)
{
    // Both timers report to this one handler, so the timer itself tells whether the time limit was
    // reached.
    if (&event.GetTimer() == &m_limit)
    {
        Silence();
        return;
    }
    // Plays again only once the last play has ended. If it cannot be started, the ring falls
    // silent rather than trying on every tick.
    if (!m_sound.Playing(m_soundId) && !m_sound.Play(m_eventId, m_soundId))
        Silence();
}
