/*
 * Holds the event bus, the app-state events and the game pause to their rules. A listener is an
 * object and a member function wrapped in OnEvent and subscribed under a key made of layer and
 * event; what it hears goes into a list or counter that the test compares. The bus is reached
 * without an engine, so a listener's lifetime is a matter of its own, ended by Unsubscribe(), by a
 * connection or by destroying its component. The app-state and pause tests work through the engine
 * and read the log, the time scale and the pitches sent to sound sources.
 */
#include "publisher_fixture.hpp"

namespace pubtest {

using veltrix::EventParams;
using veltrix::GameEventMgr;
using veltrix::OnEvent;
using veltrix::TEventLayer;
using veltrix::TGlobalEvents;

// Writes "<name>:<key>" for every event it hears; its hook runs first, if set.
struct Ear {
    std::string name;
    // Not owned. The ears of a test write to one list, so the order of calls across listeners can
    // be compared.
    std::vector<std::string>* heard;
    std::function<void()> hook;
    // The entry is written before the hook is called, so an ear that unsubscribes itself in its
    // hook still appears for that event.
    void Hear(int key, const EventParams&) {
        heard->push_back(name + ":" + std::to_string(key));
        if (hook) hook();
    }
    // Builds a new OnEvent each time. Unsubscribing with a fresh one works because listeners are
    // matched by object and method, not by the wrapper.
    OnEvent fun() { return OnEvent(this, &Ear::Hear); }
};

using EventBus = PublisherTest;

TEST_F(EventBus, KeysAreLayerTimes65536PlusTheEvent) {
    struct Case {
        TGlobalEvents event;
        TEventLayer::LayerEnum layer;
        int key;
    };
    // The kernel layer is 0, so its key is the bare event, 1003. The audio layer is 2: 131072 +
    // 1000 = 132072. The internal one is 4: 262144 + 1001 = 263145.
    const Case cases[] = {{TGlobalEvents::APP_ISFOCUS, TEventLayer::KERNEL_EVT, 1003},
                          {TGlobalEvents::PAUSE_GAME, TEventLayer::AUDIO_EVT, 2 * 65536 + 1000},
                          {TGlobalEvents::LIVE_GAME, TEventLayer::VELTRIX_INTERNAL, 4 * 65536 + 1001}};
    auto& bus = GameEventMgr::Instance();
    for (const Case& c : cases) {
        std::vector<std::string> heard;
        Ear ear{"e", &heard, {}};
        ASSERT_TRUE(bus.Subscribe(c.event, ear.fun(), c.layer));
        EXPECT_TRUE(bus.Send(c.event, c.layer));
        EXPECT_EQ(heard, std::vector<std::string>{"e:" + std::to_string(c.key)});
        // The ear and its list are locals of this loop body while the bus lives on, so the
        // subscription must end here.
        bus.Unsubscribe(c.event, ear.fun(), c.layer);
    }
}

TEST_F(EventBus, AnEventReachesOnlyItsOwnLayer) {
    std::vector<std::string> heard;
    Ear audio{"audio", &heard, {}}, ui{"ui", &heard, {}};
    auto& bus = GameEventMgr::Instance();
    bus.Subscribe(TGlobalEvents::PAUSE_GAME, audio.fun(), TEventLayer::AUDIO_EVT);
    bus.Subscribe(TGlobalEvents::PAUSE_GAME, ui.fun(), TEventLayer::UI_EVT);
    bus.Send(TGlobalEvents::PAUSE_GAME, TEventLayer::AUDIO_EVT);
    // One entry in the shared list also shows that the UI ear, subscribed to the same event, heard
    // nothing.
    EXPECT_EQ(heard, std::vector<std::string>{"audio:" + std::to_string(2 * 65536 + 1000)});
    EXPECT_FALSE(bus.Send(TGlobalEvents::LIVE_GAME, TEventLayer::AUDIO_EVT));  // nobody listens
}

TEST_F(EventBus, RefusesKeysOutOfRangeAndSecondSubscriptions) {
    std::vector<std::string> heard;
    Ear ear{"e", &heard, {}};
    auto& bus = GameEventMgr::Instance();
    EXPECT_FALSE(bus.Subscribe(70000, ear.fun(), TEventLayer::UI_EVT));
    EXPECT_TRUE(logged("键值超出TEventLayer的极限范围:70000"));
    // An event value that names no member is printed as its number.
    eng::Log::get().start_capture();
    EXPECT_FALSE(bus.Send(static_cast<TGlobalEvents>(70001), TEventLayer::UI_EVT));
    EXPECT_TRUE(logged("键值超出TEventLayer的极限范围:70001"));
    // 65536 still passes where 70000 did not. The same ear may sit under several keys; only a
    // repeat under the same key counts as a second subscription.
    EXPECT_TRUE(bus.Subscribe(65536, ear.fun(), TEventLayer::UI_EVT));
    EXPECT_TRUE(bus.Subscribe(TGlobalEvents::APP_ISFOCUS, ear.fun(), TEventLayer::UI_EVT));
    EXPECT_FALSE(bus.Subscribe(TGlobalEvents::APP_ISFOCUS, ear.fun(), TEventLayer::UI_EVT));
    EXPECT_TRUE(logged("Already Register Same Event:APP_ISFOCUS"));
    bus.Send(TGlobalEvents::APP_ISFOCUS, TEventLayer::UI_EVT);
    // One entry: the refused subscription did not double the delivery, and the one under 65536 is
    // a different key.
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(EventBus, ListenersAddedAndRemovedDuringASend) {
    std::vector<std::string> heard;
    auto& bus = GameEventMgr::Instance();
    const auto event = TGlobalEvents::APP_ISBACKGROUND;
    const auto layer = TEventLayer::KERNEL_EVT;
    Ear a{"a", &heard, {}}, b{"b", &heard, {}}, c{"c", &heard, {}}, late{"late", &heard, {}};
    // a leaves and takes b with it, then brings in a late one behind c.
    a.hook = [&] {
        bus.Unsubscribe(event, a.fun(), layer);
        bus.Unsubscribe(event, b.fun(), layer);
        bus.Subscribe(event, late.fun(), layer);
    };
    for (Ear* e : {&a, &b, &c}) bus.Subscribe(event, e->fun(), layer);
    // The send walks the live list, not a copy of it. After a has run, b is gone and is skipped, c
    // follows, and late, added behind c, is reached in the same pass. A copy would have given a,
    // b, c. In the second send a is no longer there, so its hook cannot subscribe late again.
    bus.Send(event, layer);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:1002", "c:1002", "late:1002"}));
    heard.clear();
    bus.Send(event, layer);
    EXPECT_EQ(heard, (std::vector<std::string>{"c:1002", "late:1002"}));
}

// Records the lines the two app-state listeners and a bound action write.
class AppState : public PublisherTest {
protected:
    // Keeps the order of the log and drops lines that match no fragment, so a whole sequence can
    // be compared without unrelated logging getting in the way.
    std::vector<std::string> trail() {
        std::vector<std::string> out;
        for (const auto& e : eng::Log::get().captured())
            for (const char* wanted : {"[OnApplication", "XPlayerPref Data saved.", "[VXAppState]", "action:"})
                if (e.text.find(wanted) != std::string::npos) out.push_back(e.text);
        return out;
    }
};

TEST_F(AppState, BackgroundAndReturnSendTheirEventsAndSaveInOrder) {
    // As the start-up component boots them: the store (and its listener) first.
    veltrix::XPlayerPrefs::Init(engine());
    auto& app = veltrix::PersistentSingleton<veltrix::VXAppState>::Instance(engine());
    app.Initialize();
    app.BindEvent_OnGameInBackgroud([] { eng::log_info("action:background"); }, "YarrikRec->OnGameRefocused");
    app.BindEvent_OnGameIsFocused([] { eng::log_info("action:focus"); }, "YarrikRec->OnGameRefocused");
    // The step and the new capture come after the binding, which keeps start-up output out of the
    // trail.
    h->step();
    eng::Log::get().start_capture();
    engine().set_background(true);
    engine().set_background(false);
    // The pause and focus lines come in pairs because two listeners write the same text, the
    // store's first. On losing focus the store therefore saves before the app state runs the bound
    // action, which can count on the data being on file. Going away sends pause before focus;
    // coming back sends focus before pause, so isPause is still True there. The return saves
    // nothing.
    EXPECT_EQ(trail(), (std::vector<std::string>{
                           "[OnApplicationPause]isPause True isFocus False",
                           "[OnApplicationPause]isPause True isFocus False",
                           "[OnApplicationFocus]isPause True isFocus False",
                           "XPlayerPref Data saved.",
                           "[OnApplicationFocus]isPause True isFocus False",
                           "[VXAppState]应用切入到了后台",
                           "action:background",
                           "[OnApplicationFocus]isPause True isFocus True",
                           "[OnApplicationFocus]isPause True isFocus True",
                           "[VXAppState]应用回到了前台",
                           "action:focus",
                           "[OnApplicationPause]isPause False isFocus True",
                           "[OnApplicationPause]isPause False isFocus True",
                       }));
}

TEST_F(AppState, DestroyedAppStateLeavesTheBus) {
    auto& app = veltrix::PersistentSingleton<veltrix::VXAppState>::Instance(engine());
    app.BindEvent_OnGameIsFocused([] { eng::log_info("action:focus"); }, "x");
    app.object().destroy();
    // Destruction is completed at the end of a frame, so one has to pass before the events are
    // sent.
    h->step();
    engine().set_background(true);
    engine().set_background(false);
    // True means someone still listens under this key, so the missing action line is not merely
    // the result of an empty bus.
    EXPECT_TRUE(GameEventMgr::Instance().Send(TGlobalEvents::APP_ISFOCUS, TEventLayer::KERNEL_EVT));
    EXPECT_FALSE(logged("action:focus"));
}

// A component that hears PAUSE_GAME on the audio layer.
class PauseEar : public eng::Component {
public:
    int heard = 0;
    void Hear(int, const EventParams&) { ++heard; }
    // As a member it ends the subscription when the component goes. It stays empty in the test
    // that calls Subscribe() directly.
    veltrix::EventConnection connection;
};

TEST_F(EventBus, AListenerDestroyedThisFrameIsSkippedAtOnce) {
    auto* ear = engine().world().create("Ear")->add<PauseEar>();
    auto& bus = GameEventMgr::Instance();
    ASSERT_TRUE(bus.Subscribe(TGlobalEvents::PAUSE_GAME, OnEvent(ear, &PauseEar::Hear), TEventLayer::AUDIO_EVT));
    ear->object().destroy();  // deleted only at the end of the frame
    bus.Send(TGlobalEvents::PAUSE_GAME, TEventLayer::AUDIO_EVT);
    // The ear may still be read because no frame has ended. It holds no connection, so it is the
    // bus that must notice the destroyed object and pass it over.
    EXPECT_EQ(ear->heard, 0);
}

TEST_F(EventBus, AConnectionUnsubscribesWhenItGoes) {
    auto& bus = GameEventMgr::Instance();
    auto* ear = engine().world().create("Ear")->add<PauseEar>();
    const OnEvent fun(ear, &PauseEar::Hear);
    ear->connection = bus.Connect(TGlobalEvents::PAUSE_GAME, fun, TEventLayer::AUDIO_EVT);
    ASSERT_TRUE(ear->connection.connected());
    // A second connection of the same listener is refused, as a second subscription is.
    EXPECT_FALSE(bus.Connect(TGlobalEvents::PAUSE_GAME, fun, TEventLayer::AUDIO_EVT).connected());
    // The refused connection was a temporary and is gone by now; the count of 1 shows that its end
    // did not take the first subscription with it.
    bus.Send(TGlobalEvents::PAUSE_GAME, TEventLayer::AUDIO_EVT);
    EXPECT_EQ(ear->heard, 1);

    // Moved, it still holds the one subscription; reset, it ends it.
    veltrix::EventConnection moved = std::move(ear->connection);
    EXPECT_FALSE(ear->connection.connected());
    bus.Send(TGlobalEvents::PAUSE_GAME, TEventLayer::AUDIO_EVT);
    EXPECT_EQ(ear->heard, 2);
    // The source of the move is empty, so this reset is the one that unsubscribes, and the count
    // stays at 2.
    moved.reset();
    bus.Send(TGlobalEvents::PAUSE_GAME, TEventLayer::AUDIO_EVT);
    EXPECT_EQ(ear->heard, 2);
    // And the listener may subscribe anew.
    EXPECT_TRUE(bus.Subscribe(TGlobalEvents::PAUSE_GAME, fun, TEventLayer::AUDIO_EVT));

    // A connection that outlives its bus does no harm when it goes.
    veltrix::EventConnection stale = bus.Connect(TGlobalEvents::LIVE_GAME, fun, TEventLayer::AUDIO_EVT);
    // The stale connection is on LIVE_GAME because the subscription just above already holds
    // PAUSE_GAME, where a duplicate would give an empty connection and prove nothing. The bus has
    // to go before the reset for the case to arise.
    GameEventMgr::Dispose();
    stale.reset();
    EXPECT_FALSE(stale.connected());
}

class Source : public veltrix::PitchedAudioSource {
public:
    // Keeps repeats as well, so the list shows how many requests reached the source and in which
    // order.
    std::vector<float> pitches;
    void set_pitch(float p) override { pitches.push_back(p); }
};

TEST_F(AppState, GamePauseKeepsTheFirstTimeScaleAndSilencesSources) {
    struct Case {
        const char* name;
        float scale_before;
        std::vector<bool> requests;  // true: pause, false: resume
        float scale_after;
        std::vector<float> pitches;
    };
    // Pauses are not counted: one resume ends two of them. In the third row the first pause
    // remembers 0.5 and the second must not overwrite it with the 0 now in force; the extra resume
    // leaves 0.5 alone but still sends pitch 1. A game frozen beforehand goes back to 0, not to 1.
    const Case cases[] = {
        {"pause, resume", 1, {true, false}, 1, {0, 1}},
        {"pause twice, resume", 1, {true, true, false}, 1, {0, 0, 1}},
        {"pause twice, resume twice", 0.5f, {true, true, false, false}, 0.5f, {0, 0, 1, 1}},
        {"frozen before the pause", 0, {true, false}, 0, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        auto* sounds = world().create("Sounds");
        auto* source = sounds->add<Source>();
        auto* pause = sounds->add<veltrix::SoundPauseComponents>();
        // The null entry stands for an empty slot in the list, which must be passed over without
        // losing the real source.
        pause->CAudiosources = {source, nullptr};
        engine().set_time_scale(c.scale_before);
        for (bool p : c.requests) veltrix::VeltrixSystem::SetGamePauseActive(engine(), p);
        EXPECT_EQ(engine().time_scale(), c.scale_after);
        EXPECT_EQ(source->pitches, c.pitches);
        // Holds for each row because its last request is a resume.
        EXPECT_FALSE(veltrix::VeltrixSystem::IsGamePause());
    }
}

}  // namespace pubtest
