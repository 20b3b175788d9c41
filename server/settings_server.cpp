#include "server/settings_server.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/util/codec.hpp"
#include "server/connection_guard.hpp"

namespace server {

namespace {

// Gives the base a slash at both ends: "" becomes "/", "game" becomes "/game/". The first step
// also makes the string non-empty, which back() needs.
std::string normalized_base(std::string base) {
    if (base.empty() || base.front() != '/') base.insert(base.begin(), '/');
    if (base.back() != '/') base += '/';
    return base;
}

// httplib reads route patterns as regular expressions, so a base such as "/v1.0/" has to become
// "/v1\.0/" or its dot would match any character.
std::string regex_escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (std::string_view(".^$|()[]{}*+?\\").find(c) != std::string_view::npos) out += '\\';
        out += c;
    }
    return out;
}

// Regular files only: opening a FIFO or a device would wait on it (a FIFO
// until someone writes to it), holding a worker for good. The open itself
// never waits, and what it opened is checked before it is read.
std::optional<std::string> read_file(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st{};
    std::optional<std::string> text;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        text.emplace();
        char buf[16384];
        ssize_t n;
        while ((n = ::read(fd, buf, sizeof buf)) > 0) text->append(buf, static_cast<std::size_t>(n));
        if (n < 0) text.reset();
    }
    ::close(fd);
    return text;
}

// The publisher's files name their pictures by this server's own address.
std::string with_host(std::string text, const std::string& host) {
    const std::string mark = "{host}";
    // The search goes on behind the inserted text, so a host that itself contains "{host}" cannot
    // make the loop endless.
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + host.size()))
        text.replace(at, mark.size(), host);
    return text;
}

}  // namespace

SettingsServer::SettingsServer(ServerOptions options) : m_options(std::move(options)), m_faults(m_options.faults) {
    const std::string base = normalized_base(m_options.base_path);
    // A misbehaving client costs one worker for a short while, never the
    // server: bodies and header counts are capped, slow reads time out, and
    // the pool is a fixed size (not one worker a core) kept well above what
    // stalled answers may hold.
    m_http.set_payload_max_length(kMaxBodyBytes);
    m_http.set_read_timeout(std::chrono::milliseconds(kReadTimeoutMs));
    m_http.set_write_timeout(std::chrono::seconds(5));
    m_http.set_keep_alive_timeout(2);
    // One request a connection, so the guard's deadline for a connection is
    // the deadline of its request (connection_guard.hpp).
    m_http.set_keep_alive_max_count(1);
    m_http.set_tcp_nodelay(true);
    m_http.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    m_http.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        if (req.headers.size() <= kMaxHeaders) return httplib::Server::HandlerResponse::Unhandled;
        res.status = 431;
        return httplib::Server::HandlerResponse::Handled;
    });
    m_http.Post("/_control/fault", [this](const httplib::Request& req, httplib::Response& res) {
        if (!FcmServer::loopback_host(req.get_header_value("Host"))) {
            res.status = 403;
            return;
        }
        const std::string path = safe_relative(req.get_param_value("path"));
        auto faults = parse_faults(req.get_param_value("faults"));
        if (path.empty() || !faults) {
            res.status = 400;
            res.set_content("expected path=<relative path> and faults=<kinds joined by +>\n", "text/plain");
            return;
        }
        set_faults(path, *faults);
        res.set_content("ok\n", "text/plain");
    });
    m_fcm.install(m_http);
    m_http.Post("/_control/reset", [this](const httplib::Request& req, httplib::Response& res) {
        if (!FcmServer::loopback_host(req.get_header_value("Host"))) {
            res.status = 403;
            return;
        }
        reset();
        res.set_content("ok\n", "text/plain");
    });
    m_http.Get("/_control/log", [this](const httplib::Request& req, httplib::Response& res) {
        if (!FcmServer::loopback_host(req.get_header_value("Host"))) {
            res.status = 403;
            return;
        }
        std::string text;
        for (const auto& line : request_log()) text += line + "\n";
        res.set_content(text, "text/plain");
    });
    m_http.Get("/ads/", [this](const httplib::Request& req, httplib::Response& res) { serve_ads(req, res); });
    m_http.Get("/ads/items/(.+)", [this](const httplib::Request& req, httplib::Response& res) {
        serve_file(req, res, "ads/items/" + std::string(req.matches[1]));
    });
    // Last: routes match in the order they are added, and the base may be "/".
    m_http.Get(regex_escape(base) + "(.+)", [this](const httplib::Request& req, httplib::Response& res) {
        serve_file(req, res, req.matches[1]);
    });
}

SettingsServer::~SettingsServer() { stop(); }

// With port 0 the return value is the port the system picked, not the one in the options.
int SettingsServer::bind() {
    if (m_options.port == 0) return m_http.bind_to_any_port(kHost);
    return m_http.bind_to_port(kHost, m_options.port) ? m_options.port : -1;
}

bool SettingsServer::listen() {
    start_connection_guard(GuardLimits{kMaxOpenConnections, kRequestDeadlineSeconds});
    const bool served = m_http.listen_after_bind();
    stop_connection_guard();
    return served;
}

// The flag goes first so that workers waiting in stall() leave their loop; listen() can return
// only once the pool's workers have finished.
void SettingsServer::stop() {
    m_stopping = true;
    m_http.stop();
}

// Replaces the whole set for the path, it does not add to it. The path is used as the key
// unchanged, so it must already have the form safe_relative gives, or serve_file will not find it.
void SettingsServer::set_faults(const std::string& path, std::set<Fault> faults) {
    std::lock_guard lock(m_mutex);
    if (faults.empty())
        m_faults.erase(path);
    else
        m_faults[path] = std::move(faults);
}

void SettingsServer::reset() {
    std::lock_guard lock(m_mutex);
    m_faults.clear();
    m_log.clear();
    // Called with m_mutex held, which is not recursive: nothing reached from here may call back
    // into a method that locks it.
    m_fcm.reset();
}

std::vector<std::string> SettingsServer::request_log() const {
    std::lock_guard lock(m_mutex);
    return m_log;
}

// Returns a copy, so one request keeps the same faults to its end even if a control request
// changes the table meanwhile.
std::set<Fault> SettingsServer::faults_for(const std::string& relative) const {
    std::lock_guard lock(m_mutex);
    auto it = m_faults.find(relative);
    return it == m_faults.end() ? std::set<Fault>{} : it->second;
}

void SettingsServer::stall(const httplib::Request& req) {
    // Only so many answers hang at once; past that a stalled path fails at
    // once, so the workers normal requests need stay free.
    if (m_stalled.fetch_add(1) >= kMaxStalled) {
        m_stalled.fetch_sub(1);
        return;
    }
    // Hanging is this answer's job: the request deadline does not cut it.
    exempt_connection(req.remote_port);
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(m_options.stall_seconds);
    while (!m_stopping && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    m_stalled.fetch_sub(1);
}

void SettingsServer::serve_file(const httplib::Request& req, httplib::Response& res, const std::string& path) {
    std::string query;
    for (const auto& [key, value] : req.params) query += (query.empty() ? "" : "&") + key + "=" + value;
    const std::string line = "GET " + req.path + (query.empty() ? "" : "?" + query);
    {
        std::lock_guard lock(m_mutex);
        m_log.push_back(line);
    }
    if (m_options.verbose) std::fprintf(stderr, "museum_server: %s\n", line.c_str());

    const std::string relative = safe_relative(path);
    const std::set<Fault> faults = faults_for(relative);
    if (faults.count(Fault::Stall)) {
        stall(req);
        res.status = 504;
        return;
    }
    if (faults.count(Fault::NotFound) || relative.empty()) {
        res.status = 404;
        return;
    }
    if (faults.count(Fault::ServerError)) {
        res.status = 500;
        res.set_content("server error\n", "text/plain");
        return;
    }
    if (!inside_root(relative)) {
        res.status = 404;
        return;
    }
    auto body = read_file(m_options.root / relative);
    if (!body) {
        res.status = 404;
        return;
    }
    if (faults.count(Fault::NoContent)) {
        res.status = 204;
        return;
    }
    if (faults.count(Fault::Garbage)) {
        res.set_content("<html><body>Service temporarily unavailable</body></html>\n", "text/html; charset=utf-8");
        return;
    }
    const char* type = content_type_for(relative);
    if (eng::starts_with(relative, "ads/") && eng::ends_with(relative, ".json"))
        *body = with_host(std::move(*body), "http://" + req.get_header_value("Host"));
    std::string sent = faults.count(Fault::Empty) ? std::string() : apply_text_faults(faults, std::move(*body));
    if (faults.count(Fault::Drop)) {
        // The length promises the whole body; half of it arrives, then the line goes dead.
        auto shared = std::make_shared<std::string>(std::move(sent));
        res.set_content_provider(shared->size() + 1, type, [shared](std::size_t, std::size_t, httplib::DataSink& sink) {
            sink.write(shared->data(), shared->size() / 2);
            return false;
        });
        return;
    }
    res.set_content(sent, type);
}

// Links are followed only while they stay inside the served folder: a link
// to elsewhere on the machine serves nothing.
bool SettingsServer::inside_root(const std::string& relative) const {
    // canonical needs an existing root, while weakly_canonical accepts a missing target, which
    // then fails in read_file. With the root /srv/files, a link to /etc/hosts resolves to
    // "../../etc/hosts" and is refused.
    std::error_code ec;
    const auto root = std::filesystem::canonical(m_options.root, ec);
    if (ec) return false;
    const auto target = std::filesystem::weakly_canonical(root / relative, ec);
    if (ec) return false;
    const auto rel = target.lexically_relative(root);
    return !rel.empty() && !eng::starts_with(rel.generic_string(), "..");
}

void SettingsServer::serve_ads(const httplib::Request& req, httplib::Response& res) {
    // The panel asks with v=2; the ad facade's ad info without v.
    serve_file(req, res, req.get_param_value("v") == "2" ? "ads/panel.json" : "ads/info.json");
}

}  // namespace server
