#include "tray/StatusItem.h"

#include "common/LoadedLibrary.h"

#include <wx/iconbndl.h>
#include <wx/menu.h>

#include <gtk/gtk.h>
#include <libayatana-appindicator/app-indicator.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace
{
// The name the panel looks the picture up by, as installed for the menus of
// the desktop.
const char kIconName[] = "glimclock";
const char kItemInterface[] = "org.kde.StatusNotifierItem";
const char kWatcher[] = "org.kde.StatusNotifierWatcher";
// A watcher that does not answer in this time is taken to have no host.
const int kAskMs = 2000;

// A folder that only this user can read, gone with this object.
class PrivateFolder
{
public:
    PrivateFolder()
    {
        for (const char* base : {g_getenv("XDG_RUNTIME_DIR"), g_get_tmp_dir()})
        {
            if (!base || !*base)
                continue;
            std::string name = std::string(base) + "/glimclock-XXXXXX";
            if (mkdtemp(name.data()))  // made 0700
            {
                m_path = name;
                return;
            }
        }
    }
    ~PrivateFolder()
    {
        std::error_code ignored;
        if (!m_path.empty())
            fs::remove_all(m_path, ignored);
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// An icon theme folder of one icon in every size drawn, as the panel's icon
// lookup expects: hicolor/NxN/apps/NAME.png.
bool WriteIconTheme(const std::string& folder, const wxIconBundle& icons)
{
    int written = 0;
    for (size_t i = 0; i < icons.GetIconCount(); ++i)
    {
        const wxIcon icon = icons.GetIconByIndex(i);
        GdkPixbuf* pixbuf = icon.IsOk() ? icon.GetPixbuf() : nullptr;
        if (!pixbuf)
            continue;
        const std::string size = std::to_string(icon.GetWidth());
        const fs::path dir = fs::path(folder) / "hicolor" / (size + "x" + size) / "apps";
        std::error_code error;
        fs::create_directories(dir, error);
        for (fs::path d = dir; !error && d != folder; d = d.parent_path())
            fs::permissions(d, fs::perms::owner_all, error);
        const fs::path file = dir / (std::string(kIconName) + ".png");
        if (!error && gdk_pixbuf_save(pixbuf, file.c_str(), "png", nullptr, nullptr))
        {
            fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, error);
            ++written;
        }
    }
    return written > 0;
}

// The status item library and the menu export it brings along weigh about
// half a megabyte once loaded: loaded only where a panel shows items, so a
// desktop with another tray or none does not pay for it.
class IndicatorLibrary
{
public:
    IndicatorLibrary() : m_library("libayatana-appindicator3.so.1")
    {
        newWithPath = Find<decltype(newWithPath)>("app_indicator_new_with_path");
        setTitle = Find<decltype(setTitle)>("app_indicator_set_title");
        setMenu = Find<decltype(setMenu)>("app_indicator_set_menu");
        setStatus = Find<decltype(setStatus)>("app_indicator_set_status");
    }

    bool IsOk() const { return newWithPath && setTitle && setMenu && setStatus; }

    decltype(&app_indicator_new_with_path) newWithPath = nullptr;
    decltype(&app_indicator_set_title) setTitle = nullptr;
    decltype(&app_indicator_set_menu) setMenu = nullptr;
    decltype(&app_indicator_set_status) setStatus = nullptr;

private:
    template <typename F>
    F Find(const char* name) const
    {
        return m_library.Find<F>(name);
    }

    LoadedLibrary m_library;
};

bool IsActivation(GDBusMessage* message)
{
    if (g_dbus_message_get_message_type(message) != G_DBUS_MESSAGE_TYPE_METHOD_CALL ||
        g_strcmp0(g_dbus_message_get_interface(message), kItemInterface) != 0)
        return false;
    const char* member = g_dbus_message_get_member(message);
    return g_strcmp0(member, "Activate") == 0 || g_strcmp0(member, "SecondaryActivate") == 0 ||
           g_strcmp0(member, "XAyatanaSecondaryActivate") == 0;
}
}  // namespace

struct StatusItem::Impl
{
    // Lets activations that the bus's own thread saw reach the item on the
    // program's thread, and only while it exists.
    struct Relay
    {
        Impl* impl;
    };
    using RelayRef = std::shared_ptr<Relay>;

    explicit Impl(std::function<void()> onActivate)
        : onActivate(std::move(onActivate)), relay(std::make_shared<Relay>(Relay{this}))
    {
    }
    ~Impl()
    {
        relay->impl = nullptr;
        if (bus && filter)
            g_dbus_connection_remove_filter(bus, filter);
        if (indicator)
            g_object_unref(indicator);
        if (bus)
            g_object_unref(bus);
    }

    void WatchActivation();
    static GDBusMessage* OnMessage(GDBusConnection* bus, GDBusMessage* message, gboolean incoming,
                                   gpointer data);

    std::function<void()> onActivate;
    RelayRef relay;
    std::unique_ptr<IndicatorLibrary> library;
    PrivateFolder folder;
    AppIndicator* indicator = nullptr;
    GDBusConnection* bus = nullptr;
    guint filter = 0;
};

// The library answers a secondary activation (a middle click) only through
// an item of the menu, and does not know a primary one (a left click where
// the panel does not take it to open the menu): the program watches for
// both itself, so the menu stays the one of the other tray.
void StatusItem::Impl::WatchActivation()
{
    bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!bus)
        return;
    filter = g_dbus_connection_add_filter(bus, OnMessage, new RelayRef(relay),
                                          [](gpointer data) { delete static_cast<RelayRef*>(data); });
}

// Runs on the bus's own thread.
GDBusMessage* StatusItem::Impl::OnMessage(GDBusConnection* bus, GDBusMessage* message,
                                             gboolean incoming, gpointer data)
{
    if (!incoming || !IsActivation(message))
        return message;
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer ref) -> gboolean {
            if (Impl* impl = (*static_cast<RelayRef*>(ref))->impl)
                impl->onActivate();
            return G_SOURCE_REMOVE;
        },
        new RelayRef(*static_cast<RelayRef*>(data)),
        [](gpointer ref) { delete static_cast<RelayRef*>(ref); });
    if (g_strcmp0(g_dbus_message_get_member(message), "Activate") != 0)
        return message;  // the library answers it
    // Answered here: a panel told that the item cannot activate opens the
    // menu instead.
    GDBusMessage* reply = g_dbus_message_new_method_reply(message);
    g_dbus_connection_send_message(bus, reply, G_DBUS_SEND_MESSAGE_FLAGS_NONE, nullptr, nullptr);
    g_object_unref(reply);
    g_object_unref(message);
    return nullptr;
}

bool StatusItem::HostAvailable()
{
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!bus)
        return false;
    // Never starts a watcher that is not running: one without a panel shows
    // nothing.
    GVariant* reply = g_dbus_connection_call_sync(
        bus, kWatcher, "/StatusNotifierWatcher", "org.freedesktop.DBus.Properties", "Get",
        g_variant_new("(ss)", kWatcher, "IsStatusNotifierHostRegistered"), G_VARIANT_TYPE("(v)"),
        G_DBUS_CALL_FLAGS_NO_AUTO_START, kAskMs, nullptr, nullptr);
    bool registered = false;
    if (reply)
    {
        GVariant* value = nullptr;
        g_variant_get(reply, "(v)", &value);
        registered = g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN) && g_variant_get_boolean(value);
        g_variant_unref(value);
        g_variant_unref(reply);
    }
    g_object_unref(bus);
    return registered;
}

StatusItem::StatusItem(std::function<void()> onActivate)
    : m_impl(std::make_unique<Impl>(std::move(onActivate)))
{
}

StatusItem::~StatusItem() = default;

bool StatusItem::Show(const wxIconBundle& icons, const wxString& title, wxMenu& menu)
{
    Impl& impl = *m_impl;
    if (impl.indicator || impl.folder.Path().empty())
        return false;
    impl.library = std::make_unique<IndicatorLibrary>();
    const IndicatorLibrary& library = *impl.library;
    if (!library.IsOk() || !WriteIconTheme(impl.folder.Path(), icons))
        return false;
    impl.indicator = library.newWithPath(kIconName, kIconName,
                                         APP_INDICATOR_CATEGORY_APPLICATION_STATUS,
                                         impl.folder.Path().c_str());
    if (!impl.indicator)
        return false;
    library.setTitle(impl.indicator, title.utf8_str());
    library.setMenu(impl.indicator, GTK_MENU(menu.m_menu));
    library.setStatus(impl.indicator, APP_INDICATOR_STATUS_ACTIVE);
    impl.WatchActivation();
    return true;
}
