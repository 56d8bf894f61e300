// Loads the preferences from arbitrary file contents, through the same store
// and file the program uses at start-up, and checks that whatever comes back
// is usable by the window.
#include "common/logic/ClockSettings.h"
#include "common/logic/PreferenceValues.h"
#include "app/PreferencesFile.h"

#include <wx/convauto.h>
#include <wx/fileconf.h>
#include <wx/init.h>
#include <wx/log.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{
std::string ConfigPath()
{
    static const std::string path = PreferencesFile::Here("GlimClock").file;
    return path;
}

void Require(bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf(stderr, "unusable value loaded: %s\n", what);
    std::abort();
}

bool Coordinate(int v)
{
    return v == -1 || (v >= -PreferenceValues::kLimit && v <= PreferenceValues::kLimit);
}

bool Extent(int v)
{
    return v >= 0 && v <= PreferenceValues::kLimit;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A HOME of our own, so the store finds its file where the program would.
    static char home[] = "/tmp/glimfuzz.XXXXXX";
    if (!mkdtemp(home))
        std::abort();
    setenv("HOME", home, 1);
    unsetenv("XDG_CONFIG_HOME");
    mkdir((std::string(home) + "/.config").c_str(), 0700);
    mkdir((std::string(home) + "/.config/GlimClock").c_str(), 0700);

    static wxInitializer toolkit;
    if (!toolkit.IsOk())
        std::abort();
    // As in the program: no assertion reports, UTF-8 when the text is not
    // marked otherwise.
    wxSetAssertHandler(nullptr);
    wxConvAuto::SetFallbackEncoding(wxFONTENCODING_UTF8);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FILE* file = std::fopen(ConfigPath().c_str(), "wb");
    if (!file)
        std::abort();
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    wxLogNull quiet;
    const std::unique_ptr<wxFileConfig> store = PreferencesFile::Open(
        "GlimClock", "Korvel Software", PreferencesFile::ReadFrom(PreferencesFile::Here("GlimClock")));
    if (!store)
        std::abort();
    ClockSettings settings{true, FRAME_STANDARD, DATE_MDY};
    const PreferencesFile::Place place = PreferencesFile::Read(*store, settings);

    Require(settings.frameStyle >= FRAME_MOVABLE && settings.frameStyle <= FRAME_NONE,
            "frame style");
    Require(settings.dateFormat >= DATE_DMY && settings.dateFormat <= DATE_YMD, "date order");
    Require(Coordinate(place.left) && Coordinate(place.top), "coordinate");
    Require(Extent(place.width) && Extent(place.height), "size");
    return 0;
}
