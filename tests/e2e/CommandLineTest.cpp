// The real program's command line, with no display at all: what must
// answer before the toolkit would open one.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
struct Ran
{
    int status = -1;  // exit status; -1: killed, or did not end in time
    std::string out;
    std::string err;
};

std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs the program with DISPLAY and WAYLAND_DISPLAY unset; its standard
// output goes to stdoutPath when one is given.
Ran RunClock(const std::vector<std::string>& args, const std::string& stdoutPath = "")
{
    const std::string base = "/tmp/glimclock-cli." + std::to_string(getpid());
    const std::string outFile = stdoutPath.empty() ? base + ".out" : stdoutPath;
    const std::string errFile = base + ".err";
    const pid_t pid = fork();
    if (pid == 0)
    {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0)
            _exit(126);
        dup2(out, 1);
        dup2(err, 2);
        std::vector<char*> argv{const_cast<char*>(GLIMCLOCK_BINARY)};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(GLIMCLOCK_BINARY, argv.data());
        _exit(127);
    }
    Ran ran;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    pid_t done = 0;
    while ((done = waitpid(pid, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (done == 0)
    {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    else if (WIFEXITED(status))
        ran.status = WEXITSTATUS(status);
    if (stdoutPath.empty())
    {
        ran.out = Slurp(outFile);
        unlink(outFile.c_str());
    }
    ran.err = Slurp(errFile);
    unlink(errFile.c_str());
    return ran;
}

const std::string kVersionLine = std::string("GlimClock ") + GLIMCLOCK_TEST_VERSION + "\n";

bool StartsWith(const std::string& text, const std::string& start)
{
    return text.compare(0, start.size(), start) == 0;
}
}  // namespace

TEST(CommandLineE2E, AnswersWithoutADisplay)
{
    const Ran help = RunClock({"--help"});
    ASSERT_EQ(0, help.status) << help.err;
    const std::string usage = help.out;
    EXPECT_TRUE(StartsWith(usage, "Usage: glimclock [OPTION]...\n")) << usage;
    EXPECT_EQ("", help.err);

    // Mistakes are told on standard error, followed by the same usage, and
    // nothing else: the toolkit never started.
    const struct
    {
        std::vector<std::string> args;
        int status;
        std::string out;
        std::string err;
    } cases[] = {
        {{"-h"}, 0, usage, ""},
        {{"--version"}, 0, kVersionLine, ""},
        // The toolkit's options do not keep it from answering.
        {{"--display", ":99", "--sync", "--version"}, 0, kVersionLine, ""},
        {{"--bogus"}, 2, "", "glimclock: unknown option '--bogus'\n\n" + usage},
        {{"--display=:1", "-x", "--help"}, 2, "", "glimclock: unknown option '-x'\n\n" + usage},
        {{"clock.conf"}, 2, "", "glimclock: unexpected argument 'clock.conf'\n\n" + usage},
        {{"--display"}, 2, "", "glimclock: option '--display' needs a value\n\n" + usage},
    };
    for (const auto& c : cases)
    {
        std::string line;
        for (const std::string& a : c.args)
            line += " " + a;
        SCOPED_TRACE(line);
        const Ran ran = RunClock(c.args);
        EXPECT_EQ(c.status, ran.status) << ran.err;
        EXPECT_EQ(c.out, ran.out);
        EXPECT_EQ(c.err, ran.err);
    }
}

// Help that cannot be written is not help given.
TEST(CommandLineE2E, OutputThatCannotBeWrittenFails)
{
    for (const char* option : {"--help", "--version"})
    {
        SCOPED_TRACE(option);
        EXPECT_EQ(1, RunClock({option}, "/dev/full").status);
    }
}
