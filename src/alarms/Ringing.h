#pragma once

#include <wx/event.h>
#include <wx/timer.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class SoundPlayer;
class wxNotificationMessage;

// Something ringing: a notification with its buttons and a sound of the
// desktop's theme played over and over, until it is answered or for a
// minute at most (the notification stays). The answer is handed on after
// the event that brought it, so the owner may destroy this at once.
class Ringing : public wxEvtHandler
{
public:
    enum Answer
    {
        STOP,
        AGAIN,
        SNOOZE,
    };
    using Answered = std::function<void(Answer)>;

    // howToStop: added to the message where the notification service shows
    // no buttons.
    Ringing(SoundPlayer& sound, uint32_t soundId, const char* eventId, const wxString& title,
            const wxString& message, const wxString& howToStop,
            const std::vector<Answer>& answers, Answered answered);
    ~Ringing() override;

    bool Sounding() const { return m_repeat.IsRunning(); }

private:
    void OnAction(wxCommandEvent& event);
    void OnRepeat(wxTimerEvent& event);
    void Silence();

    SoundPlayer& m_sound;
    uint32_t m_soundId;
    const char* m_eventId;
    Answered m_answered;
    std::unique_ptr<wxNotificationMessage> m_notification;
    wxTimer m_repeat;
    wxTimer m_limit;
};
