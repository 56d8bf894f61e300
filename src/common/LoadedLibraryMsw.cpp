#include "common/LoadedLibrary.h"

#include <windows.h>

#include <string>

namespace
{
std::wstring Wide(const char* utf8)
{
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    if (length <= 0)
        return std::wstring();
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide.data(), length);
    wide.resize(static_cast<size_t>(length - 1));
    return wide;
}
}  // namespace

LoadedLibrary::LoadedLibrary(const char* file)
    : m_handle(LoadLibraryW(Wide(file).c_str()))
{
}

// Never unloaded, as the header promises: what was found in it may be in use
// for good.
LoadedLibrary::~LoadedLibrary() = default;

void* LoadedLibrary::Symbol(const char* name) const
{
    return m_handle ? reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(m_handle), name))
                    : nullptr;
}
