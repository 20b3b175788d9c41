#pragma once
// What the museum's visitor payout needs of the tutorial manager: whether a
// tutorial is on screen, and starting the first-coins tutorial. The manager
// lives with the restoration round and implements it; the payout finds it in
// the scene. It sits here, below both game scenes, so neither includes the other
// for it.
namespace frame {

class Coin_Tutorial {
public:
    virtual ~Coin_Tutorial() = default;
    // A tutorial is on screen (its `_move`).
    virtual bool Tutorial_Showing() const = 0;
    // Shows the first-coins tutorial from its first text, as its own
    // Money_Get would, without that method's own test.
    virtual void Start_Coin_Tutorial() = 0;
};

}  // namespace frame
