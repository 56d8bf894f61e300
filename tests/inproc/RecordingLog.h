#pragma once

#include <wx/log.h>

#include <string>
#include <vector>

// Collects every log message that reaches the active log target while it
// is installed, so a test can prove that nothing was reported.
class RecordingLog : public wxLog
{
public:
    RecordingLog() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~RecordingLog() override { wxLog::SetActiveTarget(m_previous); }

    std::string Text() const
    {
        std::string text;
        for (const wxString& m : m_messages)
            text += m.ToStdString() + "\n";
        return text;
    }

    std::vector<wxString> m_messages;
    std::vector<wxLogLevel> m_levels;  // one for each message

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override
    {
        m_messages.push_back(msg);
        m_levels.push_back(level);
    }

private:
    wxLog* m_previous;
};
