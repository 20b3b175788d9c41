#pragma once
// A fresh headless engine per test, and a component that writes its hooks
// into a shared list so an order is one assertion.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/headless/headless.hpp"
#include "engine/util/log.hpp"
#include "game_test.hpp"

namespace coretest {

class EngineTest : public test_support::GameTest {
protected:
    EngineTest() : GameTest("core") {}
    void SetUp() override {
        eng::HeadlessOptions o = game_options();
        o.fixed_font_metrics = true;
        h = std::make_unique<eng::Headless>(std::move(o));
    }
    void TearDown() override { h.reset(); }
    eng::Engine& engine() { return h->engine(); }
    eng::World& world() { return h->engine().world(); }

    // Declared before the engine: hooks may still write to it while the engine goes.
    std::vector<std::string> m_log;
    std::unique_ptr<eng::Headless> h;
};

// Writes "<name>:<hook>" for every hook it sees.
class Recorder : public eng::Component {
public:
    Recorder(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void note(const std::string& what) { m_log.push_back(m_name + ":" + what); }

protected:
    void on_create() override { note("create"); }
    void on_enable() override { note("enable"); }
    void on_disable() override { note("disable"); }
    void on_start() override { note("start"); }
    void on_update(const eng::FrameTime&) override {
        if (m_log_updates) note("update");
    }
    void on_destroy() override { note("destroy"); }
    void on_pause(bool p) override { note(p ? "pause" : "unpause"); }
    void on_focus(bool f) override { note(f ? "focus" : "blur"); }
    void on_quit() override { note("quit"); }

public:
    bool m_log_updates = false;

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

}  // namespace coretest
