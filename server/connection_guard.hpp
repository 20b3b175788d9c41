#pragma once
// Keeps slow or piled-up clients from holding the server's workers.
//
// The HTTP library reads a request with a time-out per read, so a client that
// sends one byte just inside each time-out keeps its worker for as long as it
// likes, and every connection it accepts waits for a worker. The guard sees
// each connection as it is accepted (it stands in for accept() of this
// process, see connection_guard.cpp) and
//   - turns Nagle off on it, so a head and a body written apart leave at once;
//   - refuses it at once while `max_open` connections are already open;
//   - gives it `deadline_seconds` from its accept to be answered and closed;
//     past that its socket is shut down, which ends the worker's read.
// A handler that hangs on purpose (a stalled path) calls `exempt` with the
// request's client port, so its connection waits as long as it is told to.
// One request is served per connection, so the deadline is the request's.
#include <chrono>
#include <cstddef>

namespace server {

struct GuardLimits {
    std::size_t max_open = 128;
    double deadline_seconds = 3.0;
};

// Installs the guard for every later accept() of the process; the guard runs
// until stop_connection_guard(). Installing twice replaces the limits.
void start_connection_guard(GuardLimits limits);
void stop_connection_guard();
// The connection whose client sits at this loopback port keeps no deadline.
void exempt_connection(int client_port);

}  // namespace server
