// Where the room puts what a player taps: every visitor's place stands clear
// of the plants drawn in front of it, and the rush button clear of the
// artwork's board and of every visitor.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/camera.hpp"
#include "engine/ui/sprite_renderer.hpp"
#include "engine/ui/ui_layout.hpp"
#include "museum/museum.hpp"
#include "museum/museum_fixture.hpp"

namespace museum_test {
namespace {

class RoomLayout : public MuseumTest {
protected:
    void SetUp() override {
        MuseumTest::SetUp();
        boot();
    }
    // The screen rectangle a world sprite is drawn in.
    eng::Rect drawn(eng::Object& o) {
        const auto* s = o.get<eng::SpriteRenderer>();
        const eng::Vec3 at = o.world_position(), scale = o.world_scale();
        const eng::Vec2 half{s->size().x * std::abs(scale.x) / 2, s->size().y * std::abs(scale.y) / 2};
        eng::Camera* cam = eng::Camera::main(engine());
        const eng::Vec2 a = cam->world_to_screen({at.x - half.x, at.y - half.y, 0});
        const eng::Vec2 b = cam->world_to_screen({at.x + half.x, at.y + half.y, 0});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    static float overlap(const eng::Rect& a, const eng::Rect& b) {
        const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
        const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
        return w > 0 && h > 0 ? w * h : 0;
    }
};

TEST_F(RoomLayout, NoVisitorStandsBehindAPlantAndTheRushButtonClearsTheBoardAndTheVisitors) {
    record().My_Lv = 5;
    record().Kyaku_Put_Cnt = 12;
    record().Kyaku_Time_Chk = true;
    record().Kyaku_Start_Time = engine().clock().local_ticks();
    enter_museum();
    h().run_seconds(0.5);
    for (const char* plant : {"Ueki_L", "Ueki_R"}) {
        eng::Object* p = engine().world().find(plant);
        ASSERT_NE(p, nullptr);
        const eng::Rect leaves = drawn(*p);
        for (int i = 0; i < museum::kVisitorPositions; ++i) {
            eng::Object* v = engine().world().find("Kyaku/Kyaku_" + std::to_string(i));
            ASSERT_NE(v, nullptr);
            // Only a plant nearer the front (lower z) is drawn over a visitor.
            if (p->world_position().z >= v->world_position().z) continue;
            SCOPED_TRACE(std::string(plant) + " over visitor " + std::to_string(i));
            const eng::Rect body = drawn(*v);
            EXPECT_LT(overlap(body, leaves), 0.2f * body.w * body.h) << body.x << "," << body.y << " " << body.w << "x" << body.h << " / " << leaves.x << "," << leaves.y << " " << leaves.w << "x" << leaves.h;
        }
    }
    const eng::Rect board = drawn(*engine().world().find("Bijyutu_Gloop/Haikei"));
    eng::Object* rush = nullptr;
    for (eng::Object* o : engine().world().all_objects(true))
        if (o->name() == "Btn_Ad") rush = o;
    ASSERT_NE(rush, nullptr);
    for (eng::Object* o : {rush, rush->find_child("Hukidashi")}) {
        SCOPED_TRACE(o->name());
        EXPECT_EQ(overlap(eng::ui_screen_rect(*o).value(), board), 0);
    }
    // A tap meant for a visitor must never open the rush offer.
    const eng::Rect button = eng::ui_screen_rect(*rush).value();
    for (int i = 0; i < museum::kVisitorPositions; ++i) {
        SCOPED_TRACE("rush button over visitor " + std::to_string(i));
        EXPECT_EQ(overlap(button, drawn(*engine().world().find("Kyaku/Kyaku_" + std::to_string(i)))), 0);
    }
}

}  // namespace
}  // namespace museum_test
