/*
 * Checks how starting at login is read and switched through desktop entry files in the user's and
 * the system's autostart folders. Most tests work in a temporary tree that stands in for the home
 * and the system folders, so the real settings of whoever runs them are left alone. They call Set
 * to tick or untick, then look at both the answer of Starts and the files on disk, since a user
 * entry can override a system one. Failures must be reported and leave the folders as they were.
 */
#include "app/logic/AutostartEntry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
// A home of its own, with a system folder beside it.
class AutostartFolders : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An array and not a pointer to a literal, because mkdtemp writes the chosen name over the
        // X's.
        char name[] = "/tmp/autostart-test.XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(name));
        m_root = name;
        // The folders are only named here, not made, so a test begins without any of them.
        m_places.userFolder = (m_root / "home/.config/autostart").string();
        m_places.systemFolders = {(m_root / "etc/xdg/autostart").string(),
                                  (m_root / "usr/etc/xdg/autostart").string()};
    }
    void TearDown() override { fs::remove_all(m_root); }

    fs::path UserEntry() const { return fs::path(m_places.userFolder) / AutostartEntry::kFileName; }
    void PutSystemEntry(size_t folder, const std::string& text)
    {
        fs::create_directories(m_places.systemFolders[folder]);
        // The unnamed stream is closed at the end of the statement, so the text is on disk before
        // anything reads it. Writing again replaces the old text.
        std::ofstream(fs::path(m_places.systemFolders[folder]) / AutostartEntry::kFileName) << text;
    }
    // A file that is missing reads the same as one without text, so tests that care about the
    // difference ask fs::exists as well.
    std::string Read(const fs::path& file) const
    {
        std::stringstream text;
        text << std::ifstream(file).rdbuf();
        return text.str();
    }

    fs::path m_root;
    AutostartEntry::Places m_places;
};
}  // namespace

// A trailing slash is dropped, the order of the system folders is kept, and a relative entry is
// left out without disturbing the others: "rel:/b" gives only /b/autostart.
TEST(AutostartEntry, FoldersFollowTheXdgVariables)
{
    const struct
    {
        const char* home;
        const char* configHome;  // null: unset
        const char* configDirs;
        const char* user;
        std::vector<std::string> system;
    } cases[] = {
        {"/home/ann", nullptr, nullptr, "/home/ann/.config/autostart", {"/etc/xdg/autostart"}},
        {"/home/ann", "", "", "/home/ann/.config/autostart", {"/etc/xdg/autostart"}},
        {"/home/ann", "/srv/conf/", "/a:/b/", "/srv/conf/autostart", {"/a/autostart", "/b/autostart"}},
        // Relative folders are ignored.
        {"/home/ann", "conf", "rel:/b", "/home/ann/.config/autostart", {"/b/autostart"}},
    };
    for (const auto& c : cases)
    {
        // A null variable is replaced by a word first, as a std::string must not be made from a
        // null pointer.
        SCOPED_TRACE(std::string(c.configHome ? c.configHome : "(unset)") + " " +
                     (c.configDirs ? c.configDirs : "(unset)"));
        const AutostartEntry::Places places = AutostartEntry::For(c.home, c.configHome, c.configDirs);
        EXPECT_EQ(c.user, places.userFolder);
        EXPECT_EQ(c.system, places.systemFolders);
    }
}

TEST_F(AutostartFolders, TickingWritesTheEntryAndUntickingRemovesIt)
{
    EXPECT_FALSE(AutostartEntry::Starts(m_places));
    // The configuration folder is missing in a fresh home: it is made, private.
    ASSERT_EQ("", AutostartEntry::Set(m_places, true, "/opt/glim/glimclock"));
    EXPECT_TRUE(AutostartEntry::Starts(m_places));
    EXPECT_EQ(AutostartEntry::Contents("/opt/glim/glimclock", false), Read(UserEntry()));
    EXPECT_NE(std::string::npos, Read(UserEntry()).find("\nExec=/opt/glim/glimclock\n"));
    // The mask leaves only the nine permission bits, so a set-group bit inherited from the parent
    // folder does not matter. What must remain is 0700.
    EXPECT_EQ(fs::perms::owner_all,
              fs::status(m_root / "home/.config").permissions() & fs::perms::all);
    // Nothing left beside it.
    EXPECT_EQ(1, std::distance(fs::directory_iterator(m_places.userFolder), {}));

    ASSERT_EQ("", AutostartEntry::Set(m_places, false, "/opt/glim/glimclock"));
    EXPECT_FALSE(AutostartEntry::Starts(m_places));
    EXPECT_FALSE(fs::exists(UserEntry()));
    // Unticking what is not there is no failure.
    EXPECT_EQ("", AutostartEntry::Set(m_places, false, "glimclock"));
}

// The user cannot remove a system-wide entry, so unticking writes a user entry of the same name
// that is marked hidden. Unticking therefore ends with a file here, where without a system entry
// it ends with none.
TEST_F(AutostartFolders, SystemWideEntryIsHiddenByAUserEntry)
{
    PutSystemEntry(1, AutostartEntry::Contents("glimclock", false));
    EXPECT_TRUE(AutostartEntry::Starts(m_places));
    ASSERT_EQ("", AutostartEntry::Set(m_places, false, "glimclock"));
    EXPECT_FALSE(AutostartEntry::Starts(m_places));
    EXPECT_EQ(AutostartEntry::Contents("glimclock", true), Read(UserEntry()));
    ASSERT_EQ("", AutostartEntry::Set(m_places, true, "glimclock"));
    EXPECT_TRUE(AutostartEntry::Starts(m_places));
    // Holds whether ticking rewrites the user entry or removes it, as a missing file reads as no
    // text.
    EXPECT_EQ(std::string::npos, Read(UserEntry()).find("Hidden"));

    // The first system folder counts before the later ones; a disabled one
    // needs no user entry to stay off.
    PutSystemEntry(0, "[Desktop Entry]\nType=Application\nName=X\nExec=x\n"
                      "X-GNOME-Autostart-enabled=false\n");
    // Folder 1 still holds an enabled entry, but folder 0 comes first and decides.
    ASSERT_EQ("", AutostartEntry::Set(m_places, false, "glimclock"));
    EXPECT_FALSE(fs::exists(UserEntry()));
    EXPECT_FALSE(AutostartEntry::Starts(m_places));
}

// A key counts only inside the [Desktop Entry] group, even when another group with the same key
// comes first. Spaces around the equals sign and a carriage return at the end of the line do not
// hide the value.
TEST_F(AutostartFolders, OnlyTheMainGroupHides)
{
    const struct
    {
        const char* text;
        bool starts;
    } cases[] = {
        {"[Desktop Entry]\nType=Application\nName=X\nExec=x\n", true},
        {"[Desktop Entry]\nHidden = true\r\n", false},
        {"[Desktop Entry]\nHidden=false\n", true},
        {"[Desktop Entry]\nX-GNOME-Autostart-enabled=false\n", false},
        {"[Desktop Action new]\nHidden=true\n[Desktop Entry]\nName=X\n", true},
        {"", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        PutSystemEntry(0, c.text);
        EXPECT_EQ(c.starts, AutostartEntry::Starts(m_places));
    }
}

TEST_F(AutostartFolders, FailureIsToldAndChangesNothing)
{
    // A file where the autostart folder belongs.
    fs::create_directories(m_root / "home/.config");
    // Set cannot make a folder where a plain file stands, and must not remove that file to get its
    // way.
    std::ofstream(m_places.userFolder) << "not a folder";
    EXPECT_NE("", AutostartEntry::Set(m_places, true, "glimclock"));
    EXPECT_EQ("not a folder", Read(m_places.userFolder));
    EXPECT_FALSE(AutostartEntry::Starts(m_places));

    // A folder nobody may write in, not even root; and one whose parents
    // cannot be made, which are not left behind either.
    for (const char* folder : {"/proc", "/proc/glimclock-test/a/autostart"})
    {
        SCOPED_TRACE(folder);
        // No system folders, so the outcome depends on the given user folder alone.
        AutostartEntry::Places places{folder, {}};
        const std::string failure = AutostartEntry::Set(places, true, "glimclock");
        // The message has to name the place that failed, so that the user can tell which folder is
        // meant.
        EXPECT_NE(std::string::npos, failure.find("/proc")) << failure;
        EXPECT_FALSE(fs::exists("/proc/glimclock-test"));
    }

    // Missing parents that can be made, but whose entry cannot be written,
    // are taken away again.
    const fs::path clash = m_root / "clash/autostart";
    // A folder with something in it stands under the entry's own file name, so a file cannot be
    // put in its place. Afterwards it must be the only thing there, with its content untouched.
    fs::create_directories(clash / AutostartEntry::kFileName / "inside");
    EXPECT_NE("", AutostartEntry::Set({clash.string(), {}}, true, "glimclock"));
    EXPECT_TRUE(fs::is_directory(clash / AutostartEntry::kFileName / "inside"));
    EXPECT_EQ(1, std::distance(fs::directory_iterator(clash), {}));
}

// The bare name is used only if a PATH search leads to this very program; otherwise the full path
// is written. In the last case % becomes %%, and the quoting and string escapes add up: one
// backslash turns into four, and the dollar sign gets two in front, which makes six in a row.
TEST(AutostartEntry, CommandIsTheInstalledNameOrTheQuotedPath)
{
    char name[] = "/tmp/autostart-bin.XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(name));
    const fs::path bin = name;
    fs::create_directories(bin / "other");
    for (const fs::path& p : {bin / "glimclock", bin / "other/glimclock"})
    {
        std::ofstream(p) << "#!/bin/sh\n";
        // The files must be executable to count as programs in a PATH search.
        fs::permissions(p, fs::perms::owner_all);
    }
    const std::string installed = (bin / "glimclock").string();
    const std::string other = (bin / "other/glimclock").string();
    // The relative folder comes first to show that it does not keep the search from going on to
    // the next one.
    const std::string path = "relative:" + bin.string() + ":/usr/bin";
    EXPECT_EQ("glimclock", AutostartEntry::Command(installed, path.c_str()));
    // The PATH finds another program of that name first.
    EXPECT_EQ(other, AutostartEntry::Command(other, path.c_str()));
    EXPECT_EQ(other, AutostartEntry::Command(other, nullptr));
    // Reserved characters quoted, then escaped as a string.
    EXPECT_EQ(R"("/my clocks/100%%/glim\\\\\\$x")",
              AutostartEntry::Command("/my clocks/100%/glim\\$x", "/nowhere"));
    fs::remove_all(bin);
}
