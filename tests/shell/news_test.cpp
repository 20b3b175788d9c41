// The developer's news on the title.
#include <gtest/gtest.h>

#include "title_fixture.hpp"
#ifdef MUSEUM_WITH_SDL
#include <filesystem>

#include "engine/render/screenshot.hpp"
#include "engine/ui/frame_builder.hpp"
#endif

namespace shell_test {
namespace {

using shell::Osirase_Manager;

TEST(RemoteLines, SplitAtEveryBreakAndComma) {
    struct Case {
        const char* name;
        std::string body;
        shell::RemoteLines lines;
    };
    const Case cases[] = {
        {"line feeds", "id\na\nb", {{"id"}, {"a"}, {"b"}}},
        {"carriage returns", "id\ra\rb", {{"id"}, {"a"}, {"b"}}},
        {"both", "id\r\na\r\nb", {{"id"}, {"a"}, {"b"}}},
        {"a trailing break adds no line", "id\na\n", {{"id"}, {"a"}}},
        {"an empty line inside stays", "id\n\nb", {{"id"}, {""}, {"b"}}},
        {"every comma", "0,http://x,y\n,", {{"0", "http://x", "y"}, {"", ""}}},
        {"empty body", "", {}},
        {"one byte-order mark goes", "\xEF\xBB\xBFid\na", {{"id"}, {"a"}}},
        {"a second stays", "\xEF\xBB\xBF\xEF\xBB\xBFid", {{"\xEF\xBB\xBFid"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shell::split_remote_lines(c.body), c.lines);
    }
}

class NewsTest : public TitleTest {
protected:
    // The answer goes to the file that the language selects, so a request for the other file would
    // not find it. The returned manager belongs to the current title scene and must not be used
    // after a scene change.
    Osirase_Manager* enter(eng::FakeAnswer news, int language = 1, bool publisher = false) {
        make_title(publisher);
        h->fake_http()->answer(remote(language == 2 ? "news_jp.csv" : "news_en.csv"), std::move(news));
        enter_title(language);
        h->run_seconds(0.5);
        return manager<Osirase_Manager>();
    }
    std::string text(Osirase_Manager* m) { return m->_text.get()->text(); }
};

TEST_F(NewsTest, ANewIdOpensThePanelOnceAndIsKept) {
    struct Case {
        const char* name;
        std::string body;
        std::string text;
    };
    const Case cases[] = {
        {"lines", "202602\nHello\nNew frames!\n", "Hello\nNew frames!\n"},
        {"only the first field", "202602\r\nHello, friends\r\n", "Hello\n"},
        {"the id only", "202602", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* news = enter({200, c.body});
        EXPECT_TRUE(shown(news->_osirase));
        EXPECT_EQ(text(news), c.text);
        EXPECT_EQ(frame::SaveData::Instance().Osirase, "202602");
        // The same id at the next visit: closed, but the button opens it.
        frame::Data_Manager::ScreenChange(h->engine(), frame::kSceneTitle);
        // A new title's manager may take the old one's address: the old one's Ref says it went.
        const eng::Ref<Osirase_Manager> old = news;
        ASSERT_TRUE(h->run_until([&] { return !old; }, 3));
        h->run_seconds(0.5);
        news = manager<Osirase_Manager>();
        EXPECT_FALSE(shown(news->_osirase));
        EXPECT_EQ(text(news), c.text);
        EXPECT_NE(frame::SaveData::json_text().find(R"("Osirase":"202602")"), std::string::npos);
        click("Corner_Buttons/Btn_Osirase");
        EXPECT_TRUE(shown(news->_osirase));
        click("Osirase/Panel/Btn_Close");
        EXPECT_FALSE(shown(news->_osirase));
        fresh();
    }
}

TEST_F(NewsTest, ServerMarkupDrawsInsideThePanel) {
    auto* news = enter({200, "202603\n<size=1000>\u03a9</size> <b>big</b> day\n"});
    ASSERT_TRUE(shown(news->_osirase));
    EXPECT_EQ(text(news), "<size=1000>\u03a9</size> <b>big</b> day\n");
    EXPECT_TRUE(drawn_within_panel(h->engine(), news->_text.get()->object(), "\u03a9"));
#ifdef MUSEUM_WITH_SDL
    const std::filesystem::path out = std::filesystem::path(MUSEUM_BINARY_DIR) / "test-screens" / "title_news_markup.png";
    std::filesystem::create_directories(out.parent_path());
    EXPECT_TRUE(eng::screenshot(eng::build_frame(h->engine()), out));
#endif
}

TEST_F(NewsTest, WhatIsNotNewsChangesNothing) {
    // The id line plus 99 text lines make 100, the largest accepted count; one more line and the
    // whole file is ignored.
    std::string hundred = "7";
    for (int i = 1; i < 100; ++i) hundred += "\nline";
    const std::string over = hundred + "\nline";
    struct Case {
        const char* name;
        eng::FakeAnswer answer;
        bool opens;
    };
    const Case cases[] = {
        {"100 lines", {200, hundred}, true},
        {"101 lines", {200, over}, false},
        {"empty body", {200, ""}, false},
        {"HTTP error", {500, "7\nnews"}, false},
        {"no connection", {0, "", 0, false, true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* news = enter(c.answer);
        EXPECT_EQ(shown(news->_osirase), c.opens);
        // A refused answer must not store its id: if the 500 reply's "7" were kept, the real news
        // with that id would later count as already read.
        EXPECT_EQ(frame::SaveData::Instance().Osirase, c.opens ? "7" : "");
        EXPECT_EQ(text(news).empty(), !c.opens);
        fresh();
    }
}

TEST_F(NewsTest, LanguageChoosesTheFileAndThePublisherEditionHasNone) {
    // Code 2 alone has its own file; 1, 3 and 4 share the English one.
    const std::pair<int, const char*> files[] = {{2, "news_jp.csv"}, {1, "news_en.csv"}, {3, "news_en.csv"},
                                                 {4, "news_en.csv"}};
    for (auto [language, file] : files) {
        SCOPED_TRACE(language);
        enter({200, "1\nx"}, language);
        EXPECT_EQ(requests_of(file).size(), 1u);
        fresh();
    }
    // An answer is registered here too, so the empty request log shows that nothing was asked. The
    // button is hidden as well, as there is no news to open.
    auto* news = enter({200, "1\nx"}, 1, true);
    EXPECT_TRUE(requests_of("news_").empty());
    EXPECT_FALSE(shown(news->_btn_osirase));
}

// The id is stored as the server sent it and written escaped.
TEST_F(NewsTest, AnIdWithQuotesReachesTheRecordEscaped) {
    // After C++ unescaping the id is a"b\c, holding both characters that would break a JSON string
    // if written as they are.
    auto* news = enter({200, "a\"b\\c\nx"});
    ASSERT_TRUE(shown(news->_osirase));
    ASSERT_TRUE(frame::SaveData::Instance().Save());
    // Parsing the saved text tests the whole round trip: an unescaped quote would end the string
    // early, and a wrongly escaped backslash would change the value.
    const eng::Json saved = eng::Json::parse(frame::SaveData::json_text());
    EXPECT_EQ(saved["Osirase"], "a\"b\\c");
}

}  // namespace
}  // namespace shell_test
