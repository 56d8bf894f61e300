#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>

// The test build of the program asks a fixed port: one test at a time may
// use it, across every build and run on this machine.
class PortLock
{
public:
    explicit PortLock(int port)
    {
        m_fd = open(("/tmp/glimclock-vendor-port-" + std::to_string(port) + ".lock").c_str(),
                    O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (m_fd >= 0)
            flock(m_fd, LOCK_EX);
    }
    ~PortLock()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    PortLock(const PortLock&) = delete;
    PortLock& operator=(const PortLock&) = delete;

private:
    int m_fd = -1;
};
