// The title as a returning player meets it: the game binary, headless,
// against the local settings server.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game_test.hpp"
#include "server/server_process.hpp"

namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

class TitleBinary : public test_support::GameTest {
protected:
    TitleBinary() : GameTest("title") {}

    // A player who has played before, at level 3, with `extra` fields.
    void returning_player(const std::string& extra = "") {
        std::ofstream(m_dir / "SaveData") << R"({"Flg":true,"My_Lv":3,"My_Get_Bijyutu":3,"Bijyutuhin_Serect":2,)"
                                          << R"("T_Syuhuku":true,"T_KyaMo":true,"My_Coin":500)" << extra << "}";
    }

    // Runs the script; returns the first line of the tree (the scene) and keeps the log.
    std::string run(const server_test::ServerProcess& server, const std::string& env, const std::string& script,
                    double seconds) {
        std::ofstream(m_dir / "script.txt") << script;
        const std::string cmd = env + " MUSEUM_SERVER_SETTINGS_BASE=" + server.base() + " " + MUSEUM_BINARY_DIR +
                                "/museum --headless --data-dir " + m_dir.string() + " --script " +
                                (m_dir / "script.txt").string() + " --seconds " + std::to_string(seconds) +
                                " --dump-tree " + (m_dir / "tree.txt").string() + " --log " +
                                (m_dir / "log.txt").string() + " > /dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read(m_dir / "log.txt");
        m_log = read(m_dir / "log.txt");
        const std::string tree = read(m_dir / "tree.txt");
        return tree.substr(0, tree.find('\n'));
    }

    std::string m_log;
};

// Closing the cross-promotion list is all that stands between a returning
// player and the museum: the news panel this edition never fills stays shut.
TEST_F(TitleBinary, AReturningPlayerClosesTheListAndStarts) {
    server_test::ServerProcess server;
    ASSERT_GT(server.port(), 0) << server.first_line();
    returning_player();
    const std::string scene = run(server, "", "7 tap Btn_Close\n7.2 tap Btn_Exit\n8 tap Btn_Start\n", 10);
    EXPECT_EQ(scene, "scene Game_Bijyutukan") << m_log;
    // The shut news panel's button is not there to be tapped.
    EXPECT_NE(m_log.find("nothing named Btn_Close can be tapped"), std::string::npos) << m_log;
    EXPECT_EQ(m_log.find("nothing named Btn_Start"), std::string::npos) << m_log;
}

// The review panel opened by "Yes" stands over the list that every visit
// opens, so Rate is what a tap there reaches.
TEST_F(TitleBinary, YesToTheReviewQuestionShowsThePanelOnTopAndRateOpensTheStore) {
    server_test::ServerProcess server;
    ASSERT_GT(server.port(), 0) << server.first_line();
    returning_player(R"(,"Review_On":true)");
    run(server, "MUSEUM_GAME_YARRIK8=false", "7 tap Btn_1\n7.5 tap Btn_Ok\n", 9);
    EXPECT_EQ(m_log.find("can be tapped"), std::string::npos) << m_log;
    EXPECT_NE(m_log.find("Open URL: https://"), std::string::npos) << m_log;
    EXPECT_NE(m_log.find("/store/apps/details?id="), std::string::npos) << m_log;
}

}  // namespace
