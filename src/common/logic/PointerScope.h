#pragma once

// Points a pointer at an object for exactly as long as the scope lasts, so
// that whoever reads the pointer meanwhile finds what is under way, and
// nothing once it is over.
template <typename T>
class PointerScope
{
public:
    PointerScope(T*& pointer, T& object) : m_pointer(pointer) { m_pointer = &object; }
    ~PointerScope() { m_pointer = nullptr; }
    PointerScope(const PointerScope&) = delete;
    PointerScope& operator=(const PointerScope&) = delete;

private:
    T*& m_pointer;
};
