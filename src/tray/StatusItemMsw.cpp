#include "tray/StatusItem.h"

// Windows' notification area takes tray icons, the toolkit's own; it has no
// bus of status items.
struct StatusItem::Impl
{
};

bool StatusItem::HostAvailable()
{
    return false;
}

StatusItem::StatusItem(std::function<void()>) : m_impl(new Impl) {}

StatusItem::~StatusItem() = default;

bool StatusItem::Show(const wxIconBundle&, const wxString&, wxMenu&)
{
    return false;
}
