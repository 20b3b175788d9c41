/*
 * Checks the engine's links to its surroundings: plugin classes called by name, the language taken
 * from a locale, and resources found by path. A plugin answers through send_message, which waits
 * for the next step and then runs the handler of the object with the given name. Failed resource
 * lookups return null or nothing, and the test reads the captured log to see that they were
 * reported.
 */
#include "core_fixture.hpp"

using coretest::EngineTest;

TEST_F(EngineTest, PluginAnswersArriveOnALaterFrameAtTheNamedObject) {
    auto plugin = std::make_shared<eng::PluginClass>("com.example.Echo");
    plugin->static_method("echo", [this](const eng::PluginArgs& a) {
        engine().bridge().send_message("Receiver", "OnEcho", eng::plugin_string(a.at(0)));
        return eng::PluginValue{true};
    });
    plugin->static_field("VERSION", 7);
    engine().bridge().register_class(plugin);

    struct Receiver : eng::Component {
        std::vector<std::string> got;
        void on_create() override {
            on_message("OnEcho", [this](const std::string& s) { got.push_back(s); });
        }
    };
    // The object's name is the address the plugin sends to, and adding the component registers the
    // OnEcho handler.
    auto* r = world().create("Receiver")->add<Receiver>();
    auto result = engine().bridge().call_static("com.example.Echo", "echo", {std::string("hi")});
    EXPECT_TRUE(eng::plugin_bool(result));
    EXPECT_TRUE(r->got.empty());  // never inside the call
    h->step();
    EXPECT_EQ(r->got, (std::vector<std::string>{"hi"}));
    EXPECT_EQ(eng::plugin_int(engine().bridge().get_static("com.example.Echo", "VERSION")), 7);
    // Unknown classes and methods answer nothing.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(engine().bridge().call_static("no.Such", "x")));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(engine().bridge().call_static("com.example.Echo", "nope")));
    EXPECT_EQ(engine().bridge().call_log().front(), "com.example.Echo.echo");
}

TEST(Device, LanguageFromLocale) {
    struct Case {
        const char* locale;
        eng::SystemLanguage lang;
    };
    // Chinese is split by region: TW and HK are Traditional, CN is Simplified. The part after the
    // dot may be absent, and the plain "C" locale counts as English.
    const Case cases[] = {{"zh_CN.UTF-8", eng::SystemLanguage::ChineseSimplified},
                          {"zh_TW.UTF-8", eng::SystemLanguage::ChineseTraditional},
                          {"zh_HK", eng::SystemLanguage::ChineseTraditional},
                          {"ja_JP.UTF-8", eng::SystemLanguage::Japanese},
                          {"en_US.UTF-8", eng::SystemLanguage::English},
                          {"C", eng::SystemLanguage::English},
                          {"de_DE.UTF-8", eng::SystemLanguage::Other}};
    for (const auto& c : cases) EXPECT_EQ(eng::language_from_locale(c.locale), c.lang) << c.locale;
}

TEST_F(EngineTest, ResourcesResolveByPathAndMissingOnesAreLogged) {
    eng::Log::get().start_capture();
    EXPECT_EQ(engine().resources().picture("No/Such/Picture"), nullptr);
    EXPECT_FALSE(engine().resources().text("../etc/passwd"));
    // An absolute folder is not listed, even one that holds sounds.
    const auto outside = m_dir / "outside";
    std::filesystem::create_directories(outside);
    // A genuine clip is copied there, so the empty listing below means the folder was refused and
    // not that it held no sounds. It needs at least one clip in Audio/SE, as at(0) throws
    // otherwise.
    std::filesystem::copy_file(engine().resources().clips_in("Audio/SE").at(0)->file, outside / "Stray.wav");
    EXPECT_TRUE(engine().resources().clips_in(outside.string()).empty());
    EXPECT_TRUE(eng::Log::get().captured_contains("Resource folder not found: " + outside.string()));
    EXPECT_TRUE(eng::Log::get().captured_contains("Resource not found: No/Such/Picture"));
    // The builder receives a root that already exists and fills it in. The root is named after the
    // last part of the path, here "Thing".
    engine().resources().register_template("Ohter/Thing", [](eng::Engine& e, eng::Object& root) {
        root.create_child("Part");
        (void)e;
    });
    auto* parent = world().create("Parent");
    auto* made = engine().resources().instantiate(engine(), "Ohter/Thing", parent);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "Thing");
    EXPECT_EQ(made->parent(), parent);
    EXPECT_NE(made->find_child("Part"), nullptr);
    EXPECT_EQ(engine().resources().instantiate(engine(), "Ohter/Nothing"), nullptr);
}
