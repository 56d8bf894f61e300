/*
 * Loads each shipped catalog in turn, builds the program's menus, About box and stopwatch under
 * it, and checks that their texts are translated, fit their controls and keep distinct mnemonics.
 * The language is state of the whole process: ScopedLanguage installs one and its destructor puts
 * English back, so what a test builds is declared after it and goes first. Flatten turns a menu
 * tree into a list that can be compared item by item with the English one. Other tests change the
 * locale variables or load an incomplete catalog to see which language is chosen and what stays
 * English.
 */
#include "AboutDialogTestAccess.h"
#include "GlimPanelTestAccess.h"
#include "MainFrameTestAccess.h"
#include "StopwatchDlgTestAccess.h"
#include "StopwatchPanelTestAccess.h"
#include "WxTestSupport.h"

#include "common/CommandIds.h"
#include "app/GlimPanel.h"
#include "app/MainApp.h"
#include "app/MainFrame.h"
#include "app/MessageCatalogs.h"
#include "common/AboutDialog.h"
#include "common/TransparentStaticText.h"
#include "common/wxImagePanel.h"
#include "stopwatch/StopwatchDlg.h"
#include "stopwatch/StopwatchPanel.h"
#include "tray/GlimTaskBarIcon.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/stockitem.h>
#include <wx/tokenzr.h>
#include <wx/tooltip.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
wxArrayString Folder(const char* path)
{
    wxArrayString folders;
    folders.Add(path);
    return folders;
}

wxArrayString BuildCatalogs()
{
    return Folder(GLIMCLOCK_LOCALE_DIR);
}

std::vector<wxString> ShippedLanguages()
{
    std::vector<wxString> out;
    for (const wxString& l : wxStringTokenize(GLIMCLOCK_LANGUAGES, ";"))
        out.push_back(l);
    return out;
}

// The program speaks one language for a while, then English again, as the
// rest of the tests expect.
class ScopedLanguage
{
public:
    // Spoken() is what Install reports, which may differ from what was asked for. An empty
    // language leaves the choice to the environment, and an empty answer stands for the program's
    // own English.
    explicit ScopedLanguage(const wxString& language, const wxArrayString& folders = BuildCatalogs())
        : m_spoken(MessageCatalogs::Install(folders, language))
    {
    }
    // Names English outright, so the environment has no say, and uses the full folders even after
    // a test that loaded others.
    ~ScopedLanguage() { MessageCatalogs::Install(BuildCatalogs(), "en"); }
    const wxString& Spoken() const { return m_spoken; }

private:
    wxString m_spoken;
};

// Sets (or, given nullptr, removes) environment variables for a while.
class ScopedEnv
{
public:
    explicit ScopedEnv(const std::map<std::string, const char*>& values)
    {
        for (const auto& [name, value] : values)
        {
            const char* old = std::getenv(name.c_str());
            // The old value is copied before the variable changes, because setenv() may invalidate
            // the pointer that getenv() gave.
            m_saved.push_back({name, old != nullptr, old ? old : ""});
            if (value)
                setenv(name.c_str(), value, 1);
            else
                unsetenv(name.c_str());
        }
    }
    ~ScopedEnv()
    {
        for (const Saved& s : m_saved)
            if (s.set)
                setenv(s.name.c_str(), s.value.c_str(), 1);
            else
                unsetenv(s.name.c_str());
    }

private:
    // The flag tells a variable that was not set from one set to an empty string, so the
    // destructor can remove the first and restore the second.
    struct Saved
    {
        std::string name;
        bool set;
        std::string value;
    };
    std::vector<Saved> m_saved;
};

struct TestIcon : GlimTaskBarIcon
{
    using GlimTaskBarIcon::CreatePopupMenu;
};

// The three menus of the program, built under the language spoken now.
struct Menus
{
    // Members are built in this order and destroyed in reverse: the home is there before the clock
    // opens, and the tray menu goes before the icon that made it.
    wxtest::TempHome home;
    MainFrame* frame = wxtest::OpenClock();
    TestIcon icon;
    std::unique_ptr<wxMenu> tray{icon.CreatePopupMenu()};
    StopwatchPanel* stopwatch = new StopwatchPanel(frame);

    ~Menus()
    {
        // The destructor's body runs before the members go, so the frame can be deleted, during
        // the pumping, while the home still exists. The stopwatch panel is its child and goes with
        // it.
        frame->Destroy();
        wxtest::Pump(20);
    }
    const wxMenu* Context() const
    {
        return GlimPanelTestAccess::Menu(*MainFrameTestAccess::Panel(*frame));
    }
    // The names are the same in every language, so a menu finds its English counterpart by them.
    // The pointers are borrowed and must not outlive this object.
    std::map<std::string, const wxMenu*> All() const
    {
        return {{"context menu", Context()},
                {"tray menu", tray.get()},
                {"stopwatch menu", StopwatchPanelTestAccess::Menu(*stopwatch)}};
    }
};

struct Item
{
    wxString label, help;
    bool stockHelp;
};

// Every item of a menu and its submenus, in order.
void Flatten(const wxMenu& menu, std::vector<Item>& out)
{
    for (const wxMenuItem* item : menu.GetMenuItems())
    {
        if (item->IsSeparator())
            continue;
        // Help equal to the toolkit's stock text isn't the program's to translate, and the
        // comparison with English passes over it. A stock id with help of its own still counts as
        // the program's text.
        const bool stockHelp = wxIsStockID(item->GetId()) &&
                               item->GetHelp() == wxGetStockHelpString(item->GetId());
        // A submenu's items follow their parent, so the same index means the same item in two
        // languages as long as the menus have the same shape.
        out.push_back({item->GetItemLabel(), item->GetHelp(), stockHelp});
        if (item->GetSubMenu())
            Flatten(*item->GetSubMenu(), out);
    }
}

std::vector<Item> Flatten(const wxMenu& menu)
{
    std::vector<Item> out;
    Flatten(menu, out);
    return out;
}

// The letters after single ampersands ("&&" is a literal one).
std::vector<wxString> Mnemonics(const wxString& label)
{
    std::vector<wxString> out;
    // Written as i + 1 < length because length - 1 would wrap round for an empty label. A lone
    // ampersand at the end has no letter and is passed over.
    for (size_t i = 0; i + 1 < label.length(); ++i)
        if (label[i] == '&')
        {
            // Lower case makes "&S" and "&s" clash.
            if (label[i + 1] != '&')
                out.push_back(wxString(label[i + 1]).Lower());
            // Steps over the character just read, so in "A&&B&c" the second ampersand doesn't mark
            // the B and the result is just c.
            ++i;
        }
    return out;
}

// Each item has one mnemonic, and no two items of one menu (a submenu is a
// menu of its own) share it.
void ExpectUniqueMnemonics(const wxMenu& menu, const std::string& where)
{
    std::map<wxString, wxString> taken;
    for (const wxMenuItem* item : menu.GetMenuItems())
    {
        if (item->IsSeparator())
            continue;
        const wxString label = item->GetItemLabel();
        const std::vector<wxString> marks = Mnemonics(label);
        // A failed ASSERT leaves this call and not the whole test; without it marks[0] might not
        // exist.
        ASSERT_EQ(1u, marks.size()) << where << ": " << label;
        const auto [at, fresh] = taken.emplace(marks[0], label);
        EXPECT_TRUE(fresh) << where << ": \"" << label << "\" and \"" << at->second
                           << "\" share the mnemonic " << marks[0];
        // The call starts with an empty map of its own, which lets a submenu reuse its parent's
        // letters.
        if (item->GetSubMenu())
            ExpectUniqueMnemonics(*item->GetSubMenu(), where + " > " + label.ToStdString());
    }
}

// The text a control shows, measured in its own font.
wxSize TextExtent(wxWindow* control, const wxString& text)
{
    wxClientDC dc(control);
    dc.SetFont(control->GetFont());
    return dc.GetMultiLineTextExtent(text);
}
}  // namespace

TEST(Translation, EveryMenuSpeaksEachCatalogsLanguageWithItsOwnMnemonics)
{
    std::map<std::string, std::vector<Item>> english;
    {
        // The block ends the English menus and their language before the loop installs the next
        // one. The items hold their own strings, so they outlast the menus.
        ScopedLanguage en("en");
        Menus menus;
        for (const auto& [name, menu] : menus.All())
            english[name] = Flatten(*menu);
    }
    // An empty list would let the loop below pass without a single check.
    ASSERT_EQ(4u, ShippedLanguages().size());
    for (const wxString& language : ShippedLanguages())
    {
        SCOPED_TRACE(language.ToStdString());
        ScopedLanguage spoken(language);
        ASSERT_EQ(language, spoken.Spoken()) << "no catalog for " << language;
        Menus menus;
        for (const auto& [name, menu] : menus.All())
        {
            SCOPED_TRACE(name);
            ExpectUniqueMnemonics(*menu, name);
            const std::vector<Item> items = Flatten(*menu);
            // The loop reads both lists by the same index, so a difference in length has to stop
            // here.
            ASSERT_EQ(english[name].size(), items.size());
            for (size_t i = 0; i < items.size(); ++i)
            {
                // A label of figures alone ("&50 %") reads alike in every language.
                const bool words = std::any_of(english[name][i].label.begin(),
                                               english[name][i].label.end(),
                                               [](wxUniChar c) { return wxIsalpha(c); });
                if (words)
                    EXPECT_NE(english[name][i].label, items[i].label) << "untranslated";
                if (!english[name][i].stockHelp && !english[name][i].help.empty())
                {
                    EXPECT_NE(english[name][i].help, items[i].help)
                        << "help of " << items[i].label << " untranslated";
                }
            }
        }
    }
}

TEST(Translation, LanguageComesFromTheEnvironmentAndCIsEnglish)
{
    // A null entry removes the variable. LC_ALL comes before LC_MESSAGES, and that before LANG;
    // LANGUAGE lists choices in order, so "ja:de" beats LANG's German, but it counts for nothing
    // under the C locale. An empty spoken language means that no catalog is used, as for C or for
    // Portuguese, which is not among those shipped.
    const struct
    {
        const char* all;        // LC_ALL
        const char* messages;   // LC_MESSAGES
        const char* lang;       // LANG
        const char* languages;  // LANGUAGE
        const char* spoken;
        const char* stopwatch;  // the menu item
    } cases[] = {
        {"de_DE.UTF-8", nullptr, nullptr, nullptr, "de", "Stopp&uhr"},
        {"ja_JP.UTF-8", nullptr, nullptr, nullptr, "ja", "ストップウォッチ(&W)"},
        {nullptr, nullptr, "fr_FR.UTF-8", nullptr, "fr", "C&hronomètre"},
        {nullptr, "es_ES.UTF-8", "C.UTF-8", nullptr, "es", "Cr&onómetro"},
        {"C.UTF-8", nullptr, nullptr, nullptr, "", "Stop&watch"},
        {"C.UTF-8", nullptr, nullptr, "de", "", "Stop&watch"},
        {nullptr, nullptr, "de_DE.UTF-8", "ja:de", "ja", "ストップウォッチ(&W)"},
        // German formats, English texts: the date order's German locale
        // must not bring German stock buttons along.
        {nullptr, "C", "de_DE.UTF-8", nullptr, "", "Stop&watch"},
        {"pt_BR.UTF-8", nullptr, nullptr, nullptr, "", "Stop&watch"},
    };
    for (const auto& c : cases)
    {
        const auto text = [](const char* v) { return std::string(v ? v : "-"); };
        SCOPED_TRACE("LC_ALL " + text(c.all) + " LC_MESSAGES " + text(c.messages) + " LANG " +
                     text(c.lang) + " LANGUAGE " + text(c.languages));
        // Has to stand before ScopedLanguage, which makes its choice from these variables when it
        // is built.
        const ScopedEnv env({{"LC_ALL", c.all}, {"LC_MESSAGES", c.messages}, {"LANG", c.lang},
                             {"LANGUAGE", c.languages}});
        ScopedLanguage spoken("");
        EXPECT_EQ(wxString::FromUTF8(c.spoken), spoken.Spoken());
        Menus menus;
        // Converted explicitly from UTF-8, because the plain conversion of a char string follows
        // the locale, and that is what the cases vary.
        EXPECT_EQ(wxString::FromUTF8(c.stopwatch), menus.Context()->GetLabel(ID_STOPWATCH));
        // The toolkit's own catalog speaks the same language for stock buttons.
        if (*c.spoken)
            EXPECT_NE("&Yes", wxGetStockLabel(wxID_YES));
        else
            EXPECT_EQ("&Yes", wxGetStockLabel(wxID_YES));
    }
}

TEST(Translation, ATextMissingFromTheCatalogStaysEnglish)
{
    // The German catalog without "Stop&watch".
    ScopedLanguage spoken("de", Folder(GLIMCLOCK_PARTIAL_LOCALE_DIR));
    ASSERT_EQ("de", spoken.Spoken());
    Menus menus;
    const wxMenu* menu = menus.Context();
    EXPECT_EQ("Stop&watch", menu->GetLabel(ID_STOPWATCH));
    // The fallback works text by text: this item's label is missing and stays English, while its
    // help is in the catalog and comes out German.
    EXPECT_EQ(wxString::FromUTF8("Ein Stoppuhr-Fenster öffnen"), menu->GetHelpString(ID_STOPWATCH));
    EXPECT_EQ(wxString::FromUTF8("&Über GlimClock..."), menu->GetLabel(wxID_ABOUT));
}

TEST(Translation, AboutBoxAndStopwatchGrowToHoldTheirTexts)
{
    const MainApp& app = wxGetApp();
    const std::map<wxString, std::vector<const char*>> expected = {
        // About title, version line, stopwatch Clear button and its tip
        {"de", {"Über GlimClock...", "GlimClock Version 3.2", "&L", "Löschen/Zurücksetzen"}},
        {"fr", {"À propos de GlimClock...", "GlimClock version 3.2", "&E", "Effacer/Remettre à zéro"}},
        {"es", {"Acerca de GlimClock...", "GlimClock versión 3.2", "&B", "Borrar/Reiniciar"}},
        {"ja", {"GlimClock について", "GlimClock バージョン 3.2", "&C", "クリア/リセット (C)"}},
    };
    for (const wxString& language : ShippedLanguages())
    {
        SCOPED_TRACE(language.ToStdString());
        ScopedLanguage spoken(language);
        // at() throws for a language that has no row, so a new catalog needs one in the table.
        ASSERT_EQ(1u, expected.count(language));
        const std::vector<const char*>& texts = expected.at(language);
        {
            AboutDialog about(nullptr, app.m_name, app.VersionLine(), app.m_copyright,
                              app.m_licence, app.m_extraInfo, app.m_imageCredit);
            EXPECT_EQ(wxString::FromUTF8(texts[0]), about.GetTitle());
            EXPECT_EQ(wxString::FromUTF8(texts[1]),
                      AboutDialogTestAccess::VersionLabel(about)->GetLabel());
            about.Show();
            const wxButton* ok = AboutDialogTestAccess::OkButton(about);
            ASSERT_TRUE(wxtest::PumpUntil([&] { return ok->IsShownOnScreen(); }));
            // A rectangle made from a size starts at 0,0, which suits the children's positions,
            // counted from the panel's corner.
            const wxRect inside(AboutDialogTestAccess::ImagePanel(about)->GetClientSize());
            int labels = 0;
            for (wxWindow* child : AboutDialogTestAccess::ImagePanel(about)->GetChildren())
            {
                auto* text = dynamic_cast<wxStaticText*>(child);
                auto* button = dynamic_cast<wxButton*>(child);
                if (!text && !button)
                    continue;
                const wxString shown = wxControl::RemoveMnemonics(child->GetLabel());
                SCOPED_TRACE(shown.ToStdString());
                const wxSize need = TextExtent(child, shown);
                const wxRect r = child->GetRect();
                EXPECT_GE(r.width, need.x);
                EXPECT_GE(r.height, need.y);
                EXPECT_TRUE(inside.Contains(r)) << "outside the box";
                labels += text ? 1 : 0;
            }
            // Guards the loop itself: if the labels were no longer found among the panel's
            // children, nothing would be measured and the checks above would pass.
            EXPECT_EQ(7, labels);
            about.Hide();
        }
        {
            StopwatchDlg stopwatch(nullptr, "Stopwatch");
            wxButton* const clear = StopwatchDlgTestAccess::ClearButton(stopwatch);
            wxButton* const halt = StopwatchDlgTestAccess::HaltButton(stopwatch);
            EXPECT_EQ(wxString::FromUTF8(texts[2]), clear->GetLabel());
            EXPECT_EQ(wxString::FromUTF8(texts[3]), clear->GetToolTip()->GetTip());
            stopwatch.Show();
            ASSERT_TRUE(wxtest::PumpUntil([&] { return halt->IsShownOnScreen(); }));
            const wxRect inside(stopwatch.GetClientSize());
            for (wxButton* button : {StopwatchDlgTestAccess::StartButton(stopwatch),
                                     StopwatchDlgTestAccess::PauseButton(stopwatch), clear, halt})
            {
                SCOPED_TRACE(button->GetLabel().ToStdString());
                // GetLabelText() leaves out the mnemonic's ampersand, which takes no room on the
                // button.
                const wxSize need = TextExtent(button, button->GetLabelText());
                EXPECT_GE(button->GetSize().x, need.x);
                EXPECT_GE(button->GetSize().y, need.y);
                EXPECT_TRUE(inside.Contains(button->GetRect()));
            }
            stopwatch.Hide();
        }
    }
}
