#pragma once

#include <functional>

// The room the desktop's tray gives the program's status icon. The tray
// decides it, and may change it at any time (a panel resized, a tray host
// started later); the program learns of it only from the toolkit below wx.
class StatusIconSlot
{
public:
    // onSize gets the edge of the square slot, in pixels, each time it changes.
    explicit StatusIconSlot(std::function<void(int)> onSize);
    ~StatusIconSlot();
    StatusIconSlot(const StatusIconSlot&) = delete;
    StatusIconSlot& operator=(const StatusIconSlot&) = delete;

    // Starts watching the status icon the program has just shown; false if
    // there is none. The current size, if known, is reported at once.
    bool Attach();

    int Size() const { return m_size; }

private:
    void Detach();
    void Allocated(int width, int height);
    static void OnAllocate(void* widget, void* allocation, void* self);

    std::function<void(int)> m_onSize;
    void* m_widget = nullptr;  // weak: cleared by the toolkit when it goes
    unsigned long m_handler = 0;
    int m_size = 0;
};
