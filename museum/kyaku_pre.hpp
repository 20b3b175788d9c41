#pragma once
// Kyaku_Pre: one visitor. Placed by Houti_Manager with a kind (1 to 15) that
// picks its figure; a tap ("Message_Hit", repeated every frame a finger is
// held) makes it pay once: its coins fly to the counter one by one, the
// record is credited 0.5 s after the last launch, and the visitor leaves.
// Leaving the scene mid-payout credits nothing: the visitor stays counted.
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"

namespace eng {
class Animator;
}
namespace frame {
class Coin_Tutorial;
}

namespace museum {

class Coin_Manager;
class Houti_Manager;

inline constexpr const char* kMessageHit = "Message_Hit";
// The visitor's animator: walking about while true, the pleased pose when false.
inline constexpr const char* kAnimatorChk = "Chk";

class Kyaku_Pre : public eng::Component {
public:
    static constexpr float kCoinGap = 0.2f;     // between coin launches (and before the first)
    static constexpr float kCreditWait = 0.5f;  // after the last launch
    static constexpr int kStepLimit = 1000;

    // The scene's tutorial manager (a Coin_Tutorial); found at the first payout when not wired.
    eng::Ref<eng::Component> _tutorial_Manager;
    eng::Ref<Coin_Manager> _coin_Manager;
    eng::Ref<eng::Animator> _animator;
    eng::Ref<Houti_Manager> _houti_Manager;
    bool _get_chk = false;

    void Syoki_Set(int cr, Houti_Manager* hou);
    void Message_Hit();

    // The base pay of a level (the lowest entry below level 0, the last above the table).
    static int pay_base(int my_lv);
    // Coins for an amount: sprite index and value, in launch order (ones, fives, fifties).
    struct CoinLaunch {
        int hai;
        int value;
    };
    static std::vector<CoinLaunch> coins_for(int amount);

protected:
    void on_create() override;

private:
    // The wired tutorial manager, else the scene's first one.
    frame::Coin_Tutorial* find_tutorial();
    eng::Routine coin_put();
};

}  // namespace museum
