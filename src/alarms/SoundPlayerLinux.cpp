#include "alarms/SoundPlayer.h"

#include "common/LoadedLibrary.h"

namespace
{
// The few functions of libcanberra's C interface the clock uses.
struct ca_context;
using ContextCreate = int (*)(ca_context**);
using ContextDestroy = int (*)(ca_context*);
using ContextPlay = int (*)(ca_context*, uint32_t, ...);
using ContextCancel = int (*)(ca_context*, uint32_t);
using ContextPlaying = int (*)(ca_context*, uint32_t, int*);
using ContextChangeProps = int (*)(ca_context*, ...);
}  // namespace

struct SoundPlayer::Library
{
    LoadedLibrary lib{"libcanberra.so.0"};
    ContextCreate create = lib.Find<ContextCreate>("ca_context_create");
    ContextDestroy destroy = lib.Find<ContextDestroy>("ca_context_destroy");
    ContextPlay play = lib.Find<ContextPlay>("ca_context_play");
    ContextCancel cancel = lib.Find<ContextCancel>("ca_context_cancel");
    ContextPlaying playing = lib.Find<ContextPlaying>("ca_context_playing");
    ContextChangeProps props = lib.Find<ContextChangeProps>("ca_context_change_props");
    ca_context* context = nullptr;

    ~Library()
    {
        if (context)
            destroy(context);
    }
};

SoundPlayer::SoundPlayer() = default;
SoundPlayer::~SoundPlayer() = default;

bool SoundPlayer::Load()
{
    if (m_tried)
        return m_library != nullptr;
    m_tried = true;
    auto library = std::make_unique<Library>();
    if (!library->create || !library->destroy || !library->play || !library->cancel ||
        !library->playing || !library->props || library->create(&library->context) != 0)
        return false;
    // Named for the sound server's list of streams and its per-program volume.
    library->props(library->context, "application.name", "GlimClock", "application.id",
                   "glimclock", static_cast<const char*>(nullptr));
    m_library = std::move(library);
    return true;
}

bool SoundPlayer::Play(const char* eventId, uint32_t id)
{
    if (!Load())
        return false;
    // Not cached: a sound repeated for a minute is read again each time,
    // which costs little, and the sample cache would keep it in the server.
    return m_library->play(m_library->context, id, "event.id", eventId, "media.role", "event",
                           "canberra.cache-control", "never",
                           static_cast<const char*>(nullptr)) == 0;
}

bool SoundPlayer::Playing(uint32_t id)
{
    int playing = 0;
    return m_library && m_library->playing(m_library->context, id, &playing) == 0 && playing;
}

void SoundPlayer::Stop(uint32_t id)
{
    if (m_library)
        m_library->cancel(m_library->context, id);
}
