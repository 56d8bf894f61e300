/*
 * Runs the clock as a user would and checks its timer, alarms and hourly chime from outside:
 * through key presses, window titles, the settings file, a log of notifications and the streams on
 * a sound server. The suite starts one bus and one sound server, which Env() and Clock() hand on
 * as environment variables. StartServer() puts a logging notification service on that bus, and
 * Notes(), WaitForNote() and Closed() read its log back. Programs answer in their own time, so
 * steps wait with WaitFor() before the next key or check.
 */
#include "ClockMenu.h"
#include "ClockProcess.h"
#include "Desktop.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

using namespace e2e;

namespace
{
// A session bus, a notification service and a sound server of the test's
// own, shared by every test here: the service logs what the clock asks of
// it and presses its buttons, and the sound server plays into nothing.
class AlarmsE2ETest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_dir = Output("mktemp -d /tmp/glimalarms.XXXXXX");
        // With --fork the command returns once the daemon runs in the background, having printed
        // two lines: the address, then the pid.
        const std::string bus = Output("dbus-daemon --session --fork --print-address=1 --print-pid=1 "
                                       "--nopidfile 2>/dev/null");
        const size_t newline = bus.find('\n');
        s_bus = bus.substr(0, newline);
        // With no output at all, find() gives npos, npos + 1 wraps to 0 and atoi() yields 0, a pid
        // that Stop() ignores.
        s_busPid = std::atoi(bus.substr(newline + 1).c_str());
        s_pulse = "unix:" + s_dir + "/pulse.sock";
        // The negative idle time keeps the server up while no client is connected, as between two
        // tests, and the null sink takes sound without hardware.
        s_pulsePid = Spawn("exec pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no "
                           "--disable-shm=yes -L 'module-null-sink sink_name=nowhere' "
                           "-L 'module-native-protocol-unix socket=" +
                           s_dir + "/pulse.sock auth-anonymous=1' >" + s_dir + "/pulse.log 2>&1");
        // Spawn() returns before the server listens on its socket, so poll until a client gets an
        // answer.
        WaitFor([] { return e2e::Run(Env() + " pactl info >/dev/null 2>&1").status == 0; }, 15000);
    }

    static void TearDownTestSuite()
    {
        // The bus daemon forked itself away and is no child of the test, so only the signal
        // matters for it; waitpid() fails at once.
        for (pid_t pid : {s_pulsePid, s_busPid})
            Stop(pid);
    }

    // In a test that never called StartServer() the pid is still -1 and nothing is signalled.
    void TearDown() override { Stop(m_server); }

    static std::string Env()
    {
        return "DBUS_SESSION_BUS_ADDRESS='" + s_bus + "' PULSE_SERVER='" + s_pulse + "'";
    }

    // Returns the pid of the shell, so callers start the command with exec: the program then takes
    // over that pid and Stop() signals it, not a shell in front of it. A failed fork gives -1,
    // which Stop() ignores.
    static pid_t Spawn(const std::string& command)
    {
        const pid_t pid = fork();
        if (pid == 0)
        {
            // A process group of its own keeps Ctrl+C in the terminal from reaching the helper
            // along with the test.
            setpgid(0, 0);
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            // Reached only when execl() fails; _exit() leaves without running the exit handlers or
            // flushing the buffers copied from the test program.
            _exit(127);
        }
        return pid;
    }

    static void Stop(pid_t pid)
    {
        // kill() with 0 would signal the test's own process group, and with -1 every process it is
        // allowed to, so pids that were never set stop here.
        if (pid <= 0)
            return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }

    void StartServer(bool actions)
    {
        // The counter is shared by the suite, so a test gets a fresh log and does not read notes
        // left by an earlier one.
        m_log = s_dir + "/notifications-" + std::to_string(++s_servers) + ".log";
        m_server = Spawn("exec env " + Env() + " /usr/bin/python3 " GLIMCLOCK_SOURCE_DIR
                         "/tests/e2e/notification-server.py " + m_log +
                         (actions ? "" : " --no-actions"));
        ASSERT_TRUE(WaitFor([&] { return ReadFile(m_log).find("Ready") != std::string::npos; }))
            << "the notification service did not start";
    }

    static ClockProcess Clock(const std::vector<std::string>& env = {})
    {
        std::vector<std::string> all = {"DBUS_SESSION_BUS_ADDRESS=" + s_bus, "PULSE_SERVER=" + s_pulse};
        all.insert(all.end(), env.begin(), env.end());
        return ClockProcess(all);
    }

    // "Tim&ers and Alarms" > "&Alarms..." from the clock's menu; the dialog.
    static unsigned long OpenAlarms(ClockProcess& clock, unsigned long w, const std::string& title,
                                    const std::string& keys = "e a")
    {
        if (!ClockMenu::Choose(clock.Pid(), w, keys))
            return 0;
        unsigned long dialog = 0;
        WaitFor([&] { return (dialog = clock.WindowTitled(title)) != 0; });
        // A visible window may not have the focus yet, and keys sent too early would go to another
        // window.
        WaitFor([&] { return Output("xdotool getwindowfocus") == std::to_string(dialog); });
        return dialog;
    }

    // One logged Notify call. An id of 0 stands for no notification found, as WaitForNote()
    // returns after a timeout.
    struct Note
    {
        int id = 0;
        std::string summary;
        std::string body;
        std::vector<std::string> actions;  // key, label, key, label...
    };

    // The notifications the clock showed, in order.
    std::vector<Note> Notes() const
    {
        std::vector<Note> notes;
        std::ifstream log(m_log);
        // Matches the service's JSON line by its exact key order and spacing. Texts keep their
        // JSON escapes, and the action list ends at the first closing bracket, so a label must not
        // contain one. Compiled once, since waiting calls this again and again.
        static const std::regex kNotify(
            R"re(^\{"call": "Notify", "id": (\d+), "app": "[^"]*", "summary": "((?:[^"\\]|\\.)*)", "body": "((?:[^"\\]|\\.)*)", "actions": \[([^\]]*)\])re");
        static const std::regex kString(R"re("((?:[^"\\]|\\.)*)")re");
        for (std::string line; std::getline(log, line);)
        {
            std::smatch m;
            if (!std::regex_search(line, m, kNotify))
                continue;
            Note note{std::stoi(m[1]), m[2], m[3], {}};
            // A named copy, because the iterators below point into this string and would dangle on
            // a temporary.
            const std::string actions = m[4];
            for (auto it = std::sregex_iterator(actions.begin(), actions.end(), kString);
                 it != std::sregex_iterator(); ++it)
                note.actions.push_back((*it)[1]);
            notes.push_back(note);
        }
        return notes;
    }

    // The last notification titled so, waited for.
    Note WaitForNote(const std::string& summary, int timeoutMs = 15000) const
    {
        Note found;
        WaitFor(
            [&] {
                // No break at the first match: the loop runs on, so the newest note with the title
                // wins. A title already in the log is found at once, so a caller waiting for a
                // second one must compare ids.
                for (const Note& note : Notes())
                    if (note.summary == summary)
                        found = note;
                return found.id != 0;
            },
            timeoutMs, 200);
        return found;
    }

    bool Closed(int id) const
    {
        // The closing brace belongs to the search text: without it id 1 would also match a line
        // for id 12.
        return ReadFile(m_log).find("{\"call\": \"CloseNotification\", \"id\": " + std::to_string(id) +
                                    "}") != std::string::npos;
    }

    // Presses the button labelled so, as the service does when a user clicks it.
    bool Press(const Note& note, const std::string& label) const
    {
        // Keys stand at even places and labels right after them, so the label at 3 is pressed with
        // the key at 2. Writing i + 1 < size() also handles an empty list, where size() - 1 would
        // wrap around.
        for (size_t i = 0; i + 1 < note.actions.size(); i += 2)
            if (note.actions[i + 1] == label)
                return e2e::Run(Env() +
                           " gdbus call --session --dest org.freedesktop.Notifications "
                           "--object-path /org/freedesktop/Notifications "
                           "--method org.glimclock.TestNotifications.Invoke " +
                           std::to_string(note.id) + " " + note.actions[i])
                           .status == 0;
        return false;
    }

    // Streams on the sound server playing the event.
    static int Streams(const std::string& eventId)
    {
        // A snapshot: a sound that has ended no longer counts, which is how the tests see that it
        // was silenced.
        const std::string inputs = e2e::Run(Env() + " pactl list sink-inputs").out;
        const std::string property = "event.id = \"" + eventId + "\"";
        int n = 0;
        for (size_t at = inputs.find(property); at != std::string::npos; at = inputs.find(property, at + 1))
            ++n;
        return n;
    }

    static std::string ConfigFile()
    {
        return std::string(std::getenv("HOME")) + "/.config/GlimClock/GlimClock.conf";
    }

    static void WriteConfig(const std::string& text)
    {
        e2e::Run("mkdir -p \"$HOME/.config/GlimClock\"");
        // Replaces the whole file. The unnamed stream closes at the end of the statement, so the
        // text is written before the clock starts.
        std::ofstream(ConfigFile()) << text;
    }

    // "Tim&ers and Alarms" > "&Timer..." from the clock's menu; the window.
    static unsigned long OpenTimer(ClockProcess& clock, unsigned long w)
    {
        if (!ClockMenu::Choose(clock.Pid(), w, "e t"))
            return 0;
        unsigned long timer = 0;
        WaitFor([&] { return (timer = clock.WindowTitled("Timer")) != 0; });
        WaitFor([&] { return Output("xdotool getwindowfocus") == std::to_string(timer); });
        return timer;
    }

    std::string m_log;
    pid_t m_server = -1;

    static inline std::string s_dir;
    static inline std::string s_bus;
    static inline std::string s_pulse;
    static inline pid_t s_busPid = -1;
    static inline pid_t s_pulsePid = -1;
    static inline int s_servers = 0;
};

// Rings twice: the first ring is answered with Again, the second with Stop, and then none may
// follow.
TEST_F(AlarmsE2ETest, TimerRingsWithNotificationAndSoundUntilStoppedOrStartedAgain)
{
    StartServer(true);
    ClockProcess clock = Clock();
    const unsigned long w = clock.Window();
    ASSERT_NE(w, 0u);
    const unsigned long timer = OpenTimer(clock, w);
    ASSERT_NE(timer, 0u) << clock.ErrorOutput();
    Screenshot(timer, "timer-set.png", true);
    // Typed into the display: two seconds; then Start by its mnemonic.
    Key("2");
    const Image set = Capture(timer);
    Key("alt+s");
    if (WaitFor([&] { return MeanAbsDiff(set, Capture(timer)) > 1; }, 3000, 100))
        Screenshot(timer, "timer-running.png", true);
    // Closed, it goes on counting.
    Key("Escape");
    ASSERT_TRUE(WaitFor([&] { return clock.WindowTitled("Timer") == 0; }));

    Note note = WaitForNote("Timer finished");
    ASSERT_NE(note.id, 0) << ReadFile(m_log);
    ASSERT_EQ(note.actions.size(), 4u) << ReadFile(m_log);
    EXPECT_EQ(note.actions[1], "Stop");
    EXPECT_EQ(note.actions[3], "Again");
    ASSERT_TRUE(WaitFor([] { return Streams("alarm-clock-elapsed") > 0; }))
        << ReadFile(s_dir + "/pulse.log");

    // Again: the sound stops, the timer counts its two seconds once more.
    ASSERT_TRUE(Press(note, "Again"));
    ASSERT_TRUE(WaitFor([&] { return Closed(note.id); }));
    const int first = note.id;
    // The first note still matches the title, so short waits repeat until the newest id differs
    // from it.
    ASSERT_TRUE(WaitFor([&] { return (note = WaitForNote("Timer finished", 200)).id != first; }, 15000));
    ASSERT_TRUE(WaitFor([] { return Streams("alarm-clock-elapsed") > 0; }));

    ASSERT_TRUE(Press(note, "Stop"));
    EXPECT_TRUE(WaitFor([&] { return Closed(note.id); }));
    EXPECT_TRUE(WaitFor([] { return Streams("alarm-clock-elapsed") == 0; }));
    // Stopped for good: no third ring.
    Sleep(3000);
    // The three seconds slept outlast the two-second timer, so a third ring would be the newest
    // note by now.
    EXPECT_EQ(WaitForNote("Timer finished", 0).id, note.id);
}

TEST_F(AlarmsE2ETest, WithoutButtonsTheNotificationSaysHowToStop)
{
    StartServer(false);
    ClockProcess clock = Clock();
    const unsigned long w = clock.Window();
    ASSERT_NE(w, 0u);
    ASSERT_NE(OpenTimer(clock, w), 0u);
    Key("1");
    Key("alt+s");
    const Note note = WaitForNote("Timer finished");
    ASSERT_NE(note.id, 0);
    EXPECT_TRUE(note.actions.empty());
    EXPECT_NE(note.body.find("Reset"), std::string::npos) << note.body;
    // The window's Reset stops it.
    ASSERT_TRUE(WaitFor([] { return Streams("alarm-clock-elapsed") > 0; }));
    Screenshot(clock.WindowTitled("Timer"), "timer-finished.png", true);
    Key("alt+r");
    EXPECT_TRUE(WaitFor([&] { return Closed(note.id); }));
    EXPECT_TRUE(WaitFor([] { return Streams("alarm-clock-elapsed") == 0; }));
}

// Two of the three lines cannot be read: banana has no time and 25:00 is past the last hour. One
// notice must cover both, and the clock's exit must leave them in the file.
TEST_F(AlarmsE2ETest, BadAlarmLinesLoadWithOneNoticeAndAreKept)
{
    StartServer(true);
    WriteConfig("[ALARMS]\nAlarm1=06:00 once off Early\nAlarm2=banana\nAlarm3=25:00 once on\n");
    {
        ClockProcess clock = Clock();
        const unsigned long w = clock.Window();
        ASSERT_NE(w, 0u);
        ASSERT_TRUE(WaitFor([&] {
            for (const Note& note : Notes())
                if (note.body.find("could not be read") != std::string::npos)
                    return true;
            return false;
        })) << ReadFile(m_log);
        // Exit, which keeps the alarms.
        ASSERT_TRUE(ClockMenu::Choose(clock.Pid(), w, "x"));
        ASSERT_EQ(clock.WaitExit(15000), 0);
    }
    int notices = 0;
    for (const Note& note : Notes())
        notices += note.body.find("could not be read") != std::string::npos;
    EXPECT_EQ(notices, 1);
    EXPECT_NE(Notes().back().body.find("2 alarms"), std::string::npos) << Notes().back().body;
    const std::string kept = ReadFile(ConfigFile());
    for (const char* line : {"06:00 once off Early", "banana", "25:00 once on"})
        EXPECT_NE(kept.find(line), std::string::npos) << line << " in\n" << kept;
}

TEST_F(AlarmsE2ETest, AnAlarmAMinuteAheadRingsAndItsStopSilencesIt)
{
    StartServer(true);
    // The next whole minute, or the one after when this one is nearly over.
    time_t at = time(nullptr) + 60;
    // Adding 60 seconds and cutting to the minute leaves 60 minus the current second. At 10:00:20
    // that is 10:01, 40 seconds away; at 10:00:55 it would be 5, so 10:02 is taken, 65 away. The
    // clock thus has at least 10 seconds to start.
    if (at % 60 > 50)
        at += 60;
    char hhmm[8];
    tm local{};
    localtime_r(&at, &local);
    strftime(hhmm, sizeof hhmm, "%H:%M", &local);
    WriteConfig(std::string("[ALARMS]\nAlarm1=") + hhmm + " once on Tea\n");

    ClockProcess clock = Clock();
    ASSERT_NE(clock.Window(), 0u);
    const Note note = WaitForNote("Tea", 150 * 1000);
    ASSERT_NE(note.id, 0) << ReadFile(m_log);
    ASSERT_EQ(note.actions.size(), 4u);
    EXPECT_EQ(note.actions[1], "Snooze");
    EXPECT_EQ(note.actions[3], "Stop");
    ASSERT_TRUE(WaitFor([] { return Streams("alarm-clock-elapsed") > 0; }));
    Screenshot(RootWindowId(), "alarm-ringing.png");
    ASSERT_TRUE(Press(note, "Stop"));
    EXPECT_TRUE(WaitFor([&] { return Closed(note.id); }));
    EXPECT_TRUE(WaitFor([] { return Streams("alarm-clock-elapsed") == 0; }));
    // A one-time alarm switches itself off, in the file too.
    EXPECT_NE(ReadFile(ConfigFile()).find(std::string(hhmm) + " once off Tea"), std::string::npos)
        << ReadFile(ConfigFile());
}
TEST_F(AlarmsE2ETest, AlarmsAreSetFromTheKeyboardAndKeptAtOnce)
{
    StartServer(true);
    std::remove(ConfigFile().c_str());
    ClockProcess clock = Clock();
    const unsigned long w = clock.Window();
    ASSERT_NE(w, 0u);
    const unsigned long dialog = OpenAlarms(clock, w, "Alarms");
    ASSERT_NE(dialog, 0u) << clock.ErrorOutput();

    // Add: the time first, then Monday (the first day's box), then the name.
    Key("alt+a");
    unsigned long edit = 0;
    ASSERT_TRUE(WaitFor([&] { return (edit = clock.WindowTitled("New Alarm")) != 0; }));
    ASSERT_TRUE(WaitFor([&] { return Output("xdotool getwindowfocus") == std::to_string(edit); }));
    Key("ctrl+a 0 6 Tab ctrl+a 4 5 Tab space alt+n");
    e2e::Run("xdotool type --delay 60 Tea");
    Key("Return");
    ASSERT_TRUE(WaitFor([&] { return clock.WindowTitled("New Alarm") == 0; }));
    // A second one, switched off with its box in the list.
    Key("alt+a");
    ASSERT_TRUE(WaitFor([&] { return (edit = clock.WindowTitled("New Alarm")) != 0; }));
    ASSERT_TRUE(WaitFor([&] { return Output("xdotool getwindowfocus") == std::to_string(edit); }));
    // No day is ticked and no name given, which the file shows as once with nothing after off.
    Key("ctrl+a 2 2 Tab ctrl+a 0 0 Tab Return");
    ASSERT_TRUE(WaitFor([&] { return clock.WindowTitled("New Alarm") == 0; }));
    Key("space");
    Screenshot(dialog, "alarms-dialog.png", true);
    Key("alt+o");
    ASSERT_TRUE(WaitFor([&] { return clock.WindowTitled("Alarms") == 0; }));

    // In the file at once, without Save Preferences.
    EXPECT_TRUE(WaitFor([] {
        const std::string kept = ReadFile(ConfigFile());
        // The line breaks in the search show that nothing follows: the second alarm has no name.
        return kept.find("Alarm1=06:45 Mon on Tea\n") != std::string::npos &&
               kept.find("Alarm2=22:00 once off\n") != std::string::npos;
    })) << ReadFile(ConfigFile());
    // An [INIT] section would mean that the preferences had been saved along with the alarms.
    EXPECT_EQ(ReadFile(ConfigFile()).find("[INIT]"), std::string::npos) << ReadFile(ConfigFile());

    // Removed from the keyboard too; Cancel keeps the file as it was.
    ASSERT_NE(OpenAlarms(clock, w, "Alarms"), 0u);
    Key("alt+m Escape");
    ASSERT_TRUE(WaitFor([&] { return clock.WindowTitled("Alarms") == 0; }));
    EXPECT_NE(ReadFile(ConfigFile()).find("Alarm2="), std::string::npos);
}

// The menu is reached by its German mnemonics and the dialog by its German title, so a missing
// translation of either ends the test.
TEST_F(AlarmsE2ETest, AlarmsDialogSpeaksGerman)
{
    StartServer(true);
    WriteConfig("[ALARMS]\nAlarm1=07:00 Mon,Tue,Wed,Thu,Fri on Aufstehen\nAlarm2=16:30 Sat,Sun off Tee\n");
    ClockProcess clock = Clock({"LC_ALL=de_DE.UTF-8", "LANG=de_DE.UTF-8", "LANGUAGE"});
    const unsigned long w = clock.Window();
    ASSERT_NE(w, 0u);
    const unsigned long dialog = OpenAlarms(clock, w, "Wecker", "m w");
    ASSERT_NE(dialog, 0u) << clock.ErrorOutput();
    Screenshot(dialog, "alarms-dialog-de.png", true);
    Key("Escape");
    EXPECT_TRUE(WaitFor([&] { return clock.WindowTitled("Wecker") == 0; }));
}
TEST_F(AlarmsE2ETest, TheDesktopsOwnNotificationDaemonShowsTheRing)
{
    // The session's dunst this time, not the test's service.
    ClockProcess clock({"PULSE_SERVER=" + s_pulse});
    const unsigned long w = clock.Window();
    ASSERT_NE(w, 0u);
    // Leftovers from earlier would make the count below nonzero before the timer rings.
    e2e::Run("dunstctl close-all");
    const unsigned long timer = OpenTimer(clock, w);
    ASSERT_NE(timer, 0u);
    Key("1");
    Key("alt+s");
    ASSERT_TRUE(WaitFor([] { return Output("dunstctl count displayed") != "0"; }, 15000));
    ASSERT_TRUE(WaitFor([] { return Streams("alarm-clock-elapsed") > 0; }));
    Screenshot(RootWindowId(), "notification-ringing.png");
    // Dunst offers buttons, so the text carries no instructions.
    e2e::Run("dunstctl close-all");
    const std::string history = e2e::Run("dunstctl history").out;
    EXPECT_NE(history.find("Timer finished"), std::string::npos) << history;
    EXPECT_EQ(history.find("To stop it"), std::string::npos) << history;
    // Closing the notification leaves the sound to the window's Reset.
    Key("alt+r");
    EXPECT_TRUE(WaitFor([] { return Streams("alarm-clock-elapsed") == 0; }));
}
TEST_F(AlarmsE2ETest, ChimeSoundsOnceAtEachFullHourAndNotForAnHourSlept)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer runtime must come before any preloaded library";
#endif
    const char* const fakeTime = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";
    ASSERT_EQ(0, e2e::Run(std::string("test -r ") + fakeTime).status) << "libfaketime is not installed";
    StartServer(true);
    WriteConfig("[INIT]\nHourlyChime=1\n");
    // The wall clock the program sees, moved through a file.
    const std::string clockFile = std::string(std::getenv("HOME")) + "/chime-faketime";
    // Writes the distance from true time with its sign, which libfaketime reads as a relative
    // shift. At 10:20:00 a moment of 10:59:56 gives +2396.
    const auto setWallClock = [&](time_t moment) {
        const long offset = static_cast<long>(moment - time(nullptr));
        std::ofstream(clockFile) << (offset < 0 ? "" : "+") << offset << "\n";
    };
    // Rounds up to the next full hour in UTC, the zone the clock is given below; at 10:20 that is
    // 11:00.
    const time_t nextHour = (time(nullptr) / 3600 + 1) * 3600;
    setWallClock(nextHour - 4);
    // Every stream the sound server starts, as it starts.
    const std::string events = s_dir + "/sink-events.log";
    const pid_t subscribe = Spawn("exec env " + Env() + " pactl subscribe >" + events);
    // Counts starts rather than current streams as Streams() does, so a chime that has already
    // ended still counts.
    const auto chimes = [&] {
        const std::string log = ReadFile(events);
        int n = 0;
        for (size_t at = log.find("'new' on sink-input"); at != std::string::npos;
             at = log.find("'new' on sink-input", at + 1))
            ++n;
        return n;
    };
    // Files keep their true times (NO_FAKE_STAT): the font cache the clock
    // writes would otherwise look stale to every program started after it.
    ClockProcess clock = Clock({"TZ=UTC", std::string("LD_PRELOAD=") + fakeTime,
                                "FAKETIME_TIMESTAMP_FILE=" + clockFile, "FAKETIME_NO_CACHE=1",
                                "FAKETIME_DONT_FAKE_MONOTONIC=1", "NO_FAKE_STAT=1"});
    ASSERT_NE(clock.Window(), 0u);
    EXPECT_TRUE(WaitFor([&] { return chimes() == 1; }, 15000)) << chimes();
    // The hour passed again after a step back: no second chime for it.
    setWallClock(nextHour - 2);
    Sleep(5000);
    EXPECT_EQ(chimes(), 1);
    // Asleep over the next full hour: nothing late; the one after chimes.
    setWallClock(nextHour + 3600 + 20 * 60);
    // With 11:00 as the first hour, the clock jumps to 12:20 and then to 12:59:58, so the second
    // chime belongs to 13:00 and none to 12:00.
    Sleep(3000);
    EXPECT_EQ(chimes(), 1);
    setWallClock(nextHour + 2 * 3600 - 2);
    EXPECT_TRUE(WaitFor([&] { return chimes() == 2; }, 15000)) << chimes();
    Stop(subscribe);
}
}  // namespace
