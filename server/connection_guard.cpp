#include "server/connection_guard.hpp"

#include <dlfcn.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace server {

namespace {

using Clock = std::chrono::steady_clock;

struct Connection {
    int fd;
    ino_t inode;  // tells this socket from a later one given the same number
    int client_port;
    Clock::time_point accepted;
    bool exempt = false;
};

struct Guard {
    std::mutex mutex;
    std::condition_variable wake;
    GuardLimits limits;
    bool running = false;
    std::vector<Connection> open;  // oldest first
    std::thread sweeper;
};

Guard& guard() {
    static Guard g;
    return g;
}

bool still_open(const Connection& c) {
    struct stat st{};
    return ::fstat(c.fd, &st) == 0 && S_ISSOCK(st.st_mode) && st.st_ino == c.inode;
}

// Shutting a socket down (not closing it) ends the worker's blocked read; the
// worker then closes it as after any failed read, so the number stays its own.
void cut(const Connection& c) { ::shutdown(c.fd, SHUT_RDWR); }

void sweep_locked(Guard& g, Clock::time_point now) {
    const auto deadline = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(g.limits.deadline_seconds));
    std::erase_if(g.open, [&](const Connection& c) {
        if (!still_open(c)) return true;
        if (c.exempt || now - c.accepted < deadline) return false;
        cut(c);
        return true;
    });
}

int port_of(const sockaddr_storage& peer) {
    if (peer.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(peer).sin_port);
    if (peer.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(peer).sin6_port);
    return -1;
}

void admit(int fd, const sockaddr_storage& peer) {
    Guard& g = guard();
    std::lock_guard lock(g.mutex);
    if (!g.running) return;
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    struct stat st{};
    if (::fstat(fd, &st) != 0) return;
    sweep_locked(g, Clock::now());
    // Full: the oldest connection still open gives way, so a newcomer is never
    // refused while slow clients hold every place.
    while (g.open.size() >= g.limits.max_open) {
        auto oldest = std::find_if(g.open.begin(), g.open.end(), [](const Connection& c) { return !c.exempt; });
        if (oldest == g.open.end()) break;
        cut(*oldest);
        g.open.erase(oldest);
    }
    g.open.push_back({fd, st.st_ino, port_of(peer), Clock::now()});
}

using AcceptFn = int (*)(int, sockaddr*, socklen_t*);

AcceptFn next_accept() {
    static const AcceptFn fn = reinterpret_cast<AcceptFn>(::dlsym(RTLD_NEXT, "accept"));
    return fn;
}

}  // namespace

void start_connection_guard(GuardLimits limits) {
    Guard& g = guard();
    std::unique_lock lock(g.mutex);
    g.limits = limits;
    if (g.running) return;
    g.running = true;
    g.sweeper = std::thread([&g] {
        std::unique_lock lock(g.mutex);
        while (g.running) {
            sweep_locked(g, Clock::now());
            g.wake.wait_for(lock, std::chrono::milliseconds(50));
        }
        g.open.clear();
    });
}

void stop_connection_guard() {
    Guard& g = guard();
    {
        std::lock_guard lock(g.mutex);
        if (!g.running) return;
        g.running = false;
    }
    g.wake.notify_all();
    g.sweeper.join();
}

void exempt_connection(int client_port) {
    Guard& g = guard();
    std::lock_guard lock(g.mutex);
    for (Connection& c : g.open)
        if (c.client_port == client_port) c.exempt = true;
}

}  // namespace server

// The HTTP library accepts its connections through accept() and offers no
// hook of its own at that point, so this program's accept() is the guard's
// door: it asks the C library's accept, then admits the new socket.
extern "C" int accept(int fd, sockaddr* addr, socklen_t* len) {
    sockaddr_storage peer{};
    socklen_t peer_len = sizeof peer;
    const int s = server::next_accept()(fd, reinterpret_cast<sockaddr*>(&peer), &peer_len);
    if (s < 0) return s;
    server::admit(s, peer);
    if (addr && len) {
        std::memcpy(addr, &peer, std::min<socklen_t>(*len, peer_len));
        *len = peer_len;
    }
    return s;
}
