#pragma once
// Block pools for what the world makes by the thousand: objects, components,
// life tokens and tweens. Blocks of one size come from large chunks in the
// order they are made, so a frame that walks them in creation order reads
// memory front to back instead of hopping over the whole heap. A block keeps
// its address until it is freed (nobody's pointer moves); a freed block is
// reused by the next one of its size. Main thread only, like the world.
#include <cstddef>
#include <memory>
#include <new>

namespace eng {

namespace detail {
// How many later frees of its size a freed block waits behind before reuse:
// none in a normal build; in a checked build enough that a stale pointer
// keeps reading freed memory.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr std::size_t kQuarantine = 1024;
#else
inline constexpr std::size_t kQuarantine = 0;
#endif
// A block of at least `size` bytes, aligned for any type; sizes past the
// largest pooled one go to the ordinary heap.
void* pool_allocate(std::size_t size);
void pool_deallocate(void* p, std::size_t size) noexcept;
// Blocks handed out and not yet freed (tests check the books balance).
std::size_t pool_blocks_in_use();
}  // namespace detail

// For class-level `operator new`: `static void* operator new(std::size_t n) { return detail::pool_allocate(n); }`.
// For shared_ptr-made things: std::allocate_shared<T>(PoolAllocator<T>{}, ...).
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}  // NOLINT: rebinding is implicit
    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= alignof(std::max_align_t));
        return static_cast<T*>(detail::pool_allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { detail::pool_deallocate(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept { return true; }
};

template <class T, class... Args>
std::shared_ptr<T> make_pooled(Args&&... args) {
    return std::allocate_shared<T>(PoolAllocator<T>{}, std::forward<Args>(args)...);
}

}  // namespace eng
