// The game binary as a player's shell would start it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int code;
    std::string output;
};

RunResult museum(const std::string& args) {
    const std::string cmd = std::string(MUSEUM_BINARY_DIR) + "/museum " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    char buf[512];
    while (p && fgets(buf, sizeof buf, p)) out += buf;
    const int status = p ? pclose(p) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

fs::path temp_dir(const std::string& name) {
    fs::path d = fs::temp_directory_path() / ("museum-app-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

std::string read(const fs::path& p) {
    std::ifstream f(p);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

}  // namespace

TEST(GameBinary, HeadlessRunDumpsTheTreeAndQuits) {
    const fs::path dir = temp_dir("tree");
    const RunResult r = museum("--headless --data-dir " + dir.string() + " --seconds 1 --dump-tree " +
                         (dir / "tree.txt").string() + " --clock 2026-05-01T10:00:00");
    ASSERT_EQ(r.code, 0) << r.output;
    const std::string tree = read(dir / "tree.txt");
    EXPECT_EQ(tree.rfind("scene ", 0), 0u) << tree;
    fs::remove_all(dir);
}

TEST(GameBinary, AFirstHeadlessRunLeavesARecordWithTheFirstRunValues) {
    const fs::path dir = temp_dir("first");
    const RunResult r = museum("--headless --data-dir " + dir.string() + " --seconds 3");
    ASSERT_EQ(r.code, 0) << r.output;
    const std::string record = read(dir / "SaveData");
    for (const char* part : {"{\"Flg\":true,", "\"Snd_Se\":1,\"Snd_Bgm\":1,", "\"My_Lv\":-1,\"My_Get_Bijyutu\":-1,",
                             "\"Porl\":[true,false,false],"})
        EXPECT_NE(record.find(part), std::string::npos) << part << " in " << record;
    fs::remove_all(dir);
}

TEST(GameBinary, BadArgumentsAndScriptsAreRefused) {
    const fs::path dir = temp_dir("bad");
    std::ofstream(dir / "bad.txt") << "0.5 tap Start\nsoon tap 1 2\n";
    std::ofstream(dir / "good.txt") << "# a comment\n0.1 tap 10 10\n0.2 drag 0 0 5 5\n0.25 pinch 360 640 100 300\n0.3 key escape\n0.4 pause\n0.5 resume\n0.6 quit\n";
    struct Case {
        std::string args;
        int code;
    };
    const Case cases[] = {
        {"--frames", 2},
        {"--frames many", 2},
        {"--bogus", 2},
        {"--headless --clock yesterday --frames 1 --data-dir " + dir.string(), 2},
        {"--headless --frames 1 --config " + (dir / "missing.json").string(), 2},
        {"--headless --script " + (dir / "bad.txt").string() + " --data-dir " + dir.string(), 2},
        {"--headless --script " + (dir / "good.txt").string() + " --data-dir " + dir.string(), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(museum(c.args).code, c.code) << c.args;
    fs::remove_all(dir);
}
