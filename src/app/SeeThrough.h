#pragma once

#include <functional>
#include <memory>
#include <optional>

class wxTopLevelWindow;

// What lies beneath the clock: clicks that pass through the window to it,
// and how much of it shows through the window where something blends
// windows on the screen.
class SeeThrough
{
public:
    // onBlendingChanged runs when something starts or stops blending windows.
    SeeThrough(wxTopLevelWindow* window, std::function<void()> onBlendingChanged);
    ~SeeThrough();
    SeeThrough(const SeeThrough&) = delete;
    SeeThrough& operator=(const SeeThrough&) = delete;

    // Each takes effect once the window has its native surface; asked again
    // with the same value it does nothing.
    void SetClickThrough(bool on);
    void SetOpacity(int percent);

    bool ClickThrough() const;  // as applied

    // Whether an opacity below 100 % shows on this screen now.
    bool Blends() const;

private:
    wxTopLevelWindow* m_window;
    std::function<void()> m_onBlendingChanged;
    std::optional<bool> m_clickThrough;  // as applied
    std::optional<int> m_opacity;        // as applied
    unsigned long m_composedSignal = 0;
    unsigned long m_configureSignal = 0;
    unsigned long m_mapSignal = 0;

public:
    struct Watch;  // what the display's event filter needs

private:
    std::unique_ptr<Watch> m_watch;
};
