#pragma once
// A fresh headless engine per test with the publisher framework and the
// device stand-ins registered, on a temporary data folder that survives
// restart() (the next run of the game), with scripted web answers unless
// m_real_http is set before start(). use_assets() swaps the packed files
// for a temporary folder holding only the given ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "device/device.hpp"
#include "engine/backends/headless/headless.hpp"
#include "engine/util/log.hpp"
#include "game_test.hpp"
#include "publisher/publisher.hpp"

namespace pubtest {

namespace fs = std::filesystem;

class PublisherTest : public test_support::GameTest {
protected:
    PublisherTest() : GameTest("pub") {}
    void SetUp() override { start(); }
    void TearDown() override { h.reset(); }

    // A new engine on the same data folder, after the old one quit normally.
    void restart() {
        if (h) engine().finish_now();
        start();
    }
    void start() {
        h.reset();
        eng::HeadlessOptions o = game_options(m_config);
        o.assets_dir = m_assets;
        o.data_dir = data_dir();
        if (m_real_http) o.transport = eng::make_curl_transport();
        h = std::make_unique<eng::Headless>(std::move(o));
        veltrix::register_publisher(engine());
        device::register_device(engine());
    }
    void use_assets(const std::map<std::string, std::string>& files) {
        m_assets = m_dir / "assets";
        fs::remove_all(m_assets);
        fs::create_directories(m_assets);
        for (const auto& [name, text] : files) write(m_assets / name, text);
        start();
    }

    fs::path data_dir() const { return m_dir / "data"; }
    static std::string read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void write(const fs::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }
    eng::Engine& engine() { return h->engine(); }
    eng::World& world() { return engine().world(); }

    eng::Config m_config;
    // The real web client instead of the scripted one (for the local servers).
    bool m_real_http = false;
    std::unique_ptr<eng::Headless> h;
    fs::path m_assets = MUSEUM_ASSETS_DIR;
};

}  // namespace pubtest
