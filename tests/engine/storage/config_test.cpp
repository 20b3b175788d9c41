/*
 * Checks a flat table of settings held as text: how it is parsed from JSON, loaded from disk, read
 * back as typed values and overridden by environment variables. Values enter through parse, load
 * or set, and conversion to int, double or bool happens only when a getter asks for it. A getter
 * consults the environment as well as the stored text, so these tests assume the matching
 * variables are not already set outside.
 */
#include <gtest/gtest.h>

#include "engine/storage/storage.hpp"
#include "scoped_env.hpp"
#include "temp_folder_fixture.hpp"

namespace eng {
namespace {

using test::ScopedEnv;

// The text opens with a UTF-8 byte order mark, which the parser has to skip. The 18-digit ticks
// value must come back digit for digit, so it cannot pass through a 32-bit int or be reprinted
// with an exponent. A null value leaves its key absent.
TEST(Config, ScalarsAreKeptAsText) {
    std::string error;
    const auto config = Config::parse(
        "\xEF\xBB\xBF" R"({"server.host":"example.test","port":8443,"ratio":0.25,"debug":true,"ticks":640000000000000000,"off":null})",
        &error);
    ASSERT_TRUE(config.has_value()) << error;
    EXPECT_EQ(config->get("server.host"), "example.test");
    EXPECT_EQ(config->get("port"), "8443");
    EXPECT_EQ(config->get_int("port", 0), 8443);
    EXPECT_EQ(config->get("ratio"), "0.25");
    EXPECT_EQ(config->get_double("ratio", 0.0), 0.25);
    EXPECT_EQ(config->get("debug"), "true");
    EXPECT_TRUE(config->get_bool("debug", false));
    EXPECT_EQ(config->get("ticks"), "640000000000000000");
    EXPECT_FALSE(config->has("off"));
    EXPECT_EQ(config->get("missing", "fb"), "fb");
    // Text that is no number yields the caller's fallback rather than 0.
    EXPECT_EQ(config->get_int("server.host", -1), -1);
}

TEST(Config, DamagedTextIsRefused) {
    // Only the first text is broken JSON. The others are well formed but are not a flat object of
    // scalars: a top-level array, a bare string, and an object or array nested as a value.
    for (std::string_view text : {"{", "[1]", "\"text\"", R"({"a":{"b":1}})", R"({"a":[1]})"}) {
        std::string error;
        EXPECT_FALSE(Config::parse(text, &error).has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

// Letters are upper-cased, dots and dashes become underscores, and a fixed prefix goes in front.
// The mapping is not reversible: bundle-id and bundle.id share one variable.
TEST(Config, EnvironmentNameOfAKey) {
    EXPECT_EQ(Config::env_name("server.settings_base"), "MUSEUM_SERVER_SETTINGS_BASE");
    EXPECT_EQ(Config::env_name("bundle-id"), "MUSEUM_BUNDLE_ID");
    EXPECT_EQ(Config::env_name("Debug_Log2"), "MUSEUM_DEBUG_LOG2");
}

TEST(Config, EnvironmentWinsOverTheFile) {
    Config config;
    config.set("server.settings_base", "https://file.example/");
    config.set("feature.switch", "false");
    EXPECT_EQ(config.get("server.settings_base"), "https://file.example/");

    // The variables appear after the config was filled, yet the same object answers with them, so
    // the lookup happens on reading and not when a value is stored.
    const ScopedEnv base("MUSEUM_SERVER_SETTINGS_BASE", "http://127.0.0.1:8080/");
    const ScopedEnv flag("MUSEUM_FEATURE_SWITCH", "ON");
    // This key was never set in the config; the environment alone makes has() true.
    const ScopedEnv only_env("MUSEUM_ONLY_IN_ENV", "12");
    EXPECT_EQ(config.get("server.settings_base"), "http://127.0.0.1:8080/");
    EXPECT_TRUE(config.get_bool("feature.switch", false));
    EXPECT_TRUE(config.has("only.in.env"));
    EXPECT_EQ(config.get_int("only.in.env", 0), 12);
}

TEST(Config, BoolSpellings) {
    struct Case {
        const char* text;
        bool fallback;
        bool expected;
    };
    // Case and surrounding spaces are ignored. Recognised words are paired with the opposite
    // fallback, so returning the fallback by mistake would fail. Text outside the list, such as
    // "2" or "y", gives the fallback, and so does an empty value, tried both ways.
    const Case cases[] = {
        {"true", false, true},  {"TRUE", false, true}, {"1", false, true},     {"yes", false, true},
        {"Yes", false, true},   {"on", false, true},   {" on ", false, true},  {"false", true, false},
        {"False", true, false}, {"0", true, false},    {"no", true, false},    {"NO", true, false},
        {"off", true, false},   {"", true, true},      {"", false, false},     {"2", true, true},
        {"y", false, false},    {"enabled", true, true}, {"truex", false, false},
    };
    for (const auto& c : cases) {
        Config config;
        config.set("k", c.text);
        EXPECT_EQ(config.get_bool("k", c.fallback), c.expected) << '"' << c.text << "\" fallback " << c.fallback;
    }
    EXPECT_TRUE(Config().get_bool("missing", true));
}

TEST(Config, SetReplacesAnEarlierValue) {
    Config config;
    config.set("k", "1");
    config.set("k", "2");
    EXPECT_EQ(config.get_int("k", 0), 2);
}

using ConfigFileTest = test::TempFolderTest;

TEST_F(ConfigFileTest, MissingFileIsEmptyDamagedFileIsAnError) {
    std::string error;
    // A missing file is a normal first start: the result holds an empty config, not nullopt.
    const auto missing = Config::load(root() / "settings.json", &error);
    ASSERT_TRUE(missing.has_value());
    EXPECT_FALSE(missing->has("anything"));

    spit(root() / "settings.json", R"({"bundle.id":"com.example.museum"})");
    const auto loaded = Config::load(root() / "settings.json", &error);
    ASSERT_TRUE(loaded.has_value()) << error;
    EXPECT_EQ(loaded->get("bundle.id"), "com.example.museum");

    // The text stops right after the colon, so this load must fail where the missing file did not.
    spit(root() / "settings.json", R"({"bundle.id":)");
    EXPECT_FALSE(Config::load(root() / "settings.json", &error).has_value());
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace eng
