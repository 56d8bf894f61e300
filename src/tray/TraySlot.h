#pragma once

#include <functional>

// The room the desktop's tray gives the program's status icon. The tray
// decides it, and may change it at any time (a panel resized, a tray host
// started later); the program learns of it only from the toolkit below wx.
class TraySlot
{
public:
    // onSize gets the edge of the square slot, in pixels, each time it changes.
    explicit TraySlot(std::function<void(int)> onSize);
    ~TraySlot();
    TraySlot(const TraySlot&) = delete;
    TraySlot& operator=(const TraySlot&) = delete;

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
