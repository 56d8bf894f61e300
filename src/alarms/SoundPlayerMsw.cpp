#include "alarms/SoundPlayer.h"

#include <windows.h>

#include <mmsystem.h>

#include <cstring>

// Windows' own sounds, by the names of its sound scheme, so the user's
// choices in the sound settings apply. PlaySound plays one sound at a time
// for the whole program: a new one ends the last.
struct SoundPlayer::Library
{
    uint32_t current = 0;
    bool looping = false;
};

namespace
{
// The alarm sound loops, as Windows' alarm notifications do, until stopped;
// the chime plays once.
const wchar_t* SchemeSound(const char* eventId, bool& loop)
{
    loop = std::strcmp(eventId, "alarm-clock-elapsed") == 0;
    if (loop)
        return L"Notification.Looping.Alarm";
    if (std::strcmp(eventId, "bell") == 0)
        return L"SystemAsterisk";
    return nullptr;
}
}  // namespace

SoundPlayer::SoundPlayer() = default;
SoundPlayer::~SoundPlayer()
{
    if (m_library && m_library->looping)
        PlaySoundW(nullptr, nullptr, 0);
}

bool SoundPlayer::Load()
{
    if (!m_library)
        m_library = std::make_unique<Library>();
    m_tried = true;
    return true;
}

// False where the scheme has no such sound: nothing then plays, not even
// the default beep.
bool SoundPlayer::Play(const char* eventId, uint32_t id)
{
    Load();
    bool loop = false;
    const wchar_t* sound = SchemeSound(eventId, loop);
    const DWORD flags = SND_ALIAS | SND_ASYNC | SND_NODEFAULT | (loop ? SND_LOOP : 0);
    if (!sound || !PlaySoundW(sound, nullptr, flags))
        return false;
    m_library->current = id;
    m_library->looping = loop;
    return true;
}

// Windows does not tell when a sound ends; a looping one plays until it is
// stopped or another takes its place.
bool SoundPlayer::Playing(uint32_t id)
{
    return m_library && m_library->looping && m_library->current == id;
}

void SoundPlayer::Stop(uint32_t id)
{
    if (!m_library || m_library->current != id)
        return;
    PlaySoundW(nullptr, nullptr, 0);
    m_library->looping = false;
}
