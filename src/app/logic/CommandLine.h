#pragma once

#include <string>
#include <vector>

// What the command line asks for, decided before the toolkit starts, so
// that --help and --version answer without a display and a mistyped option
// opens no window. The toolkit's own options pass through to it untouched.
namespace CommandLine
{
enum class Action
{
    Run,
    ShowHelp,
    ShowVersion,
    Reject  // see Outcome::error
};

struct Outcome
{
    Action action = Action::Run;
    std::string error;         // for Reject: what is wrong, naming the argument
    bool synchronous = false;  // --sync: X calls made synchronous
    bool forceX11 = false;     // --x11: X11 (XWayland) rather than a layer surface
};

// args: the arguments after the program's own name.
Outcome Classify(const std::vector<std::string>& args);

// The short usage printed by --help and after a rejected argument.
std::string Usage();
// The line printed by --version.
std::string VersionLine();
}  // namespace CommandLine
