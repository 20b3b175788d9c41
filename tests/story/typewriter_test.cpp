#include <gtest/gtest.h>

#include "story/story_fixture.hpp"

namespace story_test {
namespace {

class TypewriterTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        boot();
        enter(story::kPrologue);
        // The box alone: no episode drives it.
        running()->object().destroy();
        h().step();
        rec = world().create("Receiver")->add<Recorder>();
        // The flag decides how a call is recorded: with true the number is kept, as in "Start:0",
        // with false the bare name, as in "All".
        rec->listen("Start", true);
        rec->listen("End", true);
        rec->listen("All", false);
        // The dialogue canvas on, as an episode's first turn does.
        world().find_components<story::Serifu_Manager>(true).front()->Serifu_Set(true);
        // Sounds from booting and entering the scene are dropped, so the blip counts below start
        // from zero.
        engine().audio().clear_played();
    }
    void say(std::vector<std::string> lines, std::optional<std::string> name = "Anna", const char* blip = "Kaiwa_0") {
        box().Serifu_Set(std::move(name), std::move(lines), &rec->object(), "Start", "End", "All", blip);
    }
    Recorder* rec = nullptr;
};

TEST_F(TypewriterTest, TypesAtATenthOfASecondPerUtf16Unit) {
    struct Case {
        const char* name;
        std::string line;
        int units;
        std::string half_shown;  // what stands after half the time
    };
    const Case cases[] = {
        {"ascii", "Hello there", 11, "Hello"},
        {"cjk", "\xE3\x81\x93\xE3\x82\x93\xE3\x81\xAB\xE3\x81\xA1\xE3\x81\xAF", 5, "\xE3\x81\x93\xE3\x82\x93"},
        // One emoji is two units; it never shows as half a character.
        {"surrogate pair", "ab\xF0\x9F\x98\x80" "cd", 6, "ab\xF0\x9F\x98\x80"},
        // Tags are written whole and count in the time.
        {"rich tag", "<b>Hi</b>", 9, "<b>H"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        say({c.line});
        h().step();
        // Read after the step and not before say(), so the waits below are measured on the
        // engine's clock with the line already under way.
        const double start = engine().time().time;
        // Half of 11 units is 0.55 s. For the emoji case half of 6 units is 3, which falls between
        // the two units of the pair. The 1e-6 absorbs rounding in the sum of frame times.
        h().run_until([&] { return engine().time().time - start >= c.units * 0.1 / 2 - 1e-6; }, 5);
        std::string shown = shown_text();
        EXPECT_LT(shown.size(), c.line.size());
        EXPECT_EQ(shown.substr(0, c.half_shown.size()), c.half_shown.substr(0, std::min(shown.size(), c.half_shown.size())));
        // Stops 0.05 s short of the full time, 1.05 s for "Hello there", and the 0.1 s run further
        // down then crosses the end.
        h().run_until([&] { return engine().time().time - start >= c.units * 0.1 - 0.05; }, 5);
        EXPECT_EQ(rec->count("End:1"), 0) << "complete too early";
        h().run_seconds(0.1);
        EXPECT_EQ(shown_text(), c.line);
        EXPECT_EQ(rec->count("End:1"), 1);
        box().Btn_Put();  // the tap after the only line
        // The tap above has added "All" and the End is still listed; without clearing, the next
        // case's count of "End:1" would not start at zero.
        rec->calls.clear();
    }
}

TEST_F(TypewriterTest, ATapWhileTypingCompletesTheLineOnce) {
    say({"Welcome to the museum", "Second"});
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"Start:0"})) << "line 0 is announced inside Serifu_Set";
    h().run_seconds(0.35);
    const int blips = played("Kaiwa_0");
    EXPECT_GT(blips, 0);
    EXPECT_FALSE(box()._cursorObj->active_self());
    box().Btn_Put();
    EXPECT_EQ(shown_text(), "Welcome to the museum");
    EXPECT_TRUE(box()._cursorObj->active_self());
    // The line has 21 units and would take 2.1 s, so 3 s is long enough for a tween still running
    // to reach its end and add a second "End:1".
    h().run_seconds(3);
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"Start:0", "End:1"})) << "the killed tween completes nothing";
    EXPECT_EQ(played("Kaiwa_0"), blips) << "no blip after the tap";
    box().Btn_Put();
    EXPECT_EQ(rec->calls.back(), "Start:1");
}

TEST_F(TypewriterTest, TheTapAfterTheLastLineHidesTheBoxAndEndsOnce) {
    say({"Hi"});
    // Two units take 0.2 s, so the line has completed by itself and a single tap ends the turn.
    h().run_seconds(0.5);
    box().Btn_Put();
    EXPECT_FALSE(box_shown());
    EXPECT_EQ(rec->count("All"), 1);
    // Taps on the hidden box are not heard.
    box().Btn_Put();
    h().tap("Tap");
    EXPECT_EQ(rec->count("All"), 1);
}

TEST_F(TypewriterTest, AnEmptyTurnEndsInsideSerifuSet) {
    say({});
    // No step runs after say(), so "All" has to arrive during the call, with no Start or End
    // before it.
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"All"}));
    EXPECT_FALSE(box_shown());
}

TEST_F(TypewriterTest, BlipRule) {
    struct Case {
        std::string text;
        bool blip;
    };
    const Case cases[] = {{"", false},     {"a", true},      {"a,", false},   {"a ", false},
                          {"a.", false},   {"Hey!", false},  {"\"", false},   {"'", false},
                          {"\\", false},   {"?", false},     {"\xE3\x81\x82", true},
                          {"\xE3\x81\x82\xE3\x80\x82", false},  // 。
                          {"\xE3\x81\x82\xE3\x80\x81", false},  // 、
                          {"\xEF\xBC\x81", false},              // ！
                          {"\xE3\x80\x8C", false},              // 「
                          {"\xE2\x80\xA6", false},              // …
                          {"\xEF\xBC\x8C", false},              // ，
                          {"\xEF\xBF\xBD", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(story::Tark_Manager::blip_for(c.text), c.blip);
    }
    // At one character per update: letters blip, the comma, space and stop do not.
    say({"ab, c."});
    // Six units take 0.6 s, so the whole line is typed within this second.
    h().run_seconds(1);
    EXPECT_EQ(played("Kaiwa_0"), 3);
}

TEST_F(TypewriterTest, NarrationHidesTheNamePlate) {
    say({"One"}, "Anna");
    EXPECT_TRUE(box()._nameObj->active_self());
    EXPECT_EQ(box()._text_name->text(), "Anna");
    // Two taps close a turn that is still typing: the first completes the line, the second ends
    // it.
    box().Btn_Put();
    box().Btn_Put();
    say({"Two"}, std::nullopt);
    EXPECT_FALSE(box()._nameObj->active_self());
    box().Btn_Put();
    box().Btn_Put();
    say({"Three"}, "Bob");
    EXPECT_TRUE(box()._nameObj->active_self());
    EXPECT_EQ(box()._text_name->text(), "Bob");
}

TEST_F(TypewriterTest, TheEndOfATurnMayStartTheNextFromInsideTheMessage) {
    int turns = 0;
    // The handler pushes "All" itself, and the single "All" expected below shows that it replaces
    // the listener from SetUp. The counter keeps the second turn from starting a third.
    rec->on_message("All", [&] {
        rec->calls.push_back("All");
        if (++turns == 1) say({"Next turn"});
    });
    say({"First"});
    box().Btn_Put();  // complete
    box().Btn_Put();  // end of turn: the next starts at once
    // The box must be hidden before "All" goes out; hiding it afterwards would take away the turn
    // begun inside the handler.
    EXPECT_TRUE(box_shown());
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"Start:0", "End:1", "All", "Start:0"}));
    h().run_seconds(2);
    EXPECT_EQ(shown_text(), "Next turn");
}

TEST_F(TypewriterTest, ANewTurnWhileALineTypesStartsClean) {
    say({"A long first line of the old turn"});
    h().run_seconds(0.3);
    say({"New"});
    // The abandoned turn gets neither an End nor an "All", so a receiver can't count on every
    // Start being closed.
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"Start:0", "Start:0"}));
    box().Btn_Put();
    EXPECT_EQ(shown_text(), "New");
    EXPECT_EQ(rec->calls.back(), "End:1");
}

// The developer's bench plays its four sample turns through the box and logs every message.
TEST_F(TypewriterTest, TheBenchPlaysItsFourSampleTurnsAndLogsEachMessage) {
    auto* bench = world().create("Tark_Test")->add<story::Tark_Test>();
    bench->_tark_Manager = &box();
    h().step();
    EXPECT_TRUE(box()._nameObj->active_self());
    // Each tap completes the line typed, or goes on to the next line or turn.
    for (int tap = 0; tap < 40 && box_shown(); ++tap) {
        if (bench->_turn == 3) EXPECT_FALSE(box()._nameObj->active_self()) << "the last turn is narration";
        box().Btn_Put();
        h().step();
    }
    std::vector<std::string> said;
    for (const auto& e : eng::Log::get().captured())
        if (e.text.rfind("[Tark_Test] ", 0) == 0) said.push_back(e.text.substr(12));
    const std::vector<std::string> want{
        "Serifu_Start 0", "Serifu_End 1", "Serifu_Start 1", "Serifu_End 2", "All_End 0",  // the director
        "Serifu_Start 0", "Serifu_End 1", "Serifu_Start 1", "Serifu_End 2", "All_End 1",  // the swindler
        "Serifu_Start 0", "Serifu_End 1", "All_End 2",                                    // the player
        "Serifu_Start 0", "Serifu_End 1", "Serifu_Start 1", "Serifu_End 2", "All_End 3",  // narration
    };
    EXPECT_EQ(said, want);
    EXPECT_FALSE(box_shown());
}

// The spare sprite bubble shows each actor's own bubble from the atlas, by the episodes' numbers.
TEST_F(TypewriterTest, TheSpareBubbleShowsEachActorsOwnBubble) {
    auto bubbles = world().find_components<story::S_Tark>(true);
    ASSERT_EQ(bubbles.size(), 1u);
    story::S_Tark& bubble = *bubbles.front();
    eng::Object& shown = bubble._sprite->object();
    EXPECT_FALSE(shown.active_self());
    for (int nam = 0; nam <= 2; ++nam) {
        bubble.Hukidashi_On(nam);
        EXPECT_TRUE(shown.active_self());
        ASSERT_TRUE(bubble._sprite->picture()) << nam;
        EXPECT_EQ(bubble._sprite->picture()->path, "Sprite/Hukidashi/Hukidashi_" + std::to_string(nam));
        EXPECT_GT(bubble._sprite->picture()->width, 0);
    }
    bubble.Hukidashi_On(3);  // no such actor
    EXPECT_FALSE(bubble._sprite->picture());
    bubble.Hukidashi_Off();
    EXPECT_FALSE(shown.active_self());
}

}  // namespace
}  // namespace story_test
