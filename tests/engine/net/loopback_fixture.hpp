#pragma once
// Helpers for the tests that talk to a real server on 127.0.0.1: the server
// runs on a thread of the test, the client is polled like the engine does.
#include <httplib.h>

#include <string>
#include <string_view>
#include <thread>

#include "engine/net/http.hpp"

namespace net_test {

// Listens on a free loopback port until destroyed. Destroy every client of it
// first, so no kept-alive connection holds the server's threads.
class LoopbackServer {
public:
    LoopbackServer(httplib::Server& server, std::string scheme);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string url(std::string_view path) const;
    int port() const { return m_port; }

private:
    httplib::Server& m_server;
    std::string m_scheme;
    int m_port = -1;
    std::thread m_thread;
};

// A loopback port that is bound but never listens, so connecting is refused.
class ClosedPort {
public:
    ClosedPort();
    ~ClosedPort();
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;
    int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = -1;
};

// A loopback port that listens but never accepts: a client that connected
// waits in its queue, so a test can tell whether anything reached it.
class ListeningPort {
public:
    ListeningPort();
    ~ListeningPort();
    ListeningPort(const ListeningPort&) = delete;
    ListeningPort& operator=(const ListeningPort&) = delete;
    int port() const { return m_port; }
    bool was_reached() const;

private:
    int m_fd = -1;
    int m_port = -1;
};

// A self-signed certificate for CN=localhost, IP 127.0.0.1, with its key,
// written as PEM files into a fresh temporary folder that dies with it.
class SelfSignedCert {
public:
    // A certificate that is its own authority, for the given subject names.
    explicit SelfSignedCert(const std::string& alt_names = "IP:127.0.0.1,DNS:localhost");
    ~SelfSignedCert();
    SelfSignedCert(const SelfSignedCert&) = delete;
    SelfSignedCert& operator=(const SelfSignedCert&) = delete;
    const std::string& cert_path() const { return m_cert_path; }
    const std::string& key_path() const { return m_key_path; }

private:
    std::string m_dir;
    std::string m_cert_path;
    std::string m_key_path;
};

// Polls once a millisecond with real seconds until the request ends or
// limit_s of wall-clock time pass; returns the seconds it took.
double drive(eng::Http& http, const eng::HttpHandle& request, double limit_s = 10.0);

}  // namespace net_test
