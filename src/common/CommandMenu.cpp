#include "common/CommandMenu.h"

#include "common/CommandIds.h"
#include "common/logic/ProgramIdentity.h"

#include <wx/intl.h>
#include <wx/menu.h>

#include <utility>
#include <vector>

namespace
{
// In the order of ClockSettings::Item.
const int* const kSettingIds[] = {&ID_FRAME_MOVABLE, &ID_FRAME_STANDARD, &ID_FRAME_NONE,
                                  &ID_STAY_ON_TOP,    &ID_ALL_WORKSPACES, &ID_KEEP_BELOW,
                                  &ID_DATE_DMY,       &ID_DATE_MDY,       &ID_DATE_YMD,
                                  // How the time row reads.
                                  &ID_TWELVE_HOUR,    &ID_SHOW_SECONDS,
                                  // Timers and alarms
                                  &ID_HOURLY_CHIME,
                                  // See-through
                                  &ID_CLICK_THROUGH,  &ID_OPACITY_100,    &ID_OPACITY_85,
                                  &ID_OPACITY_70,     &ID_OPACITY_50};
static_assert(sizeof kSettingIds / sizeof *kSettingIds == ClockSettings::kItems,
              "one identifier for each setting item");

// The toolkit's own identifiers, for the table to point at.
const int kSave = wxID_SAVE;
const int kReload = wxID_REVERT_TO_SAVED;
const int kAbout = wxID_ABOUT;
const int kExit = wxID_EXIT;

// One item of a menu, or where a submenu opens or ends.
struct Row
{
    enum Kind
    {
        ITEM,
        CHECK,
        RADIO,
        SEPARATOR,
        SUBMENU,  // the items up to its END go in it
        END
    };
    Kind kind;
    const int* id;      // null for a separator, an end, or a submenu without one
    const char* label;  // untranslated; "%s" stands for the program's name
    const char* help;   // untranslated; null for none
    unsigned menus;     // the menus that show it
};

constexpr unsigned BOTH = CommandMenu::CONTEXT | CommandMenu::TRAY;

// Every menu of the clock, in order. The items from the first versions keep
// their order and letters; those added since are grouped by what they do;
// Exit comes last, as on every desktop.
const Row kRows[] = {
    {Row::RADIO, &ID_FRAME_MOVABLE, wxTRANSLATE("&Movable Frame"), wxTRANSLATE("Movable window frame"), BOTH},
    {Row::RADIO, &ID_FRAME_STANDARD, wxTRANSLATE("Standard &Frame"), wxTRANSLATE("Standard window frame"), BOTH},
    {Row::RADIO, &ID_FRAME_NONE, wxTRANSLATE("&No Frame"), wxTRANSLATE("No window frame"), BOTH},
    {Row::SEPARATOR, nullptr, nullptr, nullptr, BOTH},
    {Row::CHECK, &ID_STAY_ON_TOP, wxTRANSLATE("Always on &Top"),
     wxTRANSLATE("Toggle window Always on Top status"), BOTH},
    {Row::CHECK, &ID_ALL_WORKSPACES, wxTRANSLATE("&Visible on All Workspaces"),
     wxTRANSLATE("Show the clock on every workspace"), BOTH},
    {Row::CHECK, &ID_KEEP_BELOW, wxTRANSLATE("Keep &Below Other Windows"),
     wxTRANSLATE("Keep the clock on the desktop, below other windows"), BOTH},
    {Row::SEPARATOR, nullptr, nullptr, nullptr, BOTH},
    // How the face reads.
    {Row::SUBMENU, nullptr, wxTRANSLATE("Date &Format..."), nullptr, BOTH},
    // TRANSLATORS: the order of day, month and year in the clock's date row.
    {Row::RADIO, &ID_DATE_DMY, wxTRANSLATE("&DD:MM:YY"), nullptr, BOTH},
    {Row::RADIO, &ID_DATE_MDY, wxTRANSLATE("&MM:DD:YY"), nullptr, BOTH},
    {Row::RADIO, &ID_DATE_YMD, wxTRANSLATE("&YY:MM:DD"), nullptr, BOTH},
    {Row::END, nullptr, nullptr, nullptr, BOTH},
    {Row::CHECK, &ID_TWELVE_HOUR, wxTRANSLATE("&12-Hour Clock"),
     wxTRANSLATE("Show hours 1 to 12 with a lamp for the afternoon"), BOTH},
    {Row::CHECK, &ID_SHOW_SECONDS, wxTRANSLATE("S&how Seconds"),
     wxTRANSLATE("Show the seconds on the clock face"), BOTH},
    {Row::ITEM, &ID_TIME_ZONE, wxTRANSLATE("Time &Zone..."),
     wxTRANSLATE("Choose the clock's time zone and name"), BOTH},
    // See-through.
    {Row::SEPARATOR, nullptr, nullptr, nullptr, BOTH},
    {Row::CHECK, &ID_CLICK_THROUGH, wxTRANSLATE("Click Throu&gh"),
     wxTRANSLATE("Let clicks pass through the clock to the windows beneath it"), BOTH},
    {Row::SUBMENU, &ID_OPACITY, wxTRANSLATE("Opacit&y"),
     wxTRANSLATE("How much the clock hides the windows beneath it"), BOTH},
    {Row::RADIO, &ID_OPACITY_100, wxTRANSLATE("&100 %"), nullptr, BOTH},
    {Row::RADIO, &ID_OPACITY_85, wxTRANSLATE("&85 %"), nullptr, BOTH},
    {Row::RADIO, &ID_OPACITY_70, wxTRANSLATE("&70 %"), nullptr, BOTH},
    {Row::RADIO, &ID_OPACITY_50, wxTRANSLATE("&50 %"), nullptr, BOTH},
    {Row::END, nullptr, nullptr, nullptr, BOTH},
    // The preferences.
    {Row::SEPARATOR, nullptr, nullptr, nullptr, BOTH},
    {Row::CHECK, &ID_START_AT_LOGIN, wxTRANSLATE("Start at &Login"),
     wxTRANSLATE("Start the clock when you log in"), BOTH},
    {Row::ITEM, &kSave, wxTRANSLATE("&Save Preferences"), wxTRANSLATE("Save Preferences"), BOTH},
    {Row::ITEM, &kReload, wxTRANSLATE("&Reload Preferences"), wxTRANSLATE("Reload Saved Preferences"),
     BOTH},
    {Row::ITEM, &ID_DEFAULT_PREFERENCES, wxTRANSLATE("Default &Preferences"),
     wxTRANSLATE("Reset Preferences to Factory Defaults"), BOTH},
    {Row::SEPARATOR, nullptr, nullptr, nullptr, BOTH},
    {Row::ITEM, &ID_COPY_DATETIME, wxTRANSLATE("&Copy DateTime"),
     wxTRANSLATE("Copy date and time to clipboard in local format"), BOTH},
    {Row::ITEM, &ID_COPY_ISO_DATETIME, wxTRANSLATE("Copy &ISO DateTime"),
     wxTRANSLATE("Copy date and time to clipboard in ISO format"), BOTH},
    // Timing.
    {Row::SEPARATOR, nullptr, nullptr, nullptr, BOTH},
    {Row::ITEM, &ID_STOPWATCH, wxTRANSLATE("Stop&watch"), wxTRANSLATE("Open a Stopwatch window"), BOTH},
    {Row::SUBMENU, nullptr, wxTRANSLATE("Tim&ers and Alarms"), nullptr, BOTH},
    {Row::ITEM, &ID_TIMER, wxTRANSLATE("&Timer..."), wxTRANSLATE("Open the countdown timer"), BOTH},
    {Row::ITEM, &ID_ALARMS, wxTRANSLATE("&Alarms..."), wxTRANSLATE("Set the alarms"), BOTH},
    {Row::CHECK, &ID_HOURLY_CHIME, wxTRANSLATE("&Chime on the Hour"),
     wxTRANSLATE("Sound a short chime at every full hour"), BOTH},
    {Row::END, nullptr, nullptr, nullptr, BOTH},
    // The clocks.
    {Row::SEPARATOR, nullptr, nullptr, nullptr, BOTH},
    {Row::ITEM, &ID_NEW_CLOCK, wxTRANSLATE("New Cl&ock"), wxTRANSLATE("Open another clock beside this one"),
     BOTH},
    {Row::ITEM, &ID_CLOSE_CLOCK, wxTRANSLATE("Close Cloc&k"), wxTRANSLATE("Close this clock"), BOTH},
    // The program: only where the clock is.
    {Row::SEPARATOR, nullptr, nullptr, nullptr, CommandMenu::CONTEXT},
    {Row::ITEM, &kAbout, wxTRANSLATE("&About %s..."), nullptr, CommandMenu::CONTEXT},
    {Row::ITEM, &ID_CHECK_UPDATES, wxTRANSLATE("Check for &Updates..."),
     wxTRANSLATE("Check online for program updates"), CommandMenu::CONTEXT},
    {Row::SEPARATOR, nullptr, nullptr, nullptr, BOTH},
    {Row::ITEM, &kExit, wxTRANSLATE("E&xit %s"), nullptr, BOTH},
};

wxString Help(const Row& row)
{
    return row.help ? wxGetTranslation(row.help) : wxString();
}

wxString Label(const Row& row)
{
    const wxString label = row.label ? wxGetTranslation(row.label) : wxString();
    return label.Contains("%s") ? wxString::Format(label, wxString::FromUTF8(ProgramIdentity::Name()))
                                : label;
}
}  // namespace

namespace CommandMenu
{
int IdOf(ClockSettings::Item item)
{
    return *kSettingIds[static_cast<int>(item)];
}

std::optional<ClockSettings::Item> SettingItem(int id)
{
    for (int i = 0; i < ClockSettings::kItems; ++i)
        if (*kSettingIds[i] == id)
            return static_cast<ClockSettings::Item>(i);
    return std::nullopt;
}

wxMenu* Build(Menu which)
{
    wxMenu* top = new wxMenu();
    // The submenus being filled, each with the row that opened it.
    std::vector<std::pair<wxMenu*, const Row*>> open{{top, nullptr}};
    for (const Row& row : kRows)
    {
        if (!(row.menus & which))
            continue;
        wxMenu* menu = open.back().first;
        switch (row.kind)
        {
            case Row::SEPARATOR:
                menu->AppendSeparator();
                break;
            case Row::SUBMENU:
                open.emplace_back(new wxMenu(), &row);
                break;
            case Row::END:
            {
                const auto [submenu, opened] = open.back();
                open.pop_back();
                open.back().first->Append(opened->id ? *opened->id : wxID_ANY, Label(*opened),
                                          submenu, Help(*opened));
                break;
            }
            case Row::CHECK:
                menu->AppendCheckItem(*row.id, Label(row), Help(row));
                break;
            case Row::RADIO:
                menu->AppendRadioItem(*row.id, Label(row), Help(row));
                break;
            default:
                menu->Append(*row.id, Label(row), Help(row));
                break;
        }
    }
    return top;
}

wxString OpacityHelp(bool blends)
{
    return blends ? _("How much the clock hides the windows beneath it")
                  : _("Nothing blends windows on this screen: the clock cannot be seen through");
}

bool Mark(wxMenu* menu, int id, const ClockSettings& settings)
{
    const std::optional<ClockSettings::Item> item = SettingItem(id);
    wxMenuItem* menuItem = item && menu ? menu->FindItem(id) : nullptr;
    if (!menuItem)
        return false;
    // A radio item is cleared by checking its neighbour, never directly.
    if (menuItem->IsCheck())
        menuItem->Check(settings.Marked(*item));
    else if (settings.Marked(*item))
        menuItem->Check(true);
    return true;
}
}  // namespace CommandMenu
