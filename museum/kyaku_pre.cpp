#include "museum/kyaku_pre.hpp"

#include <algorithm>
#include <limits>

#include "engine/core/engine.hpp"
#include "engine/core/tween.hpp"
#include "engine/ui/animator.hpp"
#include "engine/util/log.hpp"
#include "frame/coin_tutorial.hpp"
#include "frame/game_data.hpp"
#include "frame/save_data.hpp"
#include "museum/coin_manager.hpp"
#include "museum/houti_manager.hpp"

namespace museum {

namespace {

using My_Data_Constants::Game_Data;

// The sum is formed in a wider type, so a purse near the int limit stops at that limit instead of
// wrapping into a negative number.
int saturating_add(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void Kyaku_Pre::on_create() {
    on_message(kMessageHit, [this] { Message_Hit(); });
}

int Kyaku_Pre::pay_base(int my_lv) {
    const auto& table = Game_Data::Kya_Coin;
    const int last = static_cast<int>(table.size()) - 1;
    return table[static_cast<std::size_t>(std::clamp(my_lv, 0, last))];
}

// Takes the largest coins first, then lists the smallest first: 68 is one 50, three 5s and three
// 1s, so seven launches. A negative amount gives an empty list.
std::vector<Kyaku_Pre::CoinLaunch> Kyaku_Pre::coins_for(int amount) {
    const int fifties = amount / 50;
    const int fives = (amount - 50 * fifties) / 5;
    const int ones = amount - 50 * fifties - 5 * fives;
    std::vector<CoinLaunch> out;
    out.insert(out.end(), static_cast<std::size_t>(std::max(ones, 0)), CoinLaunch{0, 1});
    out.insert(out.end(), static_cast<std::size_t>(std::max(fives, 0)), CoinLaunch{1, 5});
    out.insert(out.end(), static_cast<std::size_t>(std::max(fifties, 0)), CoinLaunch{2, 50});
    return out;
}

void Kyaku_Pre::Syoki_Set(int cr, Houti_Manager* hou) {
    _houti_Manager = hou;
    _get_chk = true;
    if (eng::Animator* a = _animator.get()) {
        a->set_controller("Animator/Kya/K" + std::to_string(cr));
        a->set_bool(kAnimatorChk, true);
    }
}

void Kyaku_Pre::Message_Hit() {
    if (!_get_chk) return;
    // Cleared before the routine starts, so the hits repeated on the following frames stop at the
    // check above and can't start a second payout.
    _get_chk = false;
    if (eng::Animator* a = _animator.get()) a->set_bool(kAnimatorChk, false);
    start_routine(coin_put());
}

frame::Coin_Tutorial* Kyaku_Pre::find_tutorial() {
    if (!_tutorial_Manager)
        for (eng::Component* c : world().find_components<eng::Component>(true))
            if (dynamic_cast<frame::Coin_Tutorial*>(c)) {
                _tutorial_Manager = c;
                break;
            }
    return dynamic_cast<frame::Coin_Tutorial*>(_tutorial_Manager.get());
}

eng::Routine Kyaku_Pre::coin_put() {
    // The bounce is relative to the size the room gave the visitor.
    const eng::Vec3 placed = object().local_scale();
    eng::do_scale(object(), {placed.x * 1.1f, placed.y * 1.1f, placed.z}, 0.1f)->on_complete([self = object().ref(), placed] {
        if (eng::Object* o = self.get()) eng::do_scale(*o, placed, 0.1f);
    });
    frame::SaveData& r = frame::SaveData::Instance();
    const int base = pay_base(r.My_Lv);
    const int amount = engine().random().range_int(base, base + 5);
    eng::log_debug("[Kyaku_Pre] pays " + std::to_string(amount));
    int steps = 0;
    for (const CoinLaunch& c : coins_for(amount)) {
        if (++steps >= kStepLimit) {
            eng::log_warning("[Kyaku_Pre] too many coins; payout ended");
            break;
        }
        co_await eng::wait_seconds(kCoinGap);
        if (Coin_Manager* coins = _coin_Manager.get()) coins->Coin_Put(c.hai, c.value, &object());
    }
    co_await eng::wait_seconds(kCreditWait);
    r.My_Coin = saturating_add(r.My_Coin, amount);
    r.Kyaku_Put_Cnt -= 1;
    if (Houti_Manager* hou = _houti_Manager.get()) hou->Kyaku_Off(&object());
    // The first-coins tutorial, once the player could afford the next artwork.
    frame::Coin_Tutorial* tutorial = find_tutorial();
    if (!r.T_CoinGet && r.My_Coin >= Game_Data::Bijyutuhin_Money[1] && tutorial && !tutorial->Tutorial_Showing())
        tutorial->Start_Coin_Tutorial();
}

}  // namespace museum
