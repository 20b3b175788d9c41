// Repairs of found spots, the progress marks and the self-removing effects.
#include <gtest/gtest.h>

#include "engine/ui/image.hpp"
#include "engine/ui/sprite_renderer.hpp"
#include "restoration/round_fixture.hpp"

namespace restoration_test {

using restoration::Cnt_Override;

namespace {

// Spots 0 to 6 at distinct places; every spot has a repaired piece.
restoration::ArtworkRecord seven_spots(int index, const std::string& member) {
    // Takes the common fields from small_artwork() and replaces its spots. A separate top_sprite
    // lets a test tell the reference copy from the damaged one.
    restoration::ArtworkRecord r = small_artwork(index, member);
    r.top_sprite = "UI/Logo";
    r.spots.clear();
    for (int n = 0; n < 7; ++n) {
        restoration::ArtworkSpotRecord s;
        s.nam = n;
        // x runs from -2.4 to 2.4 while y alternates, so spot 3 lies at (0, 1). Neighbours are 0.8
        // apart in x alone, more than two radii of 0.3, so a tap can meet only one spot.
        s.position = {-2.4f + 0.8f * n, n % 2 ? 1.0f : -1.0f};
        s.radius = 0.3f;
        s.damage = "UI/Close";
        s.repaired = "UI/Button";
        r.spots.push_back(s);
    }
    return r;
}

}  // namespace

// The row is centred on 0, so an even count has no mark in the middle. Four marks span 3 × 22 = 66
// and start at -33; five span 88 and start at -44.
TEST(MarkRowTest, MarksStandCentredTwentyTwoApart) {
    struct Case {
        int max;
        std::vector<float> xs;
    } cases[] = {{1, {0}}, {4, {-33, -11, 11, 33}}, {5, {-44, -22, 0, 22, 44}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.max);
        for (int a = 0; a < c.max; ++a) EXPECT_FLOAT_EQ(Cnt_Override::mark_x(22, a, c.max), c.xs[a]);
    }
}

TEST_F(RoundTest, SpecialSpotsSwapTheirPairAndOthersOnlyFade) {
    // The swapping spots are the member's special spots in the artwork data.
    for (const char* member : {"Bijyutu_15", "Bijyutu_23", "Bijyutu_Sinple"}) {
        SCOPED_TRACE(member);
        const restoration::ArtworkMember* m = restoration::find_artwork_member(member);
        ASSERT_NE(m, nullptr);
        const std::vector<int>& swapping = m->special_spots;
        restart();
        make(false);
        for (int i = 0; i < 20; ++i) register_test_artwork(engine(), seven_spots(i, member));
        enter_round(3);
        start_play();
        const eng::PictureRef repaired = engine().resources().try_picture("UI/Button");
        for (int n = 0; n < 7; ++n) {
            SCOPED_TRACE(n);
            const bool swaps = std::find(swapping.begin(), swapping.end(), n) != swapping.end();
            auto* damage = chk().spot(n)->object().get<eng::SpriteRenderer>();
            h->tap(screen_of(chk().spot(n)->object().world_position()));
            h->run_seconds(0.32);
            ASSERT_TRUE(repaired);
            EXPECT_EQ(damage->picture() == repaired, swaps);
            h->run_seconds(0.33);
            // A swapped spot shows its repaired piece again; a plain one stays gone.
            if (swaps)
                EXPECT_GT(damage->alpha(), 0.95f);
            else
                EXPECT_LT(damage->alpha(), 0.01f);
            h->run_seconds(0.6);
        }
    }
}

TEST_F(RoundTest, TheReferenceCopyShowsTheCleanPicture) {
    make(false);
    for (int i = 0; i < 20; ++i) register_test_artwork(engine(), seven_spots(i, "Bijyutu_15"));
    enter_round(3);
    const auto* top = find("Target_Put/B_Top/Bijyutu")->get<eng::SpriteRenderer>();
    const auto* down = find("Target_Put/B_Down/Bijyutu")->get<eng::SpriteRenderer>();
    ASSERT_TRUE(top->picture());
    // The upper copy takes top_sprite, while the lower one keeps the base picture "UI/Panel" from
    // small_artwork().
    EXPECT_EQ(top->picture()->path, "UI/Logo");
    EXPECT_EQ(down->picture()->path, "UI/Panel");
}

TEST_F(RoundTest, MarksLightWithABounceAndASecondSetUpStartsAFreshRow) {
    enter_round(3);
    auto* marks = engine().world().find_component<restoration::Hude_Manager>();
    eng::Object* row = find("Canvas/Round_Bar/Hude_Manager");
    // Marks already being destroyed are skipped, since an old row can still be among the children
    // after a new set-up. The name prefix leaves out the template Hude_Pre, which must survive for
    // the next row.
    auto count_marks = [&] {
        int n = 0;
        for (std::size_t i = 0; i < row->child_count(); ++i)
            if (!row->child(i)->is_destroying() && row->child(i)->name().rfind("Obj_", 0) == 0) ++n;
        return n;
    };
    // One mark for each of the artwork's three spots.
    EXPECT_EQ(count_marks(), 3);
    marks->Syoki_Set(5, false);
    h->step();
    EXPECT_EQ(count_marks(), 5);
    EXPECT_NE(find("Canvas/Round_Bar/Hude_Manager/Hude_Pre"), nullptr);
    // The leftmost of five marks: -2 × 22 = -44. A row that merely continued the old one would
    // start elsewhere.
    EXPECT_FLOAT_EQ(find("Canvas/Round_Bar/Hude_Manager/Obj_0")->local_position().x, -44);

    eng::Object* mark = find("Canvas/Round_Bar/Hude_Manager/Obj_3");
    marks->Sprite_On(3);
    marks->Sprite_On(5);   // out of range: nothing
    marks->Sprite_On(-1);
    EXPECT_EQ(mark->get<eng::Image>()->picture(), marks->_sprite_on);
    h->run_seconds(0.1);
    // Near the peak of the bounce; by 0.22 s in all the mark is back at its normal size.
    EXPECT_NEAR(mark->local_scale().x, 1.2f, 0.03f);
    h->run_seconds(0.12);
    EXPECT_NEAR(mark->local_scale().x, 1.0f, 1e-4f);
}

TEST_F(RoundTest, TheHammerArtworksAreStruckAndTheOthersBrushed) {
    struct Case {
        int artwork;
        bool hammer;
    } cases[] = {{1, true}, {19, true}, {3, false}, {12, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.artwork);
        restart();
        make();
        enter_round(c.artwork);
        start_play();
        tap_spot(0);
        EXPECT_EQ(find("Target_Put/Target_Down/Pre_Hanmer") != nullptr, c.hammer);
        EXPECT_EQ(find("Target_Put/Target_Down/Pre_Hude") != nullptr, !c.hammer);
    }
}

TEST_F(RoundTest, EffectsRemoveThemselves) {
    enter_round(5);  // a brush artwork
    start_play();
    tap_local({3.5f, -2.5f});  // the miss lands 0.05 s after the release
    h->run_seconds(0.5);
    // The two effects follow one another: Pre_Hude still stands after half a second, Pre_NG takes
    // its place within the next 0.15 s, and it too is gone half a second later.
    EXPECT_NE(find("Target_Put/Target_Down/Pre_Hude"), nullptr);
    EXPECT_EQ(find("Target_Put/Target_Down/Pre_NG"), nullptr);
    h->run_seconds(0.15);
    EXPECT_EQ(find("Target_Put/Target_Down/Pre_Hude"), nullptr);
    EXPECT_NE(find("Target_Put/Target_Down/Pre_NG"), nullptr);
    h->run_seconds(0.5);
    EXPECT_EQ(find("Target_Put/Target_Down/Pre_NG"), nullptr);
}

}  // namespace restoration_test
