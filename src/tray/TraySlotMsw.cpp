#include "tray/TraySlot.h"

#include <windows.h>

// The notification area shows every icon at the small icon size of the
// system's DPI.
TraySlot::TraySlot(std::function<void(int)> onSize) : m_onSize(std::move(onSize)) {}

TraySlot::~TraySlot() = default;

bool TraySlot::Attach()
{
    const int size = GetSystemMetrics(SM_CXSMICON);
    if (size <= 0)
        return false;
    if (size != m_size)
    {
        m_size = size;
        if (m_onSize)
            m_onSize(size);
    }
    return true;
}
