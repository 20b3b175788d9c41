/*
 * Boots the shell on the headless engine with canned HTTP answers, then checks which settings end
 * up in Web_Data, which scene follows the logo scene and at what moment. A boot test calls make()
 * to build the configured engine, registers its answers with the fake transport and only then
 * calls boot(), because the request goes out during the boot. Stepping frames moves the engine's
 * time, so waits of several seconds need no real waiting. The argument of boot() decides the
 * destination: -1 leads to "Tark", while 0 and 3 lead to "Title". The parameterised suite runs one
 * boot for each settings file and compares the four stored values with the defaults 1, false, 3
 * and 20.
 */
#include <gtest/gtest.h>
#include <string>

#include "engine/backends/headless/headless.hpp"
#include "engine/util/log.hpp"
#include "frame/frame.hpp"
#include "frame/localization_manager.hpp"
#include "shell/shell.hpp"
#include "shell/shell_fixture.hpp"

namespace {

using frame::Game_Data;
using frame::Web_Data;

// Ends in a slash because the path "52/Date.csv" is joined straight onto it, giving the address in
// kDateCsv.
constexpr const char* kBase = "https://settings.test/";
constexpr const char* kDateCsv = "https://settings.test/52/Date.csv";

class BootTest : public shell_test::ShellTest {
protected:
    // The edition switch is off unless `publisher`.
    void make(bool publisher = false, double splash_seconds = 0) {
        // This make() hides the base class's one, hence the qualified call at the end. With the
        // default of 0 splash seconds a test has only the later waits to count.
        eng::Config config;
        config.set("game.yarrik8", publisher ? "true" : "false");
        config.set("server.settings_base", kBase);
        config.set("device.splash_seconds", eng::format_double(splash_seconds));
        ShellTest::make(std::move(config));
    }
    // Gives null when the world holds no such object, which settings_done() reads as "not done
    // yet", so it can be polled from the first frame on.
    shell::WWW_Chk_Manager* www() {
        eng::Object* o = h->engine().world().find("WWW_Chk_Manager");
        return o ? o->get<shell::WWW_Chk_Manager>() : nullptr;
    }
    // True once the attempt is over, not only when it succeeded: the 404, refused and stalled
    // cases below wait on it too. Check Web_Data to learn whether anything was stored.
    bool settings_done() {
        auto* w = www();
        return w && w->Get_chk();
    }
    // What went to the developer's settings server (the framework fetches its ad information too).
    std::vector<std::string> settings_requests() {
        std::vector<std::string> out;
        for (const std::string& l : h->fake_http()->log())
            if (l.find("https://settings.test/") != std::string::npos) out.push_back(l);
        return out;
    }
};

TEST(CacheBuster, AppendsTheLocalTimeAsAQueryValue) {
    eng::FakeClock clock(0, 9 * 60);
    clock.set_local("2026-03-04T05:06:07");
    struct Case {
        const char* url;
        const char* expected;
    };
    // The separator depends on the address: "?" when it has no query yet, "&" when it has one.
    // Each date part is padded, so 5:06:07 on 4 March becomes 20260304050607, always fourteen
    // digits.
    const Case cases[] = {
        {"https://h/52/Date.csv", "https://h/52/Date.csv?t=20260304050607"},
        {"https://h/52/news_en.csv?lang=en", "https://h/52/news_en.csv?lang=en&t=20260304050607"},
    };
    for (const Case& c : cases) EXPECT_EQ(shell::with_cache_buster(c.url, clock), c.expected);
    clock.set_local("2026-12-31T23:59:09");
    EXPECT_EQ(shell::with_cache_buster("u", clock), "u?t=20261231235909");
}

TEST_F(BootTest, RequestsTheSettingsFileWithTheCacheBuster) {
    make();
    h->fake_http()->answer(kDateCsv, {200, "a,1\n"});
    boot(0);
    ASSERT_TRUE(h->run_until([&] { return settings_done(); }, 2));
    const auto asked = settings_requests();
    ASSERT_EQ(asked.size(), 1u);
    const std::string& line = asked[0];
    // Searching backwards from position 0 matches at the start of the line only. The expected text
    // stops after the hour, as the minutes and seconds depend on when in the boot the request
    // leaves.
    EXPECT_EQ(line.rfind(std::string("GET ") + kDateCsv + "?t=2026010109", 0), 0u) << line;
    // 17 is the three characters of "?t=" plus fourteen digits. Together with the prefix check
    // this rules out anything appended after the time stamp.
    EXPECT_EQ(line.size(), std::string("GET ").size() + std::string(kDateCsv).size() + 17);
}

// The expected values stand in another order than in the file: review comes last here, although
// its cell is the second one read.
struct SettingsCase {
    const char* name;
    eng::FakeAnswer answer;
    int kankaku, ad_time, ad_inter;
    bool review;
};

// Listed by its name, not as the bytes of the case.
void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.name; }

class RemoteSettings : public BootTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(RemoteSettings, StoreWhatTheFileHoldsAndKeepDefaultsOtherwise) {
    const SettingsCase& c = GetParam();
    make();
    h->fake_http()->answer(kDateCsv, c.answer);
    boot(0);
    // A stall ends with the request's own time-out, well before this limit.
    ASSERT_TRUE(h->run_until([&] { return settings_done(); }, shell::kSettingsTotalTimeout + 1));
    const Web_Data& web = Web_Data::Instance();
    EXPECT_EQ(web.Ad_jisya_Kankaku, c.kankaku);
    EXPECT_EQ(web.Review_On, c.review);
    EXPECT_EQ(web.Ad_Time, c.ad_time);
    EXPECT_EQ(web.Ad_Inter, c.ad_inter);
}

// The reader counts cells across line ends, and the values sit at cells 1, 3, 9 and 11 counted
// from 0. Here these are 2, True, 4 and 15; in the "one_line" case the same positions hold 5,
// true, 7 and 9. The Note and Reserved lines are needed as filler: without them Ad_Time would move
// from cell 9 to cell 5.
const std::string kTwoCell = "Ad_jisya_Kankaku,2\nReview_On,True\nNote,x\nReserved,0\nAd_Time,4\nAd_Inter,15\n";

// The cases separate two kinds of bad value. A cell that cannot be parsed ends the reading,
// keeping what was stored before it: "yes" leaves 2 in place, but 4 and 15 are never reached. A
// number that parses but is out of range costs only its own field. Error answers carry a valid
// body on purpose, to show that the status is checked before the content.
INSTANTIATE_TEST_SUITE_P(
    Files, RemoteSettings,
    ::testing::Values(
        SettingsCase{"two_cell_layout", {200, kTwoCell}, 2, 4, 15, true},
        SettingsCase{"one_line", {200, "x,5,x,true,x,x,x,x,x,7,x,9"}, 5, 7, 9, true},
        SettingsCase{"lower_case_false", {200, "a,2\nb,false\nc,d\ne,f\ng,4\nh,15\n"}, 2, 4, 15, false},
        SettingsCase{"crlf", {200, "a,2\r\nb,TRUE\r\nc,d\r\ne,f\r\ng,4\r\nh,15\r\n"}, 2, 4, 15, true},
        SettingsCase{"bom", {200, "\xEF\xBB\xBF" + kTwoCell}, 2, 4, 15, true},
        // Short: what is there is stored, the rest keeps its default.
        SettingsCase{"short", {200, "a,2\nb,True\nc,d\n"}, 2, 3, 20, true},
        SettingsCase{"bad_first_cell", {200, "a,two\nb,True\nc,d\ne,f\ng,4\nh,15\n"}, 1, 3, 20, false},
        SettingsCase{"bad_truth_value", {200, "a,2\nb,yes\nc,d\ne,f\ng,4\nh,15\n"}, 2, 3, 20, false},
        // CR alone ends no line: the cells run together and the first read fails.
        SettingsCase{"cr_only", {200, "a,2\rb,True\rc,d\re,f\rg,4\rh,15\r"}, 1, 3, 20, false},
        // Out of range: logged, default kept, the reading goes on.
        SettingsCase{"zero_divisor", {200, "a,0\nb,True\nc,d\ne,f\ng,4\nh,15\n"}, 1, 4, 15, true},
        SettingsCase{"zero_and_negative_intervals", {200, "a,2\nb,True\nc,d\ne,f\ng,0\nh,-5\n"}, 2, 3, 20, true},
        SettingsCase{"empty", {200, ""}, 1, 3, 20, false},
        SettingsCase{"not_found", {404, kTwoCell}, 1, 3, 20, false},
        SettingsCase{"server_error", {500, kTwoCell}, 1, 3, 20, false},
        SettingsCase{"connection_refused", {200, "", 0, false, true}, 1, 3, 20, false},
        SettingsCase{"stall", {200, kTwoCell, 0, true}, 1, 3, 20, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BootTest, OutOfRangeNumbersAreLogged) {
    make();
    // Two bad numbers in one file: the second message can appear only if the reading went on past
    // the first.
    h->fake_http()->answer(kDateCsv, {200, "a,0\nb,True\nc,d\ne,f\ng,-1\nh,15\n"});
    boot(0);
    ASSERT_TRUE(h->run_until([&] { return settings_done(); }, 2));
    EXPECT_TRUE(eng::Log::get().captured_contains("Ad_jisya_Kankaku out of range"));
    EXPECT_TRUE(eng::Log::get().captured_contains("Ad_Time out of range"));
}

TEST_F(BootTest, NewGoesToThePrologueAfterTheSplashAndTheWaits) {
    make(false, 2.0);
    // The answer comes after half a second, well inside the splash, so the request does not
    // lengthen the waits measured here.
    h->fake_http()->answer(kDateCsv, {200, kTwoCell, 0.5});
    // Stale values as an earlier play might leave them. They must survive until the boot moves on,
    // so 7 is still expected at 2.9 s and 0 only once "Tark" is up.
    Game_Data::Instance().Tark_Serect = 7;
    Game_Data::Instance().Screen_Nex = 1;
    Game_Data::Instance().Tark_Ad = true;
    boot(-1);
    // Splash 2 s, then 1 s: nothing moves before.
    h->run_seconds(2.9);
    EXPECT_EQ(scene(), frame::kLogoScene);
    EXPECT_FALSE(h->engine().world().scene_load_pending());
    EXPECT_EQ(Game_Data::Instance().Tark_Serect, 7);
    ASSERT_TRUE(h->run_until([&] { return scene() == "Tark"; }, 2));
    EXPECT_EQ(Game_Data::Instance().Tark_Serect, 0);
    EXPECT_EQ(Game_Data::Instance().Screen_Nex, 0);
    EXPECT_FALSE(Game_Data::Instance().Tark_Ad);
    // A key that is not in the table yields kMissingText, so this shows that the language file was
    // loaded before the scene changed.
    EXPECT_NE(frame::GetLocalizedValue("Btn_Yes"), frame::kMissingText);
}

TEST_F(BootTest, ReturningPlayerGoesToTheTitleOnlyAfterTheSettingsArrive) {
    make();
    // Four seconds outlast the one-second wait, so at 3.9 s the missing answer is the only thing
    // holding the boot back.
    h->fake_http()->answer(kDateCsv, {200, kTwoCell, 4.0});
    boot(0);
    h->run_seconds(3.9);
    EXPECT_EQ(scene(), frame::kLogoScene);
    EXPECT_FALSE(settings_done());
    ASSERT_TRUE(h->run_until([&] { return scene() == "Title"; }, 1.5));
    EXPECT_EQ(Web_Data::Instance().Ad_Time, 4);
}

TEST_F(BootTest, PublisherEditionSkipsTheRequestAndGoesOnAfterASecond) {
    make(true);
    boot(3);
    h->run_seconds(0.9);
    EXPECT_EQ(scene(), frame::kLogoScene);
    ASSERT_TRUE(h->run_until([&] { return scene() == "Title"; }, 0.5));
    EXPECT_TRUE(settings_requests().empty());
    // 3 is the default, not the 4 of the served files.
    EXPECT_EQ(Web_Data::Instance().Ad_Time, 3);
}

TEST_F(BootTest, TheLoadWaitChecksAtOnceOnceItsSecondIsOver) {
    make(true);
    boot(0);  // the splash is over at once: the 1 s wait starts in this frame
    int frames = 0;
    // The cap of ten frames turns a message that never comes into a failed check instead of an
    // endless loop.
    while (!eng::Log::get().captured_contains("言語ファイル読み込みOK") && frames < 10) {
        h->step(0.25f);
        ++frames;
    }
    // The settings and the language are ready already: no frame is lost on either check.
    EXPECT_TRUE(eng::Log::get().captured_contains("WWWファイル読み込みOK"));
    // Four steps of 0.25 s make exactly 1 s, with no rounding in binary. If either check waited
    // for the next frame, the count would be 5 or more.
    EXPECT_EQ(frames, 4);
}

TEST_F(BootTest, LodingReloadsTheChosenLanguageAndReturnsToTheTitle) {
    make(true);
    boot(0);
    ASSERT_TRUE(h->run_until([&] { return scene() == "Title"; }, 3));
    // The language must be set before the scene change, as "Loding" reads the choice when it
    // reloads the texts.
    frame::SaveData::Instance().My_Language = frame::kLanguageJapanese;
    // The request for scene 0 passes through "Loding" before it ends at the title, and the checks
    // below follow both stages.
    frame::Data_Manager::ScreenChange(h->engine(), 0);
    ASSERT_TRUE(h->run_until([&] { return scene() == "Loding"; }, 1));
    h->step();
    // One frame is enough for the new language, yet the scene stays for at least 0.8 s more: its
    // duration does not depend on how quickly the texts load.
    EXPECT_EQ(frame::GetLocalizedValue("Btn_Yes"), "はい");
    h->run_seconds(0.8);
    EXPECT_EQ(scene(), "Loding");
    ASSERT_TRUE(h->run_until([&] { return scene() == "Title"; }, 1));
}

}  // namespace
