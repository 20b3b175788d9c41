#pragma once
// A fresh headless engine (and so a fresh kit) per test, on a temporary
// data folder. Every made-up name, identity number and token a test uses
// goes through secret(); at the end of each test the captured log must hold
// none of them.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "antiaddiction/antiaddiction.hpp"
#include "engine/backends/headless/headless.hpp"
#include "engine/util/log.hpp"
#include "game_test.hpp"

namespace aaktest {

namespace fs = std::filesystem;

// An 18-character resident number with the right check character, from a
// 6-digit area code, a birth date "YYYYMMDD" and a 3-digit sequence.
inline std::string made_up_id(const std::string& area, const std::string& birth, const std::string& seq) {
    static const int weights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    const std::string first = area + birth + seq;
    int sum = 0;
    for (int i = 0; i < 17; ++i) sum += (first[static_cast<std::size_t>(i)] - '0') * weights[i];
    return first + "10X98765432"[sum % 11];
}

class AakTest : public test_support::GameTest {
protected:
    AakTest() : GameTest("aak") {}
    void TearDown() override {
        h.reset();
        for (std::size_t i = 0; i < m_secrets.size(); ++i)
            EXPECT_FALSE(eng::Log::get().captured_contains(m_secrets[i]))
                << "made-up identity value #" << i << " reached the log";
    }

    // Starts (or restarts, on the same data folder) the engine.
    void start(std::unique_ptr<eng::HttpTransport> transport = nullptr, int tz_minutes = 0,
               std::string local_time = "") {
        h.reset();
        eng::HeadlessOptions o = game_options(m_config);
        o.data_dir = data_dir();
        o.transport = std::move(transport);
        o.tz_offset_minutes = tz_minutes;
        o.start_local_time = std::move(local_time);
        h = std::make_unique<eng::Headless>(std::move(o));
    }

    std::string secret(std::string value) {
        m_secrets.push_back(value);
        return value;
    }

    // Steps frames until the condition holds, on the real clock (for real
    // network answers); false after `seconds`.
    bool run_until_real(const std::function<bool()>& condition, double seconds = 8) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > until) return false;
            h->step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    fs::path data_dir() const { return m_dir / "data"; }
    fs::path store_file() const { return data_dir() / "aak.dat"; }
    static std::string read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void write(const fs::path& file, const std::string& bytes) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }
    eng::Engine& engine() { return h->engine(); }

    eng::Config m_config;
    std::unique_ptr<eng::Headless> h;
    std::vector<std::string> m_secrets;
};

}  // namespace aaktest
