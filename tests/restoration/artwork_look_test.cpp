// What the player sees of the damage: every spot visibly differs from the
// clean copy at zoom 1, and a special spot's repaired piece, laid over the
// damaged base, gives back the clean picture there.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>

#include "engine/core/resources.hpp"
#include "engine/render/render.hpp"
#include "engine/render/render_fixture.hpp"
#include "engine/util/log.hpp"
#include "game_test.hpp"
#include "restoration/artwork_data.hpp"

using namespace restoration;
namespace fs = std::filesystem;

namespace {

constexpr float kPpu = 100;
// At the picture's own size, so a repaired piece lands on whole pixels as
// it does at zoom 1.
constexpr float kScale = 1.0f;

struct Layer {
    eng::PictureRef picture;
    eng::Vec2 at;  // centre, picture pixels from the lower left
};

// The layers drawn at their own size on cream, read back.
std::unique_ptr<rendertest::Image> render(const fs::path& file, eng::Vec2 size, const std::vector<Layer>& layers) {
    eng::DrawList list;
    list.width = static_cast<int>(size.x * kScale);
    list.height = static_cast<int>(size.y * kScale);
    list.clear_color = eng::Color::rgb(0xFFF6E5);
    for (const Layer& l : layers) {
        eng::DrawItem d;
        d.kind = eng::DrawItem::Kind::Picture;
        d.picture = l.picture;
        d.center = {l.at.x * kScale, l.at.y * kScale};
        d.size = {l.picture->width * kScale, l.picture->height * kScale};
        list.items.push_back(d);
    }
    if (!eng::screenshot(list, file)) return nullptr;
    return std::make_unique<rendertest::Image>(file);
}

// Mean difference of the colour channels over the inner part of a spot.
float mean_difference(const rendertest::Image& a, const rendertest::Image& b, eng::Vec2 c, float r) {
    double sum = 0;
    int n = 0;
    for (int y = static_cast<int>(c.y - r); y <= static_cast<int>(c.y + r); ++y)
        for (int x = static_cast<int>(c.x - r); x <= static_cast<int>(c.x + r); ++x) {
            if (std::hypot(x - c.x, y - c.y) > r || x < 0 || y < 0 || x >= a.width() || y >= a.height()) continue;
            const SDL_Color p = a.at(x, y), q = b.at(x, y);
            sum += (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b)) / 3.0;
            ++n;
        }
    return n ? static_cast<float>(sum / n) : 0;
}

// One case per artwork, so each runs (and times out) on its own.
class ArtworkLook : public test_support::GameTest, public ::testing::WithParamInterface<int> {
protected:
    ArtworkLook() : GameTest("artwork-look") {}
};

TEST_P(ArtworkLook, DamageShowsAndRepairsGiveBackTheCleanPicture) {
    eng::Resources res(MUSEUM_ASSETS_DIR);
    const int i = GetParam();
    const fs::path& dir = m_dir;
    {
        const std::optional<ArtworkRecord> loaded = load_artwork(res, i);
        const ArtworkRecord* a = loaded ? &*loaded : nullptr;
        ASSERT_NE(a, nullptr);
        const auto clean_pic = res.picture(a->picture), base_pic = res.picture(a->base);
        const eng::Vec2 size = {clean_pic->width, clean_pic->height}, mid = {size.x / 2, size.y / 2};
        auto spot_at = [&](const ArtworkSpotRecord& s) { return eng::Vec2{mid.x + s.position.x * kPpu, mid.y + s.position.y * kPpu}; };

        std::vector<Layer> damaged{{base_pic, mid}}, repaired{{base_pic, mid}};
        for (const ArtworkSpotRecord& s : a->spots) {
            damaged.push_back({res.picture(s.damage), spot_at(s)});
            // After the round every spot's own sprite is gone, or shows its repaired piece.
            if (!s.repaired.empty()) repaired.push_back({res.picture(s.repaired), spot_at(s)});
        }
        auto clean = render(dir / "clean.png", size, {{clean_pic, mid}});
        auto broken = render(dir / "damaged.png", size, damaged);
        auto fixed = render(dir / "repaired.png", size, repaired);
        ASSERT_TRUE(clean && broken && fixed && clean->ok() && broken->ok() && fixed->ok());

        for (const ArtworkSpotRecord& s : a->spots) {
            SCOPED_TRACE("spot " + std::to_string(s.nam));
            const float r = std::min(s.half_extent().x, s.half_extent().y) * kPpu * kScale;
            const eng::Vec2 c = {spot_at(s).x * kScale, spot_at(s).y * kScale};
            // A crack over a bright ground differs by about 15 on average; a
            // washed-out or recoloured patch by far more.
            EXPECT_GT(mean_difference(*clean, *broken, c, r * 0.8f), 9.0f) << "damage hard to see";
            // Repaired, the spot is the clean picture again (anti-aliased edges aside).
            EXPECT_LT(mean_difference(*clean, *fixed, c, r * 0.9f), 2.5f) << "repair does not match";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryArtwork, ArtworkLook, ::testing::Range(0, kArtworkCount));

}  // namespace
