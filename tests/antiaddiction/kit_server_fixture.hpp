#pragma once
// The kit against the local stand-in server: a museum_server process on a
// free loopback port, the kit's address pointed at it, real HTTP.
#include <httplib.h>

#include <map>
#include <string>
#include <vector>

#include "antiaddiction/aak_fixture.hpp"
#include "engine/core/clock.hpp"
#include "engine/util/codec.hpp"
#include "server/server_process.hpp"

namespace aaktest {

class KitServerTest : public AakTest {
protected:
    void SetUp() override {
        AakTest::SetUp();
        server = std::make_unique<server_test::ServerProcess>(std::vector<std::string>{"--fcm-log-bodies"});
        ASSERT_GT(server->port(), 0);
        m_config.set("aak.server_base", "http://127.0.0.1:" + std::to_string(server->port()));
        start(eng::make_curl_transport());
    }
    void TearDown() override {
        AakTest::TearDown();
        server.reset();
    }

    // Sets the stand-in's knobs (form fields of /_control/fcm).
    void knobs(const std::map<std::string, std::string>& fields) {
        httplib::Client c("127.0.0.1", server->port());
        httplib::Params params(fields.begin(), fields.end());
        auto r = c.Post("/_control/fcm", params);
        ASSERT_TRUE(r);
        ASSERT_EQ(r->status, 200) << r->body;
    }
    // The JSON text of every request the stand-in received, in order.
    std::vector<std::string> requests_received() {
        httplib::Client c("127.0.0.1", server->port());
        auto r = c.Get("/_control/fcm/log");
        std::vector<std::string> out;
        if (!r) return out;
        for (const std::string& line : eng::split(r->body, '\n')) {
            const std::string prefix = "POST /api/fcm/ params=";
            if (line.rfind(prefix, 0) != 0) continue;
            raw_fields.push_back(line.substr(prefix.size()));
            auto bytes = eng::base64_decode(eng::percent_decode(line.substr(prefix.size())));
            out.push_back(bytes ? eng::to_string(*bytes) : "<not base64>");
        }
        return out;
    }
    // Unix seconds of a wall-clock time in China (UTC+8).
    static std::int64_t china_time(int y, int mo, int d, int h, int mi, int s) {
        return eng::unix_ms_from_civil({y, mo, d, h, mi, s, 0}) / 1000 - 8 * 3600;
    }

    std::unique_ptr<server_test::ServerProcess> server;
    std::vector<std::string> raw_fields;
};

}  // namespace aaktest
