/*
 * Exercises the process-wide log: its on/off switch, capture buffer, listeners and output file. A
 * line goes in through log_debug, log_info, log_warning or log_error and, unless the switch drops
 * it, reaches whichever of those outputs are active. A listener lives as long as its
 * LogConnection, so the tests keep connections in variables and end them by scope, by disconnect
 * or by a reset of the log.
 */
#include "engine/util/log.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace eng {
namespace {

// All tests share one log object, so it is reset on both sides of each test; otherwise a listener
// or a switch left over would reach the next one.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::get().reset();
        // Comes after the reset so that the reset cannot undo it.
        Log::get().set_echo(false);
    }
    void TearDown() override { Log::get().reset(); }
};

TEST_F(LogTest, SwitchOffDropsOnlyDebugAndInfo) {
    Log& log = Log::get();
    log.start_capture();
    log.set_enabled(false);
    log_debug("d");
    log_info("i");
    log_warning("w");
    log_error("e");
    log.set_enabled(true);
    log_debug("d2");

    const auto& got = log.captured();
    // "w" and "e" pass while the switch is off, and "d2" comes after it is on again; "d" and "i"
    // are not held back for later. The size is asserted because the next lines index into the
    // list.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].level, LogLevel::Warning);
    EXPECT_EQ(got[1].level, LogLevel::Error);
    EXPECT_EQ(got[2].text, "d2");
    EXPECT_TRUE(log.captured_contains("d2"));
    EXPECT_FALSE(log.captured_contains("i"));
}

TEST_F(LogTest, ResetRestoresDefaults) {
    Log& log = Log::get();
    int heard = 0;
    // The connection must be kept: dropping it would end the subscription before the reset is
    // tested.
    auto connection = log.subscribe([&](const LogEntry&) { ++heard; });
    log.start_capture();
    log.set_enabled(false);
    log_warning("x");
    log.reset();
    log.set_echo(false);

    EXPECT_TRUE(log.enabled());
    EXPECT_TRUE(log.captured().empty());
    log_info("after");
    EXPECT_TRUE(log.captured().empty());  // capture is off again
    EXPECT_EQ(heard, 1);                  // listeners are gone
}

TEST_F(LogTest, ListenersHearLinesUntilTheirConnectionDrops) {
    Log& log = Log::get();
    std::vector<std::string> heard;
    {
        // Leaving this block destroys the connection, so "two" finds no listener.
        LogConnection connection = log.subscribe([&](const LogEntry& e) { heard.push_back(e.text); });
        EXPECT_TRUE(connection.connected());
        log_info("one");
    }
    log_info("two");
    auto connection = log.subscribe([&](const LogEntry& e) { heard.push_back("again " + e.text); });
    log_info("three");
    connection.disconnect();
    log_info("four");
    EXPECT_EQ(heard, (std::vector<std::string>{"one", "again three"}));
}

TEST_F(LogTest, ListenerAddedOrDroppedDuringALine) {
    Log& log = Log::get();
    std::vector<std::string> heard;
    LogConnection late;
    LogConnection second;
    // The first listener subscribes a new one and drops the second.
    LogConnection first = log.subscribe([&](const LogEntry& e) {
        heard.push_back("first " + e.text);
        // The check keeps a live subscription from being replaced on every line.
        if (!late.connected()) late = log.subscribe([&](const LogEntry& e2) { heard.push_back("late " + e2.text); });
        second.disconnect();
    });
    second = log.subscribe([&](const LogEntry& e) { heard.push_back("second " + e.text); });
    // During "a" the first listener adds "late" and drops "second" before its turn. The newcomer
    // does not hear the line in progress, so it starts with "b".
    log_info("a");
    log_info("b");
    EXPECT_EQ(heard, (std::vector<std::string>{"first a", "first b", "late b"}));
}

TEST_F(LogTest, ListenerMayDropItself) {
    Log& log = Log::get();
    int calls = 0;
    LogConnection self;
    self = log.subscribe([&](const LogEntry&) {
        ++calls;
        // The listener is dropped while it is still running, so the log must cope with its list
        // changing in the middle of a line.
        self.disconnect();
    });
    log_info("a");
    log_info("b");
    EXPECT_EQ(calls, 1);
}

TEST_F(LogTest, FileGetsOneLinePerEntryWithLevelPrefix) {
    // The process id keeps test processes running side by side out of each other's file.
    const auto path = std::filesystem::temp_directory_path() / ("museum_log_test_" + std::to_string(::getpid()) + ".txt");
    std::filesystem::remove(path);
    Log& log = Log::get();
    log.set_file(path.string());
    log_debug("dbg");
    log_info("hello");
    log_warning("careful");
    log_error("broken");
    log.set_file("");
    log_info("not in the file");

    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "[D] dbg\n[I] hello\n[W] careful\n[E] broken\n");
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace eng
