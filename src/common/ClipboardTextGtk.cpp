#include "common/ClipboardText.h"

#include <wx/clipbrd.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <string>

// On X11 text outlives its owner only if a clipboard manager copies it, and
// managers differ: some copy every change, others wait for the owner to hand
// the text over as it exits. So the text is offered through GTK's own
// clipboard, which serves that hand-over, and handed over once at exit; wx's
// Flush() would do it on every copy, blocking for seconds under some managers.
namespace
{
// The text this program holds on the clipboard; emptied when another owner
// takes the clipboard from it.
std::string& Held()
{
    static std::string text;
    return text;
}

GtkClipboard* Clipboard()
{
    return gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
}

void OnGet(GtkClipboard*, GtkSelectionData* data, guint, gpointer)
{
    gtk_selection_data_set_text(data, Held().data(), static_cast<gint>(Held().size()));
}

void OnClear(GtkClipboard*, gpointer)
{
    Held().clear();
}

// GTK waits up to ten seconds for a manager's answer, which a manager that
// never answers would turn into a program that hangs at exit. The wait ends
// when an answer for CLIPBOARD_MANAGER reaches GTK's clipboard window, so
// one is posted there when our own, shorter, time is up.
gboolean OnHandOverTimeout(gpointer timedOut)
{
    *static_cast<bool*>(timedOut) = true;
    GdkDisplay* display = gdk_display_get_default();
    GtkWidget* widget =
        static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(display), "gtk-clipboard-widget"));
    GdkWindow* window = widget ? gtk_widget_get_window(widget) : nullptr;
    if (window)
    {
        GdkEvent* event = gdk_event_new(GDK_SELECTION_NOTIFY);
        event->selection.window = GDK_WINDOW(g_object_ref(window));
        event->selection.send_event = TRUE;
        event->selection.selection = gdk_atom_intern_static_string("CLIPBOARD_MANAGER");
        event->selection.target = gdk_atom_intern_static_string("SAVE_TARGETS");
        event->selection.property = GDK_NONE;
        event->selection.time = GDK_CURRENT_TIME;
        gdk_event_put(event);
        gdk_event_free(event);
    }
    return G_SOURCE_REMOVE;
}
}  // namespace

bool ClipboardText::Put(const wxString& text)
{
    if (text.empty())
        return false;
    // A Wayland clipboard belongs to a seat; with none (a compositor with no
    // input devices) GDK would take it through a null one and crash, and
    // nobody could paste anyway.
    GdkDisplay* display = gdk_display_get_default();
    if (!display || !gdk_display_get_default_seat(display))
        return false;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    GtkTargetList* list = gtk_target_list_new(nullptr, 0);
    gtk_target_list_add_text_targets(list, 0);
    gint count = 0;
    GtkTargetEntry* targets = gtk_target_table_new_from_list(list, &count);
    gtk_target_list_unref(list);
    // Taking the clipboard clears what we held before, so the new text is
    // stored only once we own it.
    const bool owned =
        gtk_clipboard_set_with_data(Clipboard(), targets, count, OnGet, OnClear, nullptr);
    gtk_target_table_free(targets, count);
    if (!owned)
        return false;
    Held().assign(utf8.data(), utf8.length());
    return true;
}

// A manager that keeps every change asks for the text again and again. One
// whose request is still unanswered as we exit waits half a minute for the
// answer before it takes the clipboard over, leaving it empty all that time,
// so the requests that have reached us are answered before we go, and a loss
// of the clipboard noted; the rest of our events no longer matter. Requests
// that come after the last answering are lost, so it is done as late as the
// program can.
void ClipboardText::AnswerWaitingRequests()
{
    GdkDisplay* display = gdk_display_get_default();
    if (!display || Held().empty())
        return;
    gdk_display_sync(display);
    while (GdkEvent* event = gdk_display_get_event(display))
    {
        if (event->type == GDK_SELECTION_REQUEST || event->type == GDK_SELECTION_CLEAR)
            gtk_main_do_event(event);
        gdk_event_free(event);
    }
    gdk_display_flush(display);
}

void ClipboardText::HandOver(int timeoutMs)
{
    if (Held().empty())
        return;
    AnswerWaitingRequests();
    // Offering the text for storage with no manager to store it would only
    // change what the clipboard lists, which managers of another kind read.
    if (Held().empty() || !gdk_display_supports_clipboard_persistence(gdk_display_get_default()))
        return;
    GtkClipboard* clipboard = Clipboard();
    gtk_clipboard_set_can_store(clipboard, nullptr, 0);
    bool timedOut = false;
    const guint timeout =
        g_timeout_add(static_cast<guint>(std::max(0, timeoutMs)), OnHandOverTimeout, &timedOut);
    gtk_clipboard_store(clipboard);
    if (!timedOut)
        g_source_remove(timeout);
    // The clipboard is never released explicitly: managers that keep text
    // without the hand-over take an owner that lets go as a request to
    // empty the clipboard, and an owner that exits as one to keep it.
}
