// museum_server: the local settings server (and the publisher's web server)
// the game talks to in ./run play and in the end-to-end tests. Prints "listening on 127.0.0.1:PORT" on stdout as
// its first line once it accepts connections.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/util/codec.hpp"
#include "server/settings_server.hpp"

namespace {

const char* kUsage =
    "usage: museum_server [--port N] [--root DIR] [--base-path PATH] [--stall-seconds S]\n"
    "                     [--fault PATH=KIND[+KIND...]]... [--verbose]\n"
    "                     [--fcm-tokens FILE] [--fcm-log-bodies]\n"
    "  --port 0 (the default) picks a free port.\n"
    "  PATH is relative to the base path, e.g. 52/Date.csv.\n"
    "  KIND: 404, 500, stall, drop, empty, bom, crlf, cr, many-lines, garbage, 204.\n"
    "  The publisher's files are ads/info.json, ads/panel.json and ads/items/<file>.\n"
    "  --fcm-tokens FILE keeps the anti-addiction route's players in FILE (mode 0600,\n"
    "  outside the root), so a later server still knows them; by default in memory.\n"
    "  --fcm-log-bodies logs whole request bodies at /_control/fcm/log (for protocol\n"
    "  tests; they hold names and identity numbers), not only each request's kind.\n";

bool parse(int argc, char** argv, server::ServerOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return error = a + " needs a value", false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--port") {
            if (!value(v)) return false;
            auto n = eng::parse_int(v);
            if (!n || *n < 0 || *n > 65535) return error = "--port takes 0 to 65535", false;
            o.port = *n;
        } else if (a == "--root") {
            if (!value(v)) return false;
            o.root = v;
        } else if (a == "--base-path") {
            if (!value(o.base_path)) return false;
        } else if (a == "--stall-seconds") {
            if (!value(v)) return false;
            auto s = eng::parse_double(v);
            if (!s || *s < 0) return error = "--stall-seconds takes a number of seconds", false;
            o.stall_seconds = *s;
        } else if (a == "--fault") {
            if (!value(v)) return false;
            const auto eq = v.find('=');
            const std::string path = eq == std::string::npos ? "" : server::safe_relative(v.substr(0, eq));
            auto faults = eq == std::string::npos ? std::nullopt : server::parse_faults(v.substr(eq + 1));
            if (path.empty() || !faults) return error = "bad --fault " + v, false;
            o.faults[path] = *faults;
        } else if (a == "--fcm-tokens") {
            if (!value(v)) return false;
            o.fcm.token_file = v;
        } else if (a == "--fcm-log-bodies") {
            o.fcm.log_bodies = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else {
            return error = "unknown argument " + a, false;
        }
    }
    if (!o.fcm.token_file.empty()) {
        // Served files are anyone's to fetch; the players' tokens are not.
        std::error_code ec;
        const auto root = std::filesystem::weakly_canonical(o.root, ec);
        const auto file = std::filesystem::weakly_canonical(o.fcm.token_file, ec);
        const auto rel = file.lexically_relative(root);
        if (!rel.empty() && *rel.begin() != "..") return error = "--fcm-tokens must lie outside --root", false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    server::ServerOptions options;
    std::string error;
    // Runs before parse, so help is printed even beside arguments that parse would refuse.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
    if (!parse(argc, argv, options, error)) {
        std::fprintf(stderr, "museum_server: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    // A client that hangs up mid-answer must not end the server.
    std::signal(SIGPIPE, SIG_IGN);
    server::SettingsServer settings(options);
    // Binding comes before the message because with port 0 the real number is known only now.
    const int port = settings.bind();
    if (port < 0) {
        std::fprintf(stderr, "museum_server: cannot listen on %s:%d\n", server::SettingsServer::kHost, options.port);
        return 1;
    }
    std::printf("listening on %s:%d\n", server::SettingsServer::kHost, port);
    // Stdout into a pipe is buffered in blocks; without the flush a program waiting for this line
    // would not see it while listen() blocks.
    std::fflush(stdout);
    return settings.listen() ? 0 : 1;
}
