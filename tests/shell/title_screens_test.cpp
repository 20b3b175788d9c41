// The title's settings and credits, language and review screens.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/storage/storage.hpp"
#include "engine/ui/rect_transform.hpp"
#include "frame/audio_manager.hpp"
#include "title_fixture.hpp"

namespace shell_test {
namespace {

using shell::Cregit_Manager;
using shell::Language_Serect;
using shell::Review_Manager;

// A missing image or picture gives an empty string, so a comparison fails with a readable message
// instead of a null access.
std::string look(const eng::Ref<eng::Image>& image) {
    const eng::Image* i = image.get();
    return i && i->picture() ? i->picture()->path : "";
}

TEST_F(TitleTest, SoundSwitchesMoveTheRecordTheLooksAndTheStoredVolumes) {
    struct Case {
        int n;
        float expected;  // the record's value after the call (2 changes nothing)
        const char* on_look;
        const char* off_look;
    };
    // The rows run in order on one engine and build on each other: 0 sets the value to 0, 1 sets
    // it to 1, and 2 leaves the 1 of the row before. Moving the last row would change what it has
    // to expect.
    const Case cases[] = {
        {0, 0, "UI/Switch_Off", "UI/Switch_On"},
        {1, 1, "UI/Switch_On", "UI/Switch_Off"},
        {2, 1, "UI/Switch_On", "UI/Switch_Off"},
    };
    make_title();
    enter_title();
    auto* cr = manager<Cregit_Manager>();
    ASSERT_NE(cr, nullptr);
    eng::SettingsStore& store = h->engine().settings();
    for (bool music : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(music ? "music " : "effects ") + std::to_string(c.n));
            music ? cr->bgm_set(c.n) : cr->se_set(c.n);
            // Index 0 is the "on" button and index 1 the "off" button of the pair.
            const auto& pair = music ? cr->_btn_Sprite_Bgm : cr->_btn_Sprite_Se;
            const frame::SaveData& save = frame::SaveData::Instance();
            EXPECT_EQ(music ? save.Snd_Bgm : save.Snd_Se, c.expected);
            EXPECT_EQ(look(pair[0]), c.on_look);
            EXPECT_EQ(look(pair[1]), c.off_look);
            // The default -1 is no value the rows expect, so a key that was never stored fails
            // instead of passing for volume 0.
            EXPECT_EQ(store.get_float(music ? "bgm_volume_key" : "se_volume_key", -1), c.expected);
        }
    }
}

TEST_F(TitleTest, EffectsOffInTheRecordOpensWithTheOffSwitchSelected) {
    make_title();
    boot(0);
    frame::SaveData::Instance().Snd_Se = 0;
    frame::SaveData::Instance().Snd_Bgm = 1;
    ASSERT_TRUE(h->run_until([&] { return scene() == "Title"; }, 10));
    h->run_frames(3);
    auto* cr = manager<Cregit_Manager>();
    EXPECT_EQ(look(cr->_btn_Sprite_Se[1]), "UI/Switch_On");
    EXPECT_EQ(look(cr->_btn_Sprite_Se[0]), "UI/Switch_Off");
    EXPECT_EQ(frame::AudioManager::Instance(h->engine())->se_volume(), 0);
    // The music off button through the screen: record and store both 0.
    click("Corner_Buttons/Btn_Open");
    click("Cregit/Panel/Bgm/Btn_Bgm_Off");
    EXPECT_EQ(frame::SaveData::Instance().Snd_Bgm, 0);
    EXPECT_EQ(h->engine().settings().get_float("bgm_volume_key", -1), 0);
}

TEST_F(TitleTest, DeveloperLinksAndReviewFollowTheExternalLinksSwitch) {
    struct Case {
        const char* name;
        std::string conf;
        bool links;
    };
    const Case cases[] = {
        {"no GameConf.json", "", false},
        {"switch off", R"({"ShowExternalLinks":false})", false},
        {"switch on", R"({"ShowExternalLinks":true})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make_title();
        use_game_conf(c.conf);
        enter_title();
        auto* cr = manager<Cregit_Manager>();
        click("Corner_Buttons/Btn_Open");
        EXPECT_EQ(shown(cr->tobrenny), c.links);
        EXPECT_EQ(shown(cr->review), c.links);
        eng::Object* privacy = under_canvas("Cregit/Panel/Foot/Btn_Privacy");
        EXPECT_TRUE(privacy->active_in_hierarchy());
        // The rows close up round what is hidden: the privacy button stands
        // alone in the middle, as far below the language button as the
        // close button is below it.
        EXPECT_EQ(privacy->world_position().x == 0, !c.links);
        auto edges = [&](const char* path) {
            const eng::RectTransform* r = under_canvas(path)->get<eng::RectTransform>();
            const float y = r->anchored_position().y, half = r->size().y / 2;
            return std::pair{y + half, y - half};
        };
        if (!c.links)
            EXPECT_FLOAT_EQ(edges("Cregit/Panel/Btn_Language").second - edges("Cregit/Panel/Foot").first,
                            edges("Cregit/Panel/Foot").second - edges("Cregit/Panel/Btn_Exit").first);
        fresh();
    }
}

// The corner buttons stand centred together: the publisher edition, which has
// no news, shows its settings button alone in the middle, and its age-rating
// badge asks the publisher's plugin for its notice.
TEST_F(TitleTest, CornerButtonsAndTheAgeRatingBadgeFollowTheEdition) {
    for (bool publisher : {true, false}) {
        SCOPED_TRACE(publisher);
        make_title(publisher);
        enter_title();
        const float settings_x = under_canvas("Corner_Buttons/Btn_Open")->world_position().x;
        EXPECT_EQ(settings_x == 0, publisher) << settings_x;
        eng::Object* badge = under_canvas(shell::title::kAgeRating);
        ASSERT_EQ(badge != nullptr, publisher);
        if (publisher) {
            auto broadcasts = [&] {
                const auto& log = h->engine().bridge().call_log();
                return std::count_if(log.begin(), log.end(), [](const std::string& call) {
                    return call.ends_with(".broadcastCommand");
                });
            };
            EXPECT_EQ(broadcasts(), 0);
            click(shell::title::kAgeRating);
            EXPECT_EQ(broadcasts(), 1);
        }
        fresh();
    }
}

TEST_F(TitleTest, LinkButtonsOpenTheirAddressesThroughTheDevice) {
    eng::Config config;
    config.set("server.developer_host", "games.dev.example");
    config.set("publisher.games_host", "games.pub.example");
    config.set("shell.contact_mail", "help@dev.example");
    make_title(false, "2", config);
    use_game_conf(R"({"ShowExternalLinks":true})");
    enter_title();
    click("Corner_Buttons/Btn_Open");
    const std::pair<const char*, const char*> cases[] = {
        {"Cregit/Panel/Tobrenny/Btn_Cr", "https://games.dev.example/ssl/games/"},
        {"Cregit/Panel/Tobrenny/Btn_Terms", "https://settings.test/52/terms.html"},
        {"Cregit/Panel/Foot/Btn_Privacy", "https://games.pub.example/PrivacyPolicy.html"},
        // The subject "問い合わせ：52", percent-encoded as a query value.
        {"Cregit/Panel/Tobrenny/Btn_Mail",
         "mailto:help@dev.example?subject=%E5%95%8F%E3%81%84%E5%90%88%E3%82%8F%E3%81%9B%EF%BC%9A52&body="},
    };
    for (auto [button, url] : cases) {
        SCOPED_TRACE(button);
        click(button);
        ASSERT_FALSE(opened().empty());
        EXPECT_EQ(opened().back(), url);
    }
}

TEST_F(TitleTest, LanguagePanelAppliesOnlyANewLanguage) {
    make_title();
    enter_title(1);
    auto* lang = manager<Language_Serect>();
    ASSERT_NE(lang, nullptr);
    EXPECT_EQ(lang->_serect_nam, 1);
    EXPECT_EQ(look(lang->_btn_Sprite_Language[0]), "UI/Switch_On");
    EXPECT_EQ(look(lang->_btn_Sprite_Language[2]), "UI/Switch_Off");

    // The same language: the panel closes, no scene change.
    click("Corner_Buttons/Btn_Open");
    click("Cregit/Panel/Btn_Language");
    EXPECT_TRUE(shown(lang->_canvas));
    click("Language_Serect/Panel/Btn_Change");
    EXPECT_FALSE(shown(lang->_canvas));
    h->run_seconds(1);
    EXPECT_EQ(scene(), "Title");

    // Another: recorded, saved, and the title comes back through "Loding".
    click("Cregit/Panel/Btn_Language");
    click("Language_Serect/Panel/Btn_Language_3");
    EXPECT_EQ(look(lang->_btn_Sprite_Language[2]), "UI/Switch_On");
    EXPECT_EQ(look(lang->_btn_Sprite_Language[0]), "UI/Switch_Off");
    click("Language_Serect/Panel/Btn_Change");
    EXPECT_EQ(frame::SaveData::Instance().My_Language, 3);
    EXPECT_TRUE(shown(lang->_loading));
    ASSERT_TRUE(h->run_until([&] { return scene() == "Loding"; }, 3));
    EXPECT_NE(frame::SaveData::json_text().find("\"My_Language\":3"), std::string::npos);
    ASSERT_TRUE(h->run_until([&] { return scene() == "Title"; }, 10));
    EXPECT_EQ(frame::GetLocalizedValue("Btn_Exit"), "关闭");
}

TEST_F(TitleTest, ReviewQuestionOnlyWhenEveryGateIsOpen) {
    struct Case {
        const char* name;
        bool publisher, web_review, armed, asked;
    };
    // The first row opens all three gates and each other row shuts exactly one, so the name of a
    // failing row points to the gate.
    const Case cases[] = {
        {"all open", false, true, true, true},
        {"publisher edition", true, true, true, false},
        {"remote settings say no", false, false, true, false},
        {"not armed", false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make_title(c.publisher);
        boot(0);
        frame::SaveData::Instance().Review_On = c.armed;
        frame::Web_Data::Instance().Review_On = c.web_review;
        // The boot reads the remote settings over these; the file is missing here.
        ASSERT_TRUE(h->run_until([&] { return scene() == "Title"; }, 10));
        // The frames run next decide whether to ask, so the value has to be back in place before
        // them.
        frame::Web_Data::Instance().Review_On = c.web_review;
        h->run_frames(3);
        const auto open = windows();
        // The newest window is compared by its text, and the empty check in front keeps back() off
        // an empty list.
        const bool asked = !open.empty() && open.back().text == frame::GetLocalizedValue("Review_0");
        EXPECT_EQ(asked, c.asked);
        // Asking disarms; the other gates leave the flag as it was.
        EXPECT_EQ(frame::SaveData::Instance().Review_On, c.armed && !c.asked);
        fresh();
    }
}

// Takes both answers on one scene. Button 0, "no", leads to a second window whose only press ends
// the matter; button 1, "yes", leads to a panel whose Ok button opens the store.
TEST_F(TitleTest, ReviewAnswersLeadToTheStoreOrAThankYou) {
    make_title();
    boot(0);
    frame::SaveData::Instance().Review_On = true;
    ASSERT_TRUE(h->run_until([&] { return scene() == "Title"; }, 10));
    frame::Web_Data::Instance().Review_On = true;
    h->run_frames(3);
    auto* review = manager<Review_Manager>();
    ASSERT_EQ(windows().size(), 1u);
    EXPECT_EQ(windows()[0].buttons,
              (std::vector<std::string>{frame::GetLocalizedValue("Btn_No"), frame::GetLocalizedValue("Btn_Yes")}));
    // windows() is read anew before each press, because a press closes the window and an older
    // view would still point to it.
    press(windows()[0], 0);
    ASSERT_EQ(windows().size(), 1u);
    EXPECT_EQ(windows()[0].text, frame::GetLocalizedValue("Review_3"));
    press(windows()[0], 0);
    EXPECT_TRUE(windows().empty());
    EXPECT_FALSE(shown(review->_canvas));

    // Asked again by a direct call, since the first question has already disarmed the flag.
    review->Message_Set();
    press(windows()[0], 1);
    EXPECT_TRUE(windows().empty());
    EXPECT_TRUE(shown(review->_review));
    click("Review_Canvas/Review/Btn_Ok");
    EXPECT_FALSE(shown(review->_canvas));
    // Host and package are the ones make_title configured.
    EXPECT_EQ(opened().back(), "https://play.store.test/store/apps/details?id=com.example.museum");
}

}  // namespace
}  // namespace shell_test

namespace shell_test {
namespace {

TEST_F(TitleTest, StartLeadsToTheMuseumOnceTheVersionPassed) {
    make_title();
    enter_title();
    // click also works on inactive objects, so the button's own state has to be asserted before it
    // is pressed.
    ASSERT_TRUE(under_canvas(shell::title::kStart)->active_self());
    click(shell::title::kStart);
    ASSERT_TRUE(h->run_until([&] { return scene() == frame::scene_name(frame::kSceneMuseum); }, 5));
}

}  // namespace
}  // namespace shell_test
