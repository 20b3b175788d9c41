// The visitors: capacity and pay, arrivals while the museum is shown and
// while it is closed, taps, payouts, the coins' flight and the first-coins
// tutorial.
#include <climits>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/animator.hpp"
#include "engine/ui/camera.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/sprite_renderer.hpp"
#include "frame/my_money_manager.hpp"
#include "frame/scene_table.hpp"
#include "museum/museum.hpp"
#include "museum/museum_fixture.hpp"
#include "restoration/tutorial_manager.hpp"

namespace museum_test {
namespace {

using museum::Houti_Manager;
using museum::Kyaku_Pre;

// Drives the whole museum scene on a simulated clock and checks what visitors do to the record,
// the screen and the purse. A test writes level, coins and arrival clock into the record before
// enter_museum, because entry works out from them who is already in the room. From there time is
// run forward or visitors are tapped, and the results are read from the record, the visitor
// objects, the coin pool and the counter. IdleLoopTest covers arrivals; PayoutTest builds on it
// for taps, coins and the first-coins tutorial. Clock values are in ticks, 10,000,000 to the
// second.
constexpr std::int64_t kTicks = 10'000'000;
// One arrival step while the museum is closed or offline is 180 s. Two steps are 3,600,000,000
// ticks, more than 32 bits can hold, hence the 64-bit type.
constexpr std::int64_t kStep = 180 * kTicks;

// The members are public because the stream operator outside the class has to name Clock.
class IdleLoopTest : public MuseumTest {
public:
    void SetUp() override {
        MuseumTest::SetUp();
        boot();
    }
    std::int64_t now() { return engine().clock().local_ticks(); }
    void offline() { engine().http().set_reachability(eng::Reachability::NotReachable); }
    Houti_Manager& houti() { return *engine().world().find_component<Houti_Manager>(); }
    museum::Coin_Manager& coins() { return *engine().world().find_component<museum::Coin_Manager>(); }
    // Visitor objects stay in the manager's list when they leave and are only switched off, so the
    // active ones are picked out, in list order.
    std::vector<eng::Object*> visitors() {
        std::vector<eng::Object*> out;
        for (auto& o : houti()._kya_obj)
            if (o->active_self()) out.push_back(o.get());
        return out;
    }
    int shown() { return static_cast<int>(visitors().size()); }
    // The record's clock as a tuple, for one comparison.
    struct Clock {
        // True while the room is waiting for its next visitor. A full room has this false and the
        // start at 0.
        bool chk;
        // The anchor: the tick from which the next arrival is counted. Catching up moves it by
        // whole steps, so the unused remainder is not lost.
        std::int64_t start;
        // How many visitors the record counts as present; it outlives the scene, and entry places
        // that many again.
        int cnt;
        bool operator==(const Clock&) const = default;
    };
    Clock clock_state() { return {record().Kyaku_Time_Chk, record().Kyaku_Start_Time, record().Kyaku_Put_Cnt}; }
    void set_clock(bool chk, std::int64_t start, int cnt) {
        record().Kyaku_Time_Chk = chk;
        record().Kyaku_Start_Time = start;
        record().Kyaku_Put_Cnt = cnt;
    }
    eng::Vec2 screen_of(eng::Object* o) { return eng::Camera::main(engine())->world_to_screen(o->world_position()); }
    // Reads the kind from the digits after the last K in the controller's path, so a path ending
    // in K12 gives 12. Without a controller the kind is 0, which no real visitor has.
    int kind_of(eng::Object* o) {
        const auto& c = o->get<eng::Animator>()->controller();
        return c ? std::stoi(c->path.substr(c->path.rfind('K') + 1)) : 0;
    }
};

// Lets a failed comparison print the three values in place of raw bytes.
std::ostream& operator<<(std::ostream& os, const IdleLoopTest::Clock& c) {
    return os << "{" << c.chk << ", " << c.start << ", " << c.cnt << "}";
}

TEST(IdleTables, CapacityAndPayByLevel) {
    const struct {
        // Capacity is 0 below level 0, then 6 plus the level up to 12. Base pay is 10 plus 5 per
        // level, so level 7 gives 45, and it stops at 55 from level 9; negative levels still give
        // 10.
        int lv, capacity, pay;
    } cases[] = {{-5, 0, 10}, {-1, 0, 10}, {0, 6, 10}, {1, 7, 15}, {6, 12, 40},
                 {7, 12, 45}, {9, 12, 55}, {19, 12, 55}, {20, 12, 55}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lv);
        EXPECT_EQ(Houti_Manager::capacity_for(c.lv), c.capacity);
        EXPECT_EQ(Kyaku_Pre::pay_base(c.lv), c.pay);
    }
}

TEST(IdleTables, CoinsGoSmallestFirst) {
    using L = std::vector<int>;  // values in launch order
    // An amount is split into as few coins of 50, 5 and 1 as possible and launched in reverse: 59
    // is one 50, one 5 and four 1s, and the 1s go first.
    const struct {
        int amount;
        L values;
    } cases[] = {{10, {5, 5}},
                 {14, {1, 1, 1, 1, 5, 5}},
                 {49, {1, 1, 1, 1, 5, 5, 5, 5, 5, 5, 5, 5, 5}},
                 {50, {50}},
                 {59, {1, 1, 1, 1, 5, 50}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        L values;
        for (const auto& launch : Kyaku_Pre::coins_for(c.amount)) {
            values.push_back(launch.value);
            // The coin's index follows its value: 0 for 1, 1 for 5 and 2 for 50.
            EXPECT_EQ(launch.hai, launch.value == 1 ? 0 : launch.value == 5 ? 1 : 2);
        }
        EXPECT_EQ(values, c.values);
    }
}

TEST_F(IdleLoopTest, NoVisitorsBeforeTheFirstRestoration) {
    // Without a room the arrival clock in the record is left as it stands,
    // a running one too.
    const std::int64_t anchor = now() - 600 * kTicks;
    for (const Clock& before : {Clock{false, 0, 0}, Clock{true, anchor, 0}}) {
        SCOPED_TRACE(before.chk);
        record().My_Lv = -1;
        set_clock(before.chk, before.start, before.cnt);
        enter_museum();
        EXPECT_EQ(shown(), 0);
        h().run_seconds(600);
        EXPECT_EQ(shown(), 0);
        EXPECT_EQ(clock_state(), before);
        engine().world().load_scene(frame::kSceneTitle);
        h().step();
    }
}

TEST_F(IdleLoopTest, ARoomWithFewerPositionsThanItsCapacityFillsEveryPositionAndNoMore) {
    // Level 0 takes six; this room has two places. The first visit back-dates
    // six steps, and the running clock keeps finding no free place.
    record().My_Lv = 0;
    set_clock(false, 0, 0);
    eng::Object* room = make("Houti_Manager");
    auto* houti = room->add<Houti_Manager>();
    for (const char* name : {"Kyaku_0", "Kyaku_1"}) houti->_kya_obj.push_back(make(name, room));
    h().step();
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(record().Kyaku_Put_Cnt, 2);
    h().run_seconds(30);
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(record().Kyaku_Put_Cnt, 2);
}

TEST_F(IdleLoopTest, TheFirstVisitAfterTheFirstRestorationFillsTheRoom) {
    // Levels 3 and 4 back-date by 9 and 10 steps, products a float cannot hold
    // exactly: any rounding leaves the last position empty.
    for (const auto& [lv, capacity] : {std::pair{0, 6}, std::pair{3, 9}, std::pair{4, 10}}) {
        SCOPED_TRACE(lv);
        boot();
        record().My_Lv = lv;
        set_clock(false, 0, 0);
        enter_museum();
        EXPECT_EQ(shown(), capacity);
        EXPECT_EQ(clock_state(), (Clock{false, 0, capacity}));
        // Each visitor has its own kind and the walking pose.
        std::set<int> kinds;
        for (eng::Object* v : visitors()) {
            kinds.insert(kind_of(v));
            EXPECT_TRUE(v->get<eng::Animator>()->get_bool("Chk"));
        }
        EXPECT_EQ(kinds.size(), static_cast<std::size_t>(capacity));
    }
}

TEST_F(IdleLoopTest, VisitorsWhoCameWhileTheMuseumWasClosed) {
    const struct {
        const char* name;
        int lv;
        int present;
        // Whole steps of 180 s in this age become arrivals, up to the free places. 1100 s is six
        // steps, but level 0 has 6 places and 2 are taken, so four come in.
        double anchor_age;  // seconds, at entry
        bool online;
        int expect_shown;
        Clock expect;  // start: offset in ticks from the first anchor, or 0; -1: now
    } cases[] = {
        // closed 1000 s with the anchor 100 s old at closing: full, capped at 4 free places
        {"1000 s", 0, 2, 1100, true, 6, {false, 0, 6}},
        // closed 400 s, anchor fresh: two arrive by catch-up, 40 s remain
        {"400 s offline", 2, 3, 400, false, 5, {true, 2 * kStep, 5}},
        // ... and online the sixth arrives on the first running frame
        {"400 s online", 2, 3, 400, true, 6, {true, -1, 6}},
        {"179 s", 0, 0, 179, false, 0, {true, 0, 0}},
        {"180 s", 0, 0, 180, false, 1, {true, kStep, 1}},
        // a clock set back: no arrivals until it passes the anchor again
        {"set back", 0, 1, -100, true, 1, {true, 0, 1}},
        // a damaged count is kept to the room's positions
        {"count too high", 6, 50, 0, true, 12, {false, 0, 12}},
        {"count negative", 0, -4, 0, false, 0, {true, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine().http().set_reachability(c.online ? eng::Reachability::ViaLocalArea
                                                  : eng::Reachability::NotReachable);
        record().My_Lv = c.lv;
        // An age of 400 puts the anchor 4,000,000,000 ticks back and a negative age puts it in the
        // future. An age of 0 lands one tick ahead of the clock.
        const std::int64_t anchor = now() - static_cast<std::int64_t>(c.anchor_age * kTicks) + (c.anchor_age == 0 ? 1 : 0);
        set_clock(true, anchor, c.present);
        enter_museum();
        EXPECT_EQ(shown(), c.expect_shown);
        Clock want = c.expect;
        // Turns the table's shorthand into real ticks: -1 becomes the present, a running clock's
        // offset is added to the anchor, and a stopped clock keeps its plain 0.
        if (want.start == -1) {
            want.start = now();
        } else if (want.chk) {
            want.start += anchor;
        }
        EXPECT_EQ(clock_state(), want);
        // Leaving for the title makes the next case a fresh entry, with the catch-up run again
        // from the record.
        engine().world().load_scene(frame::kSceneTitle);
        h().step();
    }
}

TEST_F(IdleLoopTest, OfflineTheNextVisitorComesAfterTheRemainderOfItsStep) {
    offline();
    record().My_Lv = 2;
    set_clock(true, now() - 400 * kTicks, 3);
    enter_museum();
    ASSERT_EQ(shown(), 5);
    const double start = engine().time().unscaled_time;
    ASSERT_TRUE(h().run_until([&] { return shown() == 6; }, 200));
    // 400 s is two whole steps and 40 s of the third, which leaves 140 s to wait.
    EXPECT_NEAR(engine().time().unscaled_time - start, 140, 0.05);
    EXPECT_EQ(record().Kyaku_Start_Time, now());
}

TEST_F(IdleLoopTest, OnlineOneVisitorEverySevenSecondsUntilFull) {
    record().My_Lv = 0;
    set_clock(true, now(), 4);
    enter_museum();
    ASSERT_EQ(shown(), 4);
    // Level 0 has 6 places, so two are free. The checks at 6.9 s and 7.1 s close in on the 7 s
    // interval, and the one at 14.1 s finds the room full.
    h().run_seconds(6.9);
    EXPECT_EQ(shown(), 4);
    h().run_seconds(0.2);
    EXPECT_EQ(shown(), 5);
    h().run_seconds(7.0);
    EXPECT_EQ(shown(), 6);
    EXPECT_EQ(clock_state(), (Clock{false, 0, 6}));
    h().run_seconds(30);
    EXPECT_EQ(shown(), 6);
}

TEST_F(IdleLoopTest, AClockSetBackWaitsUntilItPassesTheAnchor) {
    record().My_Lv = 0;
    const std::int64_t anchor = now() + 100 * kTicks;
    set_clock(true, anchor, 1);
    enter_museum();
    // The anchor is 100 s ahead and the online interval is 7 s, so the second visitor is due at
    // 107 s: not yet at 106.5 s, but there at 107.5 s.
    h().run_seconds(106.5);
    EXPECT_EQ(shown(), 1);
    h().run_seconds(1.0);
    EXPECT_EQ(shown(), 2);
}

TEST(IdleTables, ElapsedTimeSaturatesOnStampsFarFromNow) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    const std::int64_t now = 639'000'000'000'000'000;  // a 2026 local stamp
    EXPECT_GE(Houti_Manager::elapsed_seconds(now, kMin), 9.2e11f);
    EXPECT_LE(Houti_Manager::elapsed_seconds(-now, kMax), -9.2e11f);
    // A future stamp stays in the future (a clock set back).
    EXPECT_LT(Houti_Manager::elapsed_seconds(now, kMax), 0.0f);
    EXPECT_FLOAT_EQ(Houti_Manager::elapsed_seconds(now, now - 180 * kTicks), 180.0f);
}

TEST_F(IdleLoopTest, AnAnchorFromTheFarPastFillsTheRoom) {
    record().My_Lv = 0;
    set_clock(true, std::numeric_limits<std::int64_t>::min() + 1, 1);
    enter_museum();
    EXPECT_EQ(shown(), 6);
    EXPECT_EQ(clock_state(), (Clock{false, 0, 6}));
    // A visitor who leaves the full room is replaced on the running clock.
    record().Kyaku_Put_Cnt -= 1;
    houti().Kyaku_Off(visitors().front());
    h().run_seconds(8);
    EXPECT_EQ(shown(), 6);
}

TEST_F(IdleLoopTest, AResumeBeforeTheFirstFrameLeavesTheCatchUpToIt) {
    offline();
    record().My_Lv = 2;  // capacity 8
    const std::int64_t anchor = now();
    set_clock(true, anchor, 3);
    engine().world().load_scene(frame::kSceneMuseum);
    h().step(0);  // built; its first frame has not run
    engine().set_background(true);
    h().clock().advance_seconds(100);
    engine().set_background(false);
    h().step(0);
    // 100 s away is less than a step: the three who were there, the anchor kept.
    EXPECT_EQ(shown(), 3);
    EXPECT_EQ(clock_state(), (Clock{true, anchor, 3}));
    EXPECT_FALSE(houti()._sleep_chk);
}

TEST_F(IdleLoopTest, ResumeCatchesUpBeforeTheClockRunsAgain) {
    record().My_Lv = 2;
    set_clock(true, now(), 2);
    enter_museum();
    const std::int64_t anchor = record().Kyaku_Start_Time;
    engine().set_background(true);
    EXPECT_TRUE(houti()._sleep_chk);
    // Frames while in the background do not count arrivals.
    h().run_seconds(20);
    EXPECT_EQ(shown(), 2);
    // Moves the clock on without running frames, as when the app is suspended. With the 20 s
    // before it, the time away is 420 s.
    h().clock().advance_seconds(400);
    // The catch-up happens inside this call. 420 s is two steps of 180 s, so the count goes from 2
    // to 4 and the anchor moves by 360 s.
    engine().set_background(false);
    // Two whole steps of the 420 s away, placed before any frame runs.
    EXPECT_FALSE(houti()._sleep_chk);
    EXPECT_EQ(shown(), 4);
    EXPECT_EQ(clock_state(), (Clock{true, anchor + 2 * kStep, 4}));
    h().step();
    EXPECT_EQ(shown(), 5);  // 60 s remained: more than the 7 s interval
}

// Offline arrivals need 180 s and these tests run for a few seconds, so the number of visitors
// changes only through payouts.
class PayoutTest : public IdleLoopTest {
protected:
    // One visitor in a room that gets no more (offline, fresh anchor).
    eng::Object* one_visitor(int lv, int coins = 0) {
        offline();
        record().My_Lv = lv;
        record().My_Coin = coins;
        set_clock(true, now(), 1);
        enter_museum();
        EXPECT_EQ(shown(), 1);
        return visitors().front();
    }
    // Seeds the game's dice so the next payout is `amount`.
    void next_amount(int lv, int amount) {
        const int base = Kyaku_Pre::pay_base(lv);
        for (std::uint64_t seed = 1; seed < 10000; ++seed) {
            eng::Random r(seed);
            if (r.range_int(base, base + 5) == amount) {
                engine().random().seed(seed);
                return;
            }
        }
        FAIL() << "no seed for " << amount;
    }
};

TEST_F(PayoutTest, CoinsLaunchSmallestFirstAndTheRecordIsCreditedHalfASecondAfterTheLast) {
    const struct {
        int lv, amount;
    } cases[] = {{0, 10}, {0, 14}, {7, 49}, {8, 50}, {9, 59}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        eng::Object* v = one_visitor(c.lv, 100);
        next_amount(c.lv, c.amount);
        h().press(screen_of(v));
        h().step();
        h().release(screen_of(v));
        // All times below count from here, just after the release.
        const double tap = engine().time().unscaled_time;
        // Coins land in the order they were launched, 1 s later, one at a
        // time: the counter's steps give the launch order and times.
        auto* counter = engine().world().find_component<frame::My_Money_Manager>();
        int shown_coins = counter->_money_cnt;
        std::vector<int> launched;
        std::vector<double> times;
        double credited = -1;
        const auto expected = Kyaku_Pre::coins_for(c.amount);
        h().run_until(
            [&] {
                const double t = engine().time().unscaled_time - tap;
                // Landings are 0.2 s apart, so each change of the counter is one coin and the
                // difference is its value. Taking off the flight time gives the launch time.
                if (counter->_money_cnt != shown_coins) {
                    launched.push_back(counter->_money_cnt - shown_coins);
                    times.push_back(t - museum::kCoinFlightSeconds);
                    shown_coins = counter->_money_cnt;
                }
                // Keeps the first moment the record differs from its starting 100; -1 means not
                // credited yet.
                if (credited < 0 && record().My_Coin != 100) credited = t;
                // Both conditions are needed because the credit comes before the last landing. For
                // 14, six coins launch from 0.2 s to 1.2 s, the record is credited at 1.7 s and
                // the last coin lands at 2.2 s.
                return launched.size() == expected.size() && credited >= 0;
            },
            5.0);
        std::vector<int> want;
        for (auto& e : expected) want.push_back(e.value);
        EXPECT_EQ(launched, want);
        for (std::size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], 0.2 * (i + 1), 0.02) << i;
        EXPECT_NEAR(credited, 0.2 * static_cast<double>(want.size()) + 0.5, 0.02);
        EXPECT_EQ(record().My_Coin, 100 + c.amount);
        EXPECT_EQ(record().Kyaku_Put_Cnt, 0);
        EXPECT_FALSE(v->active_self());
        // The counter shows what the coins carried once the last has landed.
        EXPECT_EQ(engine().world().find_component<frame::My_Money_Manager>()->_money_cnt, 100 + c.amount);
        engine().world().load_scene(frame::kSceneTitle);
        h().step();
    }
}

TEST_F(PayoutTest, AVisitorWhoPaysKeepsTheSizeTheRoomGaveIt) {
    eng::Object* v = one_visitor(0);
    const eng::Vec3 placed = v->local_scale();
    ASSERT_LT(placed.x, 1.0f);
    h().tap(screen_of(v));
    h().run_seconds(0.1);
    EXPECT_GT(v->local_scale().x, placed.x * 1.02f);  // the bounce grows it
    h().run_seconds(0.3);
    EXPECT_FLOAT_EQ(v->local_scale().x, placed.x);
    EXPECT_FLOAT_EQ(v->local_scale().y, placed.y);
}

TEST_F(PayoutTest, AHeldFingerPaysOnce) {
    eng::Object* v = one_visitor(0);
    h().press(screen_of(v));
    h().run_seconds(3);
    h().release(screen_of(v));
    h().step();
    // One payout at level 0 is 10 to 14 coins, so a second would bring at least 20 and break the
    // upper bound.
    EXPECT_GE(record().My_Coin, 10);
    EXPECT_LE(record().My_Coin, 14);
    EXPECT_EQ(record().Kyaku_Put_Cnt, 0);
    EXPECT_FALSE(v->active_self());
}

TEST_F(PayoutTest, AFingerSlidOntoAVisitorPaysOnADeviceButNotInTheEditor) {
    for (const char* platform : {"android", "editor"}) {
        SCOPED_TRACE(platform);
        // Boots again on top of the fixture's own boot, because the platform is chosen there.
        boot("2026-01-01T09:00:00", platform);
        eng::Object* v = one_visitor(0);
        const eng::Vec2 on = screen_of(v);
        h().press({on.x, 40});  // the floor's front edge, under the menu
        h().step();
        h().move(on);
        // Level 0 pays with at most six coins, credited 1.7 s after the payout starts, so 3 s is
        // enough for it to finish.
        h().run_seconds(3);
        h().release(on);
        h().step();
        const bool device = std::string(platform) == "android";
        EXPECT_EQ(record().Kyaku_Put_Cnt, device ? 0 : 1);
        EXPECT_EQ(v->active_self(), !device);
    }
}

TEST_F(PayoutTest, TheTapReachesTheVisitorThroughTheUiAboveIt) {
    eng::Object* v = one_visitor(0);
    // The coin counter's box covers the top of the screen; put a visitor under it.
    eng::Object* box = engine().world().find("Canvas/My_Money");
    ASSERT_TRUE(box);
    const eng::Vec2 at = box->get<eng::RectTransform>()->screen_rect().center();
    const eng::Vec3 world = eng::Camera::main(engine())->screen_to_world(at);
    // Only x and y change; the visitor keeps its own depth.
    v->set_local_position({world.x, world.y, v->local_position().z});
    h().tap(at);
    // Both flags are off once the tap has been taken: the visitor has started its payout and left
    // the walking pose.
    EXPECT_FALSE(v->get<Kyaku_Pre>()->_get_chk);
    EXPECT_FALSE(v->get<eng::Animator>()->get_bool("Chk"));
}

TEST_F(PayoutTest, LeavingMidPayoutCreditsNothingAndTheVisitorStaysCounted) {
    eng::Object* v = one_visitor(0, 7);
    h().tap(screen_of(v));
    // The smallest payout is two coins and is credited at 0.9 s, so at 0.5 s coins are launching
    // but the record has not changed.
    h().run_seconds(0.5);
    engine().world().load_scene(frame::kSceneTitle);
    h().run_seconds(3);
    EXPECT_EQ(record().My_Coin, 7);
    EXPECT_EQ(record().Kyaku_Put_Cnt, 1);
    // The count was never lowered, so entry places the visitor again, and the few seconds gone by
    // are too short for another arrival.
    enter_museum();
    EXPECT_EQ(shown(), 1);
}

TEST_F(PayoutTest, CoinsNeverWrapPastTheLargestPurse) {
    // Level 9 pays 55 to 59 and only 3 fit, so a plain int sum would overflow; the purse must stop
    // at the largest value.
    eng::Object* v = one_visitor(9, INT_MAX - 3);
    h().tap(screen_of(v));
    h().run_seconds(4);
    EXPECT_EQ(record().My_Coin, INT_MAX);
}

TEST_F(PayoutTest, CoinsAreReusedAndLandOnTheCounter) {
    offline();
    record().My_Lv = 0;
    set_clock(true, now(), 2);
    enter_museum();
    auto people = visitors();
    ASSERT_EQ(people.size(), 2u);
    h().tap(screen_of(people[0]));
    h().run_seconds(4);
    const std::size_t made = coins()._list_Off.size();
    EXPECT_GE(made, 2u);
    EXPECT_TRUE(coins()._list_On.empty());
    const int purse = record().My_Coin;
    h().tap(screen_of(people[1]));
    h().run_seconds(4);
    // The second payout flies the first one's coins again: the pool only grows
    // to the larger of the two.
    const std::size_t second = Kyaku_Pre::coins_for(record().My_Coin - purse).size();
    EXPECT_EQ(coins()._list_Off.size(), std::max(made, second));
    EXPECT_LE(coins()._list_Off.size(), 6u);  // at most six fly at once at 0.2 s spacing
    for (auto& c : coins()._list_Off) {
        EXPECT_FALSE(c->object().active_self());
        const eng::Vec3 p = c->object().world_position();
        EXPECT_NEAR(p.x, coins()._coin_target_trans.x, 1e-3);
        EXPECT_NEAR(p.y, coins()._coin_target_trans.y, 1e-3);
    }
    // The landing point is the counter's coin icon.
    eng::Object* icon = engine().world().find("Canvas/My_Money/Coin_Icon");
    const eng::Vec2 on_screen = eng::Camera::main(engine())->world_to_screen(
        {coins()._coin_target_trans.x, coins()._coin_target_trans.y, 0});
    const eng::Rect r = icon->get<eng::RectTransform>()->screen_rect();
    EXPECT_TRUE(r.contains(on_screen)) << on_screen.x << "," << on_screen.y;
}

TEST_F(IdleLoopTest, FifteenPlacementsShowEveryKindOnce) {
    record().My_Lv = 6;
    enter_museum();
    ASSERT_EQ(shown(), 12);
    std::vector<int> kinds;
    for (eng::Object* v : visitors()) kinds.push_back(kind_of(v));
    // Three leave; the next three arrivals finish the bag.
    for (int i = 0; i < 3; ++i) {
        // The record's count and the visitor object are separate, so both are brought down by hand
        // here; with the count left at 12 the room would still pass for full.
        record().Kyaku_Put_Cnt -= 1;
        houti().Kyaku_Off(visitors().front());
        h().step();
        // Taken after the visitor has gone, so a newcomer that reuses the same object is still
        // recognised as new.
        std::vector<eng::Object*> before = visitors();
        // The scene is online here, so the free place is filled after 7 s, inside the 10 s limit.
        h().run_until([&] { return shown() == 12; }, 10);
        for (eng::Object* v : visitors())
            if (std::find(before.begin(), before.end(), v) == before.end()) kinds.push_back(kind_of(v));
    }
    ASSERT_EQ(kinds.size(), 15u);
    // Fifteen different values with a lowest of 1 and a highest of 15 can only be each number from
    // 1 to 15 once.
    EXPECT_EQ(std::set<int>(kinds.begin(), kinds.end()).size(), 15u);
    EXPECT_EQ(*std::min_element(kinds.begin(), kinds.end()), 1);
    EXPECT_EQ(*std::max_element(kinds.begin(), kinds.end()), 15);
}

// The scene's own tutorial manager, as the payout sees it.
restoration::Tutorial_Manager* scene_tutorial(eng::Engine& engine) {
    return engine.world().find_component<restoration::Tutorial_Manager>();
}
// The number has to be checked too, because _move alone is also true while some other tutorial is
// on screen.
bool coin_tutorial_started(const restoration::Tutorial_Manager& t) { return t._move && t._tyuto_nam == 4; }

TEST_F(PayoutTest, TheFirstCoinsTutorialWaitsForTheOneOnScreen) {
    const struct {
        const char* name;
        // A payout adds 10 to 14, so 50 reaches 60 even with the smallest one and 30 ends at 44 at
        // most; the dice need no seeding here.
        int coins;
        bool coin_get;
        bool showing;
        bool started;
    } cases[] = {
        {"reaches 60", 50, false, false, true},
        {"another tutorial shows", 50, false, true, false},
        {"short of 60", 30, false, false, false},
        {"already seen", 50, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The entry tutorials seen, so none stands at entry.
        record().T_Syuhuku = record().T_KyaMo = record().T_Moyougae = true;
        record().T_CoinGet = c.coin_get;
        eng::Object* v = one_visitor(0, c.coins);
        auto* tutorial = scene_tutorial(engine());
        ASSERT_NE(tutorial, nullptr);
        ASSERT_FALSE(tutorial->_move);
        // Setting the flag by hand stands in for another tutorial being on screen.
        tutorial->_move = c.showing;
        h().tap(screen_of(v));
        h().run_seconds(3);
        EXPECT_EQ(coin_tutorial_started(*tutorial), c.started);
        engine().world().load_scene(frame::kSceneTitle);
        h().step();
    }
}

TEST_F(PayoutTest, TheNextPayoutStartsTheTutorialOnceTheOtherIsGone) {
    offline();
    record().T_Syuhuku = record().T_KyaMo = true;
    record().My_Lv = 0;
    record().My_Coin = 55;
    set_clock(true, now(), 2);
    enter_museum();
    auto* tutorial = scene_tutorial(engine());
    ASSERT_NE(tutorial, nullptr);
    tutorial->_move = true;
    auto people = visitors();
    h().tap(screen_of(people[0]));
    h().run_seconds(3);
    // 55 plus at least 10 is past 60, so only the tutorial already showing holds this one back.
    EXPECT_GE(record().My_Coin, 60);
    EXPECT_FALSE(coin_tutorial_started(*tutorial));
    tutorial->_move = false;
    // The purse was past 60 before this tap, so the start depends on the total after a payout, not
    // on the moment 60 is crossed, and the blocked attempt must not have marked the tutorial as
    // seen.
    h().tap(screen_of(people[1]));
    h().run_seconds(3);
    EXPECT_TRUE(coin_tutorial_started(*tutorial));
}

}  // namespace
}  // namespace museum_test
