#pragma once

#include <dlfcn.h>

// A shared library opened at run time, for what only some desktops need,
// and its functions looked up by name. Never unloaded: such libraries
// register types with GLib for good.
class LoadedLibrary
{
public:
    explicit LoadedLibrary(const char* soname)
        : m_handle(dlopen(soname, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE))
    {
    }
    ~LoadedLibrary()
    {
        if (m_handle)
            dlclose(m_handle);
    }
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    bool IsLoaded() const { return m_handle != nullptr; }

    // Null when the library or the function is missing.
    template <typename F>
    F Find(const char* name) const
    {
        return m_handle ? reinterpret_cast<F>(dlsym(m_handle, name)) : nullptr;
    }

private:
    void* m_handle;
};
