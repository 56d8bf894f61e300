#pragma once

#include <sys/types.h>

#include <string>

namespace e2e
{
// A program started in the session through the shell and stopped, with
// everything it started, when this object goes. Start it with "exec" to
// signal the program itself.
class Background
{
public:
    explicit Background(const std::string& command);
    ~Background();
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;

    void Signal(int signal);

private:
    pid_t m_pid = -1;
};
}  // namespace e2e
