/*
 * Sends coins from visitors to the counter and reuses them. Coin_Put takes a coin from _list_Off
 * or creates one, coin_on starts its flight, and the end of the flight calls Coin_End, which
 * returns the coin to _list_Off and passes its value to the counter. on_start has to run before
 * the first coin is made, because each new coin copies its target from _coin_target_trans.
 */
#include "museum/coin_manager.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/tween.hpp"
#include "engine/ui/camera.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/sprite_renderer.hpp"
#include "frame/audio_manager.hpp"
#include "frame/my_money_manager.hpp"

namespace museum {

namespace {

// Coins fly over everything else in the room.
constexpr int kCoinSortingOrder = 50;

}  // namespace

void Coin::Syoki_Set(int hai, int coin, eng::Vec2 target, Coin_Manager* c_ma) {
    _coin_target = target;
    _coin_Manager = c_ma;
    coin_on(hai, coin);
}

void Coin::coin_on(int hai, int coin) {
    // A sprite number outside the three pictures leaves the previous picture in place; the coin
    // still flies and pays.
    if (eng::SpriteRenderer* sr = _spriteRenderer.get(); sr && hai >= 0 && hai < static_cast<int>(_coin_sprite.size()))
        sr->set_picture(_coin_sprite[static_cast<std::size_t>(hai)]);
    object().set_active(true);
    _coin_cnt = coin;
    eng::do_move(object(), {_coin_target.x, _coin_target.y, 0}, kCoinFlightSeconds)
        ->set_ease(eng::Ease::Linear)
        .on_complete([self = eng::Ref<Coin>(this)] {
            // The callback holds a reference, not a bare pointer, so a flight that outlives its
            // coin ends without paying.
            Coin* c = self.get();
            if (!c) return;
            if (Coin_Manager* m = c->_coin_Manager.get()) m->Coin_End(c, c->_coin_cnt);
        });
}

void Coin_Manager::on_start() {
    _coin_Manager = this;
    eng::Object* icon = _ui_coin_target.get();
    eng::Camera* camera = eng::Camera::main(engine());
    if (!icon || !camera) return;
    eng::Vec2 screen = icon->world_position().xy();
    // For a UI icon the rectangle's centre gives the screen point; it is then turned into a world
    // point because the coins move in world space.
    if (auto* rt = icon->get<eng::RectTransform>()) screen = rt->screen_rect().center();
    const eng::Vec3 world = camera->screen_to_world(screen);
    _coin_target_trans = {world.x, world.y};
}

void Coin_Manager::Coin_Put(int hai, int coin, eng::Object* obj) {
    if (!obj) return;
    const eng::Vec3 from = obj->local_position();
    if (!_list_Off.empty()) {
        eng::Ref<Coin> c = _list_Off.front();
        _list_Off.erase(_list_Off.begin());
        // A pooled coin keeps the target and manager it got when it was made. If it has been
        // destroyed since, its entry is dropped and a new coin is created below.
        if (Coin* co = c.get()) {
            co->coin_on(hai, coin);
            co->object().set_local_position(from);
            _list_On.push_back(c);
            return;
        }
    }
    eng::Object* made = engine().resources().instantiate(engine(), kCoinTemplate, _put_coin_target.get());
    Coin* co = made ? made->get<Coin>() : nullptr;
    if (!co) return;
    made->set_local_position(from);
    co->_coin_target = _coin_target_trans;
    co->_coin_Manager = this;
    _list_On.push_back(co);
    co->coin_on(hai, coin);
}

void Coin_Manager::Coin_End(Coin* co, int coin) {
    if (!co) return;
    // Leaves the flying list before joining the pool, so a coin is never on both and cannot be
    // relaunched while still counted as flying.
    std::erase_if(_list_On, [&](const eng::Ref<Coin>& c) { return c.get() == co; });
    _list_Off.push_back(co);
    co->object().set_active(false);
    if (auto* audio = frame::AudioManager::Instance(engine())) audio->PlaySE("Coin_get");
    if (frame::My_Money_Manager* counter = _my_Money_Manager.get()) counter->Money_Set(coin);
}

void register_coin_template(eng::Engine& engine) {
    engine.resources().register_template(kCoinTemplate, [](eng::Engine& e, eng::Object& root) {
        auto* sr = root.add<eng::SpriteRenderer>();
        sr->set_sorting_order(kCoinSortingOrder);
        auto* coin = root.add<Coin>();
        coin->_spriteRenderer = sr;
        coin->_coin = coin;
        for (std::size_t i = 0; i < kCoinPictures.size(); ++i) coin->_coin_sprite[i] = e.resources().picture(kCoinPictures[i]);
    });
}

}  // namespace museum
