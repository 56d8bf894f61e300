/*
 * Answers HTTP requests on the loopback interface in whatever way a test has chosen, over plain
 * POSIX sockets. One thread accepts connections and starts another for each, which reads the
 * request, records it, copies the reply settings under m_mutex and then plays the reply out. The
 * setters change those settings under the same mutex, so a change reaches requests completed
 * afterwards, not replies under way. Socket waits are short polls that come back to m_stop, which
 * lets the destructor end the threads before it joins them.
 */
#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace
{
const int kPollMs = 50;

// Returns a descriptor the caller must close, or -1 with nothing left open. Port 0 lets the kernel
// choose, so the real number has to be read back with PortOf.
int BoundSocket(int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    const int one = 1;
    // Lets a fixed port be bound again while connections of an earlier server on it are still in
    // TIME_WAIT.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
    {
        close(fd);
        return -1;
    }
    return fd;
}

int PortOf(int fd)
{
    sockaddr_in addr{};
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    return ntohs(addr.sin_port);
}

const char* Reason(int status)
{
    switch (status)
    {
        case 200: return "OK";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}
}  // namespace

LoopbackServer::LoopbackServer(int port)
{
    m_listener = BoundSocket(port);
    if (m_listener < 0)
        return;
    if (listen(m_listener, 16) != 0)
    {
        close(m_listener);
        m_listener = -1;
        return;
    }
    m_port = PortOf(m_listener);
    // Started last, since the loop uses m_listener at once. After a failed bind or listen there is
    // no thread, which is why the destructor asks joinable().
    m_acceptor = std::thread([this] { AcceptLoop(); });
}

// The order matters: the acceptor is joined first, so m_connections can no longer grow while it is
// walked without the lock. The listener is closed last because the acceptor polls it.
LoopbackServer::~LoopbackServer()
{
    m_stop = true;
    if (m_acceptor.joinable())
        m_acceptor.join();
    for (std::thread& t : m_connections)
        t.join();
    if (m_listener >= 0)
        close(m_listener);
}

std::string LoopbackServer::Address(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

std::string LoopbackServer::Response(const std::string& body, int status)
{
    return "HTTP/1.0 " + std::to_string(status) + " " + Reason(status) +
           "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
}

void LoopbackServer::Serve(const std::string& body, int status)
{
    ServeRaw(Response(body, status));
}

void LoopbackServer::ServeRaw(const std::string& bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mode = Mode::RAW;
    m_bytes = bytes;
}

void LoopbackServer::StallAfter(const std::string& bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mode = Mode::STALL_AFTER;
    m_bytes = bytes;
}

void LoopbackServer::ServeSlowly(const std::string& first, const std::string& second, int pauseMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mode = Mode::SLOW;
    m_bytes = first;
    m_second = second;
    m_pauseMs = pauseMs;
}

void LoopbackServer::Endless(char filler)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mode = Mode::ENDLESS;
    m_bytes = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n";
    m_filler = filler;
}

std::vector<std::string> LoopbackServer::Requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

// True once at least count requests are recorded. The count is looked at before the clock, so
// requests already there succeed even with a timeout of 0.
bool LoopbackServer::WaitForRequests(size_t count, int timeoutMs) const
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Requests().size() < count)
    {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

void LoopbackServer::AcceptLoop()
{
    while (!m_stop)
    {
        pollfd p{m_listener, POLLIN, 0};
        // A timeout and an error are treated alike: back to the loop condition, so m_stop is seen
        // within about kPollMs.
        if (poll(&p, 1, kPollMs) <= 0)
            continue;
        const int fd = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        std::lock_guard<std::mutex> lock(m_mutex);
        // The thread owns fd and closes it whichever way Handle returns. Handle takes m_mutex
        // itself and so may wait briefly until this lock is released.
        m_connections.emplace_back([this, fd] {
            Handle(fd);
            close(fd);
        });
    }
}

void LoopbackServer::Handle(int fd)
{
    // The request: up to the blank line after its headers.
    std::string request;
    char buf[4096];
    while (!m_stop && request.find("\r\n\r\n") == std::string::npos && request.size() < 65536)
    {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, kPollMs) <= 0)
            continue;
        const ssize_t n = recv(fd, buf, sizeof buf, 0);
        // A client that leaves before its blank line gets no reply and is not recorded.
        if (n <= 0)
            return;
        request.append(buf, static_cast<size_t>(n));
    }
    if (m_stop)
        return;

    Mode mode;
    std::string bytes;
    char filler;
    std::string second;
    int pauseMs;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const size_t lineEnd = request.find("\r\n");
        const std::string line = request.substr(0, lineEnd);
        // Cuts the protocol off at the last space: "GET /a HTTP/1.1" is kept as "GET /a". This
        // happens before the first byte is sent, so a client holding a reply can already be found
        // in Requests().
        m_requests.push_back(line.substr(0, line.rfind(' ')));
        mode = m_mode;
        bytes = m_bytes;
        filler = m_filler;
        second = m_second;
        pauseMs = m_pauseMs;
    }
    if (!SendAll(fd, bytes))
        return;
    switch (mode)
    {
        case Mode::RAW:
            // Ends the sending side only, which the client reads as the end of the reply. Closing
            // at once with unread input could reset the connection and lose bytes still on their
            // way.
            shutdown(fd, SHUT_WR);
            WaitUntilGone(fd);
            break;
        case Mode::STALL_AFTER:
            WaitUntilGone(fd);
            break;
        case Mode::SLOW:
            std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
            if (SendAll(fd, second))
            {
                shutdown(fd, SHUT_WR);
                WaitUntilGone(fd);
            }
            break;
        case Mode::ENDLESS:
        {
            const std::string chunk(16384, filler);
            // Ends only when SendAll fails, because the client has gone or the server is stopping.
            while (SendAll(fd, chunk))
            {
            }
            break;
        }
    }
}

// Repeats send until everything is out, as one call may take only part of the bytes. False means
// the client has gone, sending failed or the server is stopping.
bool LoopbackServer::SendAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size())
    {
        if (m_stop)
            return false;
        pollfd p{fd, POLLOUT, 0};
        if (poll(&p, 1, kPollMs) <= 0)
            continue;
        if (p.revents & (POLLERR | POLLHUP))
            return false;
        // MSG_NOSIGNAL turns writing to a closed connection into an error return; otherwise
        // SIGPIPE could end the whole test process.
        const ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
        m_sent += static_cast<size_t>(n);
    }
    return true;
}

// Until the client closes its end (or the server stops); what it still
// sends is dropped.
bool LoopbackServer::WaitUntilGone(int fd)
{
    char buf[1024];
    while (!m_stop)
    {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, kPollMs) <= 0)
            continue;
        if (recv(fd, buf, sizeof buf, 0) <= 0)
            return true;
    }
    return false;
}

RefusingPort::RefusingPort()
{
    m_fd = BoundSocket(0);
    if (m_fd >= 0)
        m_port = PortOf(m_fd);
}

RefusingPort::~RefusingPort()
{
    if (m_fd >= 0)
        close(m_fd);
}
