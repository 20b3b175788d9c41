#pragma once
// The ring behind both recycling lists: `count` reused slots, slot `head`
// showing the first visible item and slot `tail` the last. Moving the window
// one item on recycles the slot from the far end; these return that slot, for
// the caller to place and refill.
namespace frame::cell_ring {

// One item forward: the old head slot becomes the new tail.
inline int forward(int& head, int& tail, int count) {
    const int slot = head;
    tail = slot;
    head = (slot + 1) % count;
    return slot;
}

// One item back: the old tail slot becomes the new head.
inline int backward(int& head, int& tail, int count) {
    const int slot = tail;
    head = slot;
    tail = (slot + count - 1) % count;
    return slot;
}

}  // namespace frame::cell_ring
