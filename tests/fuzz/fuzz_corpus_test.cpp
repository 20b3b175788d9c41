// Every saved fuzz input, run through its target as a plain test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/util/log.hpp"
#include "fuzz/fuzz_targets.hpp"

namespace {

namespace fs = std::filesystem;

// Runs each stored input file through the target its folder is named after and fails when that
// target returns false. slurp hands over the bytes unaltered, and the table of name and function
// pairs supplies both folder and target.
std::string slurp(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(FuzzCorpus, EverySavedInputHoldsItsTargetsInvariant) {
    eng::Log::get().set_echo(false);
    const std::pair<const char*, bool (*)(std::string_view)> targets[] = {
        {"csv", fuzz::csv}, {"rich_text", fuzz::rich_text}, {"record", fuzz::record},
        {"settings", fuzz::settings}, {"script", fuzz::script}, {"ad_info", fuzz::ad_info},
        {"picture", fuzz::picture}, {"artwork", fuzz::artwork}, {"episode", fuzz::episode},
        {"remote_text", fuzz::remote_text}, {"prefs", fuzz::prefs}, {"settings_store", fuzz::settings_store},
        {"codecs", fuzz::codecs}, {"server_words", fuzz::server_words}, {"kit_store", fuzz::kit_store},
        {"kit_answer", fuzz::kit_answer}, {"payment_answer", fuzz::payment_answer}};
    const fs::path corpus = fs::path(MUSEUM_SOURCE_DIR) / "tests" / "fuzz" / "corpus";
    for (auto [name, target] : targets) {
        int inputs = 0;
        for (const auto& file : fs::directory_iterator(corpus / name)) {
            SCOPED_TRACE(file.path().string());
            EXPECT_TRUE(target(slurp(file.path())));
            ++inputs;
        }
        EXPECT_GT(inputs, 0) << name;
    }
}

}  // namespace
