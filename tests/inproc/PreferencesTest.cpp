#include "RecordingLog.h"
#include "GlimPanelTestAccess.h"
#include "MainFrameTestAccess.h"
#include "WxTestSupport.h"

#include "common/logic/ClockSettings.h"
#include "app/logic/FrameStyleParts.h"
#include "common/CommandIds.h"
#include "app/GlimPanel.h"
#include "app/MainFrame.h"
#include "app/PreferencesStore.h"
#include "display/logic/TubeLayout.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <wx/display.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <limits.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
void WriteFile(const std::string& path, const std::string& contents)
{
    std::ofstream(path, std::ios::binary) << contents;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The program runs with the toolkit's assertion reports switched off; a few
// damaged files trip the file parser's internal checks, which must then stay
// as harmless as they are in the program.
class ReleaseAsserts
{
public:
    explicit ReleaseAsserts(bool active)
        : m_active(active), m_previous(active ? wxSetAssertHandler(nullptr) : nullptr)
    {
    }
    ~ReleaseAsserts()
    {
        if (m_active)
            wxSetAssertHandler(m_previous);
    }

private:
    bool m_active;
    wxAssertHandler_t m_previous;
};

// A folder whose path is a few characters short of the longest a path may
// be, so that a folder can be made in it but nothing in that one.
std::string LongFolder(const std::string& base)
{
    std::string path = base;
    while (path.size() + 201 + 20 < PATH_MAX - 12)
        path += "/" + std::string(200, 'd');
    return path + "/" + std::string(PATH_MAX - 12 - path.size() - 1, 'e');
}

const char* const kSavedKeys = "[INIT]\n"
                               "AlwaysOnTop=0\n"
                               "SmallFrame=2\n"
                               "DateFormat=2\n"
                               "WindowLeft=10\n"
                               "WindowTop=20\n"
                               "WindowRight=410\n"
                               "WindowBottom=140\n"
                               "AllWorkspaces=1\n"
                               "KeepBelow=0\n"
                               "TwelveHour=0\n"
                               "ShowSeconds=1\n"
                               "HourlyChime=0\n"
                               "ClickThrough=0\n"
                               "Opacity=100\n";

struct PreferencesTest : testing::Test
{
    wxtest::TempHome home;
    MainFrame* frame = nullptr;
    GlimPanel* panel = nullptr;

    void SetUp() override
    {
        frame = wxtest::OpenClock();
        panel = MainFrameTestAccess::Panel(*frame);
    }
    void TearDown() override
    {
        frame->Destroy();
        wxtest::Pump(50);
    }

    int Applied() const { return MainFrameTestAccess::AppliedFrameStyle(*frame); }

    // The rectangle a load gave the window, as its loaded frame style will
    // show it: a style without the window manager's frame is all client
    // area, so the stored size is the client's while the window still
    // wears the frame of the style before.
    wxRect Loaded() const
    {
        if (FrameStyleParts::For(GlimPanelTestAccess::Settings(*panel).frameStyle).managerFrame)
            return frame->GetRect();
        return wxRect(frame->GetPosition(), frame->GetClientSize());
    }

    // Sends a command to the panel, as the context menu does.
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        panel->GetEventHandler()->ProcessEvent(event);
    }

    void ShowAt(int x, int y, int width, int height)
    {
        frame->Show();
        ASSERT_TRUE(wxtest::PumpUntil([&] { return panel->IsShownOnScreen(); }));
        wxtest::Pump(300);
        frame->SetSize(x, y, width, height);
        ASSERT_TRUE(wxtest::PumpUntil(
            [&] { return frame->GetRect() == wxRect(x, y, width, height); }))
            << "window manager kept it at " << frame->GetRect().x << "," << frame->GetRect().y
            << " " << frame->GetRect().width << "x" << frame->GetRect().height;
        wxtest::Pump(200);
    }
};

TEST_F(PreferencesTest, LoadingAnyFileNeverFailsAndIgnoresWhatItCannotUse)
{
    // Before each load: stay on top, frame style 1, date order 1, the hidden
    // window at (200, 150) with outer size 330 x 100.
    struct Case
    {
        const char* name;
        std::string contents;  // "<none>": no file at all
        ClockSettings expected;
        wxRect rect;
        bool onTopBefore = true;
        bool parserAsserts = false;
    };
    const ClockSettings kept{true, FRAME_STANDARD, DATE_MDY};
    const wxRect same(200, 150, 330, 100);
    const Case cases[] = {
        {"no file", "<none>", kept, same},
        {"empty file", "", kept, same},
        {"all keys", kSavedKeys, {false, FRAME_NONE, DATE_YMD}, {10, 20, 400, 120}},
        {"missing INIT group",
         "[OTHER]\nAlwaysOnTop=0\nSmallFrame=0\nWindowLeft=5\nWindowTop=5\n"
         "WindowRight=50\nWindowBottom=50\n",
         kept, same},
        {"keys outside any group", "AlwaysOnTop=0\nSmallFrame=0\nWindowLeft=5\n", kept, same},
        {"frame style 5 and date order -3", "[INIT]\nSmallFrame=5\nDateFormat=-3\n",
         {true, FRAME_NONE, DATE_DMY}, same},
        {"always on top 7", "[INIT]\nAlwaysOnTop=7\n", kept, same, false},
        {"always on top 0", "[INIT]\nAlwaysOnTop=0\n", {false, FRAME_STANDARD, DATE_MDY}, same},
        {"one workspace, below other windows",
         "[INIT]\nAlwaysOnTop=0\nAllWorkspaces=0\nKeepBelow=1\n",
         {false, FRAME_STANDARD, DATE_MDY, false, true}, same},
        {"keep below 7, all workspaces -2", "[INIT]\nAlwaysOnTop=0\nKeepBelow=7\nAllWorkspaces=-2\n",
         {false, FRAME_STANDARD, DATE_MDY, true, true}, same},
        // Never both: on top wins.
        {"on top and below", "[INIT]\nAlwaysOnTop=1\nKeepBelow=1\n", kept, same},
        {"below, on top as it was", "[INIT]\nKeepBelow=1\n", kept, same},
        {"text where numbers belong",
         "[INIT]\nAlwaysOnTop=no\nSmallFrame=none\nDateFormat=1x\nWindowLeft=left\n"
         "WindowTop=0x10\nWindowRight=\nWindowBottom=3.5\nAllWorkspaces=no\nKeepBelow=yes\n",
         kept, same},
        {"huge numbers",
         "[INIT]\nSmallFrame=99999999999999999999999\nDateFormat=-99999999999999999999\n"
         "WindowLeft=4294967296\nWindowTop=40000\nWindowRight=100000\nWindowBottom=32768\n",
         kept, same},
        // X11 sizes and coordinates are 16-bit.
        {"sizes beyond the window system's limit",
         "[INIT]\nWindowLeft=0\nWindowTop=0\nWindowRight=40000\nWindowBottom=200\n", kept,
         {0, 0, 330, 100}},
        // The last value counts; a repeated group adds to the first.
        {"duplicate keys", "[INIT]\nSmallFrame=0\nSmallFrame=2\nDateFormat=0\nDateFormat=2\n",
         {true, FRAME_NONE, DATE_YMD}, same},
        {"duplicate group", "[INIT]\nSmallFrame=0\nDateFormat=0\n[INIT]\nDateFormat=2\n",
         {true, FRAME_MOVABLE, DATE_YMD}, same, true, true},
        {"random bytes", std::string("\x7f\x45\x4c\x46\x02\x01\x01\x00\x9c\xff\x00[\x01]=\n\xfe\xfe", 18),
         kept, same},
        // Text is not reinterpreted in another code page: the file is unreadable.
        {"invalid UTF-8 in a value", "[INIT]\nSmallFrame=0\nDateFormat=\xff\xfe\n", kept, same},
        {"unterminated group and stray lines",
         "[INIT\nSmallFrame=0\n=5\n[INIT]\nDateFormat=0\n garbage line\n",
         {true, FRAME_STANDARD, DATE_DMY}, same, true, true},
        {"left -1 keeps the left edge", "[INIT]\nWindowLeft=-1\nWindowTop=60\n", kept,
         {200, 60, 330, 100}},
        // Partly off the screen, so moved into sight as well.
        {"negative left: right is the width",
         "[INIT]\nWindowLeft=-8\nWindowTop=10\nWindowRight=300\nWindowBottom=110\n", kept,
         {0, 10, 300, 100}},
        {"right before left: right is the width",
         "[INIT]\nWindowLeft=100\nWindowTop=100\nWindowRight=50\nWindowBottom=60\n", kept,
         {100, 100, 50, 60}},
        {"only left and top: moves, size stays", "[INIT]\nWindowLeft=40\nWindowTop=30\n", kept,
         {40, 30, 330, 100}},
        // Far below the screen (1600 x 1200): centred on it.
        {"coordinates beyond the window system's limit",
         "[INIT]\nWindowLeft=-32768\nWindowTop=32767\n", kept, {635, 550, 330, 100}},
        // Places where no monitor is come back into sight.
        {"off the screen: centred on it",
         "[INIT]\nWindowLeft=3000\nWindowTop=-900\nWindowRight=3400\nWindowBottom=120\n", kept,
         {600, 540, 400, 120}},
        {"partly past the right edge: the least move",
         "[INIT]\nWindowLeft=1400\nWindowTop=300\nWindowRight=1800\nWindowBottom=420\n", kept,
         {1200, 300, 400, 120}},
        {"larger than the screen: cut down to it",
         "[INIT]\nWindowLeft=0\nWindowTop=0\nWindowRight=2000\nWindowBottom=1500\n", kept,
         {0, 0, 1600, 1200}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        fs::remove_all(home.Path() + "/.config");
        if (c.contents != "<none>")
            home.WriteConfig(c.contents);
        GlimPanelTestAccess::State(*panel).Set(kept);
        GlimPanelTestAccess::Edit(*panel)->stayOnTop = c.onTopBefore;
        frame->SetSize(same);
        ASSERT_EQ(same, frame->GetRect());

        RecordingLog log;
        {
            const ReleaseAsserts release(c.parserAsserts);
            MainFrameTestAccess::LoadPreferences(*frame);
        }
        EXPECT_TRUE(log.m_messages.empty()) << log.Text();
        EXPECT_EQ(c.expected.stayOnTop, GlimPanelTestAccess::Settings(*panel).stayOnTop);
        EXPECT_EQ(c.expected.frameStyle, GlimPanelTestAccess::Settings(*panel).frameStyle);
        EXPECT_EQ(c.expected.dateFormat, GlimPanelTestAccess::Settings(*panel).dateFormat);
        EXPECT_EQ(c.expected.allWorkspaces, GlimPanelTestAccess::Settings(*panel).allWorkspaces);
        EXPECT_EQ(c.expected.keepBelow, GlimPanelTestAccess::Settings(*panel).keepBelow);
        // A size that was not loaded stays the outer size it was.
        EXPECT_EQ(c.rect, c.rect.GetSize() == same.GetSize() ? frame->GetRect() : Loaded());
    }
}

TEST_F(PreferencesTest, FileInPlaceOfTheDataFolderOrFolderInPlaceOfTheFile)
{
    const ClockSettings kept{false, FRAME_NONE, DATE_MDY};
    for (const bool folderIsFile : {true, false})
    {
        SCOPED_TRACE(folderIsFile ? "data folder is a file" : "file is a folder");
        fs::remove_all(home.Path() + "/.config");
        fs::create_directories(home.Path() + "/.config");
        if (folderIsFile)
            WriteFile(home.Path() + "/.config/GlimClock", "[INIT]\nSmallFrame=0\n");
        else
            fs::create_directories(home.ConfigFile());
        GlimPanelTestAccess::State(*panel).Set(kept);
        RecordingLog log;
        MainFrameTestAccess::LoadPreferences(*frame);
        EXPECT_EQ(FRAME_NONE, GlimPanelTestAccess::Settings(*panel).frameStyle);
        EXPECT_EQ(DATE_MDY, GlimPanelTestAccess::Settings(*panel).dateFormat);
        EXPECT_TRUE(log.m_messages.empty()) << log.Text();
    }
}

TEST_F(PreferencesTest, SaveWritesTheSevenKeysInOrderAndLoadGivesThemBack)
{
    GlimPanelTestAccess::State(*panel).Set({false, FRAME_NONE, DATE_YMD});
    frame->SetSize(10, 20, 400, 120);
    ASSERT_EQ(wxRect(10, 20, 400, 120), frame->GetRect());

    {
        RecordingLog log;
        EXPECT_EQ(PreferencesStore::SAVED,
                  PreferencesStore::Save(GlimPanelTestAccess::Settings(*panel), frame->GetRect()));
        EXPECT_TRUE(log.m_messages.empty()) << log.Text();
    }
    EXPECT_EQ(kSavedKeys, home.ReadConfig());
    struct stat st;
    ASSERT_EQ(0, stat(home.ConfigFile().c_str(), &st));
    EXPECT_EQ(0644u, st.st_mode & 0777);

    GlimPanelTestAccess::State(*panel).Set({true, FRAME_MOVABLE, DATE_DMY});
    frame->SetSize(300, 300, 350, 90);
    MainFrameTestAccess::LoadPreferences(*frame);
    EXPECT_FALSE(GlimPanelTestAccess::Settings(*panel).stayOnTop);
    EXPECT_EQ(FRAME_NONE, GlimPanelTestAccess::Settings(*panel).frameStyle);
    EXPECT_EQ(DATE_YMD, GlimPanelTestAccess::Settings(*panel).dateFormat);
    EXPECT_EQ(wxRect(10, 20, 400, 120), Loaded());
}

TEST_F(PreferencesTest, SavingAgainRewritesTheValuesAndKeepsOtherContent)
{
    home.WriteConfig("[INIT]\nWindowBottom=1\nSmallFrame=1\n[Other]\nKeep=me\n");
    GlimPanelTestAccess::State(*panel).Set({true, FRAME_MOVABLE, DATE_MDY});
    ASSERT_EQ(PreferencesStore::SAVED,
              PreferencesStore::Save(GlimPanelTestAccess::Settings(*panel), wxRect(-5, 7, 320, 70)));
    const std::string text = home.ReadConfig();
    for (const char* line : {"AlwaysOnTop=1\n", "SmallFrame=0\n", "DateFormat=1\n",
                             "WindowLeft=-5\n", "WindowTop=7\n", "WindowRight=315\n",
                             "WindowBottom=77\n", "[Other]\nKeep=me\n"})
        EXPECT_NE(std::string::npos, text.find(line)) << line << " in\n" << text;
    EXPECT_EQ(std::string::npos, text.find("WindowBottom=1\n")) << text;
    EXPECT_EQ(std::string::npos, text.find("SmallFrame=1\n")) << text;
}

TEST_F(PreferencesTest, ShownWindowSavedAndLoadedAtItsPlace)
{
    // The window wears its title bar, so the style saved is the one it shows:
    // a frameless style's size is its client size once that style is applied.
    ShowAt(10, 20, 400, 120);
    GlimPanelTestAccess::State(*panel).Set({false, FRAME_MOVABLE, DATE_YMD});
    Command(wxID_SAVE);
    std::string expected = kSavedKeys;
    expected.replace(expected.find("SmallFrame=2"), 12, "SmallFrame=0");
    EXPECT_EQ(expected, home.ReadConfig());

    frame->SetSize(300, 250, 360, 100);
    ASSERT_TRUE(wxtest::PumpUntil([&] { return frame->GetPosition() == wxPoint(300, 250); }));
    MainFrameTestAccess::LoadPreferences(*frame);
    EXPECT_TRUE(wxtest::PumpUntil([&] { return frame->GetRect() == wxRect(10, 20, 400, 120); }))
        << frame->GetRect().x << "," << frame->GetRect().y << " " << frame->GetRect().width << "x"
        << frame->GetRect().height;
}

TEST_F(PreferencesTest, SaveFailuresAreReportedOnceAndCreateNothing)
{
    struct Case
    {
        const char* name;
        std::string home;            // relative to the test's HOME
        const char* xdgConfigHome;   // relative to the test's HOME; null: unset
        std::function<void(const std::string&)> prepare;
        PreferencesStore::SaveResult expected;
    };
    const Case cases[] = {
        // The configuration folder and the data folder in it are created,
        // never the folders above them.
        {"HOME does not exist", "/missing/home", nullptr, [](const std::string&) {},
         PreferencesStore::E2},
        {"XDG_CONFIG_HOME under a missing folder", "/h0", "/h0/missing/config",
         [](const std::string& h) { fs::create_directories(h); }, PreferencesStore::E2},
        {"~/.config is a file", "/h1", nullptr,
         [](const std::string& h) {
             fs::create_directories(h);
             WriteFile(h + "/.config", "not a folder");
         },
         PreferencesStore::E2},
        {"data folder is a file", "/h2", nullptr,
         [](const std::string& h) {
             fs::create_directories(h + "/.config");
             WriteFile(h + "/.config/GlimClock", "not a folder");
         },
         PreferencesStore::E2},
        // The configuration folder is made, but no path in it can be named:
        // it goes again.
        {"data folder's path too long", "/h3", nullptr,
         [](const std::string& h) {
             fs::create_directories(LongFolder(h));
             setenv("XDG_CONFIG_HOME", (LongFolder(h) + "/config").c_str(), 1);
         },
         PreferencesStore::E2},
        // The final write fails: the save must not be reported as done.
        {"file is a folder", "/h4", nullptr,
         [](const std::string& h) {
             fs::create_directories(h + "/.config/GlimClock/GlimClock.conf");
         },
         PreferencesStore::E1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string h = home.Path() + c.home;
        setenv("HOME", h.c_str(), 1);
        if (c.xdgConfigHome)
            setenv("XDG_CONFIG_HOME", (home.Path() + c.xdgConfigHome).c_str(), 1);
        c.prepare(h);
        RecordingLog log;
        EXPECT_EQ(c.expected, PreferencesStore::Save({true, FRAME_NONE, DATE_DMY},
                                                     wxRect(10, 20, 400, 120)));
        EXPECT_TRUE(log.m_messages.empty()) << log.Text();
        unsetenv("XDG_CONFIG_HOME");
    }
    setenv("HOME", home.Path().c_str(), 1);
    EXPECT_FALSE(fs::exists(home.Path() + "/missing"));
    EXPECT_FALSE(fs::exists(home.Path() + "/h0/missing"));
    EXPECT_EQ("not a folder", ReadFile(home.Path() + "/h1/.config"));
    EXPECT_EQ("not a folder", ReadFile(home.Path() + "/h2/.config/GlimClock"));
    EXPECT_TRUE(fs::is_directory(home.Path() + "/h4/.config/GlimClock/GlimClock.conf"));
    EXPECT_TRUE(fs::is_empty(home.Path() + "/h4/.config/GlimClock/GlimClock.conf"));
    // Nor is anything left beside it.
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(home.Path() + "/h4/.config/GlimClock"))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(std::vector<std::string>{"GlimClock.conf"}, left);
    // Nor in any home: no folder of an earlier version, no stray ~/.config.
    for (const char* h : {"/h0", "/h1", "/h2", "/h3", "/h4"})
        EXPECT_FALSE(fs::exists(home.Path() + h + "/.GlimClock")) << h;
    EXPECT_FALSE(fs::exists(home.Path() + "/h0/.config"));
    EXPECT_TRUE(fs::is_empty(LongFolder(home.Path() + "/h3")));
}

TEST_F(PreferencesTest, SaveCreatesTheFoldersInTheConfigurationFolder)
{
    struct Case
    {
        const char* name;
        const char* xdgConfigHome;  // null: unset; "@" is replaced by the test's HOME
        const char* file;           // where the file goes, under the test's HOME
        const char* madeFolder;     // the configuration folder, made private
    };
    const Case cases[] = {
        {"XDG_CONFIG_HOME unset", nullptr, "/.config/GlimClock/GlimClock.conf", "/.config"},
        {"XDG_CONFIG_HOME empty", "", "/.config/GlimClock/GlimClock.conf", "/.config"},
        {"XDG_CONFIG_HOME set", "@/xdg", "/xdg/GlimClock/GlimClock.conf", "/xdg"},
        {"XDG_CONFIG_HOME set with a trailing slash", "@/xdg/", "/xdg/GlimClock/GlimClock.conf",
         "/xdg"},
        // Relative paths are to be ignored, say the XDG rules.
        {"XDG_CONFIG_HOME relative", "xdg", "/.config/GlimClock/GlimClock.conf", "/.config"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        fs::remove_all(home.Path());
        fs::create_directories(home.Path());
        if (c.xdgConfigHome)
        {
            std::string value = c.xdgConfigHome;
            if (value[0] == '@')
                value.replace(0, 1, home.Path());
            setenv("XDG_CONFIG_HOME", value.c_str(), 1);
        }
        EXPECT_EQ(PreferencesStore::SAVED,
                  PreferencesStore::Save({false, FRAME_NONE, DATE_YMD}, wxRect(10, 20, 400, 120)));
        EXPECT_EQ(kSavedKeys, ReadFile(home.Path() + c.file));
        struct stat st;
        ASSERT_EQ(0, stat((home.Path() + c.madeFolder).c_str(), &st));
        EXPECT_EQ(0700u, st.st_mode & 0777);
        EXPECT_FALSE(fs::exists(home.Path() + "/.GlimClock"));

        // And a load reads it from there.
        GlimPanelTestAccess::State(*panel).Set({true, FRAME_MOVABLE, DATE_DMY});
        MainFrameTestAccess::LoadPreferences(*frame);
        EXPECT_EQ(FRAME_NONE, GlimPanelTestAccess::Settings(*panel).frameStyle);
        EXPECT_EQ(DATE_YMD, GlimPanelTestAccess::Settings(*panel).dateFormat);
        unsetenv("XDG_CONFIG_HOME");
    }
}

// Preferences saved by an earlier version, in ~/.GlimClock, are read until
// the first save, which writes the new file and leaves the old one alone.
TEST_F(PreferencesTest, OldFileIsReadUntilTheNewOneIsSavedAndNeverChanged)
{
    const std::string old = "[INIT]\nAlwaysOnTop=0\nSmallFrame=2\nDateFormat=1\n"
                            "WindowLeft=40\nWindowTop=30\n[Other]\nKeep=me\n";
    fs::create_directories(home.Path() + "/.GlimClock");
    WriteFile(home.LegacyConfigFile(), old);
    chmod(home.LegacyConfigFile().c_str(), 0600);
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
    fs::last_write_time(home.LegacyConfigFile(), longAgo);
    const auto oldUntouched = [&] {
        struct stat st;
        EXPECT_EQ(old, ReadFile(home.LegacyConfigFile()));
        EXPECT_EQ(longAgo, fs::last_write_time(home.LegacyConfigFile()));
        ASSERT_EQ(0, stat(home.LegacyConfigFile().c_str(), &st));
        EXPECT_EQ(0600u, st.st_mode & 0777);
        EXPECT_EQ(1, std::distance(fs::directory_iterator(home.Path() + "/.GlimClock"),
                                   fs::directory_iterator()));
    };

    GlimPanelTestAccess::State(*panel).Set({true, FRAME_MOVABLE, DATE_DMY});
    MainFrameTestAccess::LoadPreferences(*frame);
    EXPECT_FALSE(GlimPanelTestAccess::Settings(*panel).stayOnTop);
    EXPECT_EQ(FRAME_NONE, GlimPanelTestAccess::Settings(*panel).frameStyle);
    EXPECT_EQ(DATE_MDY, GlimPanelTestAccess::Settings(*panel).dateFormat);
    EXPECT_EQ(wxPoint(40, 30), frame->GetPosition());
    EXPECT_FALSE(fs::exists(home.Path() + "/.config")) << "loading writes nothing";

    // What the old file held beyond the clock's keys comes along.
    ASSERT_EQ(PreferencesStore::SAVED,
              PreferencesStore::Save({true, FRAME_STANDARD, DATE_YMD}, wxRect(5, 6, 320, 70)));
    const std::string saved = home.ReadConfig();
    for (const char* line : {"AlwaysOnTop=1\n", "SmallFrame=1\n", "DateFormat=2\n",
                             "WindowLeft=5\n", "WindowRight=325\n", "[Other]\nKeep=me\n"})
        EXPECT_NE(std::string::npos, saved.find(line)) << line << " in\n" << saved;
    oldUntouched();

    // From now on the new file counts, whatever the old one says.
    GlimPanelTestAccess::State(*panel).Set({false, FRAME_MOVABLE, DATE_DMY});
    MainFrameTestAccess::LoadPreferences(*frame);
    EXPECT_TRUE(GlimPanelTestAccess::Settings(*panel).stayOnTop);
    EXPECT_EQ(FRAME_STANDARD, GlimPanelTestAccess::Settings(*panel).frameStyle);
    EXPECT_EQ(DATE_YMD, GlimPanelTestAccess::Settings(*panel).dateFormat);
    ASSERT_EQ(PreferencesStore::SAVED,
              PreferencesStore::Save({false, FRAME_NONE, DATE_DMY}, wxRect(5, 6, 320, 70)));
    EXPECT_NE(std::string::npos, home.ReadConfig().find("SmallFrame=2\n"));
    oldUntouched();
}

// The menu's save reports each outcome as one desktop notification.
TEST_F(PreferencesTest, SaveCommandNotifiesTheOutcome)
{
    struct Case
    {
        const char* name;
        std::string home;
        const char* summary;
        const char* body;
    };
    const Case cases[] = {
        {"saved", home.Path(), "Glimclock", "Preferences saved."},
        {"no HOME", home.Path() + "/missing/home", "GlimClock", "Unable to save preferences. (E2)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxtest::RunWhilePumping("dunstctl close-all; sleep 0.2; dunstctl history-clear");
        setenv("HOME", c.home.c_str(), 1);
        Command(wxID_SAVE);
        setenv("HOME", home.Path().c_str(), 1);
        std::string history;
        EXPECT_TRUE(wxtest::PumpUntil(
            [&] {
                history = wxtest::RunWhilePumping("dunstctl close-all; dunstctl history");
                return history.find(c.body) != std::string::npos;
            },
            5000))
            << history;
        EXPECT_NE(std::string::npos, history.find(std::string("\"") + c.summary + "\""))
            << history;
    }
}

TEST_F(PreferencesTest, DefaultPreferencesResetCentreAndFitOneRow)
{
    home.WriteConfig(kSavedKeys);
    ShowAt(10, 20, 400, 120);
    GlimPanelTestAccess::State(*panel).Set({false, FRAME_NONE, DATE_YMD});
    panel->PostRefresh();
    ASSERT_TRUE(wxtest::PumpUntil([&] { return Applied() == FRAME_NONE; }));

    Command(ID_DEFAULT_PREFERENCES);
    EXPECT_TRUE(GlimPanelTestAccess::Settings(*panel).stayOnTop);
    EXPECT_EQ(FRAME_MOVABLE, GlimPanelTestAccess::Settings(*panel).frameStyle);
    EXPECT_EQ(DATE_DMY, GlimPanelTestAccess::Settings(*panel).dateFormat);
    EXPECT_EQ(-1, Applied());  // the restyle waits for the redraw

    EXPECT_TRUE(wxtest::PumpUntil([&] { return frame->GetClientSize() == wxSize(305, 63); }))
        << frame->GetClientSize().x << "x" << frame->GetClientSize().y;
    wxtest::Pump(300);
    EXPECT_EQ(FRAME_MOVABLE, Applied());
    const wxRect area = wxDisplay(frame).GetClientArea();
    const wxRect r = frame->GetRect();
    EXPECT_NEAR(area.x + area.width / 2, r.x + r.width / 2, 2) << r.x << "," << r.y;
    EXPECT_NEAR(area.y + area.height / 2, r.y + r.height / 2, 2) << r.x << "," << r.y;
    EXPECT_TRUE(frame->HasFlag(wxSTAY_ON_TOP));
    // Nothing written.
    EXPECT_EQ(kSavedKeys, home.ReadConfig());
}

TEST_F(PreferencesTest, DefaultsThenReloadBringBackTheSavedWindow)
{
    // A two-row clock without a frame, as a user would leave it and save it.
    ShowAt(120, 90, 360, 100);
    Command(ID_FRAME_NONE);
    Command(ID_DATE_YMD);
    Command(ID_STAY_ON_TOP);
    ASSERT_TRUE(wxtest::PumpUntil([&] { return Applied() == FRAME_NONE; }));
    frame->SetClientSize(398, 164);
    ASSERT_TRUE(wxtest::PumpUntil([&] { return panel->GetClientSize() == wxSize(398, 164); }));
    wxtest::Pump(300);
    const wxRect saved = frame->GetRect();
    Command(wxID_SAVE);
    ASSERT_NE(std::string::npos,
              home.ReadConfig().find("WindowRight=" + std::to_string(saved.GetRight() + 1)))
        << home.ReadConfig();

    Command(ID_DEFAULT_PREFERENCES);
    ASSERT_TRUE(wxtest::PumpUntil([&] { return frame->GetClientSize() == wxSize(305, 63); }));
    wxtest::Pump(300);
    ASSERT_NE(saved.GetPosition(), frame->GetPosition());

    Command(wxID_REVERT_TO_SAVED);
    EXPECT_FALSE(GlimPanelTestAccess::Settings(*panel).stayOnTop);
    EXPECT_EQ(FRAME_NONE, GlimPanelTestAccess::Settings(*panel).frameStyle);
    EXPECT_EQ(DATE_YMD, GlimPanelTestAccess::Settings(*panel).dateFormat);
    // Whatever was applied last, the redraw restyles the window.
    EXPECT_EQ(-1, Applied());
    EXPECT_TRUE(wxtest::PumpUntil([&] { return frame->GetRect() == saved; }))
        << frame->GetRect().x << "," << frame->GetRect().y << " " << frame->GetSize().x << "x"
        << frame->GetSize().y;
    wxtest::Pump(300);
    EXPECT_EQ(FRAME_NONE, Applied());
    EXPECT_FALSE(frame->HasFlag(wxSTAY_ON_TOP));
    EXPECT_EQ(saved, frame->GetRect());
    EXPECT_EQ(wxSize(398, 164), panel->GetClientSize());
}

// A restyle asks again for the size it fitted if the window manager answers
// otherwise; a size given after it, before that answer, is not taken back.
TEST_F(PreferencesTest, SizeGivenRightAfterARestyleIsKept)
{
    ShowAt(120, 90, 360, 100);
    GlimPanelTestAccess::Edit(*panel)->frameStyle = FRAME_NONE;
    wxCommandEvent redraw(wxEVT_MENU, wxID_REFRESH);
    frame->GetEventHandler()->ProcessEvent(redraw);
    ASSERT_EQ(FRAME_NONE, Applied());
    // As a reload or the user would, before any event is handled.
    frame->SetClientSize(398, 164);
    EXPECT_TRUE(wxtest::PumpUntil([&] { return panel->GetClientSize() == wxSize(398, 164); }));
    // Past the time the restyle waits for an answer.
    wxtest::Pump(1500);
    int width = 0, height = 0;
    gtk_window_get_size(GTK_WINDOW(frame->GetHandle()), &width, &height);
    EXPECT_EQ(wxSize(398, 164), wxSize(width, height)) << "the window itself";
    EXPECT_EQ(wxSize(398, 164), panel->GetClientSize());
}

// The rows are fitted to the size just reloaded, not to the one the window
// had, also when the frame style changes with it.
TEST_F(PreferencesTest, ReloadFitsTheRowsToTheReloadedSize)
{
    ShowAt(60, 40, 560, 330);
    Command(ID_FRAME_NONE);
    ASSERT_TRUE(wxtest::PumpUntil([&] { return Applied() == FRAME_NONE; }));
    wxtest::Pump(300);
    // Outer 400 x 200, titled: not whole rows.
    home.WriteConfig("[INIT]\nAlwaysOnTop=1\nSmallFrame=0\nDateFormat=0\nWindowLeft=300\n"
                     "WindowTop=200\nWindowRight=700\nWindowBottom=400\n");
    Command(wxID_REVERT_TO_SAVED);
    EXPECT_EQ(frame->GetClientSize(), panel->BufferSize()) << "buffer at the reloaded size";

    const auto fitted = [&] {
        const wxSize client = panel->GetClientSize();
        const TubeImageSet& tubes = MainFrameTestAccess::Tubes(*frame);
        const TubeLayout::Fit fit = TubeLayout::FitClockRows(
            client.x, client.y, tubes.m_digitWidth, tubes.m_separatorWidth, tubes.m_tubeHeight);
        return frame->GetSize().x == 400 && fit.rows == 2 && client.y == fit.clientHeight;
    };
    EXPECT_TRUE(wxtest::PumpUntil(fitted))
        << frame->GetSize().x << "x" << frame->GetSize().y << ", client "
        << panel->GetClientSize().x << "x" << panel->GetClientSize().y;
    wxtest::Pump(300);
    EXPECT_TRUE(fitted());
}

// The window manager places a window as it likes when it is first shown,
// whatever position it had before.
TEST(PreferencesStartUp, LoadedPlaceTakesEffectWhenFirstShown)
{
    struct Case
    {
        const char* name;
        const char* file;
        wxPoint position;  // -1: wherever the window manager put it
    };
    const Case cases[] = {
        {"both coordinates", "WindowLeft=100\nWindowTop=80\n", {100, 80}},
        {"left only", "WindowLeft=90\n", {90, -1}},
        {"top only", "WindowTop=70\n", {-1, 70}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxtest::TempHome home;
        home.WriteConfig(std::string("[INIT]\nAlwaysOnTop=1\nSmallFrame=0\nDateFormat=0\n") +
                         c.file + "WindowRight=500\nWindowBottom=250\n");
        MainFrame* frame = wxtest::OpenClock();
        frame->Show();
        const auto placed = [&] {
            const wxPoint p = frame->GetPosition();
            return (c.position.x == -1 || p.x == c.position.x) &&
                   (c.position.y == -1 || p.y == c.position.y);
        };
        const GlimPanel* panel = MainFrameTestAccess::Panel(*frame);
        EXPECT_TRUE(wxtest::PumpUntil([&] { return panel->IsShownOnScreen() && placed(); }))
            << frame->GetPosition().x << "," << frame->GetPosition().y;
        // And it stays there.
        wxtest::Pump(500);
        EXPECT_TRUE(placed()) << frame->GetPosition().x << "," << frame->GetPosition().y;
        const wxPoint p = frame->GetPosition();
        // An axis without a stored coordinate is placed on the screen.
        EXPECT_GE(p.x, 0);
        EXPECT_GE(p.y, 0);
        frame->Destroy();
        wxtest::Pump(50);
    }
}
}  // namespace
