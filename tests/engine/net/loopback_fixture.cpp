#include "loopback_fixture.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace net_test {

// The server is kept by reference and must outlive this object. Binding happens before the thread
// starts, so the port is known and url() works as soon as the constructor returns.
LoopbackServer::LoopbackServer(httplib::Server& server, std::string scheme)
    : m_server(server), m_scheme(std::move(scheme)) {
    m_port = m_server.bind_to_any_port("127.0.0.1");
    if (m_port < 0) throw std::runtime_error("cannot bind a loopback port");
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    // stop() does nothing until the accept loop runs, so wait for it.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!m_server.is_running() && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

LoopbackServer::~LoopbackServer() {
    // stop() makes listen_after_bind() return, which ends the thread; joining first would wait
    // forever.
    m_server.stop();
    m_thread.join();
}

std::string LoopbackServer::url(std::string_view path) const {
    return m_scheme + "://127.0.0.1:" + std::to_string(m_port) + std::string(path);
}

namespace {

// A socket bound to a free loopback port; its port number in `port`.
int bind_loopback(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        if (fd >= 0) ::close(fd);
        throw std::runtime_error("cannot bind a loopback port");
    }
    port = ntohs(addr.sin_port);
    return fd;
}

}  // namespace

ClosedPort::ClosedPort() { m_fd = bind_loopback(m_port); }

ClosedPort::~ClosedPort() {
    if (m_fd >= 0) ::close(m_fd);
}

ListeningPort::ListeningPort() {
    m_fd = bind_loopback(m_port);
    if (::listen(m_fd, 8) != 0) {
        ::close(m_fd);
        throw std::runtime_error("cannot listen on a loopback port");
    }
}

ListeningPort::~ListeningPort() { ::close(m_fd); }

bool ListeningPort::was_reached() const {
    pollfd p{m_fd, POLLIN, 0};
    return ::poll(&p, 1, 0) == 1 && (p.revents & POLLIN);
}

namespace {

void add_extension(X509* cert, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // Issuer and subject are the same certificate, as it signs itself.
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) throw std::runtime_error("bad certificate extension");
    X509_add_ext(cert, ext, -1);
    // X509_add_ext() stores a copy, so this one still has to be freed here.
    X509_EXTENSION_free(ext);
}

template <class Write>
void write_pem(const std::string& path, Write write) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) throw std::runtime_error("cannot write " + path);
    const bool ok = write(file);
    // Closed before the result is looked at, so a failed write does not leave the file open.
    std::fclose(file);
    if (!ok) throw std::runtime_error("cannot write " + path);
}

}  // namespace

SelfSignedCert::SelfSignedCert(const std::string& alt_names) {
    namespace fs = std::filesystem;
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    m_dir = (fs::temp_directory_path() /
             ("museum_net_" + std::to_string(::getpid()) + "_" + std::to_string(stamp)))
                .string();
    fs::create_directories(m_dir);
    m_cert_path = m_dir + "/cert.pem";
    m_key_path = m_dir + "/key.pem";

    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    if (!key || !cert) throw std::runtime_error("cannot make a key");
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    add_extension(cert, NID_basic_constraints, "critical,CA:TRUE");
    add_extension(cert, NID_subject_alt_name, alt_names.c_str());
    X509_sign(cert, key, EVP_sha256());

    write_pem(m_cert_path, [&](FILE* f) { return PEM_write_X509(f, cert) == 1; });
    write_pem(m_key_path, [&](FILE* f) {
        return PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    });
    X509_free(cert);
    EVP_PKEY_free(key);
}

SelfSignedCert::~SelfSignedCert() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_dir, ignored);
}

double drive(eng::Http& http, const eng::HttpHandle& request, double limit_s) {
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    auto seconds = [&] { return std::chrono::duration<double>(clock::now() - start).count(); };
    while (!request->done() && seconds() < limit_s) {
        // Poll times count from the start of this call, so they begin near 0 again each time
        // drive() is used.
        http.poll(seconds());
        if (!request->done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return seconds();
}

}  // namespace net_test
