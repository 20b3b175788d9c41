// The developer's cross-promotion list and banner on the title.
#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "server/server_process.hpp"
#include "pictures.hpp"
#include "title_fixture.hpp"

namespace shell_test {
namespace {

namespace fs = std::filesystem;
using shell::Ad_Jisya_Big_Manager;
using shell::Ad_Jisya_List_Manager;

// Five lines of texts, one per language code, each naming its entry.
std::string texts(int entry) {
    // Line number and language code agree, and the text names both. texts(1) has "2,entry 1 lang
    // 2" as its third line, so a wrong entry or a wrong language shows up in the compared string.
    std::string out;
    for (int code = 0; code < 5; ++code)
        out += std::to_string(code) + ",entry " + std::to_string(entry) + " lang " + std::to_string(code) + "\n";
    return out;
}

std::string links(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += std::to_string(i) + ",https://apps.test/" + std::to_string(i) + "\n";
    return out;
}

class CrossPromotion : public TitleTest {
protected:
    // A list of `count` entries served by the fake transport.
    // Each answer comes `delay` seconds after its request.
    void serve_list(int count, double delay = 0) {
        auto* fake = h->fake_http();
        fake->answer(remote("ad_list/url_text.csv"), {200, links(count), delay});
        for (int i = 0; i < count; ++i) {
            fake->answer(remote("ad_list/" + std::to_string(i) + ".png"), {200, tiny_png(), delay});
            fake->answer(remote("ad_list/mesage_text_" + std::to_string(i) + ".csv"), {200, texts(i), delay});
        }
    }
    // Some of the title shows through the scene's curtain.
    bool title_visible() {
        auto* fade = frame::FadeInOut::Instance(h->engine());
        eng::Object* curtain = fade ? fade->curtain() : nullptr;
        if (!curtain || !curtain->active_in_hierarchy()) return true;
        auto* g = curtain->get<eng::Graphic>();
        return !g || g->color().a < 1;
    }
    void serve_banners(int count) {
        auto* fake = h->fake_http();
        fake->answer(remote("ad_big/url_text.csv"), {200, links(count)});
        for (int i = 0; i < count; ++i) {
            fake->answer(remote("ad_big/banner_" + std::to_string(i) + ".png"), {200, tiny_png(320, 120)});
            fake->answer(remote("ad_big/mesage_text_" + std::to_string(i) + ".csv"), {200, texts(i)});
        }
    }
    std::vector<bool> slots_shown() {
        std::vector<bool> out;
        for (const auto& slot : manager<Ad_Jisya_List_Manager>()->_ad_jisya) out.push_back(shown(slot));
        return out;
    }
};

TEST_F(CrossPromotion, ListShowsTheFirstSlotsInThePlayersLanguage) {
    struct Case {
        int entries;
        int language;
        std::vector<bool> slots;
    };
    // Fewer entries than slots, more entries than slots, and the last language code, which needs
    // the fifth line of each text file.
    const Case cases[] = {
        {2, 1, {true, true, false}},
        {5, 1, {true, true, true}},
        {3, 4, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.entries) + " entries, language " + std::to_string(c.language));
        make_title(true);
        serve_list(c.entries);
        enter_title(c.language);
        h->run_seconds(0.5);
        auto* list = manager<Ad_Jisya_List_Manager>();
        EXPECT_TRUE(shown(list->_canvas));
        EXPECT_EQ(slots_shown(), c.slots);
        EXPECT_EQ(list->_ad_url.size(), static_cast<std::size_t>(c.entries));
        // Slot 1 is compared because its number differs from the default 0. With language 4 the
        // text must be "entry 1 lang 4".
        EXPECT_EQ(list->_text[1].get()->text(), "entry 1 lang " + std::to_string(c.language));
        // One fetch per visit, pictures and texts for the shown slots only.
        EXPECT_EQ(requests_of("ad_list/url_text.csv").size(), 1u);
        // All five links are kept in the list, but only three text files are fetched, as there are
        // three slots.
        EXPECT_EQ(requests_of("ad_list/mesage_text_").size(), std::min<std::size_t>(c.entries, 3));
        EXPECT_TRUE(requests_of("ad_list/3.png").empty());
        EXPECT_EQ(frame::SaveData::Instance().Ad_Jisya_Cnt, 2);  // the list and the banner
        // Puts the state back for the next round. The request counts and Ad_Jisya_Cnt are compared
        // with the same small numbers each time, so nothing may carry over.
        fresh();
    }
}

// From the title's first visible frame on, the list is shut or shows its
// entries: it is never seen empty while they download. A download that hangs
// keeps the title dark only briefly.
TEST_F(CrossPromotion, ListIsNeverSeenEmptyWhileItsEntriesDownload) {
    struct Case {
        const char* name;
        double delay;
        bool hangs;
    };
    const Case cases[] = {{"answers at once", 0, false}, {"answers late", 0.04, false}, {"list file hangs", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make_title(true);
        if (c.hangs) h->fake_http()->answer(remote("ad_list/url_text.csv"), {.stall = true});
        serve_list(3, c.delay);
        boot(0);
        frame::SaveData::Instance().My_Language = 1;
        ASSERT_TRUE(h->run_until([&] { return scene() == "Title"; }, 10));
        auto* list = manager<Ad_Jisya_List_Manager>();
        int first_visible = -1;
        for (int frame = 0; frame < 120; ++frame, h->step()) {
            if (!title_visible()) continue;
            if (first_visible < 0) first_visible = frame;
            if (c.hangs || !shown(list->_canvas)) continue;
            ASSERT_EQ(slots_shown(), (std::vector<bool>{true, true, true})) << "frame " << frame;
        }
        ASSERT_GE(first_visible, 0) << "the title never showed";
        EXPECT_LE(first_visible, 70) << "the title stayed dark";
        fresh();
    }
}

TEST_F(CrossPromotion, EachStepsFailureEndsTheFetchItsOwnWay) {
    struct Case {
        const char* name;
        std::string failing;  // the path that answers 500 (or "bad" content)
        eng::FakeAnswer answer;
        bool canvas;
        std::vector<bool> slots;
    };
    const Case cases[] = {
        {"list file", "ad_list/url_text.csv", {500, ""}, false, {false, false, false}},
        {"list over 100 lines", "ad_list/url_text.csv", {200, links(101)}, true, {false, false, false}},
        {"empty list", "ad_list/url_text.csv", {200, ""}, true, {false, false, false}},
        {"a picture", "ad_list/1.png", {500, ""}, true, {false, false, false}},
        {"a bad picture", "ad_list/1.png", {200, "not a picture"}, true, {true, false, true}},
        {"a huge picture", "ad_list/1.png", {200, tiny_png(4096, 16)}, true, {true, false, true}},
        {"a damaged picture", "ad_list/1.png", {200, test_pictures::damaged_png(8, 8)}, true, {true, false, true}},
        {"a text file", "ad_list/mesage_text_1.csv", {500, ""}, false, {false, false, false}},
        {"a text too short", "ad_list/mesage_text_1.csv", {200, "0,a"}, true, {true, false, true}},
        {"a line without its text", "ad_list/mesage_text_1.csv", {200, "0,a\n1\n2,c"}, true, {true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make_title(true);
        h->fake_http()->answer(remote(c.failing), c.answer);
        serve_list(3);
        enter_title(1);
        h->run_seconds(0.5);
        EXPECT_EQ(shown(manager<Ad_Jisya_List_Manager>()->_canvas), c.canvas);
        EXPECT_EQ(slots_shown(), c.slots);
        fresh();
    }
}

TEST_F(CrossPromotion, LinksOpenOnlyWithAllowedSchemes) {
    make_title(true);
    h->fake_http()->answer(remote("ad_list/url_text.csv"),
                           {200, "0,market://details?id=a\n1,javascript:alert(1)\n2,\n3,weixin://x\n4"});
    serve_list(0);
    enter_title(1);
    h->run_seconds(0.5);
    auto* list = manager<Ad_Jisya_List_Manager>();
    ASSERT_EQ(list->_ad_url.size(), 5u);
    for (int i : {0, 1, 2, 3, 4, 5, -1}) list->Bnt_DL(i);
    EXPECT_EQ(opened(), (std::vector<std::string>{"market://details?id=a", "weixin://x"}));
    for (const char* url : {"http://a", "https://a", "market://a", "itms-apps://a", "itms://a", "weixin://a",
                            "HTTP://A", "Market://a"})
        EXPECT_TRUE(shell::is_openable_link(url)) << url;
    for (const char* url : {"", "https://", "HTTPS://", "file:///etc/passwd", " https://a", "intent://a"})
        EXPECT_FALSE(shell::is_openable_link(url)) << url;
}

TEST_F(CrossPromotion, IntervalBelowOneCountsAsOneAndASecondAskIsSkipped) {
    for (int interval : {0, -3, 1, 2}) {
        SCOPED_TRACE(interval);
        make_title(true);
        serve_list(3);
        boot(0);
        // Set after boot() and before the title appears, since the title's managers use it on
        // arrival. This is why the test does the waiting itself instead of calling enter_title().
        frame::Web_Data::Instance().Ad_jisya_Kankaku = interval;
        ASSERT_TRUE(h->run_until([&] { return scene() == "Title"; }, 10));
        h->run_seconds(0.5);
        // With an interval of 1 both asks of the visit are due, yet the list is requested once:
        // the second ask must not start another fetch.
        EXPECT_EQ(requests_of("ad_list/url_text.csv").size(), 1u);
        EXPECT_EQ(slots_shown(), (std::vector<bool>{true, true, true}));
        fresh();
    }
}

TEST_F(CrossPromotion, DebugConsoleLeavesTheVisitCountAlone) {
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        eng::Config config;
        config.set("game.debug_log_screen", debug ? "true" : "false");
        make_title(true, "2", config);
        enter_title(1);
        // A normal visit counts twice, once for the list and once for the banner. With the debug
        // screen on, neither is counted and the saved value stays 0.
        EXPECT_EQ(frame::SaveData::Instance().Ad_Jisya_Cnt, debug ? 0 : 2);
        fresh();
    }
}

TEST_F(CrossPromotion, BannerPickIsSeededAndShowsItsEntry) {
    std::vector<int> picks;
    for (int run = 0; run < 2; ++run) {
        eng::Config config;
        // The seed is fixed so that both runs draw the same entry. The test never names the drawn
        // number; it only compares the runs.
        config.set("engine.random_seed", "77");
        make_title(true, "2", config);
        serve_banners(4);
        enter_title(2);
        auto* big = manager<Ad_Jisya_Big_Manager>();
        EXPECT_FALSE(shown(big->_canvas));  // nothing opens it by itself
        // The banner is fetched on this call, not on entering the title, so the frames run
        // afterwards are what complete it.
        big->ad_set();
        h->run_seconds(0.5);
        EXPECT_TRUE(shown(big->_ad_jisya));
        // Read after the fetch and then used for every expected value: link, text and picture must
        // all belong to the same entry.
        const int n = big->_ad_nam;
        picks.push_back(n);
        EXPECT_EQ(big->_ad_url, "https://apps.test/" + std::to_string(n));
        EXPECT_EQ(big->_text.get()->text(), "entry " + std::to_string(n) + " lang 2");
        EXPECT_EQ(requests_of("ad_big/banner_" + std::to_string(n) + ".png").size(), 1u);
        EXPECT_TRUE(big->_ad_RawImage.get()->has_texture());
        big->Bnt_DL();
        EXPECT_EQ(opened().back(), big->_ad_url);
        fresh();
    }
    // Equal picks show that the choice comes from the engine's seeded generator and not from a
    // source that differs between runs.
    EXPECT_EQ(picks[0], picks[1]);
}

TEST_F(CrossPromotion, BannerStepsFailTheirOwnWay) {
    struct Case {
        const char* name;
        std::string path;
        bool canvas, group;
    };
    // As with the list, a failed link or text request closes the canvas, while a failed picture
    // leaves the canvas open and only the banner group hidden.
    const Case cases[] = {
        {"list", "ad_big/url_text.csv", false, false},
        {"picture", "ad_big/banner_0.png", true, false},
        {"texts", "ad_big/mesage_text_0.csv", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make_title(true);
        h->fake_http()->answer(remote(c.path), {500, ""});
        // With a single banner the draw can only give 0, so the paths in the cases are sure to be
        // the ones requested.
        serve_banners(1);
        enter_title(1);
        auto* big = manager<Ad_Jisya_Big_Manager>();
        big->ad_set();
        h->run_seconds(0.5);
        EXPECT_EQ(shown(big->_canvas), c.canvas);
        EXPECT_EQ(shown(big->_ad_jisya), c.group);
        fresh();
    }
}

TEST_F(CrossPromotion, ServerMarkupDrawsInsideItsPanel) {
    // Every language's line asks for a glyph larger than the screen.
    std::string huge;
    for (int code = 0; code < 5; ++code) huge += std::to_string(code) + ",<size=1000>\u03a9</size> <color=red>new</color>\n";
    for (const bool banner : {false, true}) {
        SCOPED_TRACE(banner ? "banner" : "list");
        make_title(true);
        // The first rule that matches answers: the huge text before the ordinary ones.
        h->fake_http()->answer(remote(banner ? "ad_big/mesage_text_0.csv" : "ad_list/mesage_text_0.csv"), {200, huge});
        banner ? serve_banners(1) : serve_list(1);
        enter_title(1);
        eng::Text* label = nullptr;
        if (banner) {
            ASSERT_FALSE(shown(manager<Ad_Jisya_List_Manager>()->_canvas)) << "no list is served";
            auto* big = manager<Ad_Jisya_Big_Manager>();
            big->ad_set();
            h->run_seconds(0.5);
            ASSERT_TRUE(shown(big->_ad_jisya));
            label = big->_text.get();
        } else {
            h->run_seconds(0.5);
            ASSERT_TRUE(shown(manager<Ad_Jisya_List_Manager>()->_ad_jisya[0]));
            label = manager<Ad_Jisya_List_Manager>()->_text[0].get();
        }
        EXPECT_NE(label->text().find("<color=red>"), std::string::npos);  // the markup stays
        EXPECT_TRUE(drawn_within_panel(h->engine(), label->object(), "\u03a9"));
        fresh();
    }
}

TEST(PictureCheck, AcceptsSmallPngAndJpegOnly) {
    // The length 11 is passed because the bytes contain zeros; without it the string would end at
    // the first one.
    const std::string jpeg_ok = std::string("\xFF\xD8\xFF\xC0\x00\x11\x08\x00\x40\x00\x80", 11) + std::string(12, '\0');
    const std::string jpeg_big = std::string("\xFF\xD8\xFF\xC0\x00\x11\x08\x10\x00\x00\x80", 11) + std::string(12, '\0');
    std::string broken = tiny_png();
    broken[20] ^= 1;  // the size no longer matches the check sum
    // 2048 is the largest accepted side. 2049 by 1 is refused although it has few pixels, so each
    // side is limited on its own, and a width of 0 is refused as well.
    const std::pair<std::string, bool> cases[] = {
        {tiny_png(), true},           {tiny_png(2048, 2048), true}, {tiny_png(2049, 1), false},
        {tiny_png(0, 5), false},      {broken, false},              {jpeg_ok, true},
        {jpeg_big, false},            {"", false},                  {"GIF89a", false},
        {std::string(3u << 20, 'x'), false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shell::picture_acceptable(cases[i].first), cases[i].second);
    }
}

// Against the real stand-in server over loopback: the files of a temporary root.
class CrossPromotionServed : public CrossPromotion {
protected:
    void write(const std::string& rel, const std::string& body) {
        const fs::path p = m_root / "52" / rel;
        fs::create_directories(p.parent_path());
        // Binary mode keeps the line feeds as they are on every platform. The temporary stream
        // closes at the end of the statement, so the file is complete before the server can read
        // it.
        std::ofstream(p, std::ios::binary) << body;
    }
    void serve(int entries) {
        m_root = m_dir.string() + "-root";
        // Clears the tree of the previous round, so each round serves exactly its own files.
        fs::remove_all(m_root);
        write("Version.csv", "2\n");
        write("ad_list/url_text.csv", links(entries));
        for (int i = 0; i < entries; ++i) {
            write("ad_list/" + std::to_string(i) + ".png", tiny_png());
            write("ad_list/mesage_text_" + std::to_string(i) + ".csv", texts(i));
        }
    }
    std::vector<std::string> server_log(const server_test::ServerProcess& server) {
        httplib::Client client("127.0.0.1", server.port());
        auto res = client.Get("/_control/log");
        std::vector<std::string> lines;
        // No reply gives an empty list, which then fails the comparison with the expected requests
        // instead of crashing here.
        if (!res) return lines;
        // Each line is cut at its "?" so that a changing query value does not disturb the
        // comparison; a line without one stays whole.
        for (const std::string& l : eng::split(res->body, '\n'))
            if (!l.empty()) lines.push_back(l.substr(0, l.find('?')));
        return lines;
    }
    void TearDown() override {
        CrossPromotion::TearDown();
        // The directory goes last, after the base class has taken down what it set up.
        fs::remove_all(m_root);
    }
    fs::path m_root;
};

TEST_F(CrossPromotionServed, OneListFetchPerVisitInRequestOrder) {
    for (int entries : {2, 5}) {
        SCOPED_TRACE(entries);
        serve(entries);
        // The server lives for one round only, so its log starts empty and the requests of two
        // rounds never mix.
        server_test::ServerProcess server({"--root", m_root.string()});
        ASSERT_GT(server.port(), 0) << server.first_line();
        eng::Config config;
        config.set("game.yarrik8", "true");
        config.set("server.settings_base", server.base());
        make(std::move(config), eng::make_curl_transport());
        boot(0);
        frame::Web_Data::Instance().Ad_jisya_Kankaku = 1;  // every visit asks twice
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        auto done = [&] {
            auto* list = manager<Ad_Jisya_List_Manager>();
            // The links are stored as soon as the list file is read, while pictures and texts are
            // still to come. fetching() is therefore checked too; the null test covers frames
            // before the manager exists.
            return scene() == "Title" && list && list->_ad_url.size() > 0 && !list->fetching();
        };
        while (!done() && std::chrono::steady_clock::now() < until) {
            h->step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(done());
        // All pictures come before the first text, not in pairs per entry. Two entries make 1 + 2
        // + 2 = 5 requests; five entries make 1 + 3 + 3 = 7, as only three are shown.
        std::vector<std::string> expected;
        const int shown_count = std::min(entries, 3);
        expected.push_back("GET /52/ad_list/url_text.csv");
        for (int i = 0; i < shown_count; ++i) expected.push_back("GET /52/ad_list/" + std::to_string(i) + ".png");
        for (int i = 0; i < shown_count; ++i)
            expected.push_back("GET /52/ad_list/mesage_text_" + std::to_string(i) + ".csv");
        std::vector<std::string> log;
        // Other requests of the boot and the title are left out, since their order relative to the
        // list is not tested here.
        for (const std::string& line : server_log(server))
            if (line.find("ad_list") != std::string::npos) log.push_back(line);
        EXPECT_EQ(log, expected);
        EXPECT_EQ(slots_shown(), (std::vector<bool>{true, true, entries > 2}));
        EXPECT_EQ(manager<Ad_Jisya_List_Manager>()->_ad_url.size(), static_cast<std::size_t>(entries));
        fresh();
    }
}

}  // namespace
}  // namespace shell_test
