#include <gtest/gtest.h>
#include <httplib.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "engine/util/codec.hpp"
#include "engine/util/json.hpp"
#include "server/server_process.hpp"

namespace {

using server_test::ServerProcess;

const char* kForm = "application/x-www-form-urlencoded";
// Percent encoding is needed on top of Base64, whose alphabet has +, / and =; a bare + in a form
// would be read as a space.
std::string form(const std::string& json) { return "params=" + eng::percent_encode(eng::base64_encode(json)); }

TEST(FcmStandIn, RefusesEveryRequestThatIsNotOneStrictParamsField) {
    ServerProcess s;
    ASSERT_GT(s.port(), 0);
    httplib::Client c("127.0.0.1", s.port());
    struct Case {
        const char* name;
        std::string body;
        const char* type;
        int status;
    };
    const Case cases[] = {
        {"a login of an unknown token", form(R"({"state": "login","token": "x","bundleId": "b"})"), kForm, 200},
        {"not a form", form(R"({"state": "login"})"), "text/plain", 400},
        {"two fields", form(R"({"state": "login"})") + "&x=1", kForm, 400},
        {"another field", "p=" + eng::base64_encode("{}"), kForm, 400},
        {"not Base64", "params=%7B%7D", kForm, 400},
        {"not an object", form("[1]"), kForm, 400},
        {"a number member", form(R"({"state": "checkpay","amount": 30})"), kForm, 400},
        {"an unknown state", form(R"({"state": "delete"})"), kForm, 400},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto r = c.Post("/api/fcm/", k.body, k.type);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, k.status);
    }
    auto r = c.Post("/api/fcm/", form(R"({"state": "login","token": "x","bundleId": "b"})"), kForm);
    ASSERT_TRUE(r);
    auto answer = eng::base64_decode(r->body);
    ASSERT_TRUE(answer);
    EXPECT_EQ(eng::to_string(*answer), R"({"isok":false,"msg":"登录信息已失效"})");
}

// A made-up resident number of a child born 2013-11-05, with its right check character.
const char* kChildId = "110101201311051234";

std::string register_child(httplib::Client& c) {
    auto r = c.Post("/api/fcm/", form(std::string(R"({"state": "register","cardNo": ")") + kChildId +
                                      R"(","realName": "李小龙","bundleId": "b"})"),
                    kForm);
    if (!r || r->status != 200) return {};
    auto answer = eng::base64_decode(r->body);
    return answer ? eng::Json::parse(eng::to_string(*answer)).value("token", "") : "";
}

bool knows(httplib::Client& c, const std::string& token) {
    auto r = c.Post("/api/fcm/", form(R"({"state": "login","token": ")" + token + R"(","bundleId": "b"})"), kForm);
    auto answer = r ? eng::base64_decode(r->body) : std::nullopt;
    return answer && eng::Json::parse(eng::to_string(*answer)).value("isok", false);
}

TEST(FcmStandIn, ATokenFileKeepsItsPlayersForTheNextServerOnly) {
    const auto dir = std::filesystem::temp_directory_path() / ("fcm_tokens_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "tokens").string();
    std::string token;
    {
        ServerProcess s({"--fcm-tokens", file});
        ASSERT_GT(s.port(), 0);
        httplib::Client c("127.0.0.1", s.port());
        token = register_child(c);
        ASSERT_EQ(token.size(), 32u);
    }
    struct stat st{};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "the tokens are the players' own";
    {
        ServerProcess s({"--fcm-tokens", file});
        httplib::Client c("127.0.0.1", s.port());
        EXPECT_TRUE(knows(c, token)) << "a new server process knows the player";
    }
    {
        ServerProcess s;
        httplib::Client c("127.0.0.1", s.port());
        EXPECT_FALSE(knows(c, token)) << "without the file the table is in memory only";
    }
    // A file the server would serve to anyone is refused.
    ServerProcess inside({"--fcm-tokens", std::string(MUSEUM_SOURCE_DIR) + "/server/files/tokens"});
    EXPECT_EQ(inside.port(), -1);
    EXPECT_FALSE(std::filesystem::exists(std::string(MUSEUM_SOURCE_DIR) + "/server/files/tokens"));
    std::filesystem::remove_all(dir);
}

TEST(FcmStandIn, TheLogKeepsBodiesOnlyBehindItsSwitchAndControlAnswersOnlyLoopback) {
    for (bool bodies : {false, true}) {
        SCOPED_TRACE(bodies);
        ServerProcess s(bodies ? std::vector<std::string>{"--fcm-log-bodies"} : std::vector<std::string>{});
        httplib::Client c("127.0.0.1", s.port());
        register_child(c);
        knows(c, "x");
        auto log = c.Get("/_control/fcm/log");
        ASSERT_TRUE(log);
        if (bodies) {
            EXPECT_NE(log->body.find("POST /api/fcm/ params="), std::string::npos) << log->body;
        } else {
            EXPECT_EQ(log->body, "POST /api/fcm/ register ok\nPOST /api/fcm/ login refused\n");
        }
    }
    ServerProcess s;
    httplib::Client c("127.0.0.1", s.port());
    for (const char* host : {"evil.example", "evil.example:80", "127.0.0.1.evil.example"}) {
        SCOPED_TRACE(host);
        const httplib::Headers headers = {{"Host", host}};
        auto log = c.Get("/_control/fcm/log", headers);
        ASSERT_TRUE(log);
        EXPECT_EQ(log->status, 403);
        auto set = c.Post("/_control/fcm", headers, "clear=1", kForm);
        ASSERT_TRUE(set);
        EXPECT_EQ(set->status, 403);
        auto reset = c.Post("/_control/reset", headers, "", kForm);
        ASSERT_TRUE(reset);
        EXPECT_EQ(reset->status, 403);
    }
    for (const char* host : {"localhost:1", "[::1]:2"}) {
        auto log = c.Get("/_control/fcm/log", {{"Host", host}});
        ASSERT_TRUE(log);
        EXPECT_EQ(log->status, 200);
    }
}

}  // namespace
