#pragma once
// The local stand-in for the developer's settings server: serves the files of
// a folder on loopback only, under a base path (files/52/Date.csv answers
// /52/Date.csv with the base "/"). Query strings such as the cache-buster are
// accepted and ignored.
//
// Per path (relative to the base, e.g. "52/Date.csv") it can be told to fail:
// see fault.hpp. Faults are set at start or through the control endpoints,
// which answer on loopback like everything else:
//   POST /_control/fault   form fields path=<relative path>, faults=<kinds joined by +> ("" clears)
//   POST /_control/reset   forgets every fault and the request log
//   GET  /_control/log     every file request so far, one "GET <path>?<query>" a line
// and the anti-addiction stand-in's route and knobs (fcm_server.hpp).
//
// It also stands in for the publisher's web server: GET /ads/ answers the ad
// info (ads/info.json) or, with v=2, the recommendation panel
// (ads/panel.json), and /ads/items/<file> the items' pictures. In those JSON
// files "{host}" stands for this server's own address. Their faults are set
// on the paths "ads/info.json", "ads/panel.json" and "ads/items/<file>".
//
// httplib answers on its own worker threads, so the fault table and the log
// are guarded by a mutex.
#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <httplib.h>

#include "server/fault.hpp"
#include "server/fcm_server.hpp"
#include "server/paths.hpp"

namespace server {

struct ServerOptions {
    int port = 0;  // 0: any free port
    std::filesystem::path root = "server/files";
    std::string base_path = "/";
    double stall_seconds = 120;  // longer than any client time-out of the game
    bool verbose = false;
    std::map<std::string, std::set<Fault>> faults;
    FcmOptions fcm;
};

class SettingsServer {
public:
    static constexpr const char* kHost = "127.0.0.1";
    static constexpr std::size_t kMaxBodyBytes = 64 * 1024;
    static constexpr std::size_t kMaxHeaders = 100;
    static constexpr int kReadTimeoutMs = 500;
    static constexpr std::size_t kWorkers = 64;
    static constexpr int kMaxStalled = 16;
    // Slow clients: at most this many connections open at once (the oldest
    // gives way), each answered within this many seconds or cut.
    static constexpr std::size_t kMaxOpenConnections = 128;
    static constexpr double kRequestDeadlineSeconds = 2.0;

    explicit SettingsServer(ServerOptions options);
    ~SettingsServer();
    SettingsServer(const SettingsServer&) = delete;
    SettingsServer& operator=(const SettingsServer&) = delete;

    // Binds the loopback port; returns it, or -1 when it cannot be bound.
    int bind();
    // Serves until stop(); false when serving failed.
    bool listen();
    void stop();

    void set_faults(const std::string& path, std::set<Fault> faults);
    void reset();
    std::vector<std::string> request_log() const;

private:
    void serve_file(const httplib::Request& req, httplib::Response& res, const std::string& relative);
    void serve_ads(const httplib::Request& req, httplib::Response& res);
    std::set<Fault> faults_for(const std::string& relative) const;
    void stall(const httplib::Request& req);
    bool inside_root(const std::string& relative) const;

    ServerOptions m_options;
    httplib::Server m_http;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_stalled{0};
    mutable std::mutex m_mutex;
    std::map<std::string, std::set<Fault>> m_faults;
    std::vector<std::string> m_log;
    FcmServer m_fcm{m_stopping, m_options.fcm};
};

}  // namespace server
