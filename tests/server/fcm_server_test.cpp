/*
 * Posts form bodies to a real server process and checks the status of each answer. An accepted
 * request carries one params field holding a JSON object of strings, Base64 encoded and then
 * percent encoded; other shapes get 400.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

#include "engine/util/codec.hpp"
#include "server/server_process.hpp"

namespace {

using server_test::ServerProcess;

// Percent encoding is needed on top of Base64, whose alphabet has +, / and =; a bare + in a form
// would be read as a space.
std::string form(const std::string& json) { return "params=" + eng::percent_encode(eng::base64_encode(json)); }

TEST(FcmStandIn, RefusesEveryRequestThatIsNotOneStrictParamsField) {
    ServerProcess s;
    ASSERT_GT(s.port(), 0);
    httplib::Client c("127.0.0.1", s.port());
    const char* kForm = "application/x-www-form-urlencoded";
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
    // A refused login is still HTTP 200. The refusal is in the body, which is itself Base64 and
    // has to be decoded before it is compared.
    auto r = c.Post("/api/fcm/", form(R"({"state": "login","token": "x","bundleId": "b"})"), kForm);
    ASSERT_TRUE(r);
    auto answer = eng::base64_decode(r->body);
    ASSERT_TRUE(answer);
    EXPECT_EQ(eng::to_string(*answer), R"({"isok":false,"msg":"登录信息已失效"})");
}

}  // namespace
