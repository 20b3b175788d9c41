#pragma once
// Runs the built museum_server binary for a test: on a free loopback port,
// serving the sample files, stopped (SIGTERM) when the object goes.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

namespace server_test {

class ServerProcess {
public:
    // Extra arguments follow --port 0 --root <sample files>.
    explicit ServerProcess(std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {std::string(MUSEUM_BINARY_DIR) + "/museum_server", "--port", "0", "--root",
                                         std::string(MUSEUM_SOURCE_DIR) + "/server/files"};
        args.insert(args.end(), extra.begin(), extra.end());
        int out[2];
        if (::pipe(out) != 0) throw std::runtime_error("pipe failed");
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        m_out = out[0];
        m_port = read_port();
    }
    ~ServerProcess() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            int status = 0;
            ::waitpid(m_pid, &status, 0);
        }
        if (m_out >= 0) ::close(m_out);
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // -1 when the server did not say where it listens.
    int port() const { return m_port; }
    // The settings base address, as the game's setting takes it.
    std::string base() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }
    const std::string& first_line() const { return m_line; }

private:
    int read_port() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until) {
            pollfd p{m_out, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            char c = 0;
            if (::read(m_out, &c, 1) != 1) break;
            if (c == '\n') {
                const std::string prefix = "listening on 127.0.0.1:";
                if (m_line.rfind(prefix, 0) != 0) return -1;
                return std::stoi(m_line.substr(prefix.size()));
            }
            m_line += c;
        }
        return -1;
    }

    pid_t m_pid = -1;
    int m_out = -1;
    int m_port = -1;
    std::string m_line;
};

}  // namespace server_test
