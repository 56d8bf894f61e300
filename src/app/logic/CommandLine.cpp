/*
 * Sorts the program's arguments into one Outcome before anything acts on them. Classify goes
 * through them once, checks the names against a table of toolkit options and returns at the first
 * help or version request or the first mistake; if neither comes up, the action stays at its
 * default, Run. It only reads the list and prints nothing, and Usage and VersionLine likewise hand
 * their text back to the caller.
 */
#include "app/logic/CommandLine.h"

#include "common/logic/ProgramIdentity.h"

namespace CommandLine
{
namespace
{
struct ToolkitOption
{
    const char* name;
    // True lets the value follow '=' or stand as the next argument; false makes a '=' after the
    // name a mistake.
    bool takesValue;
};

// GTK 3 takes these out of the command line itself (the debug ones only in
// a debug build of it, which leaves them alone otherwise). --sync belonged
// to GTK 2; it is kept by setting GDK_SYNCHRONIZE instead.
const ToolkitOption kToolkitOptions[] = {
    {"--display", true},       {"--class", true},      {"--name", true},
    {"--gtk-module", true},    {"--g-fatal-warnings", false},
    {"--gtk-debug", true},     {"--gtk-no-debug", true},
    {"--gdk-debug", true},     {"--gdk-no-debug", true},
    {"--sync", false},
};

// Names must match in full, so "--disp" is not taken for "--display". The pointer leads into the
// constant table and needs no freeing; null means the option is unknown.
const ToolkitOption* FindToolkitOption(const std::string& name)
{
    for (const ToolkitOption& option : kToolkitOptions)
        if (name == option.name)
            return &option;
    return nullptr;
}

Outcome Rejected(const std::string& error)
{
    Outcome outcome;
    outcome.action = Action::Reject;
    outcome.error = error;
    return outcome;
}

std::string Quoted(const std::string& text)
{
    return "'" + text + "'";
}
}  // namespace

Outcome Classify(const std::vector<std::string>& args)
{
    // Read left to right, as getopt does: the first of --help, --version or
    // a mistake decides.
    Outcome outcome;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& arg = args[i];
        // The size test keeps arg[0] off an empty string and turns away a lone "-". After "--"
        // whatever follows is rejected, as no plain arguments are accepted.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-')
            return Rejected("unexpected argument " + Quoted(arg));
        if (arg == "--")
        {
            optionsEnded = true;
            continue;
        }
        // Only long options carry a value after '=', as GTK reads them.
        const bool longForm = arg.compare(0, 2, "--") == 0;
        // The first '=' splits, so "--name=a=b" has the name "--name". A short "-h=x" stays whole
        // and ends as an unknown option.
        const size_t equals = longForm ? arg.find('=') : std::string::npos;
        const bool hasValue = equals != std::string::npos;
        const std::string name = arg.substr(0, equals);
        if (name == "--help" || name == "-h" || name == "--version")
        {
            if (hasValue)
                return Rejected("option " + Quoted(name) + " takes no value");
            outcome.action = name == "--version" ? Action::ShowVersion : Action::ShowHelp;
            return outcome;
        }
        const ToolkitOption* option = FindToolkitOption(name);
        if (!option)
            return Rejected("unknown option " + Quoted(arg));
        if (option->takesValue && !hasValue)
        {
            if (i + 1 == args.size())
                return Rejected("option " + Quoted(name) + " needs a value");
            // Steps over the value so that it is not read as an option: in "--name --help" the
            // second word is the name, and no help is shown.
            ++i;
        }
        else if (!option->takesValue && hasValue)
            return Rejected("option " + Quoted(name) + " takes no value");
        if (name == "--sync")
            outcome.synchronous = true;
    }
    return outcome;
}

std::string Usage()
{
    return "Usage: glimclock [OPTION]...\n"
           "Show the time and date as glowing numeral tubes.\n"
           "\n"
           "  -h, --help             show this help and exit\n"
           "      --version          show the name and version and exit\n"
           "\n"
           "Options of the toolkit:\n"
           "      --display=DISPLAY  X display to use\n"
           "      --name=NAME        program name as used by the window manager\n"
           "      --class=CLASS      program class as used by the window manager\n"
           "      --gtk-module=MODULES  load additional GTK modules\n"
           "      --g-fatal-warnings    make all warnings fatal\n"
           "      --sync             make X calls synchronous\n"
           "\n"
           "Preferences are kept in $XDG_CONFIG_HOME/GlimClock/GlimClock.conf\n"
           "(~/.config/GlimClock/GlimClock.conf by default).\n";
}

std::string VersionLine()
{
    return std::string(ProgramIdentity::Name()) + " " + ProgramIdentity::Version() + "\n";
}
}  // namespace CommandLine
