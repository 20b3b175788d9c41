#include <limits>
#include <stdexcept>
#include "core_fixture.hpp"

using coretest::EngineTest;

namespace {

// The log lives in the component and goes with it, so a test that destroys the object has to count
// in a variable of its own.
class Waiter : public eng::Component {
public:
    std::vector<std::string> log;
    bool flag = false;

    // The second wait begins when the first one ends, so at time scale 1 "real" comes about 2 s
    // after the start, not 1 s.
    eng::Routine scaled_then_real() {
        log.push_back("begin");
        co_await eng::wait_seconds(1.0f);
        log.push_back("scaled");
        co_await eng::wait_real_seconds(1.0f);
        log.push_back("real");
    }
    eng::Routine until_flag() {
        co_await eng::wait_until([this] { return flag; });
        log.push_back("flag");
    }
    // Has no end of its own: it stops when something outside ends it, which is what the owner test
    // needs.
    eng::Routine forever() {
        for (;;) {
            co_await eng::next_frame();
            log.push_back("tick");
        }
    }

protected:
    void on_create() override {
        on_message("Ring", [this] { log.push_back("ring"); });
    }
};

}  // namespace

TEST_F(EngineTest, RoutinesRunToTheFirstWaitAndResumeOnTime) {
    auto* w = world().create("W")->add<Waiter>();
    w->start_routine(w->scaled_then_real());
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin"}));
    // 0.9 s falls short of the first wait, 1.1 s is past it, and 2.2 s is past the second, which
    // began at about 1.0 s.
    h->run_seconds(0.9);
    EXPECT_EQ(w->log.size(), 1u);
    h->run_seconds(0.2);
    EXPECT_EQ(w->log.back(), "scaled");
    h->run_seconds(1.1);
    EXPECT_EQ(w->log.back(), "real");
}

TEST_F(EngineTest, TimeScaleZeroStopsScaledWaitsButNotRealOnes) {
    auto* w = world().create("W")->add<Waiter>();
    engine().set_time_scale(0);
    w->start_routine(w->scaled_then_real());
    eng::TimerHandle timer = world().add_detached_timer(0.5f, false, [&] { w->log.push_back("timer"); });
    w->invoke("Ring", 0.5f);
    h->run_seconds(2);
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin", "timer"}));
    engine().set_time_scale(1);
    h->run_seconds(1.1);
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin", "timer", "ring", "scaled"}));
}

TEST_F(EngineTest, RoutinesAndDelayedCallsEndWithTheirOwner) {
    auto* o = world().create("W");
    auto* w = o->add<Waiter>();
    std::vector<std::string>* log = &w->log;
    std::vector<std::string> outside;
    eng::RoutineRef r = w->start_routine(w->forever());
    w->invoke_repeating("Ring", 0.0f, 0.1f);
    // Passing w makes it the timer's owner; without it nothing would tie this repeating timer to
    // the object.
    world().add_timer(0.1f, true, [&] { outside.push_back("t"); }, w);
    h->run_frames(3);
    EXPECT_FALSE(r.done());
    EXPECT_TRUE(w->is_invoking("Ring"));
    (void)log;
    o->destroy();
    h->step();
    EXPECT_TRUE(r.done());
    // Counted after the destroying step. A surviving 0.1 s timer would add about ten entries in
    // the next second.
    const std::size_t n = outside.size();
    h->run_seconds(1);
    EXPECT_EQ(outside.size(), n);
    EXPECT_EQ(world().routine_count(), 0u);
}

TEST_F(EngineTest, DeactivatingAnObjectEndsItsRoutinesButNotItsDelayedCalls) {
    auto* o = world().create("W");
    auto* w = o->add<Waiter>();
    eng::RoutineRef r = w->start_routine(w->until_flag());
    w->invoke("Ring", 0.2f);
    o->set_active(false);
    // Checked before any step, so hiding the object has to end the routine immediately and not in
    // the next frame.
    EXPECT_TRUE(r.done());
    h->run_seconds(0.5);
    EXPECT_EQ(w->log, (std::vector<std::string>{"ring"}));
}

TEST_F(EngineTest, StopRoutineAndCancelInvokeAreSafeToRepeat) {
    auto* w = world().create("W")->add<Waiter>();
    eng::RoutineRef r = w->start_routine(w->until_flag());
    w->stop_routine(r);
    w->stop_routine(r);
    w->invoke("Ring", 0.1f);
    w->cancel_invoke("Ring");
    w->cancel_invoke();
    eng::TimerHandle t = world().add_detached_timer(0.1f, true, [] {});
    t.cancel();
    t.cancel();
    w->flag = true;
    h->run_seconds(0.5);
    EXPECT_TRUE(w->log.empty());
    EXPECT_FALSE(t.active());
}

TEST_F(EngineTest, ARoutineWaitsForAWebRequest) {
    h->fake_http()->answer("http://settings/", {200, "a,b", 0.5});
    struct Fetcher : eng::Component {
        std::string body;
        eng::Routine fetch() {
            auto req = engine().http().get("http://settings/Date.csv");
            co_await eng::wait_request(req);
            body = req->body;
        }
    };
    auto* f = world().create("F")->add<Fetcher>();
    f->start_routine(f->fetch());
    // The fake answer takes 0.5 s: at 0.3 s the routine is still waiting and the body is empty, at
    // 0.8 s it has been copied.
    h->run_seconds(0.3);
    EXPECT_EQ(f->body, "");
    h->run_seconds(0.5);
    EXPECT_EQ(f->body, "a,b");
}

TEST_F(EngineTest, AFailingRoutineIsLoggedAndEndsAlone) {
    // Capture has to begin before the frame that throws, or the message could not be found
    // afterwards.
    eng::Log::get().start_capture();
    struct Thrower : eng::Component {
        int after = 0;
        eng::Routine fail_later() {
            co_await eng::next_frame();
            // Thrown after the first resume, so the exception arises inside a frame and not in
            // start_routine(); run_frames() must still return normally.
            throw std::runtime_error("broken step");
        }
    };
    auto* t = world().create("T")->add<Thrower>();
    eng::RoutineRef r = t->start_routine(t->fail_later());
    h->run_frames(3);
    EXPECT_TRUE(r.done());
    EXPECT_TRUE(eng::Log::get().captured_contains("broken step"));
    EXPECT_EQ(world().routine_count(), 0u);
}

TEST_F(EngineTest, WaitsStartedByPluginAnswersCountFromTheFrameThatDeliversThem) {
    // Plugin answers (like input and web completions) run before the world's
    // phases; a wait begun there must see that frame's time, not the last one's.
    struct Answered : eng::Component {
        std::vector<std::string> log;
        eng::Routine after_answer() {
            co_await eng::next_frame();
            log.push_back("next frame");
            co_await eng::wait_seconds(0.5f);
            log.push_back("half a second");
        }
        void on_create() override {
            on_message("OnAnswer", [this] { start_routine(after_answer()); });
        }
    };
    auto* a = world().create("Receiver")->add<Answered>();
    h->step();
    engine().bridge().send_message("Receiver", "OnAnswer", "");
    h->step(0.1f);
    // The answer's own frame does not count as the next one, so the routine has not resumed yet.
    EXPECT_TRUE(a->log.empty());
    h->step(0.1f);
    EXPECT_EQ(a->log, (std::vector<std::string>{"next frame"}));
    h->step(0.1f);
    h->step(0.1f);
    h->step(0.1f);
    h->step(0.1f);  // 0.4 s since the wait began in the frame after the answer's
    EXPECT_EQ(a->log.size(), 1u);
    // The fifth 0.1 s step brings the wait to 0.5 s. A wait measured from the previous frame's
    // time would have ended one step sooner and failed the check above.
    h->step(0.1f);
    EXPECT_EQ(a->log.size(), 2u);
}

TEST_F(EngineTest, AFailingWaitConditionEndsItsRoutineAndABrokenFrameTimeIsIgnored) {
    eng::Log::get().start_capture();
    struct Waiter2 : eng::Component {
        eng::Routine wait_badly() {
            co_await eng::wait_until([]() -> bool { throw std::runtime_error("bad condition"); });
        }
    };
    auto* w = world().create("W")->add<Waiter2>();
    eng::RoutineRef r = w->start_routine(w->wait_badly());
    h->run_frames(2);
    EXPECT_TRUE(r.done());
    EXPECT_TRUE(eng::Log::get().captured_contains("bad condition"));
    const double before = engine().time().time;
    // NaN added to the clock would stay there for good, and NaN is unequal even to itself. The
    // ordinary step that follows shows that time still advances.
    engine().step(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(engine().time().time, before);
    h->step();
    EXPECT_GT(engine().time().time, before);
}
