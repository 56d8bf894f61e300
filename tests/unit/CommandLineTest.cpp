/*
 * Checks how the arguments after the program's name become an action, an error text and a flag,
 * and what the program prints about itself. A table runs each list through CommandLine::Classify
 * and compares all three fields of the outcome. The other two tests compare the version line and
 * ProgramIdentity::Version() with GLIMCLOCK_TEST_VERSION, and check the content and line width of
 * the usage text.
 */
#include "app/logic/CommandLine.h"

#include "common/logic/ProgramIdentity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using CommandLine::Action;

TEST(CommandLine, EachArgumentListIsRunAnsweredOrRejected)
{
    const struct
    {
        // No program name at the front: the empty list is a plain start. After "--" nothing is
        // read as an option, so {"--", "--help"} is rejected for a stray argument instead of
        // showing help.
        std::vector<std::string> args;
        Action action;
        std::string error;  // for Reject
        // Rows without a fourth value expect false. That includes {"--sync", "--class"}: a
        // rejected list leaves the flag false, although --sync came before the mistake.
        bool synchronous = false;
    } cases[] = {
        {{}, Action::Run, ""},
        {{"--help"}, Action::ShowHelp, ""},
        {{"-h"}, Action::ShowHelp, ""},
        {{"--version"}, Action::ShowVersion, ""},
        // The toolkit's own, in both spellings GTK reads.
        {{"--display", ":3"}, Action::Run, ""},
        {{"--display=:3"}, Action::Run, ""},
        {{"--display="}, Action::Run, ""},
        {{"--name", "clock", "--class=Clock", "--gtk-module", "m", "--g-fatal-warnings"},
         Action::Run, ""},
        {{"--gtk-debug=all", "--gdk-debug", "events", "--gtk-no-debug=x", "--gdk-no-debug", "y"},
         Action::Run, ""},
        {{"--sync"}, Action::Run, "", true},
        {{"--display", ":3", "--sync", "--"}, Action::Run, "", true},
        // A value is taken as it is, even one that looks like an option.
        {{"--name", "--help"}, Action::Run, ""},
        // The first that decides wins, as with getopt.
        {{"--display=:1", "--version", "--help"}, Action::ShowVersion, ""},
        {{"--help", "--bogus"}, Action::ShowHelp, ""},
        {{"--bogus", "--help"}, Action::Reject, "unknown option '--bogus'"},
        // Mistakes, each named.
        {{"--bogus"}, Action::Reject, "unknown option '--bogus'"},
        {{"--bogus=1"}, Action::Reject, "unknown option '--bogus=1'"},
        {{"-x"}, Action::Reject, "unknown option '-x'"},
        {{"-display", ":3"}, Action::Reject, "unknown option '-display'"},
        {{"--help-gtk"}, Action::Reject, "unknown option '--help-gtk'"},
        {{"--vers"}, Action::Reject, "unknown option '--vers'"},
        {{"-h=1"}, Action::Reject, "unknown option '-h=1'"},
        {{"--HELP"}, Action::Reject, "unknown option '--HELP'"},
        {{"--display"}, Action::Reject, "option '--display' needs a value"},
        {{"--sync", "--class"}, Action::Reject, "option '--class' needs a value"},
        {{"--version=2"}, Action::Reject, "option '--version' takes no value"},
        {{"--sync=yes"}, Action::Reject, "option '--sync' takes no value"},
        {{"clock.conf"}, Action::Reject, "unexpected argument 'clock.conf'"},
        {{"-"}, Action::Reject, "unexpected argument '-'"},
        {{""}, Action::Reject, "unexpected argument ''"},
        {{"--", "--help"}, Action::Reject, "unexpected argument '--help'"},
    };
    for (const auto& c : cases)
    {
        // The brackets keep empty arguments visible in a failure: {""} gives " []", while {} gives
        // an empty text.
        std::string line;
        for (const std::string& a : c.args)
            line += " [" + a + "]";
        SCOPED_TRACE(line);
        const CommandLine::Outcome outcome = CommandLine::Classify(c.args);
        EXPECT_EQ(c.action, outcome.action);
        EXPECT_EQ(c.error, outcome.error);
        EXPECT_EQ(c.synchronous, outcome.synchronous);
    }
}

TEST(CommandLine, VersionLineNamesTheProgramAndTheBuildsVersion)
{
    EXPECT_EQ(std::string("GlimClock ") + GLIMCLOCK_TEST_VERSION + "\n",
              CommandLine::VersionLine());
    // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(GLIMCLOCK_TEST_VERSION, ProgramIdentity::Version());
}

TEST(CommandLine, UsageListsEveryOptionItTakes)
{
    const std::string usage = CommandLine::Usage();
    // Position 0, so nothing may come before the usage line.
    EXPECT_EQ(0u, usage.find("Usage: glimclock [OPTION]...\n"));
    for (const char* option : {"--help", "--version", "--display", "--name", "--class",
                               "--gtk-module", "--g-fatal-warnings", "--sync"})
        EXPECT_NE(std::string::npos, usage.find(option)) << option;
    // Short enough for a terminal.
    size_t start = 0;
    // A line is measured up to its newline, which is not counted. The first has its newline at 28,
    // so it measures 28 and the next starts at 29.
    for (size_t end; (end = usage.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LE(end - start, 79u) << usage.substr(start, end - start);
}
