// The boot against the real local settings server, over loopback with the
// real web client.
#include <gtest/gtest.h>
#include <chrono>
#include <string>
#include <thread>

#include "engine/backends/headless/headless.hpp"
#include "engine/util/log.hpp"
#include "frame/frame.hpp"
#include "server/server_process.hpp"
#include "shell/shell.hpp"
#include "shell/shell_fixture.hpp"

namespace {

using frame::Web_Data;
using Seconds = std::chrono::duration<double>;

class BootEndToEnd : public shell_test::ShellTest {
protected:
    // Boots against the server and steps frames (the server answers in wall
    // time) until the title is up; returns the wall time it took.
    Seconds boot_to_title(const server_test::ServerProcess& server, Seconds limit, double settings_timeout = 10) {
        eng::Config config;
        config.set("game.yarrik8", "false");
        config.set("server.settings_base", server.base());
        config.set(shell::kSettingsTimeoutKey, std::to_string(settings_timeout));
        make(std::move(config), eng::make_curl_transport());
        boot(0);
        const auto start = std::chrono::steady_clock::now();
        while (scene() != "Title" && std::chrono::steady_clock::now() - start < limit) {
            h->step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return std::chrono::steady_clock::now() - start;
    }
};

TEST_F(BootEndToEnd, ReadsTheServedSettingsIntoWebData) {
    server_test::ServerProcess server;
    // A port of 0 means the server did not come up; its first output line is then printed as the
    // reason.
    ASSERT_GT(server.port(), 0) << server.first_line();
    boot_to_title(server, Seconds(10));
    EXPECT_EQ(scene(), "Title");
    // server/files/52/Date.csv
    const Web_Data& web = Web_Data::Instance();
    // All four values differ from the defaults 1, false, 3 and 20, so a failed fetch cannot pass
    // this test.
    EXPECT_EQ(web.Ad_jisya_Kankaku, 2);
    EXPECT_TRUE(web.Review_On);
    EXPECT_EQ(web.Ad_Time, 4);
    EXPECT_EQ(web.Ad_Inter, 15);
}

TEST_F(BootEndToEnd, AStalledServerEndsAtTheDefaultsInBoundedTime) {
    server_test::ServerProcess server({"--fault", "52/Date.csv=stall", "--stall-seconds", "60"});
    ASSERT_GT(server.port(), 0) << server.first_line();
    constexpr double kTimeout = 0.5;
    const Seconds took = boot_to_title(server, Seconds(kTimeout + 5), kTimeout);
    EXPECT_EQ(scene(), "Title");
    EXPECT_LT(took.count(), kTimeout + 1.5);
    const Web_Data& web = Web_Data::Instance();
    EXPECT_EQ(web.Ad_jisya_Kankaku, 1);
    EXPECT_FALSE(web.Review_On);
    EXPECT_EQ(web.Ad_Time, 3);
    EXPECT_EQ(web.Ad_Inter, 20);
}

}  // namespace
