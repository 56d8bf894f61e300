#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A small HTTP server on 127.0.0.1, on threads of its own, for tests of the
// update check. Every connection gets what the server was last told to do.
class LoopbackServer
{
public:
    // port 0: any free port.
    explicit LoopbackServer(int port = 0);
    ~LoopbackServer();

    bool Ok() const { return m_listener >= 0; }
    int Port() const { return m_port; }
    // http://127.0.0.1:port + path
    std::string Address(const std::string& path = "/soft/versions.txt") const;

    // A complete response, closed after the body.
    void Serve(const std::string& body, int status = 200);
    // Exactly these bytes, then the connection is closed.
    void ServeRaw(const std::string& bytes);
    // Reads the request, sends these bytes (perhaps none) and then nothing
    // more, holding the connection open until the client leaves.
    void StallAfter(const std::string& bytes);
    // A complete response in two parts, the second after a pause.
    void ServeSlowly(const std::string& first, const std::string& second, int pauseMs);
    // A good status line and headers, then filler bytes without end.
    void Endless(char filler);

    // Requests received in full, oldest first ("GET /path").
    std::vector<std::string> Requests() const;
    bool WaitForRequests(size_t count, int timeoutMs = 10000) const;
    // Bytes sent so far on all connections.
    size_t BytesSent() const { return m_sent; }

    static std::string Response(const std::string& body, int status = 200);

private:
    enum class Mode { RAW, STALL_AFTER, ENDLESS, SLOW };

    void AcceptLoop();
    void Handle(int fd);
    bool SendAll(int fd, const std::string& bytes);
    bool WaitUntilGone(int fd);

    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<size_t> m_sent{0};
    mutable std::mutex m_mutex;
    Mode m_mode = Mode::RAW;
    std::string m_bytes;
    char m_filler = 'x';
    std::string m_second;
    int m_pauseMs = 0;
    std::vector<std::string> m_requests;
    std::vector<std::thread> m_connections;
    std::thread m_acceptor;
};

// A TCP port on 127.0.0.1 that refuses connections: bound, never listening,
// so nothing else can take it meanwhile.
class RefusingPort
{
public:
    RefusingPort();
    ~RefusingPort();
    int Port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};
