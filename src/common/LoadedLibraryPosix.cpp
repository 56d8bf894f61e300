#include "common/LoadedLibrary.h"

#include <dlfcn.h>

// Kept loaded even once closed: such libraries register types with GLib for
// good.
LoadedLibrary::LoadedLibrary(const char* file)
    : m_handle(dlopen(file, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE))
{
}

LoadedLibrary::~LoadedLibrary()
{
    if (m_handle)
        dlclose(m_handle);
}

void* LoadedLibrary::Symbol(const char* name) const
{
    return m_handle ? dlsym(m_handle, name) : nullptr;
}
