#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/server_process.hpp"
#include "server/settings_server.hpp"

namespace {

using server_test::ServerProcess;

// Keep-alive is off, so each request opens its own connection and holds none afterwards. The read
// timeout decides how long a stalled answer is waited for.
httplib::Client client_for(const ServerProcess& s, int read_timeout_s = 5) {
    httplib::Client c("127.0.0.1", s.port());
    c.set_read_timeout(read_timeout_s, 0);
    c.set_keep_alive(false);
    return c;
}

TEST(SettingsServer, AnnouncesItsLoopbackPortFirstAndServesTheSampleFiles) {
    ServerProcess s;
    ASSERT_GT(s.port(), 0) << s.first_line();
    auto c = client_for(s);
    struct Case {
        const char* path;
        const char* starts_with;
        const char* type;
    };
    const Case cases[] = {
        {"/52/Date.csv?t=20260101090000", "Ad_jisya_Kankaku,2\n", "text/csv"},
        {"/52/Version.csv", "2\n", "text/csv"},
        {"/52/news_jp.csv", "202601\n", "text/csv"},
        {"/52/news_en.csv", "202601\n", "text/csv"},
        {"/52/ad_big/url_text.csv", "0,https://", "text/csv"},
        {"/52/ad_big/banner_0.png", "\x89PNG", "image/png"},
        {"/52/ad_list/mesage_text_2.csv", "0,", "text/csv"},
        {"/52/terms.html", "<!DOCTYPE html>", "text/html"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.path);
        auto r = c.Get(k.path);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 200);
        // A search anchored at position 0 is a starts-with test. The same form on the content type
        // lets a charset follow it.
        EXPECT_EQ(r->body.rfind(k.starts_with, 0), 0u);
        EXPECT_EQ(r->get_header_value("Content-Type").rfind(k.type, 0), 0u);
    }
    // Covers a missing file, parent steps written plainly and percent encoded, and an encoded NUL.
    // The last would name the existing Date.csv if the path were cut at the NUL.
    for (const char* outside : {"/52/missing.csv", "/52/../../CMakeLists.txt", "/52/%2e%2e/%2e%2e/CMakeLists.txt",
                            "/52/Date.csv%00.png"}) {
        auto r = c.Get(outside);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 404) << outside;
    }
    auto log = c.Get("/_control/log");
    ASSERT_TRUE(log);
    // The log keeps the query string, so a test can tell which timestamp a request carried.
    EXPECT_NE(log->body.find("GET /52/Date.csv?t=20260101090000\n"), std::string::npos);
}

TEST(SettingsServer, InjectsFaultsPerPathFromTheCommandLineAndTheControlEndpoint) {
    // The stall of 3 seconds is longer than the 1 second timeout of the impatient client below, so
    // that client gives up first.
    ServerProcess s({"--fault", "52/Version.csv=bom+crlf", "--stall-seconds", "3"});
    ASSERT_GT(s.port(), 0);
    auto c = client_for(s);
    auto bom = c.Get("/52/Version.csv");
    ASSERT_TRUE(bom);
    // The literal is split because a hex escape takes in every hex digit that follows: written as
    // one, the 2 would become part of the last byte.
    EXPECT_EQ(bom->body, "\xEF\xBB\xBF" "2\r\n");

    struct Case {
        const char* faults;
        int status;  // 0: no response
        std::string body;
    };
    const Case cases[] = {
        {"404", 404, ""},
        {"500", 500, "server error\n"},
        {"empty", 200, ""},
        {"cr", 200, "Ad_jisya_Kankaku,2\rReview_On,True\r"},
        {"drop", 0, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.faults);
        // Setting a path's faults replaces the earlier ones, so the rows can reuse one path
        // without a reset between them.
        auto set = c.Post("/_control/fault", "path=52/Date.csv&faults=" + std::string(k.faults),
                          "application/x-www-form-urlencoded");
        ASSERT_TRUE(set);
        ASSERT_EQ(set->status, 200);
        auto r = c.Get("/52/Date.csv");
        if (k.status == 0) {
            EXPECT_FALSE(r);  // half a body, then the connection closes
            continue;
        }
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, k.status);
        // Compares just the start of the body, which for an empty expectation proves nothing; the
        // empty fault therefore gets its own check below.
        EXPECT_EQ(r->body.substr(0, k.body.size()), k.body);
        if (k.status == 200 && k.body.empty()) {
            EXPECT_TRUE(r->body.empty());
        }
    }

    c.Post("/_control/fault", "path=52/news_en.csv&faults=many-lines", "application/x-www-form-urlencoded");
    auto many = c.Get("/52/news_en.csv");
    ASSERT_TRUE(many);
    EXPECT_GT(std::count(many->body.begin(), many->body.end(), '\n'), 100);

    c.Post("/_control/fault", "path=52/Version.csv&faults=stall", "application/x-www-form-urlencoded");
    auto impatient = client_for(s, 1);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(impatient.Get("/52/Version.csv"));
    // The lower bound shows that the client waited for its timeout. A connection closed at once
    // would also give no response, but much sooner.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));

    auto bad = c.Post("/_control/fault", "path=52/Date.csv&faults=sideways", "application/x-www-form-urlencoded");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->status, 400);
    // The last fault accepted for Date.csv was drop, as the unknown name was refused. The full
    // answer after this call shows that the reset removed it.
    ASSERT_TRUE(c.Post("/_control/reset"));
    auto clean = c.Get("/52/Date.csv");
    ASSERT_TRUE(clean);
    EXPECT_EQ(clean->status, 200);
    EXPECT_EQ(clean->body.rfind("Ad_jisya_Kankaku,2\n", 0), 0u);
}

// The game splits these files at every comma with no quoting, so a comma in a
// text would cut it short: a news line is one field, a text line two.
TEST(SettingsServer, SampleTextsHoldNoCommaTheGameWouldCutAt) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(MUSEUM_SOURCE_DIR) / "server" / "files" / "52";
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        const bool news = name.rfind("news_", 0) == 0;
        if (!news && name.rfind("mesage_text_", 0) != 0) continue;
        ++files;
        std::ifstream in(entry.path());
        int line_no = 0;
        for (std::string line; std::getline(in, line); ++line_no) {
            SCOPED_TRACE(name + " line " + std::to_string(line_no));
            EXPECT_EQ(std::count(line.begin(), line.end(), ','), news ? 0 : 1);
        }
    }
    // Keeps the test from passing with nothing checked, should the folder move or the name
    // prefixes change.
    EXPECT_GE(files, 7);
}

// A server that rejects its arguments never prints the listening line, and the helper then reports
// -1 as the port.
TEST(SettingsServer, RefusesBadArguments) {
    ServerProcess s({"--fault", "52/Date.csv=sideways"});
    EXPECT_EQ(s.port(), -1);
}

}  // namespace

namespace {

// A raw loopback connection, for clients no library would make.
class RawClient {
public:
    explicit RawClient(int port) {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~RawClient() {
        if (m_fd >= 0) ::close(m_fd);
    }
    bool ok() const { return m_fd >= 0; }
    bool send(const std::string& s) { return ::send(m_fd, s.data(), s.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(s.size()); }
    // What arrives within `seconds`, up to the peer closing.
    std::string receive(double seconds) {
        std::string out;
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            char buf[4096];
            const ssize_t n = ::recv(m_fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            out.append(buf, static_cast<std::size_t>(n));
        }
        return out;
    }
    // True when the server hangs up on this client within `seconds`.
    bool hung_up_within(double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            char buf[256];
            if (::recv(m_fd, buf, sizeof buf, 0) <= 0) return true;
        }
        return false;
    }

private:
    int m_fd = -1;
};

}  // namespace

// A link inside the served folder that points elsewhere on the machine serves nothing.
TEST(SettingsServer, DoesNotFollowLinksOutOfItsFolder) {
    // The process id keeps parallel runs apart, and the removal clears what an earlier run with
    // the same id may have left.
    const auto root = std::filesystem::temp_directory_path() / ("museum-srv-root-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "52");
    std::ofstream(root / "52" / "Version.csv") << "2\n";
    std::filesystem::create_symlink(std::string(MUSEUM_SOURCE_DIR) + "/CMakeLists.txt", root / "52" / "escape.csv");
    // The counterpart to the link above: a link whose target stays inside the folder is still
    // served, so links are not refused as such.
    std::filesystem::create_symlink(root / "52" / "Version.csv", root / "52" / "inside.csv");
    // Comes after the helper's own --root, and the later one has to win: inside.csv exists in this
    // folder alone.
    ServerProcess s({"--root", root.string()});
    ASSERT_GT(s.port(), 0) << s.first_line();
    auto c = client_for(s);
    auto escape = c.Get("/52/escape.csv");
    ASSERT_TRUE(escape);
    EXPECT_EQ(escape->status, 404);
    auto inside = c.Get("/52/inside.csv");
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->status, 200);
    std::filesystem::remove_all(root);
}

// Oversized bodies and header floods are refused, slow clients and stalled
// answers cannot take every worker: a normal request still gets its answer.
TEST(SettingsServer, MisbehavingClientsCannotStarveIt) {
    ServerProcess s({"--fault", "52/news_jp.csv=stall"});
    ASSERT_GT(s.port(), 0) << s.first_line();

    RawClient big(s.port());
    ASSERT_TRUE(big.ok());
    // Announces 300000000 bytes but sends six, so the 413 has to come from the declared length,
    // without waiting for the body.
    big.send("POST /_control/fault HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n"
             "Content-Length: 300000000\r\n\r\npath=a");
    EXPECT_NE(big.receive(3).find(" 413 "), std::string::npos);

    RawClient flood(s.port());
    std::string headers = "GET /52/Version.csv HTTP/1.1\r\nHost: x\r\n";
    // Adds 500 small headers; no single line is long, so it is their total that must be refused.
    for (int i = 0; i < 500; ++i) headers += "X-" + std::to_string(i) + ": y\r\n";
    flood.send(headers + "Connection: close\r\n\r\n");
    EXPECT_NE(flood.receive(3).find(" 431 "), std::string::npos);

    // Clients that trickle a byte at a time, and requests to a stalled path.
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 20; ++i) {
        // Held by pointer, because a vector of plain clients would copy them as it grows and close
        // their descriptors with the old elements.
        slow.push_back(std::make_unique<RawClient>(s.port()));
        slow.back()->send("G");
    }
    std::vector<std::thread> stalled;
    for (int i = 0; i < 30; ++i)
        stalled.emplace_back([&] {
            // Every thread has its own client, which gives up on the stalled path after 2 seconds.
            auto c = client_for(s, 2);
            c.Get("/52/news_jp.csv");
        });
    // Lets the stalled requests reach the server first, so that the normal one below really
    // competes with them.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (auto& c : slow) c->send("E");
    const auto start = std::chrono::steady_clock::now();
    auto c = client_for(s, 3);
    auto r = c.Get("/52/Version.csv");
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    // The stalled clients still have about 1.7 seconds to wait when the timing starts. An answer
    // within 1.5 therefore came while they were held, not because they had given up.
    EXPECT_LT(took, 1.5);
    // The threads use the server object by reference, so they have to finish before it is
    // destroyed.
    for (auto& t : stalled) t.join();
}

// A FIFO or a device in the served folder is not a file to serve: asking for
// it answers at once, and asking often never blocks the workers.
TEST(SettingsServer, ServesRegularFilesOnly) {
    const auto root = std::filesystem::temp_directory_path() / ("museum-srv-fifo-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "52");
    std::ofstream(root / "52" / "Version.csv") << "2\n";
    ASSERT_EQ(::mkfifo((root / "52" / "pipe.csv").c_str(), 0600), 0);
    ServerProcess s({"--root", root.string()});
    ASSERT_GT(s.port(), 0) << s.first_line();
    std::vector<std::thread> askers;
    for (int i = 0; i < 70; ++i)
        askers.emplace_back([&] {
            auto c = client_for(s, 3);
            auto r = c.Get("/52/pipe.csv");
            EXPECT_TRUE(r && r->status == 404);
        });
    for (auto& t : askers) t.join();
    auto c = client_for(s, 3);
    auto r = c.Get("/52/Version.csv");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    std::filesystem::remove_all(root);
}

// More clients than workers trickle a header byte just inside each read's
// time-out: each is cut at the request deadline, so a normal request made
// while they trickle is still answered within a few seconds.
TEST(SettingsServer, TricklingClientsAreCutAtTheRequestDeadline) {
    ServerProcess s;
    ASSERT_GT(s.port(), 0) << s.first_line();
    std::vector<std::unique_ptr<RawClient>> slow;
    for (std::size_t i = 0; i < server::SettingsServer::kWorkers + 6; ++i) {
        slow.push_back(std::make_unique<RawClient>(s.port()));
        slow.back()->send("G");
    }
    const auto start = std::chrono::steady_clock::now();
    std::atomic<bool> done{false};
    std::thread trickle([&] {
        const std::string rest = "ET /52/Version.csv HTTP/1.1\r\nHost: x\r\n";
        for (std::size_t at = 0; at < rest.size() && !done; ++at) {
            for (auto& c : slow) c->send(rest.substr(at, 1));
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    auto c = client_for(s, 10);
    auto r = c.Get("/52/Version.csv");
    const double answered = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(slow.back()->hung_up_within(4.0));
    const double cut = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    done = true;
    trickle.join();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_LT(answered, 5.0);
    EXPECT_LT(cut, 5.0);
}

// Answers leave in one go: without Nagle's wait a small answer takes a
// millisecond or two on loopback, not the 40 ms a delayed acknowledgement
// costs a client that keeps its connection, as the game's does.
TEST(SettingsServer, SmallAnswersAreNotHeldBack) {
    ServerProcess s;
    ASSERT_GT(s.port(), 0) << s.first_line();
    httplib::Client c("127.0.0.1", s.port());
    c.set_read_timeout(5, 0);
    c.set_keep_alive(true);
    std::vector<double> took;
    for (int i = 0; i < 21; ++i) {
        const auto start = std::chrono::steady_clock::now();
        auto r = c.Get("/52/news_jp.csv");
        took.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        ASSERT_TRUE(r);
    }
    std::sort(took.begin(), took.end());
    EXPECT_LT(took[took.size() / 2], 0.02);
}
