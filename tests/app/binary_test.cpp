// The game binary as a player's shell would start it.
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdio>
#include <filesystem>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <regex>
#include <set>
#include <string>

#include "game_test.hpp"
#include "server/server_process.hpp"

namespace {

namespace fs = std::filesystem;

// code is the exit status, or -1 when the shell could not be started or the command was ended by a
// signal. A crash is thus never mistaken for a refusal with code 2.
struct RunResult {
    int code;
    std::string output;
};

RunResult run_shell(const std::string& cmd) {
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    char buf[512];
    while (p && fgets(buf, sizeof buf, p)) out += buf;
    const int status = p ? pclose(p) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

RunResult museum(const std::string& args) {
    return run_shell(std::string(MUSEUM_BINARY_DIR) + "/museum " + args + " 2>&1");
}

RunResult museum_in(const fs::path& cwd, const std::string& args, const std::string& env = "") {
    return run_shell("cd '" + cwd.string() + "' && " + env + " " + std::string(MUSEUM_BINARY_DIR) + "/museum " + args +
                     " 2>&1");
}

// A file that cannot be opened reads as an empty string, so the caller's check on the content is
// what fails.
std::string read(const fs::path& p) {
    std::ifstream f(p);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The stand-in's requests, as its log gives them ("POST <path> <state> <outcome>").
std::string server_log(int port) {
    httplib::Client c("127.0.0.1", port);
    auto r = c.Get("/_control/fcm/log");
    return r ? r->body : "";
}

// The game in mainland China against the stand-in on `port`.
RunResult museum_in_china(int port, const std::string& args) {
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    return museum_in(fs::temp_directory_path(), args,
                     "MUSEUM_DEVICE_REGION=CN MUSEUM_AAK_SERVER_BASE=" + base + " MUSEUM_SERVER_SETTINGS_BASE=" + base +
                         "/ MUSEUM_PUBLISHER_WEB_BASE=" + base);
}

// Each run of the game on a data folder of its own.
class GameBinary : public test_support::GameTest {
protected:
    GameBinary() : GameTest("app") {}
};

}  // namespace

TEST_F(GameBinary, AMinorRegisteredThroughTheFormIsKnownToTheNextGameAndTheNextServer) {
    const fs::path& dir = m_dir;
    const std::string tokens = (dir / "fcm_tokens").string();
    // The kit asks 6 s after launch; the prompt's start button opens the form.
    std::ofstream(dir / "register.txt") << "8 tap bt_tip_confirm\n"
                                           "9 type et_name 李小龙\n"
                                           "9.2 type et_identify 110101201311051234\n"
                                           "9.5 tap bt_sumbit\n"
                                           "13 quit\n";
    std::ofstream(dir / "again.txt") << "13 quit\n";
    const std::string data = " --data-dir " + (dir / "data").string();
    {
        server_test::ServerProcess server({"--fcm-tokens", tokens});
        ASSERT_GT(server.port(), 0);
        const RunResult r = museum_in_china(server.port(), "--headless --seconds 20 --script " +
                                                               (dir / "register.txt").string() + data);
        ASSERT_EQ(r.code, 0) << r.output;
        EXPECT_EQ(server_log(server.port()), "POST /api/fcm/ register ok\nPOST /api/fcm/ login ok\n");
    }
    // A new server process, given the same token file, and the next start of the game.
    server_test::ServerProcess server({"--fcm-tokens", tokens});
    ASSERT_GT(server.port(), 0);
    const RunResult r = museum_in_china(server.port(), "--headless --seconds 20 --script " +
                                                           (dir / "again.txt").string() + data + " --log " +
                                                           (dir / "again.log").string());
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(server_log(server.port()), "POST /api/fcm/ login ok\n") << "the same player, checked by the server";
    const std::string log = read(dir / "again.log");
    EXPECT_EQ(log.find("注册实名认证"), std::string::npos) << "not asked to register again";
    EXPECT_EQ(log.find("不能验证实名信息"), std::string::npos);
}

TEST_F(GameBinary, HeadlessRunDumpsTheTreeAndQuits) {
    const fs::path& dir = m_dir;
    const RunResult r = museum("--headless --data-dir " + dir.string() + " --seconds 1 --dump-tree " +
                         (dir / "tree.txt").string() + " --clock 2026-05-01T10:00:00");
    ASSERT_EQ(r.code, 0) << r.output;
    const std::string tree = read(dir / "tree.txt");
    EXPECT_EQ(tree.rfind("scene ", 0), 0u) << tree;
}

TEST_F(GameBinary, AFirstHeadlessRunLeavesARecordWithTheFirstRunValues) {
    const fs::path& dir = m_dir;
    const RunResult r = museum("--headless --data-dir " + dir.string() + " --seconds 3");
    ASSERT_EQ(r.code, 0) << r.output;
    const std::string record = read(dir / "SaveData");
    for (const char* part : {"{\"Flg\":true,", "\"Snd_Se\":1,\"Snd_Bgm\":1,", "\"My_Lv\":-1,\"My_Get_Bijyutu\":-1,",
                             "\"Porl\":[true,false,false],"})
        EXPECT_NE(record.find(part), std::string::npos) << part << " in " << record;
}

TEST_F(GameBinary, BadArgumentsAndScriptsAreRefused) {
    const fs::path& dir = m_dir;
    std::ofstream(dir / "bad.txt") << "0.5 tap Start\nsoon tap 1 2\n";
    std::ofstream(dir / "untyped.txt") << "0.5 type et_name\n";
    std::ofstream(dir / "good.txt") << "# a comment\n0.1 tap 10 10\n0.2 drag 0 0 5 5\n0.25 pinch 360 640 100 300\n0.3 key escape\n0.4 pause\n0.5 resume\n0.55 type nothing two  words\n0.6 quit\n";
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
        {"--headless --script " + (dir / "untyped.txt").string() + " --data-dir " + dir.string(), 2},
        {"--headless --script " + (dir / "good.txt").string() + " --data-dir " + dir.string(), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(museum(c.args).code, c.code) << c.args;
}

// Relative folders and files are taken from the current folder, as a user
// expects, and never joined to themselves.
TEST_F(GameBinary, RelativeDataFolderAndSettingsFileWork) {
    const fs::path& dir = m_dir;
    fs::create_directories(dir / "cfg");
    std::ofstream(dir / "cfg" / "s.json") << read(fs::path(MUSEUM_SOURCE_DIR) / "config" / "settings.json");
    const RunResult r = museum_in(dir, "--headless --data-dir rd --config cfg/s.json --frames 2");
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_TRUE(fs::exists(dir / "rd" / "settings.json"));
    EXPECT_TRUE(fs::exists(dir / "rd" / "SaveData"));
    EXPECT_FALSE(fs::exists(dir / "rd" / "rd"));
}

// Every value the command line, a script or the settings give is checked
// before the game starts: a clear one-line error and exit 2, never a guess.
TEST_F(GameBinary, BadValuesAreRefusedWithAClearError) {
    const fs::path& dir = m_dir;
    fs::create_directories(dir / "folder");
    std::ofstream(dir / "far.txt") << "1e300 tap 1 1\n";
    std::ofstream(dir / "nan.txt") << "nan tap 1 1\n";
    const std::string data = " --data-dir " + (dir / "data").string();
    struct Case {
        std::string args;
        std::string env;
        std::string says;
    };
    const Case cases[] = {
        {"--headless --frames 1 --data-dir \"\"", "", "--data-dir needs a folder"},
        {"--headless --frames 1 --data-dir " + (dir / "far.txt").string(), "", "is a file, not a folder"},
        {"--headless --bogus" + data, "", "unknown argument --bogus"},
        {"--headless --frames 1 --config \"\"" + data, "", "--config needs a settings file"},
        {"--headless --frames 1 --script " + (dir / "folder").string() + data, "", "is not a file"},
        {"--headless --frames 1 --config " + (dir / "folder").string() + data, "", "is a folder"},
        {"--headless --frames 1 --screenshot " + (dir / "nowhere" / "s.png").string() + data, "", "does not exist"},
        {"--headless --frames 1 --dump-tree " + (dir / "folder").string() + data, "", "is a folder"},
        {"--headless --frames 1 --log " + (dir / "nowhere" / "log.txt").string() + data, "", "does not exist"},
        {"--headless --seconds inf" + data, "", "--seconds takes"},
        {"--headless --seconds nan" + data, "", "--seconds takes"},
        {"--headless --seconds 1e12" + data, "", "--seconds takes"},
        {"--headless --script " + (dir / "far.txt").string() + data, "", "script line 1"},
        {"--headless --script " + (dir / "nan.txt").string() + data, "", "script line 1"},
        {"--headless --frames 1 --clock 2026-02-30T10:00:00" + data, "", "not a real date"},
        {"--headless --frames 1 --clock tomorrow" + data, "", "--clock takes"},
        {"--headless --frames 1" + data, "MUSEUM_SERVER_SETTINGS_BASE=''", "server.settings_base"},
        {"--headless --frames 1" + data, "MUSEUM_SERVER_SETTINGS_BASE=settings.example/", "server.settings_base"},
        {"--headless --frames 1" + data, "MUSEUM_GAME_YARRIK8=maybe", "game.yarrik8"},
        {"--frames 1" + data, "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=", "no display"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args + " " + c.env);
        const RunResult r = museum_in(dir, c.args, c.env);
        EXPECT_EQ(r.code, 2) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
        EXPECT_EQ(r.output.find("terminate"), std::string::npos) << r.output;
    }
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
}

// A setting of the wrong kind in a settings file names its key.
TEST_F(GameBinary, AMistypedSettingNamesItsKey) {
    const fs::path& dir = m_dir;
    std::ofstream(dir / "s.json") << R"({"game.yarrik8": "often", "server.settings_base": "https://s.example/"})";
    const RunResult r = museum_in(dir, "--headless --frames 1 --config s.json --data-dir d");
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find("game.yarrik8"), std::string::npos) << r.output;
}

TEST_F(GameBinary, ANormalHeadlessRunWritesThePreferenceStore) {
    const fs::path& dir = m_dir;
    const RunResult r = museum("--headless --data-dir " + dir.string() + " --seconds 2");
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_TRUE(fs::exists(dir / "xplayerprefs.sav")) << r.output;
    EXPECT_GT(fs::file_size(dir / "xplayerprefs.sav"), 0u);
}


// The same headless command against the stand-in server ends the same way
// every time, however fast the network answers: frames wait for requests in
// flight before the simulated clock moves on.
TEST_F(GameBinary, HeadlessRunsAgainstTheServerAreRepeatable) {
    server_test::ServerProcess server;
    ASSERT_GT(server.port(), 0) << server.first_line();
    const fs::path& dir = m_dir;
    const std::string env = "MUSEUM_SERVER_SETTINGS_BASE=" + server.base() + " MUSEUM_GAME_YARRIK8=false";
    std::string first;
    for (int run = 0; run < 30; ++run) {
        SCOPED_TRACE(run);
        const fs::path data = dir / ("d" + std::to_string(run));
        fs::create_directories(data);
        std::ofstream(data / "SaveData") << R"({"Flg":true,"My_Language":1,"My_Get_Bijyutu":0,"My_Lv":0})";
        const RunResult r = museum_in(dir, "--headless --seconds 4 --clock 2026-05-01T10:00:00 --data-dir " +
                                               data.string() + " --dump-tree " + (data / "tree.txt").string(),
                                      env);
        ASSERT_EQ(r.code, 0) << r.output;
        const std::string tree = read(data / "tree.txt");
        if (run == 0) first = tree;
        else ASSERT_EQ(tree, first);
    }
    EXPECT_NE(first.find("scene Title"), std::string::npos) << first.substr(0, 200);
}

// The story a new game opens with is a scene an ad can interrupt: it carries the sound pause.
TEST_F(GameBinary, TheOpeningStoryCarriesTheSoundPause) {
    const fs::path& dir = m_dir;
    const RunResult r = museum("--headless --data-dir " + dir.string() + " --seconds 8 --dump-tree " +
                               (dir / "tree.txt").string());
    ASSERT_EQ(r.code, 0) << r.output;
    const std::string tree = read(dir / "tree.txt");
    EXPECT_EQ(tree.rfind("scene Tark", 0), 0u) << tree.substr(0, 40);
    EXPECT_NE(tree.find("\nSoundPause\t"), std::string::npos);
}

namespace {

// Visitors standing in the museum room of a dumped tree.
int visitors_in(const std::string& tree) {
    int n = 0;
    std::istringstream in(tree);
    for (std::string line; std::getline(in, line);)
        n += line.rfind("Kyaku/Kyaku_", 0) == 0 && line.find("\tactive=1\t") != std::string::npos &&
             std::count(line.begin(), line.begin() + static_cast<long>(line.find('\t')), '/') == 1;
    return n;
}

}  // namespace

// Entered offline, the museum paces its visitors at one per 180 s instead of
// one per 7 s: none has come after 170 s, the first comes at 180 s.
TEST_F(GameBinary, AMuseumEnteredOfflineWaitsThreeMinutesPerVisitor) {
    server_test::ServerProcess server;
    ASSERT_GT(server.port(), 0) << server.first_line();
    const fs::path& dir = m_dir;
    // The clock's start, 2026-05-01T10:00:00 local, in the record's 100 ns ticks since 0001-01-01.
    using namespace std::chrono;
    const std::int64_t now_ticks =
        (sys_days{2026y / May / 1} - sys_days{1y / January / 1}).count() * 864'000'000'000LL + 10LL * 36'000'000'000LL;
    struct Case {
        const char* network;
        int seconds;
        int visitors;
    };
    const Case cases[] = {{"offline", 170, 0}, {"offline", 190, 1}, {"reachable", 60, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.network) + " " + std::to_string(c.seconds) + " s");
        const fs::path data = dir / (std::string(c.network) + std::to_string(c.seconds));
        fs::create_directories(data);
        // Restored once, no visitor yet, the arrival clock started at the run's start.
        std::ofstream(data / "SaveData") << R"({"Flg":true,"My_Language":1,"My_Get_Bijyutu":0,"My_Lv":0,)"
                                         << R"("T_Syuhuku":true,"T_KyaMo":true,"Kyaku_Time_Chk":true,)"
                                         << R"("Kyaku_Put_Cnt":0,"Kyaku_Start_Time":)" << now_ticks << "}";
        // The title's cross-promotion list and news come first; then Start.
        std::ofstream(data / "script.txt") << "3 tap Btn_Exit\n3.5 tap Btn_Close\n4 tap Btn_Start\n";
        const RunResult r = museum_in(dir,
                                      "--headless --clock 2026-05-01T10:00:00 --seconds " + std::to_string(c.seconds) +
                                          " --script " + (data / "script.txt").string() + " --data-dir " +
                                          data.string() + " --dump-tree " + (data / "tree.txt").string(),
                                      "MUSEUM_SERVER_SETTINGS_BASE=" + server.base() +
                                          " MUSEUM_DEVICE_NETWORK=" + c.network);
        ASSERT_EQ(r.code, 0) << r.output;
        const std::string tree = read(data / "tree.txt");
        ASSERT_EQ(tree.rfind("scene Game_Bijyutukan", 0), 0u) << tree.substr(0, 40);
        EXPECT_EQ(visitors_in(tree), c.visitors);
    }
}

// --help and the README describe the same binary: every option and script
// step the README names, --help explains, and the README's F12 name is the
// one the window uses.
TEST_F(GameBinary, HelpAndTheReadmeAgree) {
    const RunResult r = museum("--help");
    ASSERT_EQ(r.code, 0) << r.output;
    const std::string readme = read(fs::path(MUSEUM_SOURCE_DIR) / "README.md");
    const std::string binary = readme.substr(readme.find("## The binary"), readme.find("## Where things live") -
                                                                                readme.find("## The binary"));
    std::set<std::string> readme_options, help_options;
    const std::regex option("--[a-z][a-z-]+");
    for (std::sregex_iterator it(binary.begin(), binary.end(), option), end; it != end; ++it)
        readme_options.insert(it->str());
    for (std::sregex_iterator it(r.output.begin(), r.output.end(), option), end; it != end; ++it)
        help_options.insert(it->str());
    EXPECT_EQ(readme_options, help_options) << r.output;
    for (const char* step : {"tap NAME", "tap X Y", "drag X1 Y1 X2 Y2", "pinch X Y FROM TO", "key escape", "pause",
                             "resume", "quit", "type NAME TEXT"}) {
        EXPECT_NE(binary.find(step), std::string::npos) << step;
        EXPECT_NE(r.output.find(step), std::string::npos) << step;
    }
    EXPECT_NE(readme.find("F12 in the window saves a screenshot here too, as `screenshot_<n>.png`"),
              std::string::npos);
}
