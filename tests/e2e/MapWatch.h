#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct _XDisplay;  // Xlib's Display

namespace e2e
{
// Watches every top-level window made after it starts, from its creation:
// what a few of its properties hold when it is first mapped and after every
// change from then on. The properties are read on a thread of its own as
// soon as the X server reports a change, so a state the window shows only
// for a moment is caught too, where tools started once in a while would
// miss it.
class MapWatch
{
public:
    // One property's value: absent, or its numbers (format 32), or its atoms'
    // names (type ATOM).
    struct Value
    {
        bool present = false;
        std::vector<long> numbers;
        std::vector<std::string> atoms;
    };
    struct Snapshot
    {
        double at = 0;       // seconds since the epoch
        std::string cause;   // "map" or the property that changed
        std::map<std::string, Value> values;  // by property name
        int x = 0, y = 0, width = 0, height = 0;  // the window on the screen
        // Whether it shows: mapped inside a frame that is not (yet) is not.
        bool viewable = false;
    };

    explicit MapWatch(const std::vector<std::string>& properties);
    ~MapWatch();
    MapWatch(const MapWatch&) = delete;
    MapWatch& operator=(const MapWatch&) = delete;

    // Whether the watch runs (it needs the display).
    bool Watching() const { return m_display != nullptr; }

    // What the window held from its first map on, in order; empty while it
    // has not been seen mapped. A window already mapped when the watch first
    // saw it counts as not seen from its first map: nothing is returned.
    std::vector<Snapshot> FromFirstMap(unsigned long window) const;

    // The snapshots as text, for a failure's message.
    static std::string Text(const std::vector<Snapshot>& snapshots);

private:
    struct Watched
    {
        bool mapped = false;
        bool late = false;  // already mapped when first seen
        std::vector<Snapshot> snapshots;
    };

    void Run();
    void Handle(void* event);
    void StartWatching(unsigned long window);
    Snapshot Read(unsigned long window, const std::string& cause);

    ::_XDisplay* m_display;
    std::vector<std::string> m_properties;
    std::vector<unsigned long> m_atoms;
    mutable std::mutex m_mutex;
    std::map<unsigned long, Watched> m_windows;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
}  // namespace e2e
