// The tray icon on a panel that shows status items over D-Bus (Xfce's, run by
// desktop-session.sh --tray xfce4-panel): the item as the panel reads it from
// the bus, its menu walked and fired as the panel does, and the icon on screen.
#include "ClockMenu.h"
#include "ClockProcess.h"
#include "Desktop.h"
#include "TrayMenu.h"

#include <gtest/gtest.h>

#include <gio/gio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <cstdio>
#include <csignal>
#include <set>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace e2e;

namespace
{
// Reads the clock's tray item over the session bus, fires its menu entries, and checks the result
// in window properties, saved files, the clipboard and screen captures. ItemSession starts a clock
// and finds its item by process id. Layout then turns the exported menu into a tree of Entry
// values, which Find, Marks and Click search by label. Clicks are sent without waiting for an
// answer, so the tests poll with WaitFor for their effects. The last test puts its own watcher on
// the bus, served from a second thread.
const char kWatcher[] = "org.kde.StatusNotifierWatcher";
const char kItem[] = "org.kde.StatusNotifierItem";
const char kMenu[] = "com.canonical.dbusmenu";

// Opened at the first call and kept until the process ends, so the helpers share one connection
// and none of them may unref it.
GDBusConnection* Bus()
{
    static GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    return bus;
}

// A method's reply, or null with the error's text in `error`.
GVariant* Call(const std::string& dest, const std::string& path, const char* iface,
               const char* method, GVariant* args, const char* replyType,
               std::string* error = nullptr)
{
    // NO_AUTO_START keeps the bus from launching a service just because a test asked for it, so an
    // absent watcher shows up as a failed call. A reply whose type differs from replyType also
    // counts as an error and gives null. Floating args are consumed by the call, and the reply
    // belongs to the caller.
    GError* e = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(Bus(), dest.c_str(), path.c_str(), iface, method,
                                                  args, G_VARIANT_TYPE(replyType),
                                                  G_DBUS_CALL_FLAGS_NO_AUTO_START, 10000, nullptr, &e);
    if (e)
    {
        if (error)
            *error = e->message;
        g_error_free(e);
    }
    return reply;
}

// Gives the value unpacked from the variant that Get wraps it in, or null if the service, object
// or property cannot be read. The caller owns the result and must unref it.
GVariant* Property(const std::string& dest, const std::string& path, const char* iface,
                   const char* name)
{
    GVariant* reply = Call(dest, path, "org.freedesktop.DBus.Properties", "Get",
                           g_variant_new("(ss)", iface, name), "(v)");
    if (!reply)
        return nullptr;
    GVariant* value = nullptr;
    // The format hands out a new reference, so the value outlives the reply released on the next
    // line.
    g_variant_get(reply, "(v)", &value);
    g_variant_unref(reply);
    return value;
}

// Takes over the caller's reference, which lets it wrap Property directly. Object paths are
// accepted beside strings because the item's Menu property may be either. Null or another type
// gives an empty string.
std::string StringOf(GVariant* value)
{
    std::string s;
    if (value && (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING) ||
                  g_variant_is_of_type(value, G_VARIANT_TYPE_OBJECT_PATH)))
        s = g_variant_get_string(value, nullptr);
    if (value)
        g_variant_unref(value);
    return s;
}

bool HostRegistered()
{
    GVariant* value = Property(kWatcher, "/StatusNotifierWatcher", kWatcher,
                               "IsStatusNotifierHostRegistered");
    // With no watcher on the bus the property is null, which counts as no host, the same answer as
    // a watcher that reports false.
    const bool yes = value && g_variant_get_boolean(value);
    if (value)
        g_variant_unref(value);
    return yes;
}

// The item a process registered with the panel's watcher (service empty: none).
struct Item
{
    std::string service, path;
    // Asks the bus anew at each call, so it shows the item's present state; a failed read gives an
    // empty string.
    std::string Get(const char* name) const { return StringOf(Property(service, path, kItem, name)); }
    std::string MenuPath() const { return Get("Menu"); }
};

// The watcher lists items by bus name, not by process, so the bus daemon is asked which process
// owns each name. The first entry owned by pid wins; if there is none, the Item returned has an
// empty service, which callers test for.
Item ItemOf(pid_t pid)
{
    std::vector<std::string> registered;
    if (GVariant* items = Property(kWatcher, "/StatusNotifierWatcher", kWatcher,
                                   "RegisteredStatusNotifierItems"))
    {
        GVariantIter it;
        g_variant_iter_init(&it, items);
        // The format "&s" lends a pointer into items, so each string is copied into the vector
        // before items is released.
        for (const char* s; g_variant_iter_next(&it, "&s", &s);)
            registered.push_back(s);
        g_variant_unref(items);
    }
    for (const std::string& entry : registered)
    {
        // An entry ":1.42/some/path" splits at its first slash into service ":1.42" and path
        // "/some/path". An entry with no slash is a service name alone and gets the protocol's
        // usual path.
        const size_t slash = entry.find('/');
        Item item{entry.substr(0, slash),
                  slash == std::string::npos ? "/StatusNotifierItem" : entry.substr(slash)};
        GVariant* reply = Call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                               "GetConnectionUnixProcessID",
                               g_variant_new("(s)", item.service.c_str()), "(u)");
        // Zero stays in place when the name has already left the bus, and since no clock has
        // process id 0, such an entry is passed over.
        guint32 owner = 0;
        if (reply)
        {
            g_variant_get(reply, "(u)", &owner);
            g_variant_unref(reply);
        }
        if (owner == static_cast<guint32>(pid))
            return item;
    }
    return {};
}

// One entry of the exported menu, as GetLayout gives it.
struct Entry
{
    // The initial values are the menu protocol's defaults, since an exporter may leave out a
    // property that has its default value. An entry sent without "visible" or "enabled" is
    // therefore both, and a toggle state of -1 means neither on nor off.
    int id = 0;
    std::string label, type, toggleType, childrenDisplay;
    int toggleState = -1;
    bool visible = true, enabled = true;
    std::vector<Entry> children;
};

// Calls itself for each child, so the result is a full copy of the tree that needs no GVariant
// once it returns. The node stays the caller's.
Entry Parse(GVariant* node)  // (ia{sv}av)
{
    Entry entry;
    GVariant* props = nullptr;
    GVariant* children = nullptr;
    // The "@" forms return props and children as references of our own, both released at the end.
    g_variant_get(node, "(i@a{sv}@av)", &entry.id, &props, &children);
    const char* s = nullptr;
    // A lookup leaves its target alone when the key is missing or has another type, so the field
    // keeps its default. The borrowed text in s is copied at once, because it lives only as long
    // as props.
    if (g_variant_lookup(props, "label", "&s", &s))
        entry.label = s;
    if (g_variant_lookup(props, "type", "&s", &s))
        entry.type = s;
    if (g_variant_lookup(props, "toggle-type", "&s", &s))
        entry.toggleType = s;
    if (g_variant_lookup(props, "children-display", "&s", &s))
        entry.childrenDisplay = s;
    g_variant_lookup(props, "toggle-state", "i", &entry.toggleState);
    // GLib writes a gboolean, which is an int and wider than bool, so the value goes through b and
    // not straight into the field.
    gboolean b;
    if (g_variant_lookup(props, "visible", "b", &b))
        entry.visible = b;
    if (g_variant_lookup(props, "enabled", "b", &b))
        entry.enabled = b;
    GVariantIter it;
    g_variant_iter_init(&it, children);
    for (GVariant* child; (child = g_variant_iter_next_value(&it));)
    {
        // Children come as an array of variants, so each is a box around the real node. Both the
        // box and its content are owned references and are released in turn.
        GVariant* inner = g_variant_get_variant(child);
        entry.children.push_back(Parse(inner));
        g_variant_unref(inner);
        g_variant_unref(child);
    }
    g_variant_unref(props);
    g_variant_unref(children);
    return entry;
}

// Fetches the whole menu afresh. If GetLayout fails, the result is an Entry with no children, so
// Find gives null, Click false and Marks -1 for each label.
Entry Layout(const Item& item)
{
    // The panel asks before it shows the menu; so does this test.
    if (GVariant* r = Call(item.service, item.MenuPath(), kMenu, "AboutToShow", g_variant_new("(i)", 0),
                           "(b)"))
        g_variant_unref(r);
    // The arguments ask for parent 0, the root, a depth of -1 for all levels, and an empty list of
    // names for all properties.
    GVariant* reply = Call(item.service, item.MenuPath(), kMenu, "GetLayout",
                           g_variant_new("(ii@as)", 0, -1, g_variant_new_strv(nullptr, 0)),
                           "(u(ia{sv}av))");
    if (!reply)
        return {};
    // Child 0 of the reply is the layout's revision number; the root node is child 1.
    GVariant* root = g_variant_get_child_value(reply, 1);
    Entry layout = Parse(root);
    g_variant_unref(root);
    g_variant_unref(reply);
    return layout;
}

// Searches depth first and returns the first match, submenus included; the label of the menu
// passed in is not compared. Labels must match exactly, with the underscore that marks the access
// key. The pointer leads into menu, which must outlive it.
const Entry* Find(const Entry& menu, const std::string& label)
{
    for (const Entry& e : menu.children)
    {
        if (e.label == label)
            return &e;
        if (const Entry* inner = Find(e, label))
            return inner;
    }
    return nullptr;
}

// What a click on the entry in the panel's menu sends.
bool Click(const Item& item, const std::string& label)
{
    const Entry* entry = nullptr;
    // A new layout supplies the entry's current id. It is kept in a local variable because entry
    // points into it until the message is built.
    const Entry layout = Layout(item);
    if (!(entry = Find(layout, label)))
        return false;
    // No reply awaited: Exit may end the program before it answers.
    GDBusMessage* event = g_dbus_message_new_method_call(item.service.c_str(), item.MenuPath().c_str(),
                                                         kMenu, "Event");
    // The body holds the entry's id, the event's name, a data value that carries nothing for a
    // click, and the time of the event.
    g_dbus_message_set_body(event, g_variant_new("(isvu)", entry->id, "clicked", g_variant_new_int32(0),
                                                 static_cast<guint32>(time(nullptr))));
    g_dbus_message_set_flags(event, G_DBUS_MESSAGE_FLAGS_NO_REPLY_EXPECTED);
    // Sending only queues the message; the flush pushes it out to the bus. True therefore means
    // sent, not acted upon, and callers must wait for the effect they expect.
    const bool sent = g_dbus_connection_send_message(Bus(), event, G_DBUS_SEND_MESSAGE_FLAGS_NONE,
                                                     nullptr, nullptr) &&
                      g_dbus_connection_flush_sync(Bus(), nullptr, nullptr);
    g_object_unref(event);
    return sent;
}

// The marks of the settings' entries: movable, standard, none, on top, dmy, mdy, ymd.
std::vector<int> Marks(const Item& item)
{
    // One layout serves all seven labels, so the marks belong to the same moment.
    const Entry layout = Layout(item);
    std::vector<int> marks;
    for (const char* label : {"_Movable Frame", "Standard _Frame", "_No Frame", "Always on _Top",
                              "_DD:MM:YY", "_MM:DD:YY", "_YY:MM:DD"})
    {
        const Entry* e = Find(layout, label);
        marks.push_back(e ? e->toggleState : -1);
    }
    return marks;
}

// Joins the marks in the order Marks gives them: "1001100" is movable frame, always on top and day
// first. A missing entry adds "-1", so the text cannot equal an expected one made of 0 and 1
// alone.
std::string Marked(const std::vector<int>& marks)
{
    std::string s;
    for (int m : marks)
        s += std::to_string(m);
    return s;
}

bool Above(unsigned long window) { return KeptAbove(window); }
bool Titled(unsigned long window) { return HasTitleBar(window); }
std::string Config() { return SavedPreferences(); }

// The panel's own window along the bottom of the screen.
unsigned long PanelWindow()
{
    std::istringstream in(Run("xdotool search --onlyvisible --class xfce4-panel 2>/dev/null").out);
    unsigned long best = 0;
    int widest = 0;
    for (unsigned long w; in >> w;)
    {
        const Geometry g = ClientGeometry(w);
        if (g.width > widest && g.height < 100)
            best = w, widest = g.width;
    }
    return best;
}

// Where the tube's orange glow shows on the panel (x -1: nowhere).
struct Glow
{
    int x = -1, y = -1, pixels = 0;
};

// Counts the orange pixels and keeps the first one met, the leftmost in the topmost row that has
// any. The position is relative to the panel's picture, as the clicks on the icon need it.
Glow GlowOn(unsigned long panel)
{
    const Image shot = Capture(panel);
    Glow glow;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
        {
            const uint32_t p = shot.At(x, y);
            const int r = (p >> 16) & 0xFF, b = p & 0xFF;
            // Orange is strong in red and weak in blue: 0xFF8000 gives r 255 and b 0 and passes,
            // while white or grey fails because red and blue are equal.
            if (r > 150 && r - b > 80)
            {
                if (glow.pixels++ == 0)
                    glow.x = x, glow.y = y;
            }
        }
    return glow;
}

// A clock whose item the panel has taken in.
struct ItemSession
{
    // Each test starts from the defaults, whatever the one before saved.
    struct NoPreferences
    {
        // Runs before the clock starts, since members are built in the order they are declared and
        // fresh stands before clock. If moved below it, the clock could read the last test's
        // settings first. A file that does not exist is no problem.
        NoPreferences() { std::remove((std::string(std::getenv("HOME")) + "/.config/GlimClock/GlimClock.conf").c_str()); }
    } fresh;
    ClockProcess clock;
    unsigned long window = 0;
    Item item;

    explicit ItemSession(const std::vector<std::string>& env = {}) : clock(env)
    {
        window = clock.Window();
        // The clock registers its item some time after its window appears, so the list is polled.
        // The outcome of the wait is not checked here; Ok reports it, and tests assert that before
        // using the item.
        WaitFor([&] { return !(item = ItemOf(clock.Pid())).service.empty(); }, 15000, 100);
    }
    bool Ok() const { return window != 0 && !item.service.empty(); }
};
}  // namespace

TEST(StatusItem, TheClocksItemCarriesItsIconTitleAndMenuAndGoesWithIt)
{
    // Ends the test at once in a session run with another tray, where the checks below would have
    // no meaning.
    ASSERT_STREQ("xfce4-panel", std::getenv("GLIM_TRAY_HOST"));
    ASSERT_TRUE(HostRegistered());
    const unsigned long panel = PanelWindow();
    ASSERT_NE(0u, panel);
    // The orange seen later can be put down to the clock only if there was none before it started.
    EXPECT_EQ(0, GlowOn(panel).pixels) << "the panel shows nothing of ours yet";
    e2e::Run("dunstctl close-all");
    // Counted before the start and compared afterwards, so that warnings left by earlier tests do
    // not matter.
    const size_t warnings = Notifications("Glimclock unable to set task bar icon.");

    ItemSession s;
    ASSERT_TRUE(s.Ok()) << s.clock.ErrorOutput();
    EXPECT_EQ("GlimClock", s.item.Get("Title"));
    EXPECT_EQ("Active", s.item.Get("Status"));
    EXPECT_EQ("glimclock", s.item.Get("IconName"));
    // "/" is a valid object path that exporters use for no menu at all, while an empty text means
    // the property could not be read.
    EXPECT_NE("/", s.item.MenuPath());
    EXPECT_FALSE(s.item.MenuPath().empty());

    // The pictures the panel reads: every size drawn, in a folder of the
    // user's own runtime folder that nobody else can read.
    const std::string themePath = s.item.Get("IconThemePath");
    const std::string runtime = std::getenv("XDG_RUNTIME_DIR");
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // path begins with the runtime folder.
    ASSERT_EQ(0u, themePath.rfind(runtime + "/", 0)) << themePath;
    struct stat st = {};
    ASSERT_EQ(0, stat(themePath.c_str(), &st));
    EXPECT_EQ(0700u, st.st_mode & 0777);
    EXPECT_EQ(getuid(), st.st_uid);
    int sizes = 0;
    for (const auto& dir : std::filesystem::directory_iterator(themePath + "/hicolor"))
    {
        const std::string name = dir.path().filename();
        const int size = std::atoi(name.c_str());
        // Rebuilding the name from its leading number rejects any folder not named for a square
        // size: "48x48" gives 48 and matches, while "scalable" gives 0 and "0x0" and fails.
        ASSERT_EQ(std::to_string(size) + "x" + std::to_string(size), name);
        // A PNG's width and height stand at bytes 16 to 23.
        std::ifstream png(dir.path() / "apps/glimclock.png", std::ios::binary);
        // Zeroed so that a missing or short file reads as size 0 and fails the comparison.
        unsigned char head[24] = {};
        png.read(reinterpret_cast<char*>(head), sizeof head);
        // PNG stores these numbers with the highest byte first, so bytes 0, 0, 0, 48 make 48.
        EXPECT_EQ(size, (head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19]) << name;
        EXPECT_EQ(size, (head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23]) << name;
        ++sizes;
    }
    EXPECT_GE(sizes, 4) << "the panel picks the size it needs";

    // The panel draws it; there is no second icon in its X11 tray, nor a warning.
    Glow glow;
    EXPECT_TRUE(WaitFor([&] { return (glow = GlowOn(panel)).pixels > 20; }, 15000, 200))
        << glow.pixels;
    // The clock must not show itself twice, so the X11 tray is expected to stay empty while the
    // panel shows the item.
    EXPECT_EQ(0u, TrayMenu::Icon(2000));
    e2e::Run("dunstctl close-all");
    EXPECT_EQ(warnings, Notifications("Glimclock unable to set task bar icon."));

    ASSERT_TRUE(Click(s.item, "E_xit GlimClock"));
    EXPECT_EQ(0, s.clock.WaitExit(10000)) << s.clock.ErrorOutput();
    // Checked without a wait, because the folder must be gone by the time the process has ended.
    EXPECT_FALSE(std::filesystem::exists(themePath));
    EXPECT_TRUE(WaitFor([&] { return ItemOf(s.clock.Pid()).service.empty(); }));
    EXPECT_TRUE(WaitFor([&] { return GlowOn(panel).pixels == 0; }));
}

TEST(StatusItem, MenuIsTheTrayMenu)
{
    ItemSession s;
    ASSERT_TRUE(s.Ok()) << s.clock.ErrorOutput();
    const Entry layout = Layout(s.item);
    std::vector<std::string> shown;
    // Builds one text per visible entry, with its toggle type in brackets and "-" for a separator,
    // so a single comparison covers order, labels and kinds, and a failure prints both lists in
    // full.
    for (const Entry& e : layout.children)
        if (e.visible)
            shown.push_back(e.type == "separator" ? "-" : e.label + (e.toggleType.empty() ? "" : " (" + e.toggleType + ")"));
    const std::vector<std::string> expected = {
        "_Movable Frame (radio)", "Standard _Frame (radio)", "_No Frame (radio)", "-",
        "Always on _Top (checkmark)", "_Visible on All Workspaces (checkmark)",
        "Keep _Below Other Windows (checkmark)", "-", "Date _Format...",
        "_12-Hour Clock (checkmark)", "S_how Seconds (checkmark)", "Time _Zone...",
        "-", "Click Throu_gh (checkmark)", "Opacit_y",
        "-", "Start at _Login (checkmark)", "_Save Preferences",
        "_Reload Preferences", "Default _Preferences", "-", "_Copy DateTime", "Copy _ISO DateTime",
        "-", "Stop_watch", "Tim_ers and Alarms",
        "-", "New Cl_ock", "Close Cloc_k",
        "-", "E_xit GlimClock"};
    EXPECT_EQ(expected, shown);
    const Entry* alarms = Find(layout, "Tim_ers and Alarms");
    ASSERT_NE(nullptr, alarms);
    // This property is what tells a panel to draw the entry as a submenu; children alone do not
    // say so.
    EXPECT_EQ("submenu", alarms->childrenDisplay);
    std::vector<std::string> alarmItems;
    for (const Entry& e : alarms->children)
        alarmItems.push_back(e.label + (e.toggleType.empty() ? "" : " (" + e.toggleType + ")"));
    EXPECT_EQ((std::vector<std::string>{"_Timer...", "_Alarms...", "_Chime on the Hour (checkmark)"}),
              alarmItems);
    const Entry* dates = Find(layout, "Date _Format...");
    ASSERT_NE(nullptr, dates);
    EXPECT_EQ("submenu", dates->childrenDisplay);
    std::vector<std::string> dateItems;
    for (const Entry& e : dates->children)
        dateItems.push_back(e.label + " (" + e.toggleType + ")");
    EXPECT_EQ((std::vector<std::string>{"_DD:MM:YY (radio)", "_MM:DD:YY (radio)", "_YY:MM:DD (radio)"}),
              dateItems);
    // Opacity waits for a compositor, which this session does not run.
    for (const Entry& e : layout.children)
        if (e.label != "Opacit_y")
            EXPECT_TRUE(e.enabled) << e.label;
    ASSERT_TRUE(Click(s.item, "E_xit GlimClock"));
    EXPECT_EQ(0, s.clock.WaitExit(10000));
}

// Each entry fired as the panel fires it, with the marks read back after
// every change, whichever menu made it.
TEST(StatusItem, EntriesActOnTheClockAndTheirMarksFollowEveryChange)
{
    // The German locale settles the default date order, while LANGUAGE keeps the menu in English,
    // as the labels looked up below require.
    ItemSession s({"LC_ALL=de_DE.UTF-8", "LANGUAGE=en"});
    ASSERT_TRUE(s.Ok()) << s.clock.ErrorOutput();
    const unsigned long w = s.window;
    ASSERT_TRUE(WaitFor([&] { return Titled(w) && Above(w); }));
    // German dates are day first.
    EXPECT_EQ("1001100", Marked(Marks(s.item)));

    ASSERT_TRUE(Click(s.item, "_No Frame"));
    EXPECT_TRUE(WaitFor([&] { return FrameExtents(w) == std::vector<int>{0, 0, 0, 0}; }))
        << Prop(w, "_NET_FRAME_EXTENTS");
    // Frame none, still on top, day first. It is polled because Click returns before the clock has
    // acted.
    EXPECT_TRUE(WaitFor([&] { return Marked(Marks(s.item)) == "0011100"; })) << Marked(Marks(s.item));
    ASSERT_TRUE(Click(s.item, "Always on _Top"));
    EXPECT_TRUE(WaitFor([&] { return !Above(w); })) << Prop(w, "_NET_WM_STATE");
    ASSERT_TRUE(Click(s.item, "_YY:MM:DD"));
    EXPECT_TRUE(WaitFor([&] { return Marked(Marks(s.item)) == "0010001"; })) << Marked(Marks(s.item));

    // Saved from the item's menu; then changed from the clock's own menu,
    // which the item's marks show at once.
    ASSERT_TRUE(Click(s.item, "_Save Preferences"));
    // Value 2 stands for year first here, and SmallFrame=2 for no frame. The wait is needed since
    // the file is written after the click was sent.
    EXPECT_TRUE(WaitFor([] { return Config().find("DateFormat=2\n") != std::string::npos; })) << Config();
    EXPECT_NE(std::string::npos, Config().find("SmallFrame=2\n")) << Config();
    EXPECT_NE(std::string::npos, Config().find("AlwaysOnTop=0\n")) << Config();
    // These two changes are not saved, so the file still holds no frame and not on top for the
    // reload below to bring back.
    ASSERT_TRUE(ClockMenu::Choose(s.clock.Pid(), w, "m"));  // &Movable Frame
    ASSERT_TRUE(ClockMenu::Choose(s.clock.Pid(), w, "t"));  // Always on &Top
    EXPECT_TRUE(WaitFor([&] { return Titled(w) && Above(w); }));
    // Movable and on top again, with the date order still year first, as neither choice touched
    // it.
    EXPECT_TRUE(WaitFor([&] { return Marked(Marks(s.item)) == "1001001"; })) << Marked(Marks(s.item));

    // Reloaded from the item's menu: the saved settings and their marks.
    ASSERT_TRUE(Click(s.item, "_Reload Preferences"));
    EXPECT_TRUE(WaitFor([&] { return FrameExtents(w) == std::vector<int>{0, 0, 0, 0} && !Above(w); }));
    EXPECT_TRUE(WaitFor([&] { return Marked(Marks(s.item)) == "0010001"; })) << Marked(Marks(s.item));

    // Defaults: a movable frame on top, the locale's date order.
    ASSERT_TRUE(Click(s.item, "Default _Preferences"));
    EXPECT_TRUE(WaitFor([&] { return Titled(w) && Above(w); }));
    EXPECT_TRUE(WaitFor([&] { return Marked(Marks(s.item)) == "1001100"; })) << Marked(Marks(s.item));

    // The workspace, Keep Below and Start at Login entries, marked as they are.
    const auto mark = [&](const char* label) {
        // Reads the layout anew at each call, so it can be polled; -1 means the entry was not
        // found.
        const Entry layout = Layout(s.item);
        const Entry* e = Find(layout, label);
        return e ? e->toggleState : -1;
    };
    const std::string autostart =
        std::string(std::getenv("HOME")) + "/.config/autostart/glimclock.desktop";
    EXPECT_EQ(1, mark("_Visible on All Workspaces"));
    EXPECT_EQ(0, mark("Keep _Below Other Windows"));
    EXPECT_EQ(0, mark("Start at _Login"));
    ASSERT_TRUE(Click(s.item, "_Visible on All Workspaces"));
    // A window shown on all workspaces carries a special value in this property. Once the entry is
    // switched off it holds the number of one workspace, here the first, 0.
    EXPECT_TRUE(WaitFor([&] { return PropNumbers(w, "_NET_WM_DESKTOP") == std::vector<long>{0}; }))
        << Prop(w, "_NET_WM_DESKTOP");
    ASSERT_TRUE(Click(s.item, "Keep _Below Other Windows"));
    // Above and below exclude each other, so switching this on must also take the window out of
    // the above state; the Always on Top mark is checked for that further down.
    EXPECT_TRUE(WaitFor([&] {
        return !Above(w) && Prop(w, "_NET_WM_STATE").find("_NET_WM_STATE_BELOW") != std::string::npos;
    })) << Prop(w, "_NET_WM_STATE");
    ASSERT_TRUE(Click(s.item, "Start at _Login"));
    EXPECT_TRUE(WaitFor([&] { return std::ifstream(autostart).good(); }));
    EXPECT_TRUE(WaitFor([&] {
        return mark("_Visible on All Workspaces") == 0 && mark("Keep _Below Other Windows") == 1 &&
               mark("Start at _Login") == 1 && mark("Always on _Top") == 0;
    }));

    // The time row's entries, marked as they are and turned over.
    EXPECT_EQ(0, mark("_12-Hour Clock"));
    EXPECT_EQ(1, mark("S_how Seconds"));
    ASSERT_TRUE(Click(s.item, "_12-Hour Clock"));
    ASSERT_TRUE(Click(s.item, "S_how Seconds"));
    EXPECT_TRUE(WaitFor([&] { return mark("_12-Hour Clock") == 1 && mark("S_how Seconds") == 0; }));

    // The copies put the context menu's texts on the clipboard.
    e2e::Run("printf none | xclip -selection clipboard >/dev/null 2>&1");
    ASSERT_TRUE(Click(s.item, "Copy _ISO DateTime"));
    std::string text;
    EXPECT_TRUE(WaitFor([&] { return (text = Clipboard()) != "none" && !text.empty(); }, 15000, 100));
    // Each digit becomes 9, which checks the form without knowing the moment: 2024-05-17T08:30:00
    // turns into 9999-99-99T99:99:99.
    std::string shape = text;
    for (char& c : shape)
        c = std::isdigit(static_cast<unsigned char>(c)) ? '9' : c;
    EXPECT_EQ("9999-99-99T99:99:99", shape) << text;
    e2e::Run("printf none | xclip -selection clipboard >/dev/null 2>&1");
    ASSERT_TRUE(Click(s.item, "_Copy DateTime"));
    EXPECT_TRUE(WaitFor([&] { return (text = Clipboard()) != "none" && !text.empty(); }, 15000, 100));
    // Taken after the text arrived, so the copied time cannot be later. The five seconds before it
    // allow for the delay between the click and the reading.
    const time_t now = time(nullptr);
    const std::set<std::string> local = TimeTexts("de_DE.UTF-8", "%c", now - 5, now);
    EXPECT_TRUE(local.count(text)) << text;

    // The stopwatch opens; Exit while it is open still ends the program.
    ASSERT_TRUE(Click(s.item, "Stop_watch"));
    ASSERT_TRUE(WaitFor([&] { return s.clock.WindowTitled("Stopwatch") != 0; }, 15000, 100));
    ASSERT_TRUE(Click(s.item, "E_xit GlimClock"));
    EXPECT_EQ(0, s.clock.WaitExit(20000)) << s.clock.ErrorOutput();
}

// Xfce's panel opens the menu with either button; the middle one asks the
// item to activate, as KDE's left click does.
TEST(StatusItem, ActivationRaisesTheClockAndTheLeftButtonOpensTheMenu)
{
    ItemSession s;
    ASSERT_TRUE(s.Ok()) << s.clock.ErrorOutput();
    const unsigned long w = s.window;
    // The clock starts above other windows, and while it stays so the covering window could not
    // hide it.
    ASSERT_TRUE(ClockMenu::Choose(s.clock.Pid(), w, "t"));  // no longer above the rest
    ASSERT_TRUE(WaitFor([&] { return !Above(w); }));
    const Geometry g = ClientGeometry(w);

    // Placed with the clock's own geometry, so that raising the clock makes a real change in the
    // stacking order.
    CoveringWindow cover(g);
    ASSERT_GT(cover.pid, 0);
    ASSERT_NE(0u, cover.window);
    // Puts the cover back on top before each activation; without this the second check would pass
    // on the result of the first.
    const auto covered = [&] {
        e2e::Run("xdotool windowactivate --sync " + std::to_string(cover.window));
        return WaitFor([&] { return StackedAbove(cover.window, w); });
    };

    const unsigned long panel = PanelWindow();
    Glow glow;
    ASSERT_TRUE(WaitFor([&] { return (glow = GlowOn(panel)).pixels > 20; }, 15000, 200));
    ASSERT_TRUE(covered());
    // The glow's first pixel lies on the icon's edge, so the click goes two pixels further in.
    // Button 2 is the middle one.
    ClickAt(panel, glow.x + 2, glow.y + 2, 2);
    EXPECT_TRUE(WaitFor([&] { return StackedAbove(w, cover.window); }))
        << Output("xprop -root _NET_CLIENT_LIST_STACKING");

    // The primary activation answers without error, so a panel does not
    // open the menu instead.
    ASSERT_TRUE(covered());
    std::string error;
    // Called directly over the bus, since this panel does not send Activate for a left click. The
    // reply is empty, so only null marks a failure.
    GVariant* reply = Call(s.item.service, s.item.path, kItem, "Activate", g_variant_new("(ii)", 0, 0),
                           "()", &error);
    EXPECT_NE(nullptr, reply) << error;
    if (reply)
        g_variant_unref(reply);
    EXPECT_TRUE(WaitFor([&] { return StackedAbove(w, cover.window); }));
    // With the keyboard: the way there for a user without a mouse.
    EXPECT_TRUE(WaitFor([&] { return Output("xdotool getactivewindow") == std::to_string(w); }))
        << Output("xdotool getactivewindow");
    // Activation must raise the window without moving or resizing it.
    EXPECT_EQ(g.x, ClientGeometry(w).x);
    EXPECT_EQ(g.width, ClientGeometry(w).width);
    EXPECT_FALSE(Above(w)) << "the setting is unchanged";
    cover.Close();

    // A left click opens the menu, drawn by the panel from the item's.
    // The panel runs its status tray in a process of its own.
    const std::string panelPid = std::getenv("GLIM_TRAY_HOST_PID");
    // Searches only the children of the panel's process. If nothing matches, the output is empty
    // and atoi gives 0, which the next assertion catches.
    const pid_t host = std::atoi(Output("pgrep -P " + panelPid + " -f libsystray").c_str());
    ASSERT_GT(host, 0);
    ClickAt(panel, glow.x + 2, glow.y + 2, 1);
    ClockMenu::Popup menu;
    ASSERT_TRUE(WaitFor([&] { return (menu = ClockMenu::Find(host)).window != 0; }, 5000));
    // The picture is taken only when a folder is named, and does not affect the test's result.
    if (const char* dir = std::getenv("GLIMCLOCK_SCREENSHOT_DIR"))
    {
        const Geometry p = ClientGeometry(panel);
        // The crop starts 10 pixels left of and above the menu, or left of the panel if that lies
        // further left, but not outside the screen. Its height reaches the panel's lower edge:
        // with the panel at y 740 and 28 high and the menu at 300, y is 290 and the height 478.
        const int x = std::max(0, std::min(p.x, menu.geometry.x) - 10);
        const int y = std::max(0, menu.geometry.y - 10);
        e2e::Run("import -window root -crop " + std::to_string(menu.geometry.width + 120) + "x" +
            std::to_string(p.y + p.height - y) + "+" + std::to_string(x) + "+" + std::to_string(y) +
            " +repage '" + dir + "/tray-sni-xfce4-panel.png'");
    }
    Key("Escape");
    // Closing the menu without a choice must leave the clock running.
    EXPECT_TRUE(WaitFor([&] { return ClockMenu::Find(host).window == 0; }, 5000));
    EXPECT_TRUE(s.clock.Running());
}

namespace
{
// A watcher with no host on the bus, as a desktop leaves behind when its
// panel has gone but the service that kept the list of items stayed. It
// records the items that register with it.
class HostlessWatcher
{
public:
    // The watcher has a main context and thread of its own, because the test's thread blocks in
    // synchronous calls and waits and could not answer the clock meanwhile.
    HostlessWatcher() : m_context(g_main_context_new()), m_loop(g_main_loop_new(m_context, FALSE))
    {
        // Started in the body, when all members are initialised, including the atomics declared
        // after the thread that Serve writes to.
        m_thread = std::thread([this] { Serve(); });
    }
    ~HostlessWatcher()
    {
        // The loop must end before the join, or the join would wait for ever; loop and context are
        // released only once the thread no longer uses them.
        g_main_loop_quit(m_loop);
        m_thread.join();
        g_main_loop_unref(m_loop);
        g_main_context_unref(m_context);
    }

    bool Owned() const { return m_owned; }
    int Registrations() const { return m_registrations; }

private:
    void Serve()
    {
        // GDBus delivers calls to the context that is the thread's default when the object is
        // registered, so this must come before the registration below.
        g_main_context_push_thread_default(m_context);
        gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
        // A private connection and not the shared one from g_bus_get_sync, so the watcher is a
        // separate client from Bus() and can be closed without cutting off the other helpers.
        GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
            address,
            GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                 G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        g_free(address);
        GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(
            "<node><interface name='org.kde.StatusNotifierWatcher'>"
            "<method name='RegisterStatusNotifierItem'><arg type='s' direction='in'/></method>"
            "<method name='RegisterStatusNotifierHost'><arg type='s' direction='in'/></method>"
            "<property name='RegisteredStatusNotifierItems' type='as' access='read'/>"
            "<property name='IsStatusNotifierHostRegistered' type='b' access='read'/>"
            "<property name='ProtocolVersion' type='i' access='read'/>"
            "</interface></node>",
            nullptr);
        static const GDBusInterfaceVTable vtable = {
            [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
               GVariant*, GDBusMethodInvocation* call, gpointer self) {
                // Only item registrations are counted. Both methods have no output, so the same
                // empty reply serves for either.
                if (g_strcmp0(method, "RegisterStatusNotifierItem") == 0)
                    ++static_cast<HostlessWatcher*>(self)->m_registrations;
                g_dbus_method_invocation_return_value(call, nullptr);
            },
            [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* name, GError**,
               gpointer) -> GVariant* {
                // The answer this class exists for: the watcher is present, but nobody shows its
                // items.
                if (g_strcmp0(name, "IsStatusNotifierHostRegistered") == 0)
                    return g_variant_new_boolean(FALSE);
                if (g_strcmp0(name, "ProtocolVersion") == 0)
                    return g_variant_new_int32(0);
                // The one property left is the list of items, reported as empty whatever has
                // registered.
                return g_variant_new_strv(nullptr, 0);
            },
            nullptr,
            {}};
        if (bus)
        {
            // Registered before the name is requested, so a client that sees the name appear finds
            // the object already there.
            g_dbus_connection_register_object(bus, "/StatusNotifierWatcher", node->interfaces[0], &vtable,
                                              this, nullptr, nullptr);
            GVariant* reply = g_dbus_connection_call_sync(
                bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                "RequestName", g_variant_new("(su)", kWatcher, 4u /* do not queue */),
                G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 10000, nullptr, nullptr);
            guint32 result = 0;
            if (reply)
            {
                g_variant_get(reply, "(u)", &result);
                g_variant_unref(reply);
            }
            // If another watcher holds the name, the request is refused with a different result
            // and Owned stays false, which fails the test's first wait.
            m_owned = result == 1;  // the primary owner
            // Answers calls until the destructor quits the loop; closing the connection afterwards
            // gives up the name.
            g_main_loop_run(m_loop);
            g_dbus_connection_close_sync(bus, nullptr, nullptr);
            g_object_unref(bus);
        }
        g_dbus_node_info_unref(node);
        g_main_context_pop_thread_default(m_context);
    }

    GMainContext* m_context;
    GMainLoop* m_loop;
    std::thread m_thread;
    // Written by the serving thread and read by the test's, hence atomic.
    std::atomic<bool> m_owned{false};
    std::atomic<int> m_registrations{0};
};
}  // namespace

// Run in a session with trayer: a watcher alone shows nothing, so the clock
// keeps its X11 tray icon.
TEST(StatusItemWithoutHost, AWatcherWithoutHostLeavesTheIconInTheX11Tray)
{
    HostlessWatcher watcher;
    // The name must be held before the clock starts, or the clock might find no watcher at all and
    // the test would prove nothing about one without a host.
    ASSERT_TRUE(WaitFor([&] { return watcher.Owned(); }));
    // Asked through the shared connection, as another client sees it, which also shows that the
    // watcher's thread is answering.
    ASSERT_FALSE(HostRegistered());
    ClockProcess clock;
    ASSERT_NE(0u, clock.Window()) << clock.ErrorOutput();
    ASSERT_NE(0u, TrayMenu::Icon());
    // The icon is already in the X11 tray here, so the clock has made its choice; a registration
    // as well would mean it had offered both.
    EXPECT_EQ(0, watcher.Registrations());
    ASSERT_TRUE(TrayMenu::Choose(clock, "x"));  // E&xit GlimClock
    EXPECT_EQ(0, clock.WaitExit(10000)) << clock.ErrorOutput();
    // Asked again after the exit, to include the clock's whole run.
    EXPECT_EQ(0, watcher.Registrations());
}
