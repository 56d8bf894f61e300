/*
 * Exercises the update check at two levels: CheckUpdates fetching and reading a version file, then
 * the menu command that turns the result into a log line or an offer. The UpdateDownload tests
 * mostly go through Get, which captures the log and the elapsed time of one download from a local
 * server. The UpdateCommandTest tests run a real window against such a server, with DialogHook
 * answering the offer and BrowserStandIn recording what gets opened. In both groups the server's
 * reply has to be set before the download starts, because the calls run to completion before they
 * return.
 */
#include "LoopbackServer.h"
#include "RecordingLog.h"
#include "MainFrameTestAccess.h"
#include "WxTestSupport.h"

#include "common/CommandIds.h"
#include "app/MainApp.h"
#include "app/MainFrame.h"
#include "common/CheckUpdates.h"
#include "common/VendorServer.h"

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/stopwatch.h>
#include <wx/url.h>
#include <wx/weakref.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace
{
// The address follows directly after this text, so expected records are built as prefix plus
// address.
const char* const kNegotiation = "An error occurred during negotiation: ";

// What the user would see: the program discards debug records.
std::vector<std::string> Shown(const RecordingLog& log)
{
    std::vector<std::string> shown;
    // The two vectors run in parallel, one level per message. wxLog numbers its levels from the
    // most severe upwards, so <= wxLOG_Info keeps errors, warnings and messages and drops debug
    // and trace. Errors alone get a prefix; a warning would look like a plain message.
    for (size_t i = 0; i < log.m_messages.size(); ++i)
        if (log.m_levels[i] <= wxLOG_Info)
            shown.push_back((log.m_levels[i] == wxLOG_Error ? "error: " : "") +
                            log.m_messages[i].utf8_string());
    return shown;
}

// The brackets show where one record ends and the next begins, even when a record holds line
// breaks itself.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& l : lines)
        out += "[" + l + "]";
    return out;
}

// UTF-16LE with its mark, from ASCII.
std::string Utf16(const std::string& ascii)
{
    std::string out = "\xFF\xFE";
    // Each character becomes its own byte and a zero high byte, low byte first: '3' gives 33 00.
    // This holds for ASCII alone, as other characters need a real conversion.
    for (char c : ascii)
        out += std::string{c, '\0'};
    return out;
}

// The seed is fixed, so a failure can be repeated with the same bytes. The unsigned arithmetic
// wraps on overflow by definition.
std::string Garbage(size_t size)
{
    std::string bytes;
    unsigned state = 987654321;
    for (size_t i = 0; i < size; ++i)
    {
        state = state * 1103515245 + 12345;
        // Takes bits 16 to 23, because the low bits of a generator of this kind repeat after very
        // short cycles.
        bytes.push_back(static_cast<char>(state >> 16));
    }
    return bytes;
}

// Runs one download the way the update command does, and times it.
struct Download
{
    bool found = false;
    wxString version;
    std::vector<std::string> shown;
    long ms = 0;
};

// A timeout of 0 leaves the one CheckUpdates starts with. The log is created first so that it
// covers the whole check, and the watch times GetVersion alone.
Download Get(const std::string& address, long timeout = 0)
{
    RecordingLog log;
    CheckUpdates check(wxString::FromUTF8(address));
    if (timeout)
        check.SetTimeout(timeout);
    Download d;
    wxStopWatch watch;
    d.found = check.GetVersion("GlimClock", d.version);
    d.ms = watch.Time();
    d.shown = Shown(log);
    return d;
}

// A recording stand-in for the desktop's URL opener, first on PATH.
class BrowserStandIn
{
public:
    BrowserStandIn()
    {
        // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer
        // to a literal.
        char tmpl[] = "/tmp/glimbrowser.XXXXXX";
        m_dir = mkdtemp(tmpl) ? tmpl : "/tmp";
        m_record = m_dir + "/opened";
        // The script appends its arguments as one line, so two openings leave two lines. The
        // unnamed stream closes at the end of this statement, which puts the whole script on disk
        // before chmod and any later run.
        std::ofstream(m_dir + "/xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" << m_record
                                           << "'\n";
        std::system(("chmod +x '" + m_dir + "/xdg-open'").c_str());
        m_path = std::getenv("PATH") ? std::getenv("PATH") : "";
        // The old PATH stays behind the new folder, so the script and other child processes still
        // find the ordinary commands.
        setenv("PATH", (m_dir + ":" + m_path).c_str(), 1);
    }
    ~BrowserStandIn()
    {
        setenv("PATH", m_path.c_str(), 1);
        wxFileName::Rmdir(m_dir, wxPATH_RMDIR_RECURSIVE);
    }
    // Gives an empty string while nothing has been opened, because the script creates the record
    // on its first run.
    std::string Opened() const
    {
        std::ifstream in(m_record);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

private:
    std::string m_dir, m_record, m_path;
};

// Sees every modal dialog before it shows, answers it without showing it,
// and may act first, as a user could while it is up.
class DialogHook : public wxModalDialogHook
{
public:
    // Registration lasts as long as the object, since the base class destructor unregisters it. A
    // hook therefore covers the dialogs of its own scope.
    explicit DialogHook(int answer) : m_answer(answer) { Register(); }

    struct Seen
    {
        std::string caption, message;
        long style = 0;
        bool icon = false;
    };
    std::vector<Seen> m_seen;
    std::function<void()> m_whileShown;

protected:
    // Any result other than wxID_NONE makes ShowModal return it at once without showing the
    // dialog. The dialog is read and recorded before m_whileShown runs, as that callback may close
    // windows. A dialog of another type is still counted, with empty texts and style 0.
    int Enter(wxDialog* dialog) override
    {
        Seen seen;
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
        {
            seen.caption = box->GetCaption().utf8_string();
            seen.message = box->GetMessage().utf8_string();
            seen.style = box->GetMessageDialogStyle();
        }
        seen.icon = dialog->GetIcon().IsOk();
        m_seen.push_back(seen);
        if (m_whileShown)
            m_whileShown();
        return m_answer;
    }

private:
    int m_answer;
};

const std::string kOffer33 =
    "A newer version of GlimClock (3.3) is available.\n\nDo you want to go online to download it?\n";
}  // namespace

TEST(UpdateDownload, EachKindOfServerEndsWithTheRightResultAndRecords)
{
    LoopbackServer server;
    ASSERT_TRUE(server.Ok());
    const std::string address = server.Address();
    // One server handles all the rows, and serve sets its next answer, so it must run just before
    // that row's download. Finding no version is not an error in itself: an empty file or an
    // absent name leaves the log empty, while the 404 and 500 rows expect the negotiation error.
    const struct
    {
        const char* what;
        std::function<void()> serve;
        const char* version;  // nullptr: none found
        bool error;          // the negotiation error was logged
    } cases[] = {
        {"good file", [&] { server.Serve("OtherTool, 1.4\nGlimClock, 3.3, 2024-03-01\n"); }, "3.3", false},
        {"CR LF lines", [&] { server.Serve("OtherTool, 1.4\r\nGlimClock, 3.3\r\n"); }, "3.3", false},
        {"UTF-16 with its mark", [&] { server.Serve(Utf16("OtherTool, 1.4\r\nGlimClock, 3.3\r\n")); }, "3.3", false},
        {"no length, closed at the end", [&] { server.ServeRaw("HTTP/1.0 200 OK\r\n\r\nGlimClock,3.3"); }, "3.3", false},
        {"missing file", [&] { server.Serve("no such file\n", 404); }, nullptr, true},
        {"server error", [&] { server.Serve("GlimClock, 3.3\n", 500); }, nullptr, true},
        {"empty file", [&] { server.Serve(""); }, nullptr, false},
        {"name absent", [&] { server.Serve("OtherTool, 1.4\n"); }, nullptr, false},
        {"megabytes without the name",
         [&] {
             // The line is 40 bytes long, so the loop stops at 131072 copies, exactly 5 MiB. The
             // next row does hold the name, but behind 3 MiB of newlines, and expects no version:
             // reading has to give up before it gets there.
             std::string big;
             while (big.size() < 5 * 1024 * 1024)
                 big += "OtherTool, 1.4, a line that is not ours\n";
             server.Serve(big);
         },
         nullptr, false},
        {"megabytes with the name at the end",
         [&] { server.Serve(std::string(3 * 1024 * 1024, '\n') + "GlimClock, 3.3\n"); }, nullptr, false},
        {"endless stream of lines", [&] { server.Endless('\n'); }, nullptr, false},
        {"endless line", [&] { server.Endless('x'); }, nullptr, false},
        {"binary garbage", [&] { server.Serve(Garbage(300000)); }, nullptr, false},
        {"the version line after a pause",
         [&] {
             // The pause falls inside the name, so a reader that took the end of the first part
             // for the end of a line would miss it.
             server.ServeSlowly("HTTP/1.0 200 OK\r\n\r\nOtherTool, 1.4\nGlim", "Clock, 3.3\n", 500);
         },
         "3.3", false},
        {"sized reply after a pause",
         [&] {
             const std::string body = "OtherTool, 1.4\nGlimClock, 3.3\n";
             const std::string all = LoopbackServer::Response(body);
             // The last 10 bytes are "lock, 3.3" and the newline, so the first part stops after
             // "GlimC" although the stated length promises more.
             server.ServeSlowly(all.substr(0, all.size() - 10), all.substr(all.size() - 10), 500);
         },
         "3.3", false},
        {"version, then the server goes quiet",
         [&] { server.StallAfter("HTTP/1.0 200 OK\r\n\r\nGlimClock, 3.3\nOther"); }, "3.3", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.serve();
        const Download d = Get(address);
        EXPECT_EQ(c.version != nullptr, d.found);
        if (c.version)
        {
            EXPECT_EQ(c.version, d.version.utf8_string());
        }
        // The whole list is compared, so an extra or repeated record fails the row as well as a
        // missing one.
        const std::vector<std::string> expected =
            c.error ? std::vector<std::string>{"error: "s + kNegotiation + address} : std::vector<std::string>{};
        EXPECT_EQ(expected, d.shown) << Joined(d.shown);
        // The endless and stalled replies never reach an end of their own, so this shows that the
        // download stops by itself.
        EXPECT_LT(d.ms, 20000);
    }
    // Every download asked for the version file, once.
    const std::vector<std::string> requests = server.Requests();
    // With 16 rows there must be 16 requests; a silent retry would raise the count.
    EXPECT_EQ(std::size(cases), requests.size());
    for (const std::string& r : requests)
        EXPECT_EQ("GET /soft/versions.txt", r);
}

TEST(UpdateDownload, AWholeResponseOfGarbageIsNoVersion)
{
    LoopbackServer server;
    ASSERT_TRUE(server.Ok());
    // No status line at all: the toolkit takes it for a headerless reply.
    server.ServeRaw(Garbage(100000));
    const Download d = Get(server.Address());
    EXPECT_FALSE(d.found);
}

TEST(UpdateDownload, UnreachableServersGiveOneErrorNamingTheAddress)
{
    RefusingPort refusing;
    // The connection is refused at once, so this half needs no timeout of its own, unlike the
    // silent server below.
    const std::string refused = "http://127.0.0.1:" + std::to_string(refusing.Port()) + "/soft/versions.txt";
    const Download d = Get(refused);
    EXPECT_FALSE(d.found);
    EXPECT_EQ(std::vector<std::string>{"error: "s + kNegotiation + refused}, d.shown);

    // Accepts, then never answers: the wait ends with the same error.
    LoopbackServer silent;
    silent.StallAfter("");
    const Download stalled = Get(silent.Address(), 2);
    EXPECT_FALSE(stalled.found);
    EXPECT_EQ(std::vector<std::string>{"error: "s + kNegotiation + silent.Address()}, stalled.shown);
    // The lower bound shows that the error came from waiting out the timeout of 2 and not from an
    // early failure. It sits below 2000 ms to leave room for timer differences.
    EXPECT_GE(stalled.ms, 1500);
    EXPECT_LT(stalled.ms, 20000);
}

TEST(UpdateDownload, AddressErrorsUseTheirOwnMessages)
{
    // The scheme is rejected while the address is being parsed, so no host is looked up and the
    // test needs no network.
    const struct
    {
        std::string address;
        std::string shown;
    } cases[] = {
        {"gopher://example.invalid/versions.txt",
         "error: Found no protocol which can get this URL: gopher://example.invalid/versions.txt"},
    };
    for (const auto& c : cases)
    {
        const Download d = Get(c.address);
        EXPECT_FALSE(d.found) << c.address;
        EXPECT_EQ(std::vector<std::string>{c.shown}, d.shown) << c.address;
    }
}

TEST(UpdateDownload, EveryErrorCodeHasItsMessageAndNoErrorNone)
{
    // The codes the toolkit may leave in a URL, set directly.
    struct FailedUrl : wxURL
    {
        // m_error is a protected member of wxURL, so a derived class can set it without having to
        // provoke the real failure.
        explicit FailedUrl(wxURLError e) { m_error = e; }
    };
    // The toolkit's codes run from 0 to 6, which takes three bits, so 7 is the largest value the
    // cast can produce with a defined result. Like wxURL_NOERR, it must log nothing.
    const struct
    {
        wxURLError code;
        const char* shown;
    } cases[] = {
        {wxURL_NOERR, nullptr},
        {wxURL_SNTXERR, "Syntax error in the URL string: A"},
        {wxURL_NOPROTO, "Found no protocol which can get this URL: A"},
        {wxURL_NOHOST, "A valid host name is required for this protocol: A"},
        {wxURL_NOPATH, "A valid path is required for this protocol: A"},
        {wxURL_CONNERR, "Connection error: A"},
        {wxURL_PROTOERR, "An error occurred during negotiation: A"},
        // Past the last code, yet inside the range the enumeration can hold.
        {static_cast<wxURLError>(7), nullptr},
    };
    for (const auto& c : cases)
    {
        RecordingLog log;
        CheckUpdates::ErrorMessageWxURL(FailedUrl(c.code), "A");
        const std::vector<std::string> expected =
            c.shown ? std::vector<std::string>{"error: "s + c.shown} : std::vector<std::string>{};
        EXPECT_EQ(expected, Shown(log)) << c.code;
    }
    // The address is an argument, never a format.
    RecordingLog log;
    // Read as a format, %s and %n would fetch arguments that were never passed, and %n would even
    // write through one.
    CheckUpdates::ErrorMessageWxURL(FailedUrl(wxURL_CONNERR), "http://h/%s%n%d");
    EXPECT_EQ(std::vector<std::string>{"error: Connection error: http://h/%s%n%d"}, Shown(log));
}

TEST(UpdateDownload, AStandardWebServerServesTheFile)
{
    // Used here for its temporary folder, which the web server publishes and which is removed at
    // the end of the test.
    wxtest::TempHome dir;
    wxFileName::Mkdir(dir.Path() + "/soft", 0755, 0);
    std::ofstream(dir.Path() + "/soft/versions.txt") << "OtherTool, 1.4\nGlimClock, 3.3\n";
    // Python's own web server on a port of its choosing; it names the port.
    FILE* pipe = popen(("echo $$; exec python3 -u -m http.server --bind 127.0.0.1 --directory '" +
                        dir.Path() + "' 0 2>/dev/null").c_str(),
                       "r");
    ASSERT_TRUE(pipe);
    char line[512] = {};
    int pid = 0, port = 0;
    // The shell prints its own process number and then turns into Python through exec, so this
    // number belongs to the server itself. The -u option stops Python holding back the line that
    // names the port.
    ASSERT_EQ(1, fscanf(pipe, "%d\n", &pid));
    ASSERT_TRUE(fgets(line, sizeof line, pipe));  // waits until it serves
    ASSERT_EQ(1, sscanf(line, "Serving HTTP on 127.0.0.1 port %d", &port)) << line;
    const std::string address = "http://127.0.0.1:" + std::to_string(port) + "/soft/versions.txt";
    const Download d = Get(address);
    // The server runs until it is told to stop and pclose waits for it to end, so the signal must
    // come first.
    kill(pid, SIGTERM);
    pclose(pipe);
    EXPECT_TRUE(d.found);
    EXPECT_EQ("3.3", d.version.utf8_string());
    EXPECT_TRUE(d.shown.empty()) << Joined(d.shown);
}

TEST(UpdateDownload, AddressIsTheVendorsVersionFile)
{
    EXPECT_EQ("http://" + VendorServer::Host() + "/soft/versions.txt", VendorServer::VersionFile());
    EXPECT_EQ("https://" + VendorServer::Host() + "/soft/glimclock/", VendorServer::ProductPage());
    EXPECT_EQ(VendorServer::ProductPage(), wxGetApp().m_webPage.utf8_string());
    // The address is in the debug log, which the program discards.
    RecordingLog log;
    // The level is global to the program. It is raised so that debug records reach the log, and
    // put back before the assertions, since a failing ASSERT leaves the test at once.
    wxLogLevel level = wxLog::GetLogLevel();
    wxLog::SetLogLevel(wxLOG_Debug);
    RefusingPort refusing;
    const std::string address = "http://127.0.0.1:" + std::to_string(refusing.Port()) + "/soft/versions.txt";
    wxString version;
    CheckUpdates(wxString::FromUTF8(address)).GetVersion("GlimClock", version);
    wxLog::SetLogLevel(level);
    ASSERT_FALSE(log.m_messages.empty());
    // The address has to be the first record, ahead of the error that the refused connection
    // causes.
    EXPECT_EQ("URL:\n" + address + "\n", log.m_messages.front().utf8_string());
    EXPECT_EQ(wxLOG_Debug, log.m_levels.front());
}

namespace
{
// Members are built in the order declared, so the temporary HOME is in place before OpenClock
// reads the preferences. The window may go during a test; alive then turns null, while frame keeps
// its old value and must not be followed.
struct UpdateCommandTest : testing::Test
{
    wxtest::TempHome home;
    LoopbackServer server;
    BrowserStandIn browser;
    MainFrame* frame = wxtest::OpenClock();
    wxWeakRef<MainFrame> alive{frame};

    void SetUp() override
    {
        ASSERT_TRUE(server.Ok());
        // Without this the command would ask the address the window was set up with instead of the
        // local server.
        MainFrameTestAccess::SetVersionFileAddress(*frame, server.Address());
        frame->Show();
        ASSERT_TRUE(wxtest::PumpUntil([&] { return frame->IsShownOnScreen(); }));
    }
    void TearDown() override
    {
        // A test may already have closed the window. Destroy merely queues a top-level window for
        // deletion, so the pump after it lets that happen while the server and the HOME still
        // exist.
        if (alive)
            frame->Destroy();
        wxtest::Pump(50);
    }

    // The handler runs inside this call, so the download, the log records and any answer to the
    // offer are complete when it returns.
    void CheckForUpdates()
    {
        wxCommandEvent command(wxEVT_MENU, ID_CHECK_UPDATES);
        frame->ProcessWindowEvent(command);
    }
    // A destroyed top-level window waits in wxPendingDelete until the event loop deletes it, so a
    // live pointer alone does not mean that it stays open.
    bool ClosingOrGone() const { return !alive || wxPendingDelete.Member(frame); }
};
}  // namespace

TEST_F(UpdateCommandTest, OutcomesOfPublishedVersions)
{
    // The rows compare versions as decimal numbers: 3.20 equals 3.2 and 3.10 is 3.1, so neither is
    // offered, though part by part 20 and 10 would beat 2. Text that is not one plain number, such
    // as 3.2.1, counts as no version found.
    const struct
    {
        const char* file;
        const char* shown;  // the one log record; nullptr: the offer instead
        const char* offered;
    } cases[] = {
        {"GlimClock, 3.2\n", "GlimClock is up to date.", nullptr},
        {"GlimClock, 3.20\n", "GlimClock is up to date.", nullptr},
        {"GlimClock, 3.10\n", "GlimClock is up to date.", nullptr},
        {"GlimClock, 3.3\n", nullptr, "3.3"},
        {"GlimClock, 4\n", nullptr, "4"},
        {"GlimClock, 3.2.1\n", "No updates found.", nullptr},
        {"GlimClock, soon\n", "No updates found.", nullptr},
        {"GlimClock, %s%n\n", "No updates found.", nullptr},
        {"OtherTool, 9\n", "No updates found.", nullptr},
        {"", "No updates found.", nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        server.Serve(c.file);
        // A new hook and log for every row keep earlier dialogs and records out of its counts.
        DialogHook hook(wxID_NO);
        RecordingLog log;
        CheckForUpdates();
        const std::vector<std::string> shown = Shown(log);
        if (c.shown)
        {
            EXPECT_EQ(std::vector<std::string>{c.shown}, shown);
            EXPECT_TRUE(hook.m_seen.empty());
            continue;
        }
        EXPECT_TRUE(shown.empty()) << Joined(shown);
        ASSERT_EQ(1u, hook.m_seen.size());
        const DialogHook::Seen& q = hook.m_seen[0];
        EXPECT_EQ("Update Available", q.caption);
        EXPECT_EQ("A newer version of GlimClock ("s + c.offered +
                      ") is available.\n\nDo you want to go online to download it?\n",
                  q.message);
        // The mask isolates the button bits, so an added OK or Cancel would fail. The style must
        // name no standard icon, yet the dialog must have an icon of its own.
        EXPECT_EQ(wxYES_NO, q.style & (wxYES_NO | wxOK | wxCANCEL));
        EXPECT_EQ(0, q.style & wxICON_MASK);
        EXPECT_TRUE(q.icon);
    }
    // An opener would run as a separate process, so it gets time to write its record before the
    // empty result is believed.
    wxtest::Pump(300);
    EXPECT_EQ("", browser.Opened()) << "No opens nothing";
    EXPECT_FALSE(ClosingOrGone());
}

TEST_F(UpdateCommandTest, NoServerGivesTheErrorThenNoUpdatesFound)
{
    RefusingPort refusing;
    const std::string address = "http://127.0.0.1:" + std::to_string(refusing.Port()) + "/soft/versions.txt";
    MainFrameTestAccess::SetVersionFileAddress(*frame, address);
    RecordingLog log;
    CheckForUpdates();
    // The outer parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ((std::vector<std::string>{"error: "s + kNegotiation + address, "No updates found."}),
              Shown(log));
}

TEST_F(UpdateCommandTest, CloseWhileTheOfferIsUpClosesOnceItIsAnswered)
{
    server.Serve("GlimClock, 3.3\n");
    DialogHook hook(wxID_NO);
    bool kept = false;
    // As the tray's Exit would, while the question is up.
    hook.m_whileShown = [&] {
        // The forced close arrives while the command handler is still on the stack. The window has
        // to outlive that handler, so kept is read here, before the question is answered.
        frame->Close(true);
        kept = !ClosingOrGone();
    };
    CheckForUpdates();
    EXPECT_EQ(1u, hook.m_seen.size());
    EXPECT_TRUE(kept) << "the window went while its handler was still running";
    // The postponed close is carried out by later events, so they must be handled before the
    // window can go.
    EXPECT_TRUE(wxtest::PumpUntil([&] { return !alive; }));
    EXPECT_EQ("", browser.Opened());
}
