#pragma once

#include <cstdint>
#include <memory>

class LoadedLibrary;

// Sounds of the desktop's sound theme, played by event name
// ("alarm-clock-elapsed", "bell") through the desktop's sound library, so
// the user's theme, volume and mute apply. Nothing is loaded before the
// first sound; without the library or a sound server nothing plays and
// nothing fails.
class SoundPlayer
{
public:
    SoundPlayer();
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Starts the event's sound under the caller's number; false when it
    // cannot be played.
    bool Play(const char* eventId, uint32_t id);
    // Whether the sound under that number still plays.
    bool Playing(uint32_t id);
    void Stop(uint32_t id);

private:
    struct Library;
    bool Load();

    std::unique_ptr<Library> m_library;
    bool m_tried = false;
};
