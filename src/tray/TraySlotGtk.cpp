#include "tray/TraySlot.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cstring>

namespace
{
// The window a GtkStatusIcon embeds into the tray: the only top-level
// window of this type in the program, since it has one status icon.
GtkWidget* FindTrayPlug()
{
    GtkWidget* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w && !found; w = w->next)
        if (std::strcmp(G_OBJECT_TYPE_NAME(w->data), "GtkTrayIcon") == 0)
            found = GTK_WIDGET(w->data);
    g_list_free(windows);
    return found;
}
}  // namespace

TraySlot::TraySlot(std::function<void(int)> onSize) : m_onSize(std::move(onSize)) {}

TraySlot::~TraySlot()
{
    Detach();
}

bool TraySlot::Attach()
{
    Detach();
    // The tray sizes the window it embeds; the picture inside follows the
    // picture, so only the window tells the room there is.
    GtkWidget* image = FindTrayPlug();
    if (!image)
        return false;
    m_widget = image;
    g_object_add_weak_pointer(G_OBJECT(image), &m_widget);
    m_handler = g_signal_connect(image, "size-allocate", G_CALLBACK(OnAllocate), this);
    if (gtk_widget_get_realized(image))
        Allocated(gtk_widget_get_allocated_width(image), gtk_widget_get_allocated_height(image));
    return true;
}

void TraySlot::Detach()
{
    if (!m_widget)
        return;
    g_signal_handler_disconnect(m_widget, m_handler);
    g_object_remove_weak_pointer(G_OBJECT(m_widget), &m_widget);
    m_widget = nullptr;
    m_handler = 0;
}

void TraySlot::OnAllocate(void* widget, void* allocation, void* self)
{
    (void)widget;
    const GtkAllocation* a = static_cast<const GtkAllocation*>(allocation);
    static_cast<TraySlot*>(self)->Allocated(a->width, a->height);
}

void TraySlot::Allocated(int width, int height)
{
    // The tray may say what size it wants (_NET_SYSTEM_TRAY_ICON_SIZE);
    // otherwise a horizontal tray fixes the height and a vertical one the
    // width, while the other edge follows the picture.
    int orientation = GTK_ORIENTATION_HORIZONTAL, padding = 0, asked = 0;
    g_object_get(m_widget, "orientation", &orientation, "padding", &padding, "icon-size", &asked,
                 nullptr);
    const int room = (orientation == GTK_ORIENTATION_VERTICAL ? width : height) - 2 * padding;
    const int size = asked > 0 ? std::min(asked, room) : room;
    if (size <= 1 || size == m_size)  // 1: not yet embedded
        return;
    m_size = size;
    m_onSize(size);
}
