// The game binary in the museum, headless, across three launches an hour
// apart: the visitors who came while it was closed are there on return.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/util/json.hpp"
#include "game_test.hpp"
#include "server/server_process.hpp"

namespace {

namespace fs = std::filesystem;

// What one run of the binary left behind. The code stays -1 unless the process exited by itself,
// the tree is empty if no dump was written, and the record is a default Json if the save could not
// be parsed.
struct Launch {
    int code = -1;
    std::string tree;
    eng::Json record;
};

// A missing file reads as an empty string rather than an error, so a failed run shows up in the
// checks on its result.
std::string read(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Counts the lines of a dump that begin with the visitor path and carry the active mark. Calling
// rfind with position 0 tests just the start of the line, so the same text further along does not
// count.
int visitors_shown(const std::string& tree) {
    int n = 0;
    std::istringstream in(tree);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("Kyaku/Kyaku_", 0) == 0 && line.find("\tactive=1") != std::string::npos) ++n;
    return n;
}

class MuseumBinary : public test_support::GameTest {
protected:
    MuseumBinary() : GameTest("e2e") {
        // From the title: close the cross-promotion list every visit opens, then start.
        std::ofstream(m_dir / "start.txt") << "7 tap Btn_Exit\n8 tap Btn_Start\n";
    }

    Launch launch(const server_test::ServerProcess& server, const std::string& clock, const std::string& script,
            double seconds) {
        const fs::path tree = m_dir / "tree.txt";
        // The previous launch's dump goes first; otherwise a run that wrote none would be judged
        // by the old one. SaveData stays, because it carries the game from one launch to the next.
        fs::remove(tree);
        // The assignment in front sets the variable for this command alone. Both output streams
        // land in log.txt, which the shell overwrites on every launch and which the exit code
        // checks print on failure.
        const std::string cmd = "MUSEUM_SERVER_SETTINGS_BASE=" + server.base() + " " + MUSEUM_BINARY_DIR +
                                "/museum --headless --data-dir " + m_dir.string() + " --clock " + clock +
                                " --script " + (m_dir / script).string() + " --seconds " +
                                std::to_string(seconds) + " --dump-tree " + tree.string() + " > " +
                                (m_dir / "log.txt").string() + " 2>&1";
        Launch r;
        const int status = std::system(cmd.c_str());
        // std::system returns a wait status, not an exit code. A run ended by a signal becomes -1
        // and so fails the comparison with 0.
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.tree = read(tree);
        r.record = eng::parse_json(read(m_dir / "SaveData")).value_or(eng::Json());
        return r;
    }
};

TEST_F(MuseumBinary, VisitorsComeBackWhileTheGameIsClosed) {
    server_test::ServerProcess server;
    ASSERT_GT(server.port(), 0) << server.first_line();
    // Level 3 (nine visitors at most), the arrival clock an hour old, nobody in.
    std::ofstream(m_dir / "SaveData")
        << R"({"Flg":true,"My_Lv":3,"My_Get_Bijyutu":3,"Bijyutuhin_Serect":2,"T_Syuhuku":true,"T_KyaMo":true,)"
        << R"("My_Coin":500,"Kyaku_Time_Chk":true,"Kyaku_Start_Time":639079524000000000,"Kyaku_Put_Cnt":0})";

    Launch first = launch(server, "2026-03-01T10:00:00", "start.txt", 14);
    ASSERT_EQ(first.code, 0) << read(m_dir / "log.txt");
    ASSERT_EQ(first.tree.rfind("scene Game_Bijyutukan", 0), 0u) << first.tree.substr(0, 200);
    EXPECT_EQ(visitors_shown(first.tree), 9);
    EXPECT_EQ(first.record.value("Kyaku_Put_Cnt", -1), 9);
    EXPECT_FALSE(first.record.value("Kyaku_Time_Chk", true));

    // An hour later every position is tapped: all pay and leave.
    std::ofstream taps(m_dir / "taps.txt");
    taps << "7 tap Btn_Exit\n8 tap Btn_Start\n";
    // Points as read off a screenshot: y counts down from the top.
    const int spots[][2] = {{163, 735}, {292, 724}, {439, 713}, {579, 724}, {73, 826}, {253, 803},
                            {647, 820}, {101, 989}, {248, 1006}, {394, 989}, {534, 1006}, {658, 977}};
    double at = 11;
    for (const auto& s : spots) {
        taps << at << " tap " << s[0] << " " << s[1] << "\n";
        at += 0.3;
    }
    taps.close();
    Launch second = launch(server, "2026-03-01T11:00:00", "taps.txt", 17);
    ASSERT_EQ(second.code, 0) << read(m_dir / "log.txt");
    EXPECT_EQ(visitors_shown(second.tree), 0);
    EXPECT_EQ(second.record.value("Kyaku_Put_Cnt", -1), 0);
    EXPECT_GT(second.record.value("My_Coin", 0), 500);

    // Another hour: the museum is full again on entry.
    Launch third = launch(server, "2026-03-01T12:00:00", "start.txt", 14);
    ASSERT_EQ(third.code, 0) << read(m_dir / "log.txt");
    EXPECT_EQ(visitors_shown(third.tree), 9);
    EXPECT_EQ(third.record.value("Kyaku_Put_Cnt", -1), 9);
}

}  // namespace
