#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "server/server_process.hpp"

namespace {

using server_test::ServerProcess;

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
        EXPECT_EQ(r->body.rfind(k.starts_with, 0), 0u);
        EXPECT_EQ(r->get_header_value("Content-Type").rfind(k.type, 0), 0u);
    }
    for (const char* outside : {"/52/missing.csv", "/52/../../CMakeLists.txt", "/52/%2e%2e/%2e%2e/CMakeLists.txt",
                            "/52/Date.csv%00.png"}) {
        auto r = c.Get(outside);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 404) << outside;
    }
    auto log = c.Get("/_control/log");
    ASSERT_TRUE(log);
    EXPECT_NE(log->body.find("GET /52/Date.csv?t=20260101090000\n"), std::string::npos);
}

TEST(SettingsServer, InjectsFaultsPerPathFromTheCommandLineAndTheControlEndpoint) {
    ServerProcess s({"--fault", "52/Version.csv=bom+crlf", "--stall-seconds", "3"});
    ASSERT_GT(s.port(), 0);
    auto c = client_for(s);
    auto bom = c.Get("/52/Version.csv");
    ASSERT_TRUE(bom);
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
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));

    auto bad = c.Post("/_control/fault", "path=52/Date.csv&faults=sideways", "application/x-www-form-urlencoded");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->status, 400);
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
    EXPECT_GE(files, 7);
}

TEST(SettingsServer, RefusesBadArguments) {
    ServerProcess s({"--fault", "52/Date.csv=sideways"});
    EXPECT_EQ(s.port(), -1);
}

}  // namespace
