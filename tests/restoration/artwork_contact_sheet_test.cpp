// Renders every artwork three ways (clean; damaged as the round starts;
// damaged with each spot ringed) onto one contact sheet into
// <build>/test-screens/; docs/screens/artworks.png is copied from it. With
// MUSEUM_ARTWORK_PREVIEWS=1 it also draws one large sheet per artwork (clean
// beside damaged, at full size) for looking closely.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <filesystem>
#include <vector>

#include "engine/core/resources.hpp"
#include "engine/render/render.hpp"
#include "engine/util/log.hpp"
#include "restoration/artwork_data.hpp"
#include "screen_probe.hpp"

using namespace restoration;
namespace fs = std::filesystem;

namespace {

constexpr eng::Color kCream = eng::Color::rgb(0xFFF6E5), kInk = eng::Color::rgb(0x4A3B35);
// Picture pixels per world unit. Spot positions and extents are stored in world units and become
// pixels through this factor.
constexpr float kPpu = 100;

eng::DrawItem sprite(const eng::PictureRef& pic, eng::Vec2 center, eng::Vec2 size) {
    eng::DrawItem d;
    d.kind = eng::DrawItem::Kind::Picture;
    d.picture = pic;
    d.center = center;
    d.size = size;
    return d;
}

// The sheet loop casts 0, 1 and 2 to this type, so the values must stay contiguous from zero, and
// their order is the left-to-right order of the cells.
enum class Look { Clean, Damaged, Outlined };

// One copy of the artwork, its picture centred at `center`, `scale` screen
// pixels per picture pixel.
void draw_artwork(eng::DrawList& list, const eng::Resources& res, const ArtworkRecord& a, Look look,
                  eng::Vec2 center, float scale) {
    // A picture that is not there draws nothing: its cell shows that.
    const auto base = res.picture(look == Look::Clean ? a.picture : a.base);
    if (base) list.items.push_back(sprite(base, center, {base->width * scale, base->height * scale}));
    if (look == Look::Clean) return;
    const auto ring = res.picture("Ohter/Hint_1");
    for (const ArtworkSpotRecord& s : a.spots) {
        const eng::Vec2 at = {center.x + s.position.x * kPpu * scale, center.y + s.position.y * kPpu * scale};
        const auto dmg = res.picture(s.damage);
        if (dmg) list.items.push_back(sprite(dmg, at, {dmg->width * scale, dmg->height * scale}));
        if (look == Look::Outlined && ring) {
            const eng::Vec2 half = s.half_extent();
            // The ring's circle is 108 of its 140 pixels wide.
            const float d = std::max(half.x, half.y) * 2 * kPpu * scale * 140.0f / 108.0f;
            list.items.push_back(sprite(ring, at, {d, d}));
        }
    }
}

eng::DrawItem fill(eng::Rect r, eng::Color c) {
    eng::DrawItem d;
    d.kind = eng::DrawItem::Kind::Fill;
    d.center = r.center();
    d.size = {r.w, r.h};
    d.color = c;
    return d;
}

TEST(ArtworkSheet, RendersEveryArtworkCleanDamagedAndOutlined) {
    eng::Log::get().set_echo(false);
    eng::Resources res(MUSEUM_ASSETS_DIR);
    const ArtworkSet set = load_artworks(res);
    const fs::path dir = fs::path(MUSEUM_BINARY_DIR) / "test-screens";
    fs::create_directories(dir);
    const char* env = std::getenv("MUSEUM_ARTWORK_PREVIEWS");
    const bool previews = env && std::string(env) == "1";

    // Two artworks to a row, three looks each.
    constexpr float kScale = 0.3f, kCellW = 850 * kScale, kCellH = 680 * kScale, kGap = 12, kPairGap = 36;
    const int rows = (kArtworkCount + 1) / 2;
    eng::DrawList sheet;
    sheet.width = static_cast<int>(2 * (3 * kCellW + 2 * kGap) + kPairGap + 2 * kGap);
    sheet.height = static_cast<int>(rows * (kCellH + kGap) + kGap);
    sheet.clear_color = kCream;
    // Each artwork's three cells, clean, damaged, outlined.
    std::vector<std::array<eng::Rect, 3>> cells;
    for (int i = 0; i < kArtworkCount; ++i) {
        const ArtworkRecord* a = set.find(i);
        ASSERT_TRUE(a) << "artwork " << i;
        cells.emplace_back();
        const int row = i / 2, pair = i % 2;
        const float top = sheet.height - kGap - row * (kCellH + kGap);
        const float left = kGap + pair * (3 * kCellW + 2 * kGap + kPairGap);
        for (int look = 0; look < 3; ++look) {
            const eng::Vec2 c = {left + look * (kCellW + kGap) + kCellW / 2, top - kCellH / 2};
            cells.back()[look] = {c.x - kCellW / 2, c.y - kCellH / 2, kCellW, kCellH};
            sheet.items.push_back(fill(cells.back()[look], kInk.with_alpha(0.08f)));
            draw_artwork(sheet, res, *a, static_cast<Look>(look), c, kScale);
        }

        if (!previews) continue;
        eng::DrawList big;
        big.width = 850 * 2 + 30;
        big.height = 680 + 20;
        big.clear_color = kCream;
        draw_artwork(big, res, *a, Look::Clean, {10 + 425, 350}, 1);
        draw_artwork(big, res, *a, Look::Damaged, {20 + 850 + 425, 350}, 1);
        EXPECT_TRUE(eng::screenshot(big, dir / ("artwork_" + std::to_string(i) + ".png")));
    }
    ASSERT_TRUE(eng::screenshot(sheet, dir / "artworks_contact_sheet.png"));
    {
        // Every cell holds a picture, its damage and rings show, and no two
        // artworks look alike clean or damaged.
        const rendertest::Image img(dir / "artworks_contact_sheet.png");
        ASSERT_TRUE(img.ok());
        for (int i = 0; i < kArtworkCount; ++i) {
            SCOPED_TRACE("artwork " + std::to_string(i));
            const auto& cell = cells[static_cast<std::size_t>(i)];
            // Some pieces stand on the cell's plain ground; a missing picture leaves all of it plain.
            for (const eng::Rect& r : cell) EXPECT_TRUE(probe::shows_a_picture(img, r, 0.9f));
            EXPECT_GT(probe::differing(img, cell[0], img, cell[1]), 100) << "its damage";
            EXPECT_GT(probe::differing(img, cell[1], img, cell[2]), 100) << "its rings";
            for (int j = 0; j < i; ++j)
                for (int look : {0, 1})
                    EXPECT_GT(probe::differing(img, cell[look], img, cells[static_cast<std::size_t>(j)][look]), 2000)
                        << "like artwork " << j << (look ? " damaged" : " clean");
        }
    }

    // The shop cards, then every effect frame and the two progress marks.
    eng::DrawList extras;
    extras.width = 10 * 250 + 10;
    extras.height = 2 * 202 + 160 + 30;
    extras.clear_color = kCream;
    std::vector<eng::Rect> cards;
    for (int i = 0; i < kArtworkCount; ++i) {
        const auto card = res.picture("Moyougae/Bijyutu/" + std::to_string(i));
        const eng::Vec2 c = {10 + (i % 10) * 250 + 120.0f, extras.height - 10 - (i / 10) * 202 - 96.0f};
        cards.push_back({c.x - 120, c.y - 96, 240, 192});
        if (card) extras.items.push_back(sprite(card, c, {card->width, card->height}));
    }
    const char* effects[] = {"Ohter/Hanmer_0", "Ohter/Hanmer_1", "Ohter/Hanmer_2", "Ohter/Hanmer_3", "Ohter/Hude_0",
                             "Ohter/Hude_1",   "Ohter/Hude_2",   "Ohter/Hude_3",   "Ohter/OK_2",   "Ohter/NG_2",
                             "Ohter/Hint_1",   "Ohter/Hude_On",  "Ohter/Hude_Off"};
    float x = 20;
    for (const char* e : effects) {
        const auto pic = res.picture(e);
        extras.items.push_back(sprite(pic, {x + pic->width / 2, 90}, {pic->width, pic->height}));
        x += pic->width + 30;
    }
    ASSERT_TRUE(eng::screenshot(extras, dir / "artworks_shop_and_effects.png"));
    // Each shop card is a picture of its own.
    const rendertest::Image img(dir / "artworks_shop_and_effects.png");
    ASSERT_TRUE(img.ok());
    for (std::size_t i = 0; i < cards.size(); ++i) {
        EXPECT_TRUE(probe::shows_a_picture(img, cards[i])) << "card " << i;
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GT(probe::differing(img, cards[i], img, cards[j]), 2000) << "card " << i << " like card " << j;
    }
}

}  // namespace
