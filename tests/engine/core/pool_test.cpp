#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "core_fixture.hpp"
#include "engine/core/pool.hpp"
#include "engine/core/tween.hpp"

namespace {
class PoolTest : public test_support::GameTest {
protected:
    PoolTest() : GameTest("core") {}
};

class Mover : public eng::Component {
protected:
    void on_update(const eng::FrameTime&) override { object().set_local_position({1, 2, 3}); }
};
// Larger than any pooled block: the ordinary heap takes it.
class Bulky : public eng::Component {
    char m_pad[2048] = {};
};
}  // namespace

TEST(Pool, BlocksNeverOverlapAndAFreedOneIsReused) {
    struct Case {
        std::size_t size;
    };
    for (const Case c : {Case{1}, Case{24}, Case{64}, Case{240}, Case{1024}, Case{4096}}) {
        SCOPED_TRACE(c.size);
        std::vector<std::byte*> live;
        for (int i = 0; i < 300; ++i) {
            auto* p = static_cast<std::byte*>(eng::detail::pool_allocate(c.size));
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t), 0u);
            std::fill(p, p + c.size, std::byte{0x5a});  // ASan reports a block shorter than asked
            live.push_back(p);
        }
        auto sorted = live;
        std::sort(sorted.begin(), sorted.end());
        for (std::size_t i = 1; i < sorted.size(); ++i) EXPECT_GE(sorted[i] - sorted[i - 1], std::ptrdiff_t(c.size));
        std::byte* freed = live[137];
        eng::detail::pool_deallocate(freed, c.size);
        live.erase(live.begin() + 137);
        // A checked build holds freed blocks back for a while: free enough after it.
        std::vector<std::byte*> later;
        for (std::size_t i = 0; i < eng::detail::kQuarantine; ++i)
            later.push_back(static_cast<std::byte*>(eng::detail::pool_allocate(c.size)));
        for (std::byte* p : later) eng::detail::pool_deallocate(p, c.size);
        void* again = eng::detail::pool_allocate(c.size);
        if (c.size <= 1024) {
            EXPECT_EQ(again, freed);
        }
        live.push_back(static_cast<std::byte*>(again));
        for (std::byte* p : live) eng::detail::pool_deallocate(p, c.size);
    }
}

// Pooled blocks are invisible to the leak checker: the pool's books say
// whether a world gave back everything it made.
TEST_F(PoolTest, AWorldGivesBackEveryBlockWhenItGoes) {
    const std::size_t before = eng::detail::pool_blocks_in_use();
    {
        auto h = std::make_unique<eng::Headless>(game_options());
        eng::World& w = h->engine().world();
        for (int i = 0; i < 200; ++i) {
            eng::Object* o = w.create("O" + std::to_string(i));
            o->add<Mover>();
            if (i % 7 == 0) o->add<Bulky>();
            eng::do_local_move_x(*o, 10, 0.5f)->set_loops(-1);
            if (i % 3 == 0) w.create("Child", o)->add<Mover>();
        }
        h->step();
        for (std::size_t i = 0; i < w.root_count(); i += 2) w.root(i)->destroy();
        h->step();
        EXPECT_GT(eng::detail::pool_blocks_in_use(), before);
    }
    EXPECT_EQ(eng::detail::pool_blocks_in_use(), before);
}

#if defined(__SANITIZE_ADDRESS__)
TEST(Pool, ReadingAFreedBlockIsReported) {
    EXPECT_DEATH(
        {
            auto* p = static_cast<volatile char*>(eng::detail::pool_allocate(64));
            eng::detail::pool_deallocate(const_cast<char*>(p), 64);
            (void)p[8];
        },
        "use-after-poison");
}

// A stale pointer to a freed object must not read the next object made in
// its place: the freed block is not handed out at once.
TEST(Pool, AFreedBlockIsNotHandedOutAtOnceInACheckedBuild) {
    void* p = eng::detail::pool_allocate(64);
    eng::detail::pool_deallocate(p, 64);
    void* q = eng::detail::pool_allocate(64);
    EXPECT_NE(q, p);
    EXPECT_DEATH({ (void)static_cast<volatile char*>(p)[8]; }, "use-after-poison");
    eng::detail::pool_deallocate(q, 64);
}
#endif
