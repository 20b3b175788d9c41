#pragma once
// The coins a visitor pays: each flies from the visitor to the coin
// counter in 1 s; on landing the counter bounces and counts up by the coin's
// value. Coins are pooled: a landed coin waits hidden for the next payout,
// and one is created from "Ohter/Coin" only when none is idle.
//
// The counter rises coin by coin; the record's coins rise once per payout
// (Kyaku_Pre), so the display may trail the record by the last coins.
#include <array>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/resources.hpp"

namespace eng {
class Engine;
class SpriteRenderer;
}  // namespace eng

namespace frame {
class My_Money_Manager;
}

namespace museum {

inline constexpr const char* kCoinTemplate = "Ohter/Coin";
inline constexpr float kCoinFlightSeconds = 1.0f;
// The coin pictures by sprite index: the 1-coin, the 5-coin, the 50-coin.
inline constexpr std::array<const char*, 3> kCoinPictures{"Coin/Coin_1", "Coin/Coin_5", "Coin/Coin_50"};

class Coin_Manager;

class Coin : public eng::Component {
public:
    eng::Ref<eng::SpriteRenderer> _spriteRenderer;
    std::array<eng::PictureRef, 3> _coin_sprite;
    eng::Ref<Coin_Manager> _coin_Manager;
    eng::Vec2 _coin_target;
    int _coin_cnt = 0;
    eng::Ref<Coin> _coin;

    // Shows the coin with sprite `hai` carrying `coin`, and flies it to the target.
    void coin_on(int hai, int coin);
    void Syoki_Set(int hai, int coin, eng::Vec2 target, Coin_Manager* c_ma);
    void Coin_Set(int hai, int coin) { coin_on(hai, coin); }
};

class Coin_Manager : public eng::Component {
public:
    eng::Ref<frame::My_Money_Manager> _my_Money_Manager;
    eng::Ref<eng::Object> _ui_coin_target;   // the counter's coin icon (UI)
    eng::Ref<eng::Object> _put_coin_target;  // parent of the coins
    std::vector<eng::Ref<Coin>> _list_On;
    std::vector<eng::Ref<Coin>> _list_Off;
    eng::Vec2 _coin_target_trans;
    eng::Ref<Coin_Manager> _coin_Manager;

    // Launches a coin with sprite `hai` and value `coin` from the visitor `obj`.
    void Coin_Put(int hai, int coin, eng::Object* obj);
    // A coin has landed: back to the pool, the sound, the counter counts up.
    void Coin_End(Coin* co, int coin);

protected:
    void on_start() override;
};

// Registers the coin template "Ohter/Coin" (its sprite and three pictures).
void register_coin_template(eng::Engine& engine);

}  // namespace museum
