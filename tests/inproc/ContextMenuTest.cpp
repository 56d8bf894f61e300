/*
 * Sends menu commands and update-UI events to the clock's panel and checks the settings, the menu
 * marks, the redraw requests and what reaches the main window. A handler on the frame records each
 * command and stops those that would open windows or end the program. Marks change only when an
 * update-UI event runs, so tests write the settings first, then refresh the menu, then read it.
 * Further tests cover the command numbers, the clipboard and the text made from a moment, the last
 * under a locale set through the environment.
 */
#include "GlimPanelTestAccess.h"
#include "MainFrameTestAccess.h"
#include "MenuRows.h"
#include "RecordingLog.h"
#include "WxTestSupport.h"

#include "common/logic/ClockSettings.h"
#include "common/CommandIds.h"
#include "common/CommandMenu.h"
#include "app/DateTimeText.h"
#include "app/GlimPanel.h"
#include "app/MainFrame.h"
#include "common/ClipboardText.h"

#include <gtest/gtest.h>

#include <wx/menu.h>
#include <wx/stockitem.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <future>
#include <string>
#include <vector>

namespace
{
// Sets LANG and LC_ALL for a while, as a user with that locale would start
// the program with.
class ScopedLang
{
public:
    // LC_ALL takes precedence over LANG and the single LC_ variables, so both are set lest one
    // from the user's session win. The old values must be saved before they are overwritten. Only
    // the environment changes; the program's locale stays until someone calls setlocale.
    explicit ScopedLang(const char* lang)
    {
        Save("LANG", m_lang);
        Save("LC_ALL", m_all);
        setenv("LANG", lang, 1);
        setenv("LC_ALL", lang, 1);
    }
    ~ScopedLang()
    {
        Restore("LANG", m_lang);
        Restore("LC_ALL", m_all);
    }

private:
    // Keeps a variable that was not set apart from one set to an empty text, so that Restore can
    // remove it again.
    struct Saved
    {
        bool set = false;
        std::string value;
    };
    static void Save(const char* name, Saved& saved)
    {
        // The text is copied, because the pointer from getenv may not outlive the next setenv.
        if (const char* v = std::getenv(name))
            saved = {true, v};
    }
    static void Restore(const char* name, const Saved& saved)
    {
        if (saved.set)
            setenv(name, saved.value.c_str(), 1);
        else
            unsetenv(name);
    }
    Saved m_lang, m_all;
};

// A hidden clock window: nothing paints, so the only redraw requests are the
// ones the commands queue.
struct ContextMenuTest : testing::Test
{
    wxtest::TempHome home;
    MainFrame* frame = nullptr;
    GlimPanel* panel = nullptr;
    wxMenu* menu = nullptr;  // the panel's context menu
    int refreshes = 0;
    // Commands seen by the frame in order of arrival, without the redraw requests, which are
    // counted in refreshes.
    std::vector<int> reachedFrame;

    void SetUp() override
    {
        frame = wxtest::OpenClock();
        panel = MainFrameTestAccess::Panel(*frame);
        menu = GlimPanelTestAccess::Menu(*panel);
        // Lets requests left over from opening the window run before the counting handler is in
        // place.
        wxtest::Pump(50);
        // Handlers added with Bind are tried before the frame's own, the latest first. This one
        // therefore sees each command early, and a command not skipped ends here.
        frame->Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
            const int id = event.GetId();
            if (id == wxID_REFRESH)
            {
                ++refreshes;
                event.Skip();  // let the window apply the settings as usual
                return;
            }
            reachedFrame.push_back(id);
            // Settings and copies are carried out as usual; the rest would
            // open windows or end the program, and go no further.
            if (CommandMenu::SettingItem(id) || id == ID_COPY_DATETIME || id == ID_COPY_ISO_DATETIME)
                event.Skip();
        });
    }
    void TearDown() override
    {
        frame->Destroy();
        wxtest::Pump(50);
    }

    // Sends a menu command to the panel, as the popup menu does, and lets
    // the queued requests run; returns the redraw requests it caused.
    int Command(int id)
    {
        // Both records start empty for each command, so a test that sends two must add up the
        // results itself.
        refreshes = 0;
        reachedFrame.clear();
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(menu);
        // The event goes to the panel first; commands travel up to the parent window only if the
        // panel lets them pass, which is what reachedFrame shows.
        panel->GetEventHandler()->ProcessEvent(event);
        // The redraw request is queued, not sent at once, so it is counted only after the event
        // loop has run.
        wxtest::Pump(100);
        return refreshes;
    }

    // Writes the three fields directly and asks for no redraw; other settings and the menu's marks
    // stay as they were.
    void SetSettings(bool onTop, FrameStyle frameStyle, DateFormat dateFormat)
    {
        GlimPanelTestAccess::Edit(*panel)->stayOnTop = onTop;
        GlimPanelTestAccess::Edit(*panel)->frameStyle = frameStyle;
        GlimPanelTestAccess::Edit(*panel)->dateFormat = dateFormat;
    }

    // The seven marks as the menu shows them, in menu order.
    std::vector<bool> Marks() const
    {
        std::vector<bool> marks;
        for (int id : {ID_FRAME_MOVABLE, ID_FRAME_STANDARD, ID_FRAME_NONE, ID_STAY_ON_TOP,
                       ID_DATE_DMY, ID_DATE_MDY, ID_DATE_YMD})
            marks.push_back(menu->IsChecked(id));
        return marks;
    }
};

TEST_F(ContextMenuTest, ItemsInOrderWithKindsLabelsAndHelp)
{
    ExpectItems(*menu, ClockMenuRows(false), "menu");
    ExpectSubmenus(*menu, "menu");
}

TEST_F(ContextMenuTest, IdentifiersFollowTheMenusOrderInTheCommandBlock)
{
    const int ids[] = {ID_FRAME_MOVABLE, ID_FRAME_STANDARD, ID_FRAME_NONE, ID_STAY_ON_TOP,
                       ID_ALL_WORKSPACES, ID_KEEP_BELOW, ID_DATE_DMY, ID_DATE_MDY, ID_DATE_YMD};
    EXPECT_EQ(ID_FIRST_COMMAND, ids[0]);
    // The numbers must run on without a gap: ID_DATE_YMD, at index 8, is ID_FIRST_COMMAND + 8.
    // Putting an item in between or changing the order fails here.
    for (size_t i = 1; i < std::size(ids); ++i)
        EXPECT_EQ(ids[0] + static_cast<int>(i), ids[i]) << i;
    EXPECT_EQ(ID_COPY_DATETIME + 1, ID_COPY_ISO_DATETIME);
}

TEST_F(ContextMenuTest, SystemMenuAboutHasANumberOfItsOwn)
{
    // Windows keeps the low four bits of a system-menu command for itself and numbers its own
    // commands from 0xF000 up, so an added item needs a multiple of 16 below that.
    EXPECT_EQ(0, ID_SYSMENU_ABOUT % 16);
    EXPECT_LT(ID_SYSMENU_ABOUT, 0xF000);
    EXPECT_GT(ID_SYSMENU_ABOUT, ID_SYSMENU_BASE);
    // Everything allocated after it lies beyond it, so no command shares it.
    EXPECT_GT(ID_FRAME_MOVABLE, ID_SYSMENU_ABOUT);
    // Covers numbers handed out while the program runs, too.
    EXPECT_GT(static_cast<int>(wxNewId()), ID_SYSMENU_ABOUT);
}

TEST_F(ContextMenuTest, EachSettingCommandChangesItsFieldAndQueuesOneRedraw)
{
    // The cases name the first three settings; the rest take their defaults on both sides.
    struct Case
    {
        int id;
        ClockSettings before;
        ClockSettings after;
    };
    // {stayOnTop, frameStyle, dateFormat}
    const Case cases[] = {
        {ID_FRAME_STANDARD, {true, FRAME_MOVABLE, DATE_MDY}, {true, FRAME_STANDARD, DATE_MDY}},
        {ID_FRAME_NONE, {false, FRAME_STANDARD, DATE_DMY}, {false, FRAME_NONE, DATE_DMY}},
        {ID_FRAME_MOVABLE, {true, FRAME_NONE, DATE_YMD}, {true, FRAME_MOVABLE, DATE_YMD}},
        // The item already selected still sets its value and asks for a redraw.
        {ID_FRAME_STANDARD, {true, FRAME_STANDARD, DATE_DMY}, {true, FRAME_STANDARD, DATE_DMY}},
        {ID_DATE_MDY, {true, FRAME_MOVABLE, DATE_DMY}, {true, FRAME_MOVABLE, DATE_MDY}},
        {ID_DATE_YMD, {false, FRAME_NONE, DATE_MDY}, {false, FRAME_NONE, DATE_YMD}},
        {ID_DATE_DMY, {true, FRAME_STANDARD, DATE_YMD}, {true, FRAME_STANDARD, DATE_DMY}},
        {ID_DATE_YMD, {true, FRAME_MOVABLE, DATE_YMD}, {true, FRAME_MOVABLE, DATE_YMD}},
        {ID_STAY_ON_TOP, {true, FRAME_MOVABLE, DATE_DMY}, {false, FRAME_MOVABLE, DATE_DMY}},
        {ID_STAY_ON_TOP, {false, FRAME_NONE, DATE_YMD}, {true, FRAME_NONE, DATE_YMD}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(menu->GetLabel(c.id).ToStdString() + " from frame " +
                     std::to_string(c.before.frameStyle) + " date " +
                     std::to_string(c.before.dateFormat));
        // Replaces the settings as a whole, so nothing from the case before carries over.
        GlimPanelTestAccess::State(*panel).Set(c.before);
        EXPECT_EQ(1, Command(c.id));
        EXPECT_EQ(c.after.stayOnTop, GlimPanelTestAccess::Settings(*panel).stayOnTop);
        EXPECT_EQ(c.after.frameStyle, GlimPanelTestAccess::Settings(*panel).frameStyle);
        EXPECT_EQ(c.after.dateFormat, GlimPanelTestAccess::Settings(*panel).dateFormat);
        // Comparing the whole list also catches a command that arrives twice.
        EXPECT_EQ(std::vector<int>{c.id}, reachedFrame) << "the window carries out every command";
    }
}

TEST_F(ContextMenuTest, StayOnTopTwiceReturnsToTheFirstValueWithTwoRedraws)
{
    for (const bool first : {true, false})
    {
        GlimPanelTestAccess::Edit(*panel)->stayOnTop = first;
        // The toggle ignores what the item's mark says.
        menu->Check(ID_STAY_ON_TOP, !first);
        // Adding up both commands shows that the two requests are not merged into one and that
        // neither causes more.
        int total = Command(ID_STAY_ON_TOP);
        EXPECT_EQ(!first, GlimPanelTestAccess::Settings(*panel).stayOnTop);
        total += Command(ID_STAY_ON_TOP);
        EXPECT_EQ(first, GlimPanelTestAccess::Settings(*panel).stayOnTop);
        EXPECT_EQ(2, total);
    }
}

TEST_F(ContextMenuTest, RedrawAppliesStayOnTopToTheWindow)
{
    GlimPanelTestAccess::Edit(*panel)->stayOnTop = true;
    // The first command turns the setting off, the second on again. The flag changes because the
    // fixture's handler skips the redraw request and so lets the frame act on it.
    Command(ID_STAY_ON_TOP);
    EXPECT_FALSE(frame->HasFlag(wxSTAY_ON_TOP));
    Command(ID_STAY_ON_TOP);
    EXPECT_TRUE(frame->HasFlag(wxSTAY_ON_TOP));
}

// Above and below are never both on; each item turns the other off, and
// the workspace item is a plain toggle beside them.
TEST_F(ContextMenuTest, WorkspaceAndKeepBelowToggleAndNeverBothAboveAndBelow)
{
    struct Case
    {
        int id;
        bool onTop, allWorkspaces, keepBelow;  // before
        bool onTopAfter, allWorkspacesAfter, keepBelowAfter;
    };
    // In the first case Keep Below comes on and Stay on Top goes off, with the workspace setting
    // untouched. In the second Keep Below goes off, and Stay on Top does not come on in its place.
    const Case cases[] = {
        {ID_KEEP_BELOW, true, true, false, false, true, true},
        {ID_KEEP_BELOW, false, true, true, false, true, false},
        {ID_KEEP_BELOW, false, false, false, false, false, true},
        {ID_STAY_ON_TOP, false, true, true, true, true, false},
        {ID_STAY_ON_TOP, true, false, false, false, false, false},
        {ID_ALL_WORKSPACES, false, true, true, false, false, true},
        {ID_ALL_WORKSPACES, true, false, false, true, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(menu->GetLabel(c.id).ToStdString() + " from " +
                     std::to_string(c.onTop) + std::to_string(c.allWorkspaces) +
                     std::to_string(c.keepBelow));
        // The three fields are all written for each case, as the edits go into the same settings
        // the last command changed.
        GlimPanelTestAccess::Edit(*panel)->stayOnTop = c.onTop;
        GlimPanelTestAccess::Edit(*panel)->allWorkspaces = c.allWorkspaces;
        GlimPanelTestAccess::Edit(*panel)->keepBelow = c.keepBelow;
        EXPECT_EQ(1, Command(c.id));
        EXPECT_EQ(c.onTopAfter, GlimPanelTestAccess::Settings(*panel).stayOnTop);
        EXPECT_EQ(c.allWorkspacesAfter, GlimPanelTestAccess::Settings(*panel).allWorkspaces);
        EXPECT_EQ(c.keepBelowAfter, GlimPanelTestAccess::Settings(*panel).keepBelow);
        // The command has changed the settings; the marks are compared only after this pass has
        // brought them into line.
        menu->UpdateUI(panel->GetEventHandler());
        EXPECT_EQ(c.onTopAfter, menu->IsChecked(ID_STAY_ON_TOP));
        EXPECT_EQ(c.allWorkspacesAfter, menu->IsChecked(ID_ALL_WORKSPACES));
        EXPECT_EQ(c.keepBelowAfter, menu->IsChecked(ID_KEEP_BELOW));
        EXPECT_EQ(std::vector<int>{c.id}, reachedFrame) << "the window carries out every command";
    }
}

TEST_F(ContextMenuTest, MarksFollowTheSettingsHoweverTheyChanged)
{
    struct Case
    {
        ClockSettings settings;
        std::vector<bool> marks;  // movable, standard, none, on top, dmy, mdy, ymd
    };
    // Each list has one mark among the three frames, the on-top mark, and one among the three
    // dates: standard frame, not on top, month first gives 0 1 0, 0, 0 1 0.
    const Case cases[] = {
        {{true, FRAME_MOVABLE, DATE_DMY}, {1, 0, 0, 1, 1, 0, 0}},
        {{false, FRAME_STANDARD, DATE_MDY}, {0, 1, 0, 0, 0, 1, 0}},
        {{true, FRAME_NONE, DATE_YMD}, {0, 0, 1, 1, 0, 0, 1}},
        {{false, FRAME_MOVABLE, DATE_YMD}, {1, 0, 0, 0, 0, 0, 1}},
        {{true, FRAME_STANDARD, DATE_DMY}, {0, 1, 0, 1, 1, 0, 0}},
    };
    // Settings written directly, as the tray and the preferences do, and
    // marks refreshed by the update-UI pass the menu makes before it shows.
    for (const Case& c : cases)
    {
        GlimPanelTestAccess::State(*panel).Set(c.settings);
        menu->UpdateUI(panel->GetEventHandler());
        EXPECT_EQ(c.marks, Marks()) << "frame " << c.settings.frameStyle << " date "
                                    << c.settings.dateFormat << " top " << c.settings.stayOnTop;
    }

    // And after the menu's own commands.
    SetSettings(true, FRAME_MOVABLE, DATE_DMY);
    // From movable, on top and day first, the three commands lead to no frame, not on top and
    // month first. One pass at the end must show all of them.
    Command(ID_FRAME_NONE);
    Command(ID_DATE_MDY);
    Command(ID_STAY_ON_TOP);
    menu->UpdateUI(panel->GetEventHandler());
    EXPECT_EQ((std::vector<bool>{0, 0, 1, 0, 0, 1, 0}), Marks());
}

TEST_F(ContextMenuTest, SingleUpdateUIEventSetsOnlyItsOwnItem)
{
    SetSettings(false, FRAME_NONE, DATE_MDY);
    // Gives the marks a known start of 0 0 1, 0, 0 1 0; the two edits that follow leave them
    // behind the settings on purpose.
    menu->UpdateUI(panel->GetEventHandler());
    GlimPanelTestAccess::Edit(*panel)->dateFormat = DATE_YMD;
    GlimPanelTestAccess::Edit(*panel)->stayOnTop = true;

    // Nothing reads this event back into the menu, so a changed mark must come from the handler
    // itself. The month-first mark goes off as its group allows one choice, while the on-top mark
    // stays old until its own event.
    wxUpdateUIEvent event(ID_DATE_YMD);
    EXPECT_TRUE(panel->GetEventHandler()->ProcessEvent(event));
    EXPECT_EQ((std::vector<bool>{0, 0, 1, 0, 0, 0, 1}), Marks());

    wxUpdateUIEvent onTop(ID_STAY_ON_TOP);
    panel->GetEventHandler()->ProcessEvent(onTop);
    EXPECT_EQ((std::vector<bool>{0, 0, 1, 1, 0, 0, 1}), Marks());
}

TEST_F(ContextMenuTest, RightClickShowsTheMenuWithCurrentMarks)
{
    SetSettings(false, FRAME_STANDARD, DATE_YMD);
    // Marks are set for the first settings and then left out of date by the second. Only the
    // popup's own refresh can make the final comparison hold.
    menu->UpdateUI(panel->GetEventHandler());
    SetSettings(true, FRAME_NONE, DATE_DMY);
    frame->Show();
    // The popup needs a window that is really on the screen.
    ASSERT_TRUE(wxtest::PumpUntil([&] { return panel->IsShownOnScreen(); }));
    wxtest::Pump(300);

    // The popup runs until closed; a user presses Escape once it is up.
    auto closer = std::async(std::launch::async, [] {
        // Runs in a second thread, because ProcessEvent below does not return until the menu is
        // closed and this thread could not send the key.
        std::system("sleep 1; xdotool key Escape; sleep 0.5; xdotool key Escape");
    });
    wxMouseEvent press(wxEVT_RIGHT_DOWN);
    press.SetPosition(wxPoint(150, 30));
    press.SetEventObject(panel);
    const bool consumed = panel->GetEventHandler()->ProcessEvent(press);
    // The second Escape may still be on its way when the menu closes; events are pumped until the
    // command has finished.
    wxtest::PumpUntil([&] { return closer.wait_for(std::chrono::seconds(0)) ==
                                   std::future_status::ready; },
                      10000);
    EXPECT_TRUE(consumed);
    EXPECT_EQ((std::vector<bool>{0, 0, 1, 1, 1, 0, 0}), Marks());
    // Escape closes the menu without choosing an item, so no command may arrive.
    EXPECT_TRUE(reachedFrame.empty());
}

TEST_F(ContextMenuTest, OtherCommandsChangeNoSettingAndReachTheMainWindow)
{
    const int ids[] = {wxID_SAVE,    wxID_REVERT_TO_SAVED, ID_DEFAULT_PREFERENCES, ID_STOPWATCH,
                       wxID_ABOUT,   ID_CHECK_UPDATES,     wxID_EXIT};
    SetSettings(false, FRAME_NONE, DATE_YMD);
    for (int id : ids)
    {
        SCOPED_TRACE(menu->GetLabel(id).ToStdString());
        reachedFrame.clear();
        // The frame's handler records these and does not skip them, so no window opens and the
        // program goes on running. None may ask for a redraw.
        EXPECT_EQ(0, Command(id));
        EXPECT_EQ(std::vector<int>{id}, reachedFrame);
        EXPECT_FALSE(GlimPanelTestAccess::Settings(*panel).stayOnTop);
        EXPECT_EQ(FRAME_NONE, GlimPanelTestAccess::Settings(*panel).frameStyle);
        EXPECT_EQ(DATE_YMD, GlimPanelTestAccess::Settings(*panel).dateFormat);
    }
}

TEST_F(ContextMenuTest, CopyCommandsFillTheClipboard)
{
    struct Case
    {
        int id;
        // The ISO form has a fixed length: ten characters of date, the T and eight of time make
        // 19. The other text follows the user's locale and can have any length.
        size_t length;  // 0: any
    };
    for (const Case& c : {Case{ID_COPY_ISO_DATETIME, 19}, Case{ID_COPY_DATETIME, 0}})
    {
        SCOPED_TRACE(menu->GetLabel(c.id).ToStdString());
        // A known text goes in first, so a copy that does nothing is not mistaken for one that
        // worked.
        ASSERT_TRUE(ClipboardText::Put("before"));
        EXPECT_EQ(0, Command(c.id));
        EXPECT_EQ(std::vector<int>{c.id}, reachedFrame);
        // Under X11 the program that owns the clipboard must answer requests for its content.
        // Events therefore have to run while xclip waits, and a plain blocking call would hold up
        // the answer.
        const std::string text =
            wxtest::RunWhilePumping("timeout 5 xclip -o -selection clipboard");
        EXPECT_NE("before", text);
        EXPECT_NE(std::string::npos, text.find(wxDateTime::Now().Format("%Y").ToStdString()))
            << text;
        if (c.length)
        {
            EXPECT_EQ(c.length, text.size()) << text;
        }
    }
    // An empty text leaves the clipboard alone.
    ASSERT_TRUE(ClipboardText::Put("kept"));
    // The return value reports that nothing was put there, and the read after it shows that the
    // earlier text survived.
    EXPECT_FALSE(ClipboardText::Put(""));
    EXPECT_EQ("kept", wxtest::RunWhilePumping("timeout 5 xclip -o -selection clipboard"));
}

TEST(FormatIsoDateTime, ZeroPaddedLocalTimeToTheSecond)
{
    struct Case
    {
        wxDateTime moment;
        const char* text;
    };
    // Single-digit fields check the padding and 29 February the leap day. October 2038 lies beyond
    // the range of a signed 32-bit count of seconds since 1970, which ends in January of that
    // year.
    const Case cases[] = {
        {wxDateTime(9, wxDateTime::Jul, 2024, 8, 5, 3), "2024-07-09T08:05:03"},
        {wxDateTime(2, wxDateTime::Jan, 2020, 3, 4, 5), "2020-01-02T03:04:05"},
        {wxDateTime(31, wxDateTime::Dec, 2023, 23, 59, 59), "2023-12-31T23:59:59"},
        {wxDateTime(1, wxDateTime::Jan, 2024, 0, 0, 0), "2024-01-01T00:00:00"},
        {wxDateTime(29, wxDateTime::Feb, 2024, 12, 30, 0), "2024-02-29T12:30:00"},
        {wxDateTime(31, wxDateTime::Oct, 2038, 13, 0, 9), "2038-10-31T13:00:09"},
        // Fractions of a second are dropped, not rounded.
        {wxDateTime(31, wxDateTime::Dec, 2023, 23, 59, 59, 999), "2023-12-31T23:59:59"},
    };
    for (const Case& c : cases)
    {
        const wxString text = FormatIsoDateTime(c.moment);
        EXPECT_EQ(wxString(c.text), text);
        EXPECT_EQ(19u, text.length());
    }
}

struct FormatLocalDateTimeTest : testing::Test
{
    // 6 March 2024, 19:30:15: an afternoon hour, so 12- and 24-hour clocks differ.
    const wxDateTime moment{6, wxDateTime::Mar, 2024, 19, 30, 15};

    // Formats the moment as a user with the given locale would see it and, if asked, hands back
    // what was logged meanwhile. The environment and the log are back to normal before the check
    // that follows the inner block.
    wxString FormatUnder(const char* lang, std::vector<wxString>* logged = nullptr)
    {
        // Copied into a string, because a later setlocale may overwrite the text the pointer
        // refers to.
        const std::string before = std::setlocale(LC_ALL, nullptr);
        wxString text;
        {
            RecordingLog log;
            ScopedLang scoped(lang);
            text = FormatLocalDateTime(moment);
            // The messages are copied out here because the recording log ends with this block.
            if (logged)
                *logged = log.m_messages;
        }
        // Formatting may switch the locale for a moment but must put it back, or later number and
        // date texts in the program would change.
        EXPECT_EQ(before, std::setlocale(LC_ALL, nullptr)) << "locale left changed by " << lang;
        return text;
    }
};

TEST_F(FormatLocalDateTimeTest, FollowsTheUsersLocale)
{
    // Both locales must be installed on the machine, since the weekday, the month and the 12-hour
    // clock come from their data.
    const wxString us = FormatUnder("en_US.UTF-8");
    const wxString de = FormatUnder("de_DE.UTF-8");
    EXPECT_NE(us, de);
    EXPECT_TRUE(us.Contains("Wed")) << us;
    EXPECT_TRUE(us.Contains("Mar")) << us;
    EXPECT_TRUE(us.Contains("PM")) << us;
    EXPECT_TRUE(de.Contains("Mi")) << de;
    // The two escaped bytes are the UTF-8 form of the a with two dots in the German short name for
    // March.
    EXPECT_TRUE(de.Contains(wxString::FromUTF8("M\xC3\xA4r"))) << de;
    EXPECT_TRUE(de.Contains("19:30:15")) << de;
    EXPECT_FALSE(de.Contains("PM")) << de;
    // One reading of the clock: date and time of the same moment.
    for (const wxString& text : {us, de})
        EXPECT_TRUE(text.Contains("2024") && text.Contains("06")) << text;
}

TEST_F(FormatLocalDateTimeTest, LocaleNotInstalledGivesTextAndNoMessage)
{
    std::vector<wxString> logged;
    const wxString text = FormatUnder("pt_BR.UTF-8", &logged);
    EXPECT_FALSE(text.empty());
    EXPECT_TRUE(text.Contains("2024")) << text;
    // The first message is read only when the check fails, and then there is one, so front is not
    // called on an empty list.
    EXPECT_TRUE(logged.empty()) << logged.front();
}
}  // namespace
