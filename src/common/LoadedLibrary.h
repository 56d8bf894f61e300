#pragma once

// A shared library opened at run time, for what only some desktops need,
// and its functions looked up by name. Never unloaded.
class LoadedLibrary
{
public:
    // `file`: a name the system's loader searches for, or a path.
    explicit LoadedLibrary(const char* file);
    ~LoadedLibrary();
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    bool IsLoaded() const { return m_handle != nullptr; }

    // Null when the library or the function is missing.
    template <typename F>
    F Find(const char* name) const
    {
        return reinterpret_cast<F>(Symbol(name));
    }

private:
    void* Symbol(const char* name) const;

    void* m_handle;
};
