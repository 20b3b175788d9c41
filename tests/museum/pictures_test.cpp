// The museum's pictures and animations: every file draws, every animation
// names pictures that exist, and every path the room and the shop load is there.
#include <filesystem>
#include <set>
#include <string>

#ifdef MUSEUM_WITH_SDL
#include <SDL.h>

#include "engine/render/svg_raster.hpp"
#endif
#include "engine/ui/animator.hpp"
#include "engine/ui/image.hpp"
#include "museum/museum.hpp"
#include "museum/museum_fixture.hpp"

namespace museum_test {
namespace {

namespace fs = std::filesystem;

#ifdef MUSEUM_WITH_SDL
// Rasterises the .svg files below the seven folders at 64 by 64. A missing folder makes the
// iterator throw, which fails the test too.
TEST(MuseumPictures, EveryPictureDraws) {
    int checked = 0;
    for (const char* folder : {"Bihin", "Kya", "Coin", "Moyougae", "Menu", "Ad", "Kantyou"}) {
        for (const auto& e : fs::recursive_directory_iterator(fs::path(MUSEUM_ASSETS_DIR) / folder)) {
            if (e.path().extension() != ".svg") continue;
            SCOPED_TRACE(e.path().string());
            std::string error;
            SDL_Surface* s = eng::rasterise_svg(e.path(), 64, 64, error);
            EXPECT_TRUE(s) << error;
            // The surface belongs to the caller, and SDL needs it freed by hand.
            if (s) SDL_FreeSurface(s);
            ++checked;
        }
    }
    // Without a lower bound, folders holding no pictures would let the test pass with nothing
    // drawn.
    EXPECT_GT(checked, 150);
}
#endif

class MuseumAssets : public MuseumTest {
protected:
    void SetUp() override {
        MuseumTest::SetUp();
        boot();
    }
};

TEST_F(MuseumAssets, AnimationsNameExistingPictures) {
    using std::vector;
    vector<std::string> controllers{"Animator/Kantyou"};
    // Together with the one above this makes sixteen controllers, K1 to K15 included.
    for (int k = 1; k <= 15; ++k) controllers.push_back("Animator/Kya/K" + std::to_string(k));
    for (const std::string& path : controllers) {
        SCOPED_TRACE(path);
        auto c = eng::AnimatorController::load(engine(), path);
        // An assertion that stops the test, since the loop below dereferences the controller.
        ASSERT_TRUE(c);
        for (const auto& state : c->states)
            for (const auto& frame : state.frames) EXPECT_TRUE(frame.picture) << state.name;
    }
}

TEST_F(MuseumAssets, EveryItemOfEveryCategoryHasItsPicture) {
    record().My_Lv = 19;
    const struct {
        // Here syu is the category and count its number of items, numbered from 0: category 4
        // tries pictures 0 to 14. The counts are written out, so a new item in the shop needs its
        // number raised here to be checked.
        int syu, count;
    } cases[] = {{1, 6}, {2, 6}, {3, 3}, {4, 15}, {5, 3}, {6, 3}, {7, 10}, {8, 9}, {9, 6}};
    for (const auto& c : cases)
        for (int n = 0; n < c.count; ++n) {
            SCOPED_TRACE(museum::moyou_picture(c.syu, n));
            EXPECT_TRUE(engine().resources().try_picture(museum::moyou_picture(c.syu, n)));
        }
}

// Each shop category shows a picture of its own, so no two buttons (the left
// and right plants least of all) look alike.
TEST_F(MuseumAssets, EveryShopCategoryShowsAnIconOfItsOwn) {
    enter_museum();
    std::set<std::string> seen;
    for (eng::Object* o : engine().world().all_objects()) {
        if (!o->name().starts_with("Moyou_Btn_")) continue;
        SCOPED_TRACE(o->name());
        eng::Object* icon = o->find_child("Icon");
        ASSERT_NE(icon, nullptr);
        const eng::PictureRef& pic = icon->get<eng::Image>()->picture();
        ASSERT_TRUE(pic);
        EXPECT_TRUE(seen.insert(pic->path).second) << pic->path << " is shown twice";
    }
    EXPECT_EQ(seen.size(), std::size_t{museum::kCategories});
}

}  // namespace
}  // namespace museum_test
