#include "app/logic/CommandLine.h"
#include "app/MainApp.h"
#include "app/ToolkitOptions.h"
#include "common/ClipboardText.h"

#include <wx/log.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// Output that could not be written (a full disk, a closed pipe) is a failure.
int Print(std::FILE* stream, const std::string& text, int status)
{
    std::fputs(text.c_str(), stream);
    if (std::fflush(stream) != 0 || std::ferror(stream))
        return status == EXIT_SUCCESS ? EXIT_FAILURE : status;
    return status;
}
}  // namespace

// A release build's entry point: no assertion reports, no debug messages.
int main(int argc, char** argv)
{
    // Answered before the toolkit opens the display, so these work without one.
    const CommandLine::Outcome args =
        CommandLine::Classify(std::vector<std::string>(argv + 1, argv + argc));
    switch (args.action)
    {
    case CommandLine::Action::ShowHelp:
        return Print(stdout, CommandLine::Usage(), EXIT_SUCCESS);
    case CommandLine::Action::ShowVersion:
        return Print(stdout, CommandLine::VersionLine(), EXIT_SUCCESS);
    case CommandLine::Action::Reject:
        return Print(stderr, "glimclock: " + args.error + "\n\n" + CommandLine::Usage(), 2);
    case CommandLine::Action::Run:
        break;
    }
    ToolkitOptions::Apply(args);
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);
    // The toolkit reports a display it cannot open with -1.
    const int status = wxEntry(argc, argv);
    ClipboardText::AnswerWaitingRequests();
    return status < 0 ? EXIT_FAILURE : status;
}

wxIMPLEMENT_APP_NO_MAIN(MainApp);
