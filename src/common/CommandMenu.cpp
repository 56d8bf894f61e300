/*
 * Keeps the clock's commands in one constant table and answers every question about them by
 * walking it. Build turns the rows into a wxMenu, with a stack for the submenus; Run finds the row
 * of a chosen identifier and calls the ClockCommands member it holds, or Pick for a setting;
 * Update finds the row again to set the item's mark, enabled state and help. The functions above
 * the table each make or change one sort of row, and the fields they leave empty tell Run and
 * Update what does not apply. Marks and greying are not stored here but asked of the ClockCommands
 * object at each update.
 */
#include "common/CommandMenu.h"

#include "common/ClockCommands.h"
#include "common/CommandIds.h"
#include "common/logic/ProgramIdentity.h"

#include <wx/event.h>
#include <wx/intl.h>
#include <wx/menu.h>

#include <optional>
#include <utility>
#include <vector>

namespace
{
using Item = ClockSettings::Item;

// The toolkit's own identifiers, for the table to point at.
const int kSave = wxID_SAVE;
const int kReload = wxID_REVERT_TO_SAVED;
const int kAbout = wxID_ABOUT;
const int kExit = wxID_EXIT;

// One item of a menu, or where a submenu opens or ends, and what carries
// it out, what marks it and what greys it.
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
    const int* id = nullptr;      // null for a separator, an end, or a submenu without one
    const char* label = nullptr;  // untranslated; "%s" stands for the program's name
    const char* help = nullptr;   // untranslated; null for none
    // Bits of CommandMenu::Menu: 1 | 2 shows the row in both menus, 1 in the clock's own alone.
    unsigned menus = CommandMenu::CONTEXT | CommandMenu::TRAY;  // the menus that show it
    // A setting's item: picking it changes the setting, which marks it.
    std::optional<Item> item;
    // Null for a setting: Run looks at `item` first and hands it to Pick.
    void (ClockCommands::*run)() = nullptr;
    // Asked only when `item` is empty; a setting's mark comes from the clock's settings.
    bool (ClockCommands::*marked)() const = nullptr;
    // Not asked for a row with an `item`, whose state comes from Offers.
    bool (ClockCommands::*enabled)() const = nullptr;  // null: always
    const char* whyNot = nullptr;  // the help while greyed, untranslated
};

// Keeps the address of `id`, not its value, so the argument must be an object that lives as long
// as the table; a literal would bind to the reference and leave the pointer dangling.
Row Setting(Row::Kind kind, const int& id, const char* label, Item item, const char* help = nullptr)
{
    Row row{kind, &id, label, help};
    row.item = item;
    return row;
}

Row Command(const int& id, const char* label, const char* help, void (ClockCommands::*run)(),
            unsigned menus = CommandMenu::CONTEXT | CommandMenu::TRAY)
{
    Row row{Row::ITEM, &id, label, help, menus};
    row.run = run;
    return row;
}

Row Separator(unsigned menus = CommandMenu::CONTEXT | CommandMenu::TRAY)
{
    return {Row::SEPARATOR, nullptr, nullptr, nullptr, menus};
}

// The rows that follow go into this submenu until its End. An identifier is needed only where the
// title must be found again, as Update and OpacityHelp do for the opacity one.
Row Submenu(const char* label, const char* help = nullptr, const int* id = nullptr)
{
    return {Row::SUBMENU, id, label, help};
}

// Shown in both menus, as a Submenu row is: if one of the pair were skipped and the other not, the
// stack in Build would go out of step.
Row End()
{
    return {Row::END};
}

// A row with its mark, or what greys it and why.
Row Marked(Row row, bool (ClockCommands::*marked)() const)
{
    // Build must append a check item here, as a plain one cannot carry a mark.
    row.kind = Row::CHECK;
    row.marked = marked;
    return row;
}

// Takes a submenu's row as well as a command's, since Update looks for both.
Row Greyed(Row row, bool (ClockCommands::*enabled)() const, const char* whyNot = nullptr)
{
    row.enabled = enabled;
    row.whyNot = whyNot;
    return row;
}

using C = ClockCommands;

// Every menu of the clock, in order. The items from the first versions keep
// their order and letters; those added since are grouped by what they do;
// Exit comes last, as on every desktop.
const Row kRows[] = {
    Setting(Row::RADIO, ID_FRAME_MOVABLE, wxTRANSLATE("&Movable Frame"), Item::FRAME_MOVABLE,
            wxTRANSLATE("Movable window frame")),
    Setting(Row::RADIO, ID_FRAME_STANDARD, wxTRANSLATE("Standard &Frame"), Item::FRAME_STANDARD,
            wxTRANSLATE("Standard window frame")),
    Setting(Row::RADIO, ID_FRAME_NONE, wxTRANSLATE("&No Frame"), Item::FRAME_NONE,
            wxTRANSLATE("No window frame")),
    Separator(),
    Setting(Row::CHECK, ID_STAY_ON_TOP, wxTRANSLATE("Always on &Top"), Item::STAY_ON_TOP,
            wxTRANSLATE("Toggle window Always on Top status")),
    Setting(Row::CHECK, ID_ALL_WORKSPACES, wxTRANSLATE("&Visible on All Workspaces"),
            Item::ALL_WORKSPACES, wxTRANSLATE("Show the clock on every workspace")),
    Setting(Row::CHECK, ID_KEEP_BELOW, wxTRANSLATE("Keep &Below Other Windows"), Item::KEEP_BELOW,
            wxTRANSLATE("Keep the clock on the desktop, below other windows")),
    Separator(),
    // How the face reads.
    Submenu(wxTRANSLATE("Date &Format...")),
    // TRANSLATORS: the order of day, month and year in the clock's date row.
    Setting(Row::RADIO, ID_DATE_DMY, wxTRANSLATE("&DD:MM:YY"), Item::DATE_DMY),
    Setting(Row::RADIO, ID_DATE_MDY, wxTRANSLATE("&MM:DD:YY"), Item::DATE_MDY),
    Setting(Row::RADIO, ID_DATE_YMD, wxTRANSLATE("&YY:MM:DD"), Item::DATE_YMD),
    End(),
    Setting(Row::CHECK, ID_TWELVE_HOUR, wxTRANSLATE("&12-Hour Clock"), Item::TWELVE_HOUR,
            wxTRANSLATE("Show hours 1 to 12 with a lamp for the afternoon")),
    Setting(Row::CHECK, ID_SHOW_SECONDS, wxTRANSLATE("S&how Seconds"), Item::SHOW_SECONDS,
            wxTRANSLATE("Show the seconds on the clock face")),
    Command(ID_TIME_ZONE, wxTRANSLATE("Time &Zone..."),
            wxTRANSLATE("Choose the clock's time zone and name"), &C::ChooseZone),
    // See-through.
    Separator(),
    Setting(Row::CHECK, ID_CLICK_THROUGH, wxTRANSLATE("Click Throu&gh"), Item::CLICK_THROUGH,
            wxTRANSLATE("Let clicks pass through the clock to the windows beneath it")),
    Greyed(Submenu(wxTRANSLATE("Opacit&y"), wxTRANSLATE("How much the clock hides the windows beneath it"),
                   &ID_OPACITY),
           &C::Blends,
           wxTRANSLATE("Nothing blends windows on this screen: the clock cannot be seen through")),
    Setting(Row::RADIO, ID_OPACITY_100, wxTRANSLATE("&100 %"), Item::OPACITY_100),
    Setting(Row::RADIO, ID_OPACITY_85, wxTRANSLATE("&85 %"), Item::OPACITY_85),
    Setting(Row::RADIO, ID_OPACITY_70, wxTRANSLATE("&70 %"), Item::OPACITY_70),
    Setting(Row::RADIO, ID_OPACITY_50, wxTRANSLATE("&50 %"), Item::OPACITY_50),
    End(),
    // The preferences.
    Separator(),
    Marked(Command(ID_START_AT_LOGIN, wxTRANSLATE("Start at &Login"),
                   wxTRANSLATE("Start the clock when you log in"), &C::ToggleStartAtLogin),
           &C::StartsAtLogin),
    Command(kSave, wxTRANSLATE("&Save Preferences"), wxTRANSLATE("Save Preferences"), &C::Save),
    Command(kReload, wxTRANSLATE("&Reload Preferences"), wxTRANSLATE("Reload Saved Preferences"),
            &C::Reload),
    Command(ID_DEFAULT_PREFERENCES, wxTRANSLATE("Default &Preferences"),
            wxTRANSLATE("Reset Preferences to Factory Defaults"), &C::Reset),
    Separator(),
    Command(ID_COPY_DATETIME, wxTRANSLATE("&Copy DateTime"),
            wxTRANSLATE("Copy date and time to clipboard in local format"), &C::CopyLocal),
    Command(ID_COPY_ISO_DATETIME, wxTRANSLATE("Copy &ISO DateTime"),
            wxTRANSLATE("Copy date and time to clipboard in ISO format"), &C::CopyIso),
    // Timing.
    Separator(),
    Command(ID_STOPWATCH, wxTRANSLATE("Stop&watch"), wxTRANSLATE("Open a Stopwatch window"),
            &C::OpenStopwatch),
    Submenu(wxTRANSLATE("Tim&ers and Alarms")),
    Command(ID_TIMER, wxTRANSLATE("&Timer..."), wxTRANSLATE("Open the countdown timer"), &C::OpenTimer),
    Command(ID_ALARMS, wxTRANSLATE("&Alarms..."), wxTRANSLATE("Set the alarms"), &C::OpenAlarms),
    Setting(Row::CHECK, ID_HOURLY_CHIME, wxTRANSLATE("&Chime on the Hour"), Item::HOURLY_CHIME,
            wxTRANSLATE("Sound a short chime at every full hour")),
    End(),
    // The clocks.
    Separator(),
    Command(ID_NEW_CLOCK, wxTRANSLATE("New Cl&ock"), wxTRANSLATE("Open another clock beside this one"),
            &C::NewClock),
    Command(ID_CLOSE_CLOCK, wxTRANSLATE("Close Cloc&k"), wxTRANSLATE("Close this clock"),
            &C::CloseClock),
    // The program: only where the clock is.
    Separator(CommandMenu::CONTEXT),
    Command(kAbout, wxTRANSLATE("&About %s..."), nullptr, &C::About, CommandMenu::CONTEXT),
    Greyed(Command(ID_CHECK_UPDATES, wxTRANSLATE("Check for &Updates..."),
                   wxTRANSLATE("Check online for program updates"), &C::LookForUpdate,
                   CommandMenu::CONTEXT),
           &C::CanLookForUpdate),
    Separator(),
    Command(kExit, wxTRANSLATE("E&xit %s"), nullptr, &C::Exit),
};

// Passes over submenu titles, so that Run and SettingItem do not take ID_OPACITY for a command.
// The null test comes first because separators, ends and some submenus have no identifier to read.
const Row* RowOf(int id)
{
    for (const Row& row : kRows)
        if (row.id && *row.id == id && row.kind != Row::SUBMENU)
            return &row;
    return nullptr;
}

const Row* SubmenuOf(int id)
{
    for (const Row& row : kRows)
        if (row.id && *row.id == id && row.kind == Row::SUBMENU)
            return &row;
    return nullptr;
}

// wxTRANSLATE only marks the table's texts; the translation is looked up here at each call, in the
// language then in force.
wxString Text(const char* text)
{
    return text ? wxGetTranslation(text) : wxString();
}

wxString Help(const Row& row)
{
    return Text(row.help);
}

wxString Label(const Row& row)
{
    // Translated before it is formatted, so a translation can put the name where its language
    // wants it. Only a label with "%s" goes through Format: in one like "&85 %" the lone percent
    // sign would be read as the start of a format.
    const wxString label = row.label ? wxGetTranslation(row.label) : wxString();
    return label.Contains("%s") ? wxString::Format(label, wxString::FromUTF8(ProgramIdentity::Name()))
                                : label;
}
}  // namespace

namespace CommandMenu
{
// An empty optional never equals an item, so commands and separators are passed over, and a row
// that matches was made by Setting and has an identifier to read.
int IdOf(ClockSettings::Item item)
{
    for (const Row& row : kRows)
        if (row.item == item)
            return *row.id;
    return wxID_NONE;
}

std::optional<ClockSettings::Item> SettingItem(int id)
{
    const Row* row = RowOf(id);
    // A command that is no setting, such as ID_TIMER, has a row with an empty `item`, so it gives
    // the same answer as an unknown identifier.
    return row ? row->item : std::nullopt;
}

// The menu returned is the caller's to hand over or delete; the submenus appended to it go with
// it.
wxMenu* Build(Menu which)
{
    wxMenu* top = new wxMenu();
    // The submenus being filled, each with the row that opened it.
    std::vector<std::pair<wxMenu*, const Row*>> open{{top, nullptr}};
    for (const Row& row : kRows)
    {
        // Separators carry the bits too, so the tray menu (2) drops the CONTEXT (1) separator
        // along with the About and update items below it, and no two separators meet.
        if (!(row.menus & which))
            continue;
        wxMenu* menu = open.back().first;
        switch (row.kind)
        {
            case Row::SEPARATOR:
                menu->AppendSeparator();
                break;
            case Row::SUBMENU:
                // Only the empty menu and its row are kept for now; the parent gets no rows until
                // END attaches the submenu, so it still lands in its place in the table.
                open.emplace_back(new wxMenu(), &row);
                break;
            case Row::END:
            {
                // Copied out, since pop_back destroys the pair; after it, back() is the parent.
                // For the opacity submenu the stack grows from one entry to two, the four radio
                // items go into the second, and here that one is appended to `top`.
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
                // The toolkit makes one group of neighbouring radio items, so a row of another
                // kind must stand between two groups that are to be picked from separately.
                menu->AppendRadioItem(*row.id, Label(row), Help(row));
                break;
            default:
                menu->Append(*row.id, Label(row), Help(row));
                break;
        }
    }
    return top;
}

// Relies on the table holding a Submenu row with ID_OPACITY: the row is used without a null test.
wxString OpacityHelp(bool blends)
{
    const Row* row = SubmenuOf(ID_OPACITY);
    return Text(blends ? row->help : row->whyNot);
}

bool Run(int id, ClockCommands& commands)
{
    const Row* row = RowOf(id);
    if (row && row->item)
        commands.Pick(*row->item);
    else if (row && row->run)
        (commands.*row->run)();
    else
        return false;
    return true;
}

bool Update(wxUpdateUIEvent& event, wxMenu* menu, Menu which, const ClockCommands& commands)
{
    const int id = event.GetId();
    const Row* row = RowOf(id);
    // A submenu's title can be greyed as well, and RowOf does not find it.
    if (!row)
        row = SubmenuOf(id);
    if (!row)
        return false;
    // With no menu, or no such item in it, mark and help are skipped and only the event is
    // answered.
    wxMenuItem* menuItem = menu ? menu->FindItem(id) : nullptr;
    if (menuItem && (row->item || row->marked))
    {
        const bool marked =
            row->item ? commands.Settings().Marked(*row->item) : (commands.*row->marked)();
        // A radio item is cleared by checking its neighbour, never directly.
        if (menuItem->IsCheck())
            menuItem->Check(marked);
        else if (marked)
            menuItem->Check(true);
    }
    // A setting asks Offers, which is also told whether the item is in the clock's own menu; a
    // command asks its own test, if it has one.
    const bool enabled = row->item      ? commands.Offers(*row->item, which == CONTEXT)
                         : row->enabled ? (commands.*row->enabled)()
                                        : true;
    event.Enable(enabled);
    // Set in both states, so the reason gives way to the usual help once the item is enabled
    // again.
    if (row->whyNot && menuItem)
        menuItem->SetHelp(Text(enabled ? row->help : row->whyNot));
    return true;
}
}  // namespace CommandMenu
